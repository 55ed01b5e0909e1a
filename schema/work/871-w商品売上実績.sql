-- The edit copy of one customer's product sales history (商品売上実績 of the
-- data file), in the order it was read (回数 descending); written back whole.
CREATE TABLE "w商品売上実績" (
  "チェック" BOOLEAN DEFAULT 0,
  "code" INTEGER,
  "名称" TEXT(255) COLLATE NOCASE,
  "商品区分" TEXT(50) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "非課税" BOOLEAN DEFAULT 0,
  "回数" INTEGER
);
