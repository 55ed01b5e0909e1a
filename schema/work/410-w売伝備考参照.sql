-- The remark lookup's list of one showing: a copy of 売伝備考 (same columns,
-- same order), the most used phrase first, read back in rowid order.
CREATE TABLE "w売伝備考参照" (
  "sname" TEXT(255) COLLATE NOCASE,
  "cnt" INTEGER
);
