-- The product ranking: the sums per product name in no order, and the
-- ranking shown and printed, one row per rank in rank order (rowid order).
CREATE TABLE "w商品別売上順位ソート" (
  "品名" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "金額" CURRENCY
);
CREATE TABLE "w商品別売上順位" (
  "No" INTEGER,
  "品名" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "金額" CURRENCY,
  "構成比" DOUBLE
);
