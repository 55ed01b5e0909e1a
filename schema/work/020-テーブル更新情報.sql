-- The field catalogue: every column the program needs in the data file.
-- Its rows are generated from the data file's own DDL at build time.
CREATE TABLE "テーブル更新情報" (
  "テーブル名" TEXT(64) COLLATE NOCASE,
  "フィールド名" TEXT(64) COLLATE NOCASE,
  "型" SMALLINT,
  "長さ" INTEGER,
  "存在" BOOLEAN
);
CREATE TABLE "更新テーブル名" (
  "テーブル名" TEXT(64) COLLATE NOCASE
);
