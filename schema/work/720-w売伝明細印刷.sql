-- The lines of one page of a sales-slip print: emptied and refilled for
-- every page, read back in the order written (rowid) by the slip sheets.
-- 数量 and 単価 hold the whole part; the decimal digits go to the two text
-- columns (up to two digits, a minus in front when the whole part is 0).
CREATE TABLE "w売伝明細印刷" (
  "行番号" INTEGER,
  "商品コード" INTEGER,
  "商品名" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "数量小数部" TEXT(3) COLLATE NOCASE,
  "単位" TEXT(255) COLLATE NOCASE,
  "単価" CURRENCY,
  "単価小数部" TEXT(3) COLLATE NOCASE,
  "金額" CURRENCY,
  "メモ" BOOLEAN DEFAULT 0,
  "Bold" BOOLEAN DEFAULT 0
);
