-- The postal lookup finds a reading anywhere in the city or town reading:
-- a scan of these narrow indexes is several times faster than of the table.
CREATE INDEX "郵便番号_市町村かな" ON "郵便番号" ("市町村かな");
CREATE INDEX "郵便番号_町名かな" ON "郵便番号" ("町名かな");
