-- The daily totals: one row per day of the run in day order (rowid order).
-- The grid writes a clerk's edits back here, so a print shows them.
CREATE TABLE "w日別集計" (
  "日" TEXT(10) COLLATE NOCASE,
  "金額" CURRENCY,
  "累計" CURRENCY,
  "構成比" DOUBLE
);
