-- The payment slip being edited: all payments of one day. w入金伝票 is the
-- grid's table; its 行番号 is the rowid and grows with every row added, never
-- handing out a number again, so that a row removed since the day was read
-- is told apart from a row added later. w入金伝票控 is the copy taken right
-- after the day was read; it and w入金伝票バック (the recovery copy) have the
-- same columns in the same order, so whole rows copy between the three.
CREATE TABLE "w入金伝票" (
  "行番号" INTEGER PRIMARY KEY AUTOINCREMENT,
  "チェック" BOOLEAN,
  "名称" TEXT(255) COLLATE NOCASE,
  "金種" TEXT(255) COLLATE NOCASE,
  "入金額" CURRENCY,
  "値引き" BOOLEAN
);

CREATE TABLE "w入金伝票控" (
  "行番号" INTEGER,
  "チェック" BOOLEAN,
  "名称" TEXT(255) COLLATE NOCASE,
  "金種" TEXT(255) COLLATE NOCASE,
  "入金額" CURRENCY,
  "値引き" BOOLEAN
);

-- The drop-downs of the payment grid: quick customers and kinds of money.
CREATE TABLE "w入金名称" (
  "名称" TEXT(255) COLLATE NOCASE
);

CREATE TABLE "w入金金種" (
  "sname" TEXT(255) COLLATE NOCASE
);
