// The table converters over SQLite sources: merging by key, the column maps,
// the looked-up customer names, re-runs that change nothing, and the counts
// that tell a step did not store everything.
#include "tests/conversion/conversionfixture.h"

#include <QDateTime>

using namespace conversion;
using namespace conversion_tests;
using testing_support::SourceTable;

namespace {

struct Converters : ConversionTest
{
};

// A source value for a target column of the given type, with its expected stored text.
db::Value sample(int typeCode, int i)
{
    switch (typeCode) {
    case 1: return db::Value(true);
    case 2: case 3: case 4: return db::Value(10 + i);
    case 5: return db::Value(base::Currency::fromUnits(12345000 + i * 10000));
    case 6: case 7: return db::Value(2.5 + i);
    case 8: return db::Value(QDateTime(QDate(2024, 3, 5), QTime(10, 11, i % 60)));
    default: return db::Value(QStringLiteral("値%1'漢字かな").arg(i));
    }
}

QString sourceType(int typeCode)
{
    switch (typeCode) {
    case 1: return QStringLiteral("yesno");
    case 2: case 3: case 4: return QStringLiteral("long");
    case 5: return QStringLiteral("currency");
    case 6: case 7: return QStringLiteral("double");
    case 8: return QStringLiteral("date");
    case 12: return QStringLiteral("memo");
    default: return QStringLiteral("text");
    }
}

} // namespace

// Driven by each map itself: a source row holding every column the map
// reads arrives in every mapped column, constants and looked-up names
// included, and a second run changes nothing.
TEST_F(Converters, EveryMappedColumnArrivesAndASecondRunChangesNothing)
{
    struct Case { const char *what; TableMap map; };
    const QList<Case> cases = {
        {"Ru 自社情報", companyMap(Edition::Ru)}, {"Rumo 自社情報", companyMap(Edition::Rumo)},
        {"earlier 自社情報", companyMap(Edition::Earlier)}, {"Ru 商品", productMap(Edition::Ru)},
        {"Rumo 商品", productMap(Edition::Rumo)}, {"earlier 商品", productMap(Edition::Earlier)},
        {"Ru code", codeMap(Edition::Ru)}, {"earlier code", codeMap(Edition::Earlier)},
        {"Ru 顧客", customerMap(Edition::Ru)}, {"Rumo 顧客", customerMap(Edition::Rumo)},
        {"earlier 顧客", customerMap(Edition::Earlier)}, {"Ru 見積ヘッダ", estimateHeaderMap(Edition::Ru)},
        {"earlier 見積ヘッダ", estimateHeaderMap(Edition::Earlier)}, {"Ru 見積", estimateLineMap(Edition::Ru)},
        {"Rumo 見積", estimateLineMap(Edition::Rumo)}, {"earlier 見積", estimateLineMap(Edition::Earlier)},
        {"Ru 伝票ヘッダ", slipHeaderMap(Edition::Ru)}, {"Rumo 伝票ヘッダ", slipHeaderMap(Edition::Rumo)},
        {"earlier 伝票ヘッダ", slipHeaderMap(Edition::Earlier)}, {"Ru 元帳", ledgerMap(Edition::Ru)},
        {"Rumo 元帳", ledgerMap(Edition::Rumo)}, {"earlier 元帳", ledgerMap(Edition::Earlier)},
        {"Rumo 実績", historyMap(Edition::Rumo)}, {"earlier 実績", historyMap(Edition::Earlier)},
        {"earlier 備考", remarkMap()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestFiles fresh;
        db::Database target = fresh.openData();
        run(target, QStringLiteral("DELETE FROM %1").arg(db::Database::quoteName(c.map.targetTable)));
        QHash<QString, int> types;
        for (const db::Column &col : target.columns(c.map.targetTable))
            types.insert(col.name, col.typeCode);

        SourceTable t{c.map.sourceTable, {}, {{}}};
        QHash<QString, db::Value> expected, bySource;
        int i = 0;
        for (const ColumnMap &m : c.map.columns) {
            ASSERT_TRUE(types.contains(m.target)) << qPrintable(m.target);
            if (m.source.isEmpty())
                continue;
            if (!bySource.contains(m.source)) {
                const db::Value v = sample(types[m.target], ++i);
                t.columns << m.source + u' ' + sourceType(types[m.target]);
                t.rows[0] << v;
                bySource.insert(m.source, v);
            }
            expected.insert(m.target, *coerce(bySource.value(m.source), types[m.target]));
        }
        if (c.map.sourceTable == QStringLiteral("見積書") && c.map.setup) {
            t.columns << QStringLiteral("顧客コード long");
            t.rows[0] << db::Value(7);
        }
        for (const auto &o : c.map.order) {
            bool have = false;
            for (const QString &col : t.columns)
                have |= col.section(u' ', 0, 0).compare(o.column, Qt::CaseInsensitive) == 0;
            if (!have) {
                t.columns << o.column + QStringLiteral(" long");
                t.rows[0] << db::Value(7);
            }
        }
        QList<SourceTable> tables{t};
        if (c.map.setup)
            tables << SourceTable{QStringLiteral("顧客マスタ"), {QStringLiteral("code long"), QStringLiteral("名称 text")},
                                  {{db::Value(6), db::Value(QStringLiteral("別人"))}, {db::Value(7), db::Value(QStringLiteral("山田'商店"))}}};
        jet::SourceDatabase src = source(tables);

        StepCounts first = transferTable(src, target, c.map, progress);
        EXPECT_EQ(first.read, 1);
        EXPECT_EQ(first.added, 1);
        EXPECT_TRUE(first.complete()) << first.refused << " refused, " << first.leftOut << " left out";
        db::Recordset rs = target.query(QStringLiteral("SELECT * FROM %1").arg(db::Database::quoteName(c.map.targetTable)));
        ASSERT_EQ(rs.recordCount(), 1);
        for (const ColumnMap &m : c.map.columns) {
            db::Value want;
            if (!m.source.isEmpty())
                want = expected.value(m.target);
            else if (c.map.setup)
                want = db::Value(QStringLiteral("山田'商店"));  // the only computed columns are looked-up names
            else
                want = *m.value(RowContext{});
            if (m.source.isEmpty() && !c.map.setup && m.target.isEmpty())
                continue;
            const db::Value got = rs.value(m.target), exp = *coerce(want, types[m.target]);
            EXPECT_TRUE(got == exp) << qPrintable(m.target + u' ' + got.debugString() + QStringLiteral(" != ") + exp.debugString());
        }
        const QStringList before = joinedRows(target, QStringLiteral("SELECT * FROM %1").arg(db::Database::quoteName(c.map.targetTable)));
        StepCounts second = transferTable(src, target, c.map, progress);
        EXPECT_EQ(second.edited, 1);
        EXPECT_EQ(joinedRows(target, QStringLiteral("SELECT * FROM %1").arg(db::Database::quoteName(c.map.targetTable))), before);
    }
}

TEST_F(Converters, CodeListsMergeByKindAndCodeKeepTheRestAndFindNullKeysAgain)
{
    run(data, QStringLiteral("DELETE FROM コードマスタ"));
    run(data, QStringLiteral("INSERT INTO コードマスタ (kcode, code, sname, 掛率) VALUES ('単位', '01', '個', 0.5), ('単位', '02', '箱', NULL)"));
    const QStringList cols{S("kcode text(20)"), S("code text(2)"), S("sname text(50)")};
    jet::SourceDatabase src = source({{S("コードマスタ"), cols,
                                       {{S("単位"), S("01"), db::Value()},
                                        {S("担当"), S("01"), S("O'Brien")},
                                        {db::Value(), S("05"), S("種類なし")}}}});
    for (int round = 0; round < 2; ++round) {
        labels.clear();
        const StepCounts n = CnvRuCode(src, data, progress);
        EXPECT_TRUE(n.complete());
        // Null sname replaces the stored one; the 掛率 the map does not name stays;
        // a Null kind is found again on the second run.
        EXPECT_EQ(dump(S("コードマスタ")), (QStringList{S("単位/01/-/0.5"), S("単位/02/箱/-"), S("-/05/種類なし/-"), S("担当/01/O'Brien/-")}));
        EXPECT_EQ(labels, (QStringList{S("種類なし"), QString(), S("O'Brien")}));
    }
    EXPECT_EQ(yields, 6);
    labels.clear();
    CnvCode(src, data, progress);
    EXPECT_TRUE(labels.isEmpty());  // the earlier format shows no row
    // but a long table of it still lets the screen repaint, here after every row.
    yields = 0;
    progress.repaintEveryMs = 0;
    CnvCode(src, data, progress);
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_EQ(yields, 3);
}

TEST_F(Converters, LedgerRowsKeepTaxLinesWithoutSlipNumberSingleAndNameUnknownCodesEmpty)
{
    const QStringList cols{S("顧客コード long"), S("日付 date"), S("伝票番号 long"), S("伝票区分 integer"), S("行番号 integer"),
                           S("商品名 text"), S("金額 currency"), S("残高 currency")};
    const QDateTime t1(QDate(2023, 4, 1), QTime(9, 30, 15, 600));
    jet::SourceDatabase src = source({
        {S("顧客元帳"), cols,
         {{db::Value(1), db::Value(t1), db::Value(10), db::Value(1), db::Value(1), S("りんご"), yen(100), yen(100)},
          {db::Value(1), db::Value(QDateTime(QDate(2023, 4, 30), QTime(0, 0))), db::Value(), db::Value(15), db::Value(1), S("消費税"), yen(8), yen(108)},
          {db::Value(99), db::Value(t1), db::Value(11), db::Value(1), db::Value(1), S("誰か"), db::Value(), yen(0)},
          {db::Value(), db::Value(t1), db::Value(12), db::Value(1), db::Value(1), S("番号なし"), yen(5), yen(5)}}},
        {S("顧客マスタ"), {S("code long"), S("名称 text")}, {{db::Value(1), S("山田'商店")}}}});
    for (int round = 0; round < 2; ++round) {
        const StepCounts n = CnvRumoUden(src, data, progress);
        EXPECT_TRUE(n.complete());
        EXPECT_EQ(joinedRows(data, S("SELECT 請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 商品名, 金額, 残高 FROM 顧客元帳 ORDER BY rowid")),
                  (QStringList{S("//2023/04/01 09:30:15/12/1/番号なし/5/5"),
                               S("山田'商店/山田'商店/2023/04/01 09:30:15/10/1/りんご/100/100"),
                               S("山田'商店/山田'商店/2023/04/30/-/15/消費税/8/108"), S("//2023/04/01 09:30:15/11/1/誰か/-/0")}));
    }
    EXPECT_EQ(labels.mid(0, 4), (QStringList{QString(), S("山田'商店"), S("山田'商店"), QString()}));
}

TEST_F(Converters, EstimateLinesWithATimeOfDayAreFoundAgainOnTheSecondRun)
{
    const QStringList cols{S("顧客コード long"), S("日付 date"), S("伝票番号 long"), S("伝票区分 integer"), S("行番号 integer"), S("商品名 text")};
    run(data, S("INSERT INTO 見積書 (顧客名, 日付, 伝票番号, 伝票区分, 行番号, 商品名) VALUES ('青木', '2023-05-01 10:00:00', 3, 1, 1, '他人の行')"));
    jet::SourceDatabase src = source({
        {S("見積書"), cols, {{db::Value(1), db::Value(QDateTime(QDate(2023, 5, 1), QTime(10, 0, 0))), db::Value(3), db::Value(1), db::Value(1), S("ねじ")}}},
        {S("顧客マスタ"), {S("code long"), S("名称 text")}, {{db::Value(1), S("山田")}}}});
    CnvRumoMitumori(src, data, progress);
    CnvRumoMitumori(src, data, progress);
    EXPECT_EQ(joinedRows(data, S("SELECT 顧客名, 日付, 商品名 FROM 見積書 ORDER BY rowid")),
              (QStringList{S("青木/2023/05/01 10:00:00/他人の行"), S("山田/2023/05/01 10:00:00/ねじ")}));
}

TEST_F(Converters, CompanySettingsTakeTheFirstRowKeepCountersAtTheirHighestAndLeaveThePathsAlone)
{
    run(data, S("UPDATE 自社情報 SET 売上伝票番号MAX = 500, 見積書番号MAX = NULL, 顧客番号MAX = 20, DataPath = '/home/me/data.mdb', "
                "YubinDataPath = '', 商品参照リスト = 2, 売伝明細行数 = 9"));
    jet::SourceDatabase src = source({{S("自社情報"),
                                       {S("顧客名 text"), S("売上伝票番号MAX long"), S("見積書番号MAX long"), S("顧客番号MAX long"),
                                        S("DataPath text"), S("YubinDataPath text"), S("商品参照リスト text"), S("売上実績 yesno")},
                                       {{S("旧会社"), db::Value(120), db::Value(40), db::Value(), S("C:\\HanbaiRu\\data\\RumoData.mdb"), S("C:\\yubin"), S("すべて"), db::Value(true)},
                                        {S("二行目"), db::Value(9999), db::Value(9999), db::Value(9999), S("x"), S("y"), S("1"), db::Value(false)}}}});
    const StepCounts n = CnvRumoJisyaInfo(src, data, progress);
    EXPECT_EQ(n.read, 1);
    EXPECT_EQ(n.edited, 1);
    // A text the list setting cannot hold is left out and told.
    EXPECT_EQ(n.leftOut, 1);
    EXPECT_FALSE(n.complete());
    EXPECT_EQ(joinedRows(data, S("SELECT 自社名, 売上伝票番号MAX, 見積書番号MAX, 顧客番号MAX, DataPath, YubinDataPath, 商品参照リスト, 売上実績, 売伝明細行数 FROM 自社情報")),
              QStringList{S("旧会社/500/40/20/\\/home\\/me\\/data.mdb//2/True/9")}.replaceInStrings(S("\\/"), S("/")));
    EXPECT_TRUE(labels.isEmpty());

    CnvJisyaInfo(src, data, progress);
    EXPECT_EQ(column(data, S("SELECT 売伝明細行数 || '/' || 見積書明細行数 FROM 自社情報")), QStringList{S("6/6")});

    // An empty source table writes nothing, not even into an empty target.
    run(data, S("DELETE FROM 自社情報"));
    jet::SourceDatabase empty = source({{S("自社情報"), {S("顧客名 text")}, {}}});
    CnvRuJisyaInfo(empty, data, progress);
    EXPECT_EQ(count(data, S("SELECT COUNT(*) FROM 自社情報")), 0);
}

TEST_F(Converters, DocumentCountersRiseToTheHighestStoredNumber)
{
    run(data, S("UPDATE 自社情報 SET 売上伝票番号MAX = 5, 見積書番号MAX = 900"));
    run(data, S("INSERT INTO 顧客元帳ヘッダ (伝票番号) VALUES (7), (12)"));
    run(data, S("INSERT INTO 見積書ヘッダ (伝票番号) VALUES (300)"));
    ASSERT_FALSE(raiseDocumentCounters(data));
    EXPECT_EQ(joinedRows(data, S("SELECT 売上伝票番号MAX, 見積書番号MAX FROM 自社情報")), QStringList{S("12/900")});
}

TEST_F(Converters, ProductsByCodeKeepNamesOnNullAndTheEarlierFormatRefusesAnotherProductsCode)
{
    run(data, S("INSERT INTO 商品マスタ (code, 名称, ふりがな, クイック, 売上回数) VALUES (1, 'りんご', 'りんご', 0, 9), (2, 'みかん', NULL, 0, 3)"));
    jet::SourceDatabase older = source({{S("商品マスタ"), {S("code long"), S("名称 text"), S("単価 currency")},
                                         {{db::Value(1), db::Value(), yen(120)}, {db::Value(3), S("ぶどう"), yen(300)}, {db::Value(), S("番号なし"), yen(1)}}}});
    const StepCounts n = CnvRuSyohin(older, data, progress);
    EXPECT_EQ(n.refused, 1);  // no code, no product to write it into
    EXPECT_EQ(dump(S("商品マスタ")), (QStringList{S("1/りんご/りんご/-/-/120/-/True/1"), S("2/みかん/-/-/-/-/-/False/3"), S("3/ぶどう/-/-/-/300/-/True/1")}));
    EXPECT_EQ(labels, (QStringList{S("ぶどう")}));  // a Null name keeps the label

    jet::SourceDatabase earlier = source({{S("商品マスタ"), {S("code long"), S("名称 text"), S("かな text")},
                                           {{db::Value(2), S("ぶどう"), S("ぶどう")}, {db::Value(8), S("みかん"), S("みかん")}}}});
    const StepCounts e = CnvSyohin(earlier, data, progress);
    EXPECT_EQ(e.refused, 1);
    EXPECT_EQ(column(data, S("SELECT code || 名称 FROM 商品マスタ ORDER BY rowid")), (QStringList{S("1りんご"), S("8みかん"), S("3ぶどう")}));
}

TEST_F(Converters, AMissingSourceTableOrOrderColumnWritesNothing)
{
    jet::SourceDatabase src = source({{S("見積書ヘッダ"), {S("名称 text")}, {{S("山田")}}}});
    const StepCounts a = CnvRuMitumoriHeader(src, data, progress);
    const StepCounts b = CnvRuUdenHeader(src, data, progress);
    EXPECT_TRUE(a.sourceMissing);
    EXPECT_TRUE(b.sourceMissing);
    EXPECT_EQ(a.read + b.read, 0);
    EXPECT_EQ(count(data, S("SELECT COUNT(*) FROM 見積書ヘッダ")), 0);
}

TEST(Coercion, ValuesTakeTheFormOfTheirTargetColumn)
{
    struct Case { db::Value in; int type; std::optional<QString> out; };
    const QList<Case> cases = {
        {db::Value(QStringLiteral(" 42 ")), 4, S("42")},
        {db::Value(QStringLiteral("すべて")), 4, std::nullopt},
        {db::Value(70000), 3, std::nullopt},
        {db::Value(2.5), 4, S("2")},
        {db::Value(QStringLiteral("1234.5678")), 5, S("1234.5678")},
        {db::Value(12), 10, S("12")},
        {db::Value(QString(300, u'長')), 10, QString(300, u'長')},
        {db::Value(QStringLiteral("2024/03/05 10:11:12")), 8, S("2024/03/05 10:11:12")},
        {db::Value(QStringLiteral("2024/3/5")), 8, S("2024/03/05")},
        {db::Value(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12, 900))), 8, S("2024/03/05 10:11:12")},
        {db::Value(QStringLiteral("明日")), 8, std::nullopt},
        {db::Value(-1), 1, S("True")},
        {db::Value(0), 1, S("False")},
        {db::Value(5), 8, std::nullopt},
        {db::Value(), 4, S("")},
    };
    for (const Case &c : cases) {
        const auto got = coerce(c.in, c.type);
        ASSERT_EQ(got.has_value(), c.out.has_value()) << qPrintable(c.in.debugString());
        if (got) {
            EXPECT_EQ(got->toString(), *c.out) << qPrintable(c.in.debugString());
        }
    }
}

// Rows go to the file in batches: a row the file refuses takes only itself
// out, and a batch the engine undoes whole (a full disk) is counted refused,
// never reported as stored.
TEST_F(Converters, ARefusedRowTakesOnlyItselfOutAndALostBatchIsNeverCountedAsStored)
{
    QList<QList<db::Value>> rows;
    for (int i = 0; i < 2500; ++i)
        rows << QList<db::Value>{S("顧客%1").arg(i, 4, 10, QChar(u'0')), S("かな")};
    jet::SourceDatabase src = source({{S("顧客マスタ"), {S("名称 text"), S("ふりがな text")}, rows}});
    const qint64 stored = count(data, S("SELECT COUNT(*) FROM 顧客マスタ"));

    run(data, S("CREATE TRIGGER refuse BEFORE INSERT ON 顧客マスタ WHEN NEW.名称 IN ('顧客0500', '顧客1999') "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    StepCounts n = CnvKokyaku(src, data, progress);
    EXPECT_EQ(n.refused, 2);
    EXPECT_EQ(n.added, 2498);
    EXPECT_EQ(column(data, S("SELECT 名称 FROM 顧客マスタ WHERE 名称 BETWEEN '顧客0499' AND '顧客0501' ORDER BY rowid")),
              (QStringList{S("顧客0499"), S("顧客0501")}));

    run(data, S("DELETE FROM 顧客マスタ WHERE 名称 LIKE '顧客%'"));
    run(data, S("DROP TRIGGER refuse"));
    run(data, S("CREATE TRIGGER undo BEFORE INSERT ON 顧客マスタ WHEN NEW.名称 = '顧客1500' "
                "BEGIN SELECT RAISE(ROLLBACK, 'undone'); END"));
    n = CnvKokyaku(src, data, progress);
    EXPECT_GE(n.refused, 1);  // the row, and the rows of its batch before it
    EXPECT_EQ(n.added + n.refused, 2500);
    EXPECT_EQ(count(data, S("SELECT COUNT(*) FROM 顧客マスタ")) - stored, n.added);
    EXPECT_EQ(count(data, S("SELECT COUNT(*) FROM 顧客マスタ WHERE 名称 = '顧客2499'")), 1);  // the rows after it are saved
}
