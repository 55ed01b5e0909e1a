-- Customers, found by 名称 everywhere in the system. code is given by the
-- table when a row is added without one (the highest code + 1).
CREATE TABLE "顧客マスタ" (
  "code" INTEGER PRIMARY KEY,
  "名称" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "敬称" TEXT(20) COLLATE NOCASE,
  "印刷名" TEXT(50) COLLATE NOCASE,
  "郵便番号" TEXT(14) COLLATE NOCASE,
  "住所1" TEXT(50) COLLATE NOCASE,
  "住所2" TEXT(50) COLLATE NOCASE,
  "電話番号" TEXT(20) COLLATE NOCASE,
  "FAX" TEXT(20) COLLATE NOCASE,
  "Email" TEXT(50) COLLATE NOCASE,
  "顧客区分" TEXT(50) COLLATE NOCASE,
  "クイック" TEXT(10) COLLATE NOCASE,
  "請求先名" TEXT(50) COLLATE NOCASE,
  "締日" SMALLINT,
  "支払月" TEXT(10) COLLATE NOCASE,
  "支払日" SMALLINT,
  "税区分" TEXT(10) COLLATE NOCASE,
  "税端数" TEXT(10) COLLATE NOCASE,
  "税処理" TEXT(10) COLLATE NOCASE,
  "掛率" DOUBLE,
  "備考" TEXT(255) COLLATE NOCASE,
  "残高" CURRENCY,
  -- Carried over from data of other editions.
  "TEL1" TEXT(20) COLLATE NOCASE,
  "TEL2" TEXT(20) COLLATE NOCASE,
  "HP" TEXT(255) COLLATE NOCASE,
  "売伝発行数" INTEGER
);
CREATE INDEX "顧客マスタ_名称" ON "顧客マスタ" ("名称");
CREATE INDEX "顧客マスタ_請求先名" ON "顧客マスタ" ("請求先名");
