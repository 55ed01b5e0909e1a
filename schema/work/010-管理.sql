-- Where the data file lives: DataPath empty (Null) means the default file in data/.
CREATE TABLE "管理" (
  "DataPath" TEXT(255) COLLATE NOCASE,
  "YubinPath" TEXT(255) COLLATE NOCASE
);
