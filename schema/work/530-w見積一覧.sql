-- The estimate list: the header rows of the last read of 見積書ヘッダ, at most
-- 1000, in the order the read wrote them, each with a tick that exists only
-- here. 名称 and ランク are the header's own, for the list report.
CREATE TABLE "w見積一覧" (
  "チェック" BOOLEAN DEFAULT 0,
  "日付" DATETIME,
  "伝票番号" INTEGER,
  "顧客名" TEXT(50) COLLATE NOCASE,
  "金額" CURRENCY,
  "件名" TEXT(255) COLLATE NOCASE,
  "担当者" TEXT(50) COLLATE NOCASE,
  "売上伝票番号" TEXT(20) COLLATE NOCASE,
  "名称" TEXT(50) COLLATE NOCASE,
  "ランク" TEXT(50) COLLATE NOCASE
);
