-- The header of the estimate being turned into a sales slip: one row,
-- rewritten by each transfer and read by the slip screen as it opens. The
-- transfer leaves 顧客コード and 税処理 empty; the slip falls back to the
-- company's settings for empty tax fields.
CREATE TABLE "w見積転記ヘッダ" (
  "伝票番号" INTEGER,
  "日付" TEXT(10) COLLATE NOCASE,
  "名称" TEXT(255) COLLATE NOCASE,
  "担当者" TEXT(255) COLLATE NOCASE,
  "ふりがな" TEXT(255) COLLATE NOCASE,
  "郵便番号" TEXT(255) COLLATE NOCASE,
  "住所1" TEXT(255) COLLATE NOCASE,
  "住所2" TEXT(255) COLLATE NOCASE,
  "税区分" TEXT(255) COLLATE NOCASE,
  "税端数" TEXT(255) COLLATE NOCASE,
  "電話番号" TEXT(255) COLLATE NOCASE,
  "敬称" TEXT(255) COLLATE NOCASE,
  "Email" TEXT(255) COLLATE NOCASE,
  "クイック" TEXT(255) COLLATE NOCASE,
  "顧客区分" TEXT(255) COLLATE NOCASE,
  "掛率" DOUBLE,
  "FAX" TEXT(255) COLLATE NOCASE,
  "締日" TEXT(255) COLLATE NOCASE,
  "顧客コード" INTEGER,
  "税処理" TEXT(255) COLLATE NOCASE
);
