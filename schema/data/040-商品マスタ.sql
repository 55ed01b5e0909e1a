-- Products, keyed by a numeric code; slips and estimates find them by name.
CREATE TABLE "商品マスタ" (
  "code" INTEGER,
  "名称" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "商品区分" TEXT(50) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "非課税" BOOLEAN,
  "クイック" BOOLEAN,
  "売上回数" INTEGER
);
CREATE INDEX "商品マスタ_code" ON "商品マスタ" ("code");
CREATE INDEX "商品マスタ_名称" ON "商品マスタ" ("名称");
CREATE INDEX "商品マスタ_ふりがな" ON "商品マスタ" ("ふりがな");
