-- Hint texts per screen and button, edited on the hint screen.
CREATE TABLE "RuHint" (
  "FormName" TEXT(50) COLLATE NOCASE,
  "CtlName" TEXT(50) COLLATE NOCASE,
  "FormTitle" TEXT(255) COLLATE NOCASE,
  "Contents" LONGTEXT COLLATE NOCASE
);
