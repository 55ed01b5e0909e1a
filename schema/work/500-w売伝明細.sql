-- The sales slip being edited. w売伝明細 holds its lines in stored order
-- (the grid shows rowid order; 行番号 is no INTEGER PRIMARY KEY, so it never
-- takes the place of the rowid); w売伝明細ソート is the copy the line
-- reorderings go through. Both have the columns of w売伝明細バック in the same
-- order and kinds, so that whole rows copy between them with "select *";
-- a test holds the three to one column list.
CREATE TABLE "w売伝明細" (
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

CREATE TABLE "w売伝明細ソート" (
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

-- The product pick list of the slip grid: the four columns the fills write,
-- and the three more that its drop-down shows (left empty).
CREATE TABLE "w売伝商品" (
  "名称" TEXT(255) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "code" INTEGER,
  "非課税" BOOLEAN,
  "かな" TEXT(255) COLLATE NOCASE,
  "クイック" TEXT(10) COLLATE NOCASE
);

-- The grid's unit and category drop-downs.
CREATE TABLE "w売伝単位参照" (
  "sname" TEXT(255) COLLATE NOCASE
);
CREATE TABLE "w売伝商品区分" (
  "sname" TEXT(255) COLLATE NOCASE
);
