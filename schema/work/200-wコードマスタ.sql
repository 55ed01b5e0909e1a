-- The code-list screen's copy of one kind: its 99 slots, one row per slot.
CREATE TABLE "wコードマスタ" (
  "code" TEXT(2) COLLATE NOCASE,
  "sname" TEXT(50) COLLATE NOCASE,
  "掛率" DOUBLE,
  "チェック" BOOLEAN DEFAULT 0
);
-- The remark phrases of sales slips as the code-list screen edits them.
CREATE TABLE "w売伝備考" (
  "sname" TEXT(255) COLLATE NOCASE,
  "cnt" INTEGER
);
