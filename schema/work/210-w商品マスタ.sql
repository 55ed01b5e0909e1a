-- The product screen's list. 元code is the code under which the row was
-- read (Null for a row added on the screen): the save refuses a row whose
-- code belongs to another product, and the deletion removes the product the
-- row was read from.
CREATE TABLE "w商品マスタ" (
  "チェック" BOOLEAN DEFAULT 0,
  "code" INTEGER DEFAULT 0,
  "名称" TEXT(50) COLLATE NOCASE,
  "商品区分" TEXT(50) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "非課税" BOOLEAN DEFAULT 0,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "クイック" BOOLEAN DEFAULT 0,
  "元code" INTEGER
);
-- The values of the product grid's two drop-downs.
CREATE TABLE "w商品マスタ単位" (
  "sname" TEXT(20) COLLATE NOCASE
);
CREATE TABLE "w商品マスタ区分" (
  "sname" TEXT(50) COLLATE NOCASE
);
