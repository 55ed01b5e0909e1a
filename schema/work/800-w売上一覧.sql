-- The rows of the sales list, one per listed ledger row in the reading order
-- chosen on the screen; read back in the order written (rowid). 日付 holds
-- the day only where it changes (else Null), 伝票番号 the slip number on the
-- first row of each slip, 伝票名 "売上伝票", "消費税" (a period-tax row) or
-- "入金伝票"; payments carry a negative 金額. 残高 is Null when every customer is listed. The ledger-sheet
-- print and the A4 invoice copy these columns by name.
CREATE TABLE "w売上一覧" (
  "行番号" INTEGER,
  "日付" DATETIME,
  "伝票番号" INTEGER,
  "伝票名" TEXT(20) COLLATE NOCASE,
  "伝票区分" INTEGER,
  "商品名" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "金額" CURRENCY,
  "残高" CURRENCY,
  "メモ" BOOLEAN DEFAULT 0,
  "顧客コード" INTEGER,
  "担当者" TEXT(50) COLLATE NOCASE,
  "商品コード" INTEGER,
  "入金額" CURRENCY
);
