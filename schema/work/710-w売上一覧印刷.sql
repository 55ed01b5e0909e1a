-- The lines of one customer-ledger sheet print: a blank row for each line of
-- the first sheet above the start line, then the sales list's rows in list
-- order; read back in the order written (rowid). It has the columns of the
-- sales list's rows under the same names. 日付 holds the day (or the list's
-- date text), 伝票区分 the ledger line kind; payments carry a negative 金額.
CREATE TABLE "w売上一覧印刷" (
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
