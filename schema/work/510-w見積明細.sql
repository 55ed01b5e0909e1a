-- The estimate being edited. w見積明細 holds its lines in stored order, with
-- the columns of the sales slip's w売伝明細 in the same order and kinds, so
-- that a transfer copies whole rows with "select *". Its flags start empty
-- (no default): a cleared line carries no value at all. w見積明細ソート is
-- the copy the line reorderings go through.
CREATE TABLE "w見積明細" (
  "行番号" INTEGER,
  "商品コード" INTEGER,
  "商品名" TEXT(255) COLLATE NOCASE,
  "商品名DD" TEXT(255) COLLATE NOCASE,
  "商品区分" TEXT(255) COLLATE NOCASE,
  "単位" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "単価" CURRENCY,
  "金額" CURRENCY,
  "非課税" BOOLEAN,
  "メモ" BOOLEAN,
  "Bold" BOOLEAN,
  "実績取得" BOOLEAN,
  "かな" TEXT(255) COLLATE NOCASE,
  "クイック" TEXT(255) COLLATE NOCASE,
  "小計" BOOLEAN
);

CREATE TABLE "w見積明細ソート" (
  "行番号" INTEGER,
  "商品コード" INTEGER,
  "商品名" TEXT(255) COLLATE NOCASE,
  "商品名DD" TEXT(255) COLLATE NOCASE,
  "商品区分" TEXT(255) COLLATE NOCASE,
  "単位" TEXT(255) COLLATE NOCASE,
  "数量" DOUBLE,
  "単価" CURRENCY,
  "金額" CURRENCY,
  "非課税" BOOLEAN,
  "メモ" BOOLEAN,
  "Bold" BOOLEAN,
  "実績取得" BOOLEAN,
  "かな" TEXT(255) COLLATE NOCASE,
  "クイック" TEXT(255) COLLATE NOCASE,
  "小計" BOOLEAN
);

-- The product pick list of the estimate grid, shaped as the slip's.
CREATE TABLE "w見積商品" (
  "名称" TEXT(255) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "code" INTEGER,
  "非課税" BOOLEAN,
  "かな" TEXT(255) COLLATE NOCASE,
  "クイック" TEXT(10) COLLATE NOCASE
);

-- The grid's unit and category drop-downs.
CREATE TABLE "w見積単位参照" (
  "sname" TEXT(255) COLLATE NOCASE
);
CREATE TABLE "w見積商品区分" (
  "sname" TEXT(255) COLLATE NOCASE
);
