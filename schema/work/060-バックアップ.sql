-- Recovery copies of the slip being saved, taken before its transaction
-- begins; the watch center restores or discards them after an interrupted
-- save. The line tables have the columns of the slips' grid tables in the
-- same order, so that whole rows copy between them.
CREATE TABLE "w顧客元帳ヘッダバック" (
  "Judge" BOOLEAN,
  "伝票番号" INTEGER,
  "日付" DATETIME,
  "名称" TEXT(50) COLLATE NOCASE,
  "担当者" TEXT(50) COLLATE NOCASE,
  "敬称" TEXT(20) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "郵便番号" TEXT(14) COLLATE NOCASE,
  "住所1" TEXT(50) COLLATE NOCASE,
  "住所2" TEXT(50) COLLATE NOCASE,
  "入金日" TEXT(10) COLLATE NOCASE,
  "入金額" CURRENCY,
  "税区分" TEXT(10) COLLATE NOCASE,
  "税処理" TEXT(10) COLLATE NOCASE,
  "税端数" TEXT(10) COLLATE NOCASE,
  "電話番号" TEXT(20) COLLATE NOCASE,
  "FAX" TEXT(20) COLLATE NOCASE,
  "クイック" TEXT(10) COLLATE NOCASE,
  "顧客区分" TEXT(50) COLLATE NOCASE,
  "Mail" TEXT(50) COLLATE NOCASE,
  "締日" SMALLINT,
  "掛率" DOUBLE,
  "請求先" TEXT(50) COLLATE NOCASE,
  "印刷名" TEXT(50) COLLATE NOCASE,
  "備考" TEXT(255) COLLATE NOCASE,
  "消費税" CURRENCY,
  "見積番号" INTEGER,
  "税抜計" CURRENCY,
  "金額" CURRENCY,
  -- The slip's time of first save and its printed name, so that a restored
  -- slip is saved again at its own time and under its own name.
  "入力時刻" TEXT(8) COLLATE NOCASE,
  "印刷名称" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "w売伝明細バック" (
  "行番号" INTEGER,
  "商品コード" INTEGER,
  "商品名" TEXT(255) COLLATE NOCASE,
  "商品名DD" TEXT(255) COLLATE NOCASE,
  "商品区分" TEXT(255) COLLATE NOCASE,
  "単位" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "単価" CURRENCY,
  "金額" CURRENCY,
  "非課税" BOOLEAN DEFAULT 0,
  "メモ" BOOLEAN DEFAULT 0,
  "Bold" BOOLEAN DEFAULT 0,
  "実績取得" BOOLEAN DEFAULT 0,
  "かな" TEXT(255) COLLATE NOCASE,
  "クイック" TEXT(255) COLLATE NOCASE,
  "小計" BOOLEAN DEFAULT 0
);

CREATE TABLE "w入金伝票バック" (
  "行番号" INTEGER,
  "チェック" BOOLEAN,
  "名称" TEXT(255) COLLATE NOCASE,
  "金種" TEXT(255) COLLATE NOCASE,
  "入金額" CURRENCY,
  "値引き" BOOLEAN
);
