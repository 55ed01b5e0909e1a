-- The product sales history: per customer (by name) and product code, how
-- many slip lines carried the product and the values of the latest one. The
-- pair 顧客名称, code names one row (the save keeps it so; an index, not a
-- constraint, so that data brought from older files still loads); a
-- customer's rows are read by 回数.
CREATE TABLE "商品売上実績" (
  "顧客名称" TEXT(50) COLLATE NOCASE,
  "code" INTEGER,
  "名称" TEXT(255) COLLATE NOCASE,
  "商品区分" TEXT(50) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "非課税" BOOLEAN DEFAULT 0,
  "回数" INTEGER
);
CREATE INDEX "商品売上実績_顧客名称" ON "商品売上実績" ("顧客名称", "code");
