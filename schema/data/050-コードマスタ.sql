-- The code lists: every kind has the 99 slots "01" to "99"; a free slot has
-- no entry (sname Null). 掛率 is the rate of a customer class.
CREATE TABLE "コードマスタ" (
  "kcode" TEXT(20) COLLATE NOCASE,
  "code" TEXT(2) COLLATE NOCASE,
  "sname" TEXT(50) COLLATE NOCASE,
  "掛率" DOUBLE
);
CREATE INDEX "コードマスタ_kcode" ON "コードマスタ" ("kcode", "code");

-- The remark phrases of sales slips with their use counts.
CREATE TABLE "売伝備考" (
  "sname" TEXT(255) COLLATE NOCASE,
  "cnt" INTEGER
);

INSERT INTO "コードマスタ" ("kcode", "code", "sname", "掛率")
WITH RECURSIVE
  slot(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM slot WHERE n < 99),
  kind(k, ord) AS (VALUES
    ('単位', 1), ('担当', 2), ('敬称', 3), ('顧客区分', 4), ('商品区分', 5), ('メモ', 6),
    ('入金金種', 7), ('見積ランク', 8), ('支払条件', 9), ('有効期限', 10), ('受渡場所', 11),
    ('タックシール', 12), ('領収書但書', 13))
SELECT k, printf('%02d', n), NULL, NULL FROM kind, slot ORDER BY ord, n;
