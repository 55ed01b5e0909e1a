-- The customer ledger: one row per sales line, tax line, payment and opening
-- balance, with the running balance of the billing customer. A row is
-- identified by 請求先名, 日付, 伝票番号, 伝票区分 and 行番号; the balance
-- walks read a customer's rows in the order 日付, 伝票番号, 伝票区分, 行番号.
CREATE TABLE "顧客元帳" (
  "伝票番号" INTEGER,
  "担当者" TEXT(50) COLLATE NOCASE,
  "日付" DATETIME,
  "行番号" INTEGER,
  "伝票区分" INTEGER,
  "商品コード" INTEGER,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "数量" DOUBLE,
  "金額" CURRENCY,
  "商品区分" TEXT(50) COLLATE NOCASE,
  "商品名" TEXT(255) COLLATE NOCASE,
  "メモ" BOOLEAN,
  "非課税" BOOLEAN,
  "税区分" TEXT(10) COLLATE NOCASE,
  "税処理" TEXT(10) COLLATE NOCASE,
  "顧客名" TEXT(50) COLLATE NOCASE,
  "請求先名" TEXT(50) COLLATE NOCASE,
  "入金額" CURRENCY,
  "残高" CURRENCY,
  "内税額" CURRENCY,
  "顧客区分" TEXT(50) COLLATE NOCASE,
  -- Carried over from data of the earlier format.
  "小計" CURRENCY,
  "入金日付" DATETIME
);
CREATE INDEX "顧客元帳_請求先名" ON "顧客元帳" ("請求先名", "日付", "伝票番号", "伝票区分", "行番号");
CREATE INDEX "顧客元帳_伝票番号" ON "顧客元帳" ("伝票番号", "伝票区分", "行番号");
CREATE INDEX "顧客元帳_日付" ON "顧客元帳" ("日付");
CREATE INDEX "顧客元帳_伝票区分" ON "顧客元帳" ("伝票区分");

-- One header row per saved sales slip.
CREATE TABLE "顧客元帳ヘッダ" (
  "伝票番号" INTEGER,
  "日付" DATETIME,
  "請求先名" TEXT(50) COLLATE NOCASE,
  "名称" TEXT(50) COLLATE NOCASE,
  "印刷名称" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "担当者" TEXT(50) COLLATE NOCASE,
  "見積番号" INTEGER,
  "郵便番号" TEXT(14) COLLATE NOCASE,
  "住所1" TEXT(50) COLLATE NOCASE,
  "住所2" TEXT(50) COLLATE NOCASE,
  "顧客区分" TEXT(50) COLLATE NOCASE,
  "税区分" TEXT(10) COLLATE NOCASE,
  "税処理" TEXT(10) COLLATE NOCASE,
  "税端数" TEXT(10) COLLATE NOCASE,
  "電話番号" TEXT(20) COLLATE NOCASE,
  "締日" SMALLINT,
  "敬称" TEXT(20) COLLATE NOCASE,
  "消費税" CURRENCY,
  "税抜計" CURRENCY,
  "金額" CURRENCY,
  "FAX" TEXT(20) COLLATE NOCASE,
  "クイック" TEXT(10) COLLATE NOCASE,
  "掛率" DOUBLE,
  "Email" TEXT(50) COLLATE NOCASE,
  "備考" TEXT(255) COLLATE NOCASE,
  "入金日" DATETIME,
  -- Written only by the data conversion; a slip saved again leaves them empty.
  "支払月" TEXT(10) COLLATE NOCASE,
  "支払日" SMALLINT,
  "但書" TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "顧客元帳ヘッダ_伝票番号" ON "顧客元帳ヘッダ" ("伝票番号");
CREATE INDEX "顧客元帳ヘッダ_日付" ON "顧客元帳ヘッダ" ("日付");
CREATE INDEX "顧客元帳ヘッダ_名称" ON "顧客元帳ヘッダ" ("名称");
