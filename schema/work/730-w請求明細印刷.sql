-- The lines of one invoice on a pre-printed invoice sheet, in print order:
-- the writer empties and refills it before each run and the sheets read it
-- back in the order written (rowid). 日付 holds the day (a date, or the slip
-- screen's date text); 日付 and 伝票番号 stay empty where they repeat the line
-- above. 数量 and 単価 hold whole parts when their decimals go to the two
-- small text columns; payments carry a negative 金額.
CREATE TABLE "w請求明細印刷" (
  "行番号" INTEGER,
  "日付" DATETIME,
  "伝票番号" INTEGER,
  "商品コード" INTEGER,
  "商品名" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "数量小数部" TEXT(2) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "単価小数部" TEXT(2) COLLATE NOCASE,
  "金額" CURRENCY,
  "残高" CURRENCY,
  "メモ" BOOLEAN DEFAULT 0,
  "Bold" BOOLEAN DEFAULT 0
);

-- The rows of one invoice on plain A4, one per printed line, read back in
-- the order written (rowid). It has the columns of the sales list's rows
-- under the same names, so that the sales list copies its rows over by name.
-- 日付 holds the ledger's date and time (the batch), the day (the sales
-- list) or the slip screen's date text; payments carry a negative 金額.
CREATE TABLE "w請求明細" (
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
