-- The memo lookup's list of one showing: the memo phrases of the code list,
-- in code order, read back in the order they were inserted (rowid).
CREATE TABLE "wメモ参照" (
  "sname" TEXT(50) COLLATE NOCASE
);
