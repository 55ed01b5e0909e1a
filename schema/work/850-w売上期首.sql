-- The opening-balance tab of the maintenance screen: one row per grid line,
-- in the order added (no key), and the customers of its name drop-down.
CREATE TABLE "w売上期首" (
  "チェック" BOOLEAN,
  "請求先名" TEXT(50) COLLATE NOCASE,
  "残高" CURRENCY
);

CREATE TABLE "w売上期首名称" (
  "名称" TEXT(50) COLLATE NOCASE
);
