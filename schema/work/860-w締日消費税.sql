-- The invoice-period tax lines of one billing customer, as listed on the
-- maintenance screen's tax tab; ticked rows are deleted from the ledger.
CREATE TABLE "w締日消費税" (
  "チェック" BOOLEAN,
  "日付" DATETIME,
  "商品名" TEXT(255) COLLATE NOCASE,
  "金額" CURRENCY
);
