-- The customer ranking: the sums per customer name in no order, and the
-- ranking shown and printed, one row per rank in rank order (rowid order).
CREATE TABLE "w顧客別売上順位ソート" (
  "名称" TEXT(50) COLLATE NOCASE,
  "金額" CURRENCY
);
CREATE TABLE "w顧客別売上順位" (
  "No" INTEGER,
  "名称" TEXT(50) COLLATE NOCASE,
  "金額" CURRENCY,
  "構成比" DOUBLE
);
