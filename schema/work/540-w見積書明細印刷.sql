-- The printed lines of one estimate on the sheet E-401, in print order
-- (rowid): the estimate's named lines, then the tax or note rows. Emptied and
-- refilled by every print. 数量 and 単価 hold the whole part cut toward zero;
-- the two text columns the digits after the point ("00" for a whole number,
-- a minus in front when the whole part is 0).
CREATE TABLE "w見積書明細印刷" (
  "商品名" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "数量小数部" TEXT(3) COLLATE NOCASE,
  "単位" TEXT(255) COLLATE NOCASE,
  "単価" CURRENCY,
  "単価小数部" TEXT(3) COLLATE NOCASE,
  "金額" CURRENCY
);
