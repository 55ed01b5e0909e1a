-- The billing customers whose balances the earlier-format conversion
-- recomputes: the distinct 請求先名 of the slip headers, emptied and filled
-- again at every run.
CREATE TABLE "w期首" (
  "名称" TEXT(50) COLLATE NOCASE
);
