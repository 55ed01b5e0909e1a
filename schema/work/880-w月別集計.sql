-- The monthly totals: twelve rows, one per month in month order (rowid
-- order); its report prints the same rows.
CREATE TABLE "w月別集計" (
  "月" TEXT(10) COLLATE NOCASE,
  "金額" CURRENCY,
  "累計" CURRENCY,
  "構成比" DOUBLE
);
