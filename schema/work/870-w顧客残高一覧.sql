-- The balance list: one row per billing customer with a non-zero balance.
-- w顧客残高一覧ソート holds the list while it is built; w顧客残高一覧 the
-- finished list in the chosen order (rowid order), shown by the grid and
-- printed by the report. Both have the same columns in the same order.
CREATE TABLE "w顧客残高一覧ソート" (
  "請求先名" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "名称" TEXT(50) COLLATE NOCASE,
  "残高" CURRENCY DEFAULT 0,
  "締日" SMALLINT
);

CREATE TABLE "w顧客残高一覧" (
  "請求先名" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "名称" TEXT(50) COLLATE NOCASE,
  "残高" CURRENCY DEFAULT 0,
  "締日" SMALLINT
);
