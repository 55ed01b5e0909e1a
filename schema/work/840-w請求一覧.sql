-- The invoice list: one row per customer with a balance to bill at the end
-- of the period, in the order of the customers' reading (rowid order). prn
-- is the clerk's tick; code is given by the table to every row added, so a
-- grid row with a code is a row of the list.
CREATE TABLE "w請求一覧" (
  "prn" BOOLEAN DEFAULT 0,
  "名称" TEXT(255) COLLATE NOCASE,
  "金額" CURRENCY,
  "住所1" TEXT(255) COLLATE NOCASE,
  "電話番号" TEXT(50) COLLATE NOCASE,
  "code" INTEGER PRIMARY KEY AUTOINCREMENT
);
