-- The address labels of one print: a row without values for each skipped
-- position of the sheet, then one row per ticked customer, in that order.
CREATE TABLE "wタックシール印刷" (
  "郵便番号" TEXT(14) COLLATE NOCASE,
  "名称" TEXT(80) COLLATE NOCASE,
  "住所1" TEXT(50) COLLATE NOCASE,
  "住所2" TEXT(50) COLLATE NOCASE
);
