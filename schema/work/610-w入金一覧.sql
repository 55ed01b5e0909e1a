-- The payment list: one row per listed ledger row, in the order of the
-- list's query (rowid order); its report prints the same rows.
CREATE TABLE "w入金一覧" (
  "日付" TEXT(10) COLLATE NOCASE,
  "表示日付" TEXT(10) COLLATE NOCASE,
  "伝票番号" INTEGER,
  "名称" TEXT(255) COLLATE NOCASE,
  "金種" TEXT(255) COLLATE NOCASE,
  "入金額" CURRENCY,
  "伝票区分" TEXT(10) COLLATE NOCASE,
  "残高" CURRENCY
);
