-- Products, keyed by a numeric code; slips and estimates find them by name.
CREATE TABLE "商品マスタ" (
  "code" INTEGER,
  "名称" TEXT(50) COLLATE NOCASE,
  "ふりがな" TEXT(50) COLLATE NOCASE,
  "商品区分" TEXT(50) COLLATE NOCASE,
  "単位" TEXT(20) COLLATE NOCASE,
  "単価" CURRENCY,
  "非課税" BOOLEAN,
  "クイック" BOOLEAN,
  "売上回数" INTEGER
);
CREATE INDEX "商品マスタ_code" ON "商品マスタ" ("code");
CREATE INDEX "商品マスタ_名称" ON "商品マスタ" ("名称");
CREATE INDEX "商品マスタ_ふりがな" ON "商品マスタ" ("ふりがな");

-- What changed in the products' names and classes, for the product lookup's
-- name list: it reads only the rows named here since its last read instead
-- of every product. Written by triggers, so every writer of the file leaves
-- its changes here; only the last 1,000 are kept (a list further behind is
-- read whole). Names compare as bytes: a change of letter case counts.
CREATE TABLE "商品マスタ変更" (
  "連番" INTEGER PRIMARY KEY,
  "行" INTEGER NOT NULL
);
CREATE TRIGGER "商品マスタ変更_追加" AFTER INSERT ON "商品マスタ"
BEGIN
  INSERT INTO "商品マスタ変更" ("行") VALUES (new.rowid);
  DELETE FROM "商品マスタ変更" WHERE "連番" <= (SELECT max("連番") FROM "商品マスタ変更") - 1000;
END;
CREATE TRIGGER "商品マスタ変更_更新" AFTER UPDATE ON "商品マスタ"
  WHEN old.rowid IS NOT new.rowid OR old."名称" IS NOT new."名称" COLLATE BINARY
    OR old."商品区分" IS NOT new."商品区分" COLLATE BINARY
BEGIN
  INSERT INTO "商品マスタ変更" ("行") VALUES (new.rowid);
  INSERT INTO "商品マスタ変更" ("行") SELECT old.rowid WHERE old.rowid IS NOT new.rowid;
  DELETE FROM "商品マスタ変更" WHERE "連番" <= (SELECT max("連番") FROM "商品マスタ変更") - 1000;
END;
CREATE TRIGGER "商品マスタ変更_削除" AFTER DELETE ON "商品マスタ"
BEGIN
  INSERT INTO "商品マスタ変更" ("行") VALUES (old.rowid);
  DELETE FROM "商品マスタ変更" WHERE "連番" <= (SELECT max("連番") FROM "商品マスタ変更") - 1000;
END;
