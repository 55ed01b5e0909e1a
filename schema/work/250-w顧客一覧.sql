-- The customer screen's list: the customers as read from 顧客マスタ, with a
-- tick column that exists only here. Emptied and refilled by every read.
CREATE TABLE "w顧客一覧" (
  "チェック" BOOLEAN DEFAULT 0,
  "名称" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "郵便番号" TEXT(14) COLLATE NOCASE,
  "住所1" TEXT(50) COLLATE NOCASE,
  "住所2" TEXT(50) COLLATE NOCASE,
  "電話番号" TEXT(20) COLLATE NOCASE,
  "敬称" TEXT(20) COLLATE NOCASE
);
-- The ticked rows of the list, as the customer list report prints them.
CREATE TABLE "w顧客一覧印刷" (
  "チェック" BOOLEAN DEFAULT 0,
  "名称" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "郵便番号" TEXT(14) COLLATE NOCASE,
  "住所1" TEXT(50) COLLATE NOCASE,
  "住所2" TEXT(50) COLLATE NOCASE,
  "電話番号" TEXT(20) COLLATE NOCASE,
  "敬称" TEXT(20) COLLATE NOCASE
);
