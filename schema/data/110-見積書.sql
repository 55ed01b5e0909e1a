-- Saved estimates: one header row per estimate number and its lines (kind 1,
-- numbered from 0) with at most one tax row (kind 5, line 1). An estimate is
-- always deleted and written again whole.
CREATE TABLE "見積書ヘッダ" (
  "伝票番号" INTEGER,
  "日付" DATETIME,
  "名称" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "担当者" TEXT(50) COLLATE NOCASE,
  "郵便番号" TEXT(14) COLLATE NOCASE,
  "住所1" TEXT(50) COLLATE NOCASE,
  "住所2" TEXT(50) COLLATE NOCASE,
  "税区分" TEXT(10) COLLATE NOCASE,
  "税端数" TEXT(10) COLLATE NOCASE,
  "電話番号" TEXT(20) COLLATE NOCASE,
  "敬称" TEXT(20) COLLATE NOCASE,
  "件名" TEXT(255) COLLATE NOCASE,
  "ランク" TEXT(50) COLLATE NOCASE,
  "消費税" CURRENCY,
  "税抜計" CURRENCY,
  "金額" CURRENCY,
  "納期" DATETIME,
  "締日" SMALLINT,
  -- The sales slip the estimate went into, kept as the text of its field.
  "売上伝票番号" TEXT(20) COLLATE NOCASE,
  "FAX" TEXT(20) COLLATE NOCASE,
  "掛率" DOUBLE,
  "Email" TEXT(50) COLLATE NOCASE,
  "顧客区分" TEXT(50) COLLATE NOCASE,
  "クイック" TEXT(10) COLLATE NOCASE,
  "支払条件" TEXT(50) COLLATE NOCASE,
  "受渡場所" TEXT(50) COLLATE NOCASE,
  "有効期限" TEXT(50) COLLATE NOCASE,
  -- Written only by the data conversion.
  "税処理" TEXT(10) COLLATE NOCASE,
  "請求先名" TEXT(50) COLLATE NOCASE
);
CREATE UNIQUE INDEX "見積書ヘッダ_伝票番号" ON "見積書ヘッダ" ("伝票番号");
CREATE INDEX "見積書ヘッダ_日付" ON "見積書ヘッダ" ("日付");
CREATE INDEX "見積書ヘッダ_名称" ON "見積書ヘッダ" ("名称");

CREATE TABLE "見積書" (
  "伝票番号" INTEGER,
  "顧客名" TEXT(50) COLLATE NOCASE,
  "担当者" TEXT(50) COLLATE NOCASE,
  "伝票区分" SMALLINT,
  "日付" DATETIME,
  "行番号" SMALLINT,
  "商品コード" TEXT(20) COLLATE NOCASE,
  "商品名" TEXT(255) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "商品区分" TEXT(50) COLLATE NOCASE,
  "単価" CURRENCY,
  "数量" DOUBLE,
  "金額" CURRENCY,
  "非課税" BOOLEAN,
  "メモ" BOOLEAN,
  -- Carried over from data of the earlier format.
  "小計" CURRENCY
);
CREATE INDEX "見積書_伝票番号" ON "見積書" ("伝票番号", "伝票区分", "行番号");
CREATE INDEX "見積書_顧客名" ON "見積書" ("顧客名");
