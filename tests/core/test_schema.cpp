// The prepared files must ship every table and column the program reads or
// writes: start-up only adds missing columns, it never creates a table. These
// tables pin the columns and kinds, so that a change cannot drop one.
#include "tests/support/testfiles.h"

#include <QHash>
#include <gtest/gtest.h>

#include <initializer_list>

using testing_support::TestFiles;

namespace {

// Kinds as the field catalogue codes them.
enum Kind { YesNo = 1, Int16 = 3, Int32 = 4, Money = 5, Double = 7, Date = 8, Text = 10, Memo = 12 };

// A column that must exist, with the kind it must have. The kind is compared as a number with the
// type code read from the file and with 型 in the catalogue, so the enum values cannot be
// renumbered freely.
struct Col
{
    const char *name;
    Kind kind;
};

// Selects which of the three prepared files a table belongs to; openFile turns it into a
// connection.
enum File { Data, Work, Yubin };

// One table with the columns it must have. The list is a minimum: a further column in the file
// passes unnoticed, and the order given here is not checked.
struct TableSpec
{
    File file;
    const char *table;
    // An initializer_list only refers to its elements. They live as long as kTables because the
    // entries are brace-initialized in place; a copy taken from a short-lived TableSpec would be
    // left pointing at nothing.
    std::initializer_list<Col> cols;
};

// The same column name can have different kinds in different tables, so entries should not be
// copied blindly: 商品コード is Int32 in 顧客元帳 but Text in 見積書, and 小計 is Money in 顧客元帳 but YesNo in
// w売伝明細. A column added to a Data entry must also have its row in テーブル更新情報, since the catalogue
// test runs over the same table. RuHint is listed twice because both the data and the work file
// carry it.
const TableSpec kTables[] = {
    {Data, "顧客元帳",
     {{"伝票番号", Int32}, {"担当者", Text}, {"日付", Date}, {"行番号", Int32}, {"伝票区分", Int32},
      {"商品コード", Int32}, {"単位", Text}, {"単価", Money}, {"数量", Double}, {"金額", Money},
      {"商品区分", Text}, {"商品名", Text}, {"メモ", YesNo}, {"非課税", YesNo}, {"税区分", Text},
      {"税処理", Text}, {"顧客名", Text}, {"請求先名", Text}, {"入金額", Money}, {"残高", Money},
      {"内税額", Money}, {"顧客区分", Text}, {"小計", Money}, {"入金日付", Date}}},
    {Data, "顧客元帳ヘッダ",
     {{"伝票番号", Int32}, {"日付", Date}, {"請求先名", Text}, {"名称", Text}, {"印刷名称", Text},
      {"ふりがな", Text}, {"担当者", Text}, {"見積番号", Int32}, {"郵便番号", Text}, {"住所1", Text},
      {"住所2", Text}, {"顧客区分", Text}, {"税区分", Text}, {"税処理", Text}, {"税端数", Text},
      {"電話番号", Text}, {"締日", Int16}, {"敬称", Text}, {"消費税", Money}, {"税抜計", Money},
      {"金額", Money}, {"FAX", Text}, {"クイック", Text}, {"掛率", Double}, {"Email", Text},
      {"備考", Text}, {"入金日", Date}, {"支払月", Text}, {"支払日", Int16}, {"但書", Text}}},
    {Data, "見積書ヘッダ",
     {{"伝票番号", Int32}, {"日付", Date}, {"名称", Text}, {"ふりがな", Text}, {"担当者", Text},
      {"郵便番号", Text}, {"住所1", Text}, {"住所2", Text}, {"税区分", Text}, {"税端数", Text},
      {"電話番号", Text}, {"敬称", Text}, {"件名", Text}, {"ランク", Text}, {"消費税", Money},
      {"税抜計", Money}, {"金額", Money}, {"納期", Date}, {"締日", Int16}, {"売上伝票番号", Text},
      {"FAX", Text}, {"掛率", Double}, {"Email", Text}, {"顧客区分", Text}, {"クイック", Text},
      {"支払条件", Text}, {"受渡場所", Text}, {"有効期限", Text}, {"税処理", Text}, {"請求先名", Text}}},
    {Data, "見積書",
     {{"伝票番号", Int32}, {"顧客名", Text}, {"担当者", Text}, {"伝票区分", Int16}, {"日付", Date},
      {"行番号", Int16}, {"商品コード", Text}, {"商品名", Text}, {"単位", Text}, {"商品区分", Text},
      {"単価", Money}, {"数量", Double}, {"金額", Money}, {"非課税", YesNo}, {"メモ", YesNo},
      {"小計", Money}}},
    {Data, "顧客マスタ",
     {{"code", Int32}, {"名称", Text}, {"ふりがな", Text}, {"敬称", Text}, {"印刷名", Text},
      {"郵便番号", Text}, {"住所1", Text}, {"住所2", Text}, {"電話番号", Text}, {"FAX", Text},
      {"Email", Text}, {"顧客区分", Text}, {"クイック", Text}, {"請求先名", Text}, {"締日", Int16},
      {"支払月", Text}, {"支払日", Int16}, {"税区分", Text}, {"税端数", Text}, {"税処理", Text},
      {"掛率", Double}, {"備考", Text}, {"残高", Money}, {"TEL1", Text}, {"TEL2", Text}, {"HP", Text},
      {"売伝発行数", Int32}}},
    {Data, "商品マスタ",
     {{"code", Int32}, {"名称", Text}, {"ふりがな", Text}, {"商品区分", Text}, {"単位", Text},
      {"単価", Money}, {"非課税", YesNo}, {"クイック", YesNo}, {"売上回数", Int32}}},
    {Data, "商品売上実績",
     {{"顧客名称", Text}, {"code", Int32}, {"名称", Text}, {"商品区分", Text}, {"単位", Text},
      {"単価", Money}, {"非課税", YesNo}, {"回数", Int32}}},
    {Data, "コードマスタ", {{"kcode", Text}, {"code", Text}, {"sname", Text}, {"掛率", Double}}},
    {Data, "売伝備考", {{"sname", Text}, {"cnt", Int32}}},
    {Data, "都道府県", {{"都道府県コード", Int16}, {"都道府県", Text}, {"かな", Text}}},
    {Data, "RuHint", {{"FormName", Text}, {"CtlName", Text}, {"FormTitle", Text}, {"Contents", Memo}}},
    {Data, "印刷フォーム",
     {{"型番", Text}, {"タイトル1", Text}, {"タイトル2", Text}, {"タイトル3", Text}, {"LM", Int32},
      {"TM", Int32}, {"T1", Int32}, {"T2", Int32}, {"T3", Int32}, {"TM1", Int32}, {"TM2", Int32},
      {"TM3", Int32}, {"顧客名フォント", Text}, {"顧客名サイズ", Int32}, {"顧客名太字", YesNo},
      {"顧客情報フォント", Text}, {"顧客情報サイズ", Int32}, {"自社名フォント", Text},
      {"自社名サイズ", Int32}, {"自社名太字", YesNo}, {"自社情報フォント", Text}, {"自社情報サイズ", Int32},
      {"白紙罫線色", Int32}, {"自社名位置", Text}, {"自社情報印刷", YesNo}, {"数量計印刷", YesNo},
      {"領収書自社名フォント", Text}, {"領収書自社名サイズ", Int32}, {"領収書自社情報フォント", Text},
      {"領収書自社情報サイズ", Int32}, {"領収書顧客名フォント", Text}, {"領収書顧客名サイズ", Int32},
      {"領収書金額フォント", Text}, {"領収書金額サイズ", Int32}, {"領収書番号印刷", YesNo},
      {"印鑑タイトル1", Text}, {"印鑑タイトル2", Text}, {"印鑑タイトル3", Text}, {"印鑑タイトル4", Text}}},
    {Work, "管理", {{"DataPath", Text}, {"YubinPath", Text}}},
    {Work, "テーブル更新情報",
     {{"テーブル名", Text}, {"フィールド名", Text}, {"型", Int16}, {"長さ", Int32}, {"存在", YesNo}}},
    {Work, "更新テーブル名", {{"テーブル名", Text}}},
    {Work, "RuHint", {{"FormName", Text}, {"CtlName", Text}, {"FormTitle", Text}, {"Contents", Memo}}},
    {Work, "専用伝票HELP", {{"型番", Text}, {"内容", Memo}}},
    {Work, "w顧客元帳ヘッダバック",
     {{"Judge", YesNo}, {"伝票番号", Int32}, {"日付", Date}, {"名称", Text}, {"担当者", Text},
      {"敬称", Text}, {"ふりがな", Text}, {"郵便番号", Text}, {"住所1", Text}, {"住所2", Text},
      {"入金日", Text}, {"入金額", Money}, {"税区分", Text}, {"税処理", Text}, {"税端数", Text},
      {"電話番号", Text}, {"FAX", Text}, {"クイック", Text}, {"顧客区分", Text}, {"Mail", Text},
      {"締日", Int16}, {"掛率", Double}, {"請求先", Text}, {"印刷名", Text}, {"備考", Text},
      {"消費税", Money}, {"見積番号", Int32}, {"税抜計", Money}, {"金額", Money},
      {"入力時刻", Text}, {"印刷名称", Text}}},
    {Work, "w売伝明細バック",
     {{"行番号", Int32}, {"商品コード", Int32}, {"商品名", Text}, {"商品名DD", Text}, {"商品区分", Text},
      {"単位", Text}, {"数量", Double}, {"単価", Money}, {"金額", Money}, {"非課税", YesNo},
      {"メモ", YesNo}, {"Bold", YesNo}, {"実績取得", YesNo}, {"かな", Text}, {"クイック", Text},
      {"小計", YesNo}}},
    {Work, "w売伝明細",
     {{"行番号", Int32}, {"商品コード", Int32}, {"商品名", Text}, {"商品名DD", Text}, {"商品区分", Text},
      {"単位", Text}, {"数量", Double}, {"単価", Money}, {"金額", Money}, {"非課税", YesNo},
      {"メモ", YesNo}, {"Bold", YesNo}, {"実績取得", YesNo}, {"かな", Text}, {"クイック", Text},
      {"小計", YesNo}}},
    {Work, "w売伝商品",
     {{"名称", Text}, {"単位", Text}, {"単価", Money}, {"code", Int32}, {"非課税", YesNo}, {"かな", Text},
      {"クイック", Text}}},
    {Work, "w売伝単位参照", {{"sname", Text}}},
    {Work, "w売伝商品区分", {{"sname", Text}}},
    {Work, "w見積明細",
     {{"行番号", Int32}, {"商品コード", Int32}, {"商品名", Text}, {"商品名DD", Text}, {"商品区分", Text},
      {"単位", Text}, {"数量", Double}, {"単価", Money}, {"金額", Money}, {"非課税", YesNo},
      {"メモ", YesNo}, {"Bold", YesNo}, {"実績取得", YesNo}, {"かな", Text}, {"クイック", Text},
      {"小計", YesNo}}},
    {Work, "w見積転記ヘッダ",
     {{"伝票番号", Int32}, {"日付", Text}, {"名称", Text}, {"担当者", Text}, {"ふりがな", Text},
      {"郵便番号", Text}, {"住所1", Text}, {"住所2", Text}, {"税区分", Text}, {"税端数", Text},
      {"電話番号", Text}, {"敬称", Text}, {"Email", Text}, {"クイック", Text}, {"顧客区分", Text},
      {"掛率", Double}, {"FAX", Text}, {"締日", Text}, {"顧客コード", Int32}, {"税処理", Text}}},
    {Work, "w見積書明細印刷",
     {{"商品名", Text}, {"数量", Double}, {"数量小数部", Text}, {"単位", Text}, {"単価", Money},
      {"単価小数部", Text}, {"金額", Money}}},
    {Work, "w見積商品",
     {{"名称", Text}, {"単位", Text}, {"単価", Money}, {"code", Int32}, {"非課税", YesNo}, {"かな", Text},
      {"クイック", Text}}},
    {Work, "w見積一覧",
     {{"チェック", YesNo}, {"日付", Date}, {"伝票番号", Int32}, {"顧客名", Text}, {"金額", Money}, {"件名", Text},
      {"担当者", Text}, {"売上伝票番号", Text}, {"名称", Text}, {"ランク", Text}}},
    {Work, "w見積単位参照", {{"sname", Text}}},
    {Work, "w見積商品区分", {{"sname", Text}}},
    {Work, "w入金伝票バック",
     {{"行番号", Int32}, {"チェック", YesNo}, {"名称", Text}, {"金種", Text}, {"入金額", Money},
      {"値引き", YesNo}}},
    {Work, "w入金伝票",
     {{"行番号", Int32}, {"チェック", YesNo}, {"名称", Text}, {"金種", Text}, {"入金額", Money},
      {"値引き", YesNo}}},
    {Work, "w入金伝票控",
     {{"行番号", Int32}, {"チェック", YesNo}, {"名称", Text}, {"金種", Text}, {"入金額", Money},
      {"値引き", YesNo}}},
    {Work, "w入金名称", {{"名称", Text}}},
    {Work, "w入金金種", {{"sname", Text}}},
    {Work, "w入金一覧",
     {{"日付", Text}, {"表示日付", Text}, {"伝票番号", Int32}, {"名称", Text}, {"金種", Text},
      {"入金額", Money}, {"伝票区分", Text}, {"残高", Money}}},
    {Work, "w請求一覧",
     {{"prn", YesNo}, {"名称", Text}, {"金額", Money}, {"住所1", Text}, {"電話番号", Text}, {"code", Int32}}},
    {Work, "w売上期首", {{"チェック", YesNo}, {"請求先名", Text}, {"残高", Money}}},
    {Work, "w売上期首名称", {{"名称", Text}}},
    {Work, "w締日消費税", {{"チェック", YesNo}, {"日付", Date}, {"商品名", Text}, {"金額", Money}}},
    {Work, "w顧客残高一覧ソート",
     {{"請求先名", Text}, {"ふりがな", Text}, {"名称", Text}, {"残高", Money}, {"締日", Int16}}},
    {Work, "w顧客残高一覧",
     {{"請求先名", Text}, {"ふりがな", Text}, {"名称", Text}, {"残高", Money}, {"締日", Int16}}},
    {Work, "w期首", {{"名称", Text}}},
    {Work, "w商品売上実績",
     {{"チェック", YesNo}, {"code", Int32}, {"名称", Text}, {"商品区分", Text}, {"単位", Text}, {"単価", Money},
      {"非課税", YesNo}, {"回数", Int32}}},
    {Work, "w合計請求書印刷",
     {{"顧客名", Text}, {"顧客情報", Memo}, {"自社名", Text}, {"自社名2", Text}, {"自社情報", Memo},
      {"請求期間", Text}, {"印刷日", Text}, {"前回請求額", Money}, {"税抜額", Money}, {"税額", Money},
      {"入金額", Money}, {"入金値引き", Money}, {"繰越額", Money}, {"合計金額", Money}}},
    {Work, "w売上一覧",
     {{"行番号", Int32}, {"日付", Date}, {"伝票番号", Int32}, {"伝票名", Text}, {"伝票区分", Int32},
      {"商品名", Text}, {"数量", Double}, {"単位", Text}, {"単価", Money}, {"金額", Money},
      {"残高", Money}, {"メモ", YesNo}, {"顧客コード", Int32}, {"担当者", Text}, {"商品コード", Int32},
      {"入金額", Money}}},
    {Work, "w売上一覧印刷",
     {{"行番号", Int32}, {"日付", Date}, {"伝票番号", Int32}, {"伝票名", Text}, {"伝票区分", Int32},
      {"商品名", Text}, {"数量", Double}, {"単位", Text}, {"単価", Money}, {"金額", Money},
      {"残高", Money}, {"メモ", YesNo}, {"顧客コード", Int32}, {"担当者", Text}, {"商品コード", Int32},
      {"入金額", Money}}},
    {Work, "w請求明細印刷",
     {{"行番号", Int32}, {"日付", Date}, {"伝票番号", Int32}, {"商品コード", Int32}, {"商品名", Text},
      {"数量", Double}, {"数量小数部", Text}, {"単位", Text}, {"単価", Money}, {"単価小数部", Text},
      {"金額", Money}, {"残高", Money}, {"メモ", YesNo}, {"Bold", YesNo}}},
    {Work, "w請求明細",
     {{"行番号", Int32}, {"日付", Date}, {"伝票番号", Int32}, {"伝票名", Text}, {"伝票区分", Int32},
      {"商品名", Text}, {"数量", Double}, {"単位", Text}, {"単価", Money}, {"金額", Money},
      {"残高", Money}, {"メモ", YesNo}, {"顧客コード", Int32}, {"担当者", Text}, {"商品コード", Int32},
      {"入金額", Money}}},
    {Work, "w売伝明細印刷",
     {{"行番号", Int32}, {"商品コード", Int32}, {"商品名", Text}, {"数量", Double}, {"数量小数部", Text},
      {"単位", Text}, {"単価", Money}, {"単価小数部", Text}, {"金額", Money}, {"メモ", YesNo}, {"Bold", YesNo}}},
    {Work, "w月別集計", {{"月", Text}, {"金額", Money}, {"累計", Money}, {"構成比", Double}}},
    {Work, "w日別集計", {{"日", Text}, {"金額", Money}, {"累計", Money}, {"構成比", Double}}},
    {Work, "w顧客別売上順位ソート", {{"名称", Text}, {"金額", Money}}},
    {Work, "w顧客別売上順位", {{"No", Int32}, {"名称", Text}, {"金額", Money}, {"構成比", Double}}},
    {Work, "w商品別売上順位ソート", {{"品名", Text}, {"数量", Double}, {"金額", Money}}},
    {Work, "w商品別売上順位",
     {{"No", Int32}, {"品名", Text}, {"数量", Double}, {"金額", Money}, {"構成比", Double}}},
    {Yubin, "郵便番号",
     {{"番号", Text}, {"県かな", Text}, {"市町村かな", Text}, {"町名かな", Text}, {"県漢字", Text},
      {"市町村漢字", Text}, {"町名漢字", Text}}},
    {Yubin, "市町村名", {{"県漢字", Text}, {"市町村かな", Text}, {"市町村漢字", Text}}},
    {Yubin, "町名", {{"町名漢字", Text}, {"町名かな", Text}}},
};

// Opens a new connection on each call; the caller owns the returned database.
db::Database openFile(const TestFiles &f, File file)
{
    switch (file) {
    case Data: return f.openData();
    case Work: return f.openWork();
    // Leaves the switch for the shared return at the end, so each path returns a database. With no
    // default label, a compiler can warn when a new File value has no case.
    case Yubin: break;
    }
    return db::Database::open(f.yubinPath());
}

// The steps of SQLite's plan for a statement, one text per step.
QStringList planOf(db::Database &d, const QString &sql, const db::Params &params)
{
    QStringList steps;
    // With this prefix SQLite describes how it would run the statement and does not run it, so
    // even a DELETE passed in here removes nothing.
    db::Recordset rs = d.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        steps << rs.value(QStringLiteral("detail")).toString();
    return steps;
}

} // namespace

// Compares the real files with kTables. A missing table stops the whole test, while a missing
// column or a wrong kind is recorded and the loop goes on, so one run shows the column faults of
// the tables it reaches.
TEST(PreparedSchema, EveryTableShipsWithItsColumnsAndKinds)
{
    TestFiles f;
    for (const TableSpec &t : kTables) {
        const QString table = QString::fromUtf8(t.table);
        // Adds the table name to failures inside this loop pass; the assertions on opening and on
        // the table do not print it themselves.
        SCOPED_TRACE(table.toStdString());
        db::Database d = openFile(f, t.file);
        ASSERT_TRUE(d.isOpen());
        ASSERT_TRUE(d.hasTable(table));
        // Keyed by the exact name. SQLite ignores Latin case in column names, but this lookup does
        // not, so "email" in the file would not satisfy "Email" here.
        QHash<QString, db::Column> have;
        for (const db::Column &c : d.columns(table))
            have.insert(c.name, c);
        for (const Col &c : t.cols) {
            const QString name = QString::fromUtf8(c.name);
            // Looked up first because value() on an absent key returns a default Column, which
            // would be reported as a wrong kind and not as a missing column.
            if (!have.contains(name)) {
                ADD_FAILURE() << "missing column " << name.toStdString();
                continue;
            }
            // Kinds must match exactly, not just be numeric: in 顧客元帳 単価 must be 5 (Money) and 数量
            // must be 7 (Double). The declared type is printed because it is what has to be
            // corrected in the table definition.
            EXPECT_EQ(have.value(name).typeCode, int(c.kind)) << name.toStdString() << " declared "
                                                              << have.value(name).declType.toStdString();
        }
    }
}

TEST(PreparedSchema, CatalogueListsEveryDataColumn)
{
    // The catalogue is what start-up adds missing columns from.
    TestFiles f;
    // The catalogue is kept in the work file although the columns it describes here belong to the
    // data file.
    db::Database work = f.openWork();
    for (const TableSpec &t : kTables) {
        // Work and postal tables are left out; this test makes no demand on catalogue rows for
        // them.
        if (t.file != Data)
            continue;
        // Table and column names are ordinary values in the catalogue, so they can be bound as
        // parameters. The previous test compares the same kinds with the data file itself, so when
        // both pass, file and catalogue agree on these columns. No kind has the number 0, so a
        // result of 0 cannot pass for a match.
        for (const Col &c : t.cols)
            EXPECT_EQ(work.scalar(QStringLiteral("SELECT 型 FROM テーブル更新情報 WHERE テーブル名 = ? AND フィールド名 = ?"),
                                  {QString::fromUtf8(t.table), QString::fromUtf8(c.name)})
                          .toInt(),
                      int(c.kind))
                << t.table << "." << c.name;
    }
}

TEST(PreparedSchema, KeysAdmitOneRowEach)
{
    // A slip or estimate number, a print-form key: each names at most one row. Text keys compare as every
    // lookup does, without regard to Latin letter case.
    struct Case
    {
        const char *insert;
        db::Params first, same, other;
    };
    // The slip and estimate numbers repeat exactly. The print-form key repeats as x401 after X401,
    // so that case passes only if uniqueness ignores Latin case as well.
    const Case cases[] = {
        {"INSERT INTO 顧客元帳ヘッダ (伝票番号) VALUES (?)", {qint64(57)}, {qint64(57)}, {qint64(58)}},
        {"INSERT INTO 見積書ヘッダ (伝票番号) VALUES (?)", {qint64(57)}, {qint64(57)}, {qint64(58)}},
        {"INSERT INTO 印刷フォーム (型番) VALUES (?)", {QStringLiteral("X401")}, {QStringLiteral("x401")}, {QStringLiteral("X402")}},
    };
    // One data file serves all cases, which is possible because each case inserts into a different
    // table and the keys of one cannot collide with those of another.
    TestFiles f;
    db::Database data = f.openData();
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.insert);
        ASSERT_FALSE(data.exec(sql, c.first)) << c.insert;
        // A true result from exec means an error, so here the failure is what is wanted.
        EXPECT_TRUE(data.exec(sql, c.same)) << c.insert << ": a second row under one key";
        // Shows that the refusal came from the repeated key and not from something that would
        // block any second row.
        EXPECT_FALSE(data.exec(sql, c.other)) << c.insert;
    }
}

TEST(PreparedSchema, EmptyColumnsStayNullAndTheExemptMarkDefaultsToNo)
{
    TestFiles f;
    db::Database data = f.openData();
    // A history row as the slip save adds it: the exempt mark takes the default,
    // the count is what the save writes (an empty count stays empty).
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code) VALUES ('山田商店', 3)")));
    db::Recordset rs = data.query(QStringLiteral("SELECT 非課税, 回数, 単価 FROM 商品売上実績"));
    // One row in total also shows that the table ships empty, so the values read next belong to
    // the row just inserted.
    ASSERT_EQ(rs.recordCount(), 1);
    // The insert did not mention 非課税, so the 0 is supplied by the column's default.
    EXPECT_EQ(rs.value(QStringLiteral("非課税")).toInt(), 0);
    // No default here: a count or price that was left out must stay distinguishable from a real 0.
    EXPECT_TRUE(rs.value(QStringLiteral("回数")).isNull());
    EXPECT_TRUE(rs.value(QStringLiteral("単価")).isNull());
    // Header totals left blank on the screen are empty, not 0.
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号) VALUES (1)")));
    // A placeholder can stand for a value but not for a column name, so the name is put into the
    // text from this fixed list. The list covers money, both integer sizes and a date.
    for (const char *col : {"消費税", "税抜計", "金額", "締日", "見積番号", "入金日"})
        EXPECT_TRUE(data.scalar(QStringLiteral("SELECT %1 FROM 顧客元帳ヘッダ WHERE 伝票番号 = 1").arg(QString::fromUtf8(col))).isNull()) << col;
}

TEST(PreparedSchema, WalksAndLookupsUseAnIndex)
{
    // A statement as the plan check needs it. params must equal the number of question marks in
    // sql, since that many values are bound.
    struct Case
    {
        File file;
        const char *sql;
        int params;
    };
    // The order of the sort columns matters as much as the filter. For the first walk an index
    // starting 請求先名, 日付, 伝票番号, 伝票区分, 行番号 finds the customer, starts at the date and already
    // delivers ledger order. The previous-balance query can read the same index backwards because
    // all its columns are descending; turning just one of them around would force a sort.
    const Case cases[] = {
        // Balance walk of one billing customer from a point in time, in ledger order.
        {Data, "SELECT * FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 >= ? ORDER BY 日付, 伝票番号, 伝票区分, 行番号", 2},
        // Previous balance: the last row before a point in time.
        {Data, "SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 < ? ORDER BY 日付 DESC, 伝票番号 DESC, 伝票区分 DESC, 行番号 DESC LIMIT 1", 2},
        {Data, "SELECT * FROM 顧客元帳 WHERE 伝票番号 = ? ORDER BY 伝票番号, 伝票区分, 行番号", 1},
        {Data, "SELECT * FROM 顧客元帳 WHERE 伝票区分 = ?", 1},
        {Data, "SELECT * FROM 顧客元帳ヘッダ WHERE 伝票番号 = ?", 1},
        {Data, "SELECT sum(金額) FROM 顧客元帳ヘッダ WHERE 日付 BETWEEN ? AND ?", 2},
        {Data, "SELECT * FROM 見積書ヘッダ WHERE 伝票番号 = ?", 1},
        {Data, "SELECT * FROM 見積書ヘッダ WHERE 名称 = ?", 1},
        {Data, "SELECT * FROM 見積書 WHERE 伝票番号 = ? ORDER BY 伝票番号, 伝票区分, 行番号", 1},
        {Data, "DELETE FROM 見積書 WHERE 顧客名 = ?", 1},
        {Data, "SELECT * FROM 商品売上実績 WHERE 顧客名称 = ? AND code = ?", 2},
        {Data, "SELECT * FROM 商品売上実績 WHERE 顧客名称 = ? ORDER BY 回数 DESC", 1},
        {Data, "SELECT * FROM 顧客マスタ WHERE 名称 = ?", 1},
        {Data, "SELECT * FROM 顧客マスタ WHERE 請求先名 = ?", 1},
        {Data, "SELECT * FROM 商品マスタ WHERE code = ?", 1},
        {Data, "SELECT * FROM 商品マスタ WHERE 名称 = ?", 1},
        {Data, "SELECT * FROM コードマスタ WHERE kcode = ? ORDER BY code", 1},
        {Data, "SELECT * FROM 印刷フォーム WHERE 型番 = ?", 1},
        // The payment rows of one day.
        {Data, "SELECT * FROM 顧客元帳 WHERE 日付 = ? AND 伝票区分 IN (21, 23) ORDER BY 行番号", 1},
        {Yubin, "SELECT * FROM 郵便番号 WHERE 番号 = ?", 1},
    };
    TestFiles f;
    for (const Case &c : cases) {
        db::Database d = openFile(f, c.file);
        db::Params params;
        // The statement is only planned, not executed, so a dummy text will do even where the
        // column holds a number or a date.
        for (int i = 0; i < c.params; ++i)
            params.append(db::Value(QStringLiteral("x")));
        const QStringList plan = planOf(d, QString::fromUtf8(c.sql), params);
        // Guards plan.first() below, which must not be called on an empty list.
        ASSERT_FALSE(plan.isEmpty()) << c.sql;
        // Each statement reads a single table, so the first step is the access to it. The two
        // words are searched separately because SQLite may write USING COVERING INDEX. A lookup
        // through the rowid reads USING INTEGER PRIMARY KEY and does not satisfy this check, so
        // turning a key column into the integer primary key would make its case fail.
        EXPECT_TRUE(plan.first().contains(QLatin1String("USING")) && plan.first().contains(QLatin1String("INDEX")))
            << c.sql << "\n  " << plan.join(QLatin1String("\n  ")).toStdString();
        // The walks come out in ledger order without a sort of their own.
        if (QByteArray(c.sql).contains("ORDER BY 日付") || QByteArray(c.sql).contains("ORDER BY 伝票番号")) {
            // TEMP B-TREE is how SQLite's plan announces a separate sort. Only the statements
            // ordered by 日付 or 伝票番号 first are held to this; those ordered by 回数, code or 行番号 may
            // still sort their rows.
            EXPECT_FALSE(plan.join(QLatin1Char(' ')).contains(QLatin1String("TEMP B-TREE")))
                << c.sql << "\n  " << plan.join(QLatin1String("\n  ")).toStdString();
        }
    }
}

TEST(PreparedSchema, CopiesHaveTheColumnsOfTheirSourceInOrder)
{
    // Rows are copied whole between these (insert … select *).
    struct Pair
    {
        File fromFile;
        const char *from;
        File toFile;
        const char *to;
    };
    // INSERT … SELECT * pairs columns by position, not by name, so two swapped text columns would
    // be filled with each other's values without an error. The pairs form chains: w売伝明細バック fixes
    // w売伝明細 and w売伝明細ソート, w売伝明細 fixes w見積明細, and that fixes w見積明細ソート. A column added to the first
    // therefore has to be added to all five, at the same place. Some tables here, such as w顧客マスタ
    // and w顧客一覧, do not appear in kTables.
    const Pair pairs[] = {
        {Data, "顧客マスタ", Work, "w顧客マスタ"},
        {Work, "w顧客一覧", Work, "w顧客一覧印刷"},
        {Data, "売伝備考", Work, "w売伝備考"},
        {Data, "売伝備考", Work, "w売伝備考参照"},
        {Data, "RuHint", Work, "RuHint"},
        {Work, "w売伝明細バック", Work, "w売伝明細"},
        {Work, "w売伝明細バック", Work, "w売伝明細ソート"},
        {Work, "w売伝明細", Work, "w見積明細"},
        {Work, "w見積明細", Work, "w見積明細ソート"},
        {Work, "w売伝商品", Work, "w見積商品"},
        {Work, "w入金伝票バック", Work, "w入金伝票"},
        {Work, "w入金伝票バック", Work, "w入金伝票控"},
        {Work, "w顧客残高一覧ソート", Work, "w顧客残高一覧"},
    };
    TestFiles f;
    // Reduces a table to a list of "name kind" texts in column order, for example "名称 10" for a
    // text column. Comparing two such lists checks names, kinds, order and number of columns at
    // once.
    auto shape = [&](File file, const char *table) {
        db::Database d = openFile(f, file);
        QStringList cols;
        for (const db::Column &c : d.columns(QString::fromUtf8(table)))
            cols << c.name + QLatin1Char(' ') + QString::number(c.typeCode);
        return cols;
    };
    for (const Pair &p : pairs) {
        const QStringList from = shape(p.fromFile, p.from);
        // Without this, two tables that both yielded no columns would compare as equal and the
        // pair would pass.
        ASSERT_FALSE(from.isEmpty()) << p.from;
        // An extra column at the end of the target fails as well, as it must: INSERT … SELECT *
        // without a column list needs the same number on both sides.
        EXPECT_EQ(shape(p.toFile, p.to), from) << p.from << " -> " << p.to;
    }
}
