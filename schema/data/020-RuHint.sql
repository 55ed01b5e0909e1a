-- The data file's copy of the hint texts, restored by the maintenance screen.
CREATE TABLE "RuHint" (
  "FormName" TEXT(50) COLLATE NOCASE,
  "CtlName" TEXT(50) COLLATE NOCASE,
  "FormTitle" TEXT(255) COLLATE NOCASE,
  "Contents" LONGTEXT COLLATE NOCASE
);
