-- The summary invoices of one print, one row per customer and copy, written
-- customer after customer and read back in the order written (rowid). Amounts
-- are whole yen and may be negative; 入金値引き is kept but never printed.
CREATE TABLE "w合計請求書印刷" (
  "顧客名" TEXT(255) COLLATE NOCASE,
  "顧客情報" LONGTEXT COLLATE NOCASE,
  "自社名" TEXT(255) COLLATE NOCASE,
  "自社名2" TEXT(255) COLLATE NOCASE,
  "自社情報" LONGTEXT COLLATE NOCASE,
  "請求期間" TEXT(255) COLLATE NOCASE,
  "印刷日" TEXT(50) COLLATE NOCASE,
  "前回請求額" CURRENCY,
  "税抜額" CURRENCY,
  "税額" CURRENCY,
  "入金額" CURRENCY,
  "入金値引き" CURRENCY,
  "繰越額" CURRENCY,
  "合計金額" CURRENCY
);
