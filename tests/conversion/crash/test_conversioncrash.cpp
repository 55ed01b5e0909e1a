// The earlier-format conversion killed at any moment, then run again: the
// data file ends as one whole run leaves it, row by row, refusals included.
#include "conversion/drivers.h"
#include "tests/support/crashloop.h"
#include "tests/support/sourcebuilder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testing_support::CrashLoop;
using testing_support::SourceTable;
using testing_support::TestFiles;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }

// 200 customers, 400 slips of five ledger rows with a tax line without a slip
// number now and then, estimates, history, codes; one slip header without a
// number, which every run refuses.
QList<SourceTable> earlierFile()
{
    SourceTable company{S("自社情報"), {S("顧客名 text"), S("売上伝票番号MAX long")}, {{S("旧社"), db::Value(400)}}};
    SourceTable customers{S("顧客マスタ"), {S("名称 text"), S("ふりがな text"), S("請求先名 text")}, {}};
    SourceTable headers{S("顧客元帳ヘッダ"), {S("伝票番号 long"), S("日付 date"), S("名称 text"), S("請求先名 text"), S("金額 currency")}, {}};
    SourceTable ledger{S("顧客元帳"),
                       {S("請求先名 text"), S("顧客名 text"), S("日付 date"), S("伝票番号 long"), S("伝票区分 integer"),
                        S("行番号 integer"), S("商品名 text"), S("金額 currency"), S("入金額 currency"), S("残高 currency"),
                        S("税区分 text")},
                       {}};
    SourceTable codes{S("コードマスタ"), {S("kcode text"), S("code text"), S("sname text")}, {}};
    SourceTable history{S("商品売上実績"), {S("顧客名称 text"), S("code long"), S("名称 text"), S("回数 long")}, {}};
    SourceTable estimateHeaders{S("見積書ヘッダ"), {S("伝票番号 long"), S("日付 date"), S("名称 text")}, {}};
    SourceTable estimates{S("見積書"), {S("顧客名 text"), S("日付 date"), S("伝票番号 long"), S("伝票区分 integer"), S("行番号 integer"),
                                        S("商品名 text"), S("金額 currency")}, {}};
    const QDateTime start(QDate(2019, 4, 1), QTime(9, 0));
    for (int c = 0; c < 200; ++c)
        customers.rows << QList<db::Value>{S("顧客%1").arg(c), S("こきゃく%1").arg(c, 3, 10, QChar(u'0')), S("顧客%1").arg(c - c % 4)};
    for (int s = 1; s <= 400; ++s) {
        const int c = s % 200;
        const db::Value when(start.addSecs(qint64(s) * 3600));
        const QString name = S("顧客%1").arg(c), billing = S("顧客%1").arg(c - c % 4);
        headers.rows << QList<db::Value>{db::Value(s), when, name, billing, yen(1000)};
        for (int line = 1; line <= 4; ++line)
            ledger.rows << QList<db::Value>{billing, name, when, db::Value(s), db::Value(1), db::Value(line), S("品%1").arg(line),
                                            yen(100 * line + s % 7), db::Value(), yen(0), S("外税")};
        if (s % 10 == 0)
            ledger.rows << QList<db::Value>{billing, name, when, db::Value(), db::Value(15), db::Value(1), S("消費税"), yen(s % 9),
                                            db::Value(), yen(0), S("外税")};
        else
            ledger.rows << QList<db::Value>{billing, name, when, db::Value(s), db::Value(5), db::Value(1), S("消費税"), yen(8),
                                            db::Value(), yen(0), S("外税")};
    }
    headers.rows << QList<db::Value>{db::Value(), db::Value(start), S("顧客1"), S("顧客0"), yen(1)};
    for (int k = 0; k < 60; ++k)
        codes.rows << QList<db::Value>{S("単位"), S("%1").arg(k, 2, 10, QChar(u'0')), S("単位%1").arg(k)};
    for (int h = 0; h < 300; ++h)
        history.rows << QList<db::Value>{S("顧客%1").arg(h % 200), db::Value(h / 200 + 1), S("品%1").arg(h), db::Value(h % 5)};
    for (int e = 1; e <= 50; ++e) {
        const db::Value when(start.addDays(e));
        estimateHeaders.rows << QList<db::Value>{db::Value(e), when, S("顧客%1").arg(e)};
        for (int line = 0; line < 4; ++line)
            estimates.rows << QList<db::Value>{S("顧客%1").arg(e), when, db::Value(e), db::Value(1), db::Value(line), S("品"), yen(50)};
    }
    return {company, customers, headers, ledger, codes, history, estimateHeaders, estimates,
            {S("売伝備考"), {S("sname text"), S("cnt long")}, {{S("毎度"), db::Value(3)}}}};
}

// Written once, copied into each run's data folder.
void prepareFiles(TestFiles &f)
{
    static TestFiles written;
    static const QString source = written.folder() + S("/Rumo2Data.mdb");
    if (!QFileInfo::exists(source)) {
        const QString e = testing_support::writeSourceFile(source, earlierFile());
        ASSERT_TRUE(e.isEmpty()) << qPrintable(e);
    }
    ASSERT_TRUE(QFile::copy(source, f.dataFolder() + S("Rumo2Data.mdb")));
}

conversion::RunResult convert(db::Database &data, db::Database &work)
{
    return conversion::ExecChg97to2000(QFileInfo(data.path()).absolutePath(), data, work, data.path(), {});
}

// Every row of the tables the conversion writes, in stored order.
QStringList contents(db::Database &data)
{
    QStringList out;
    for (const char *table : {"自社情報", "顧客マスタ", "商品マスタ", "コードマスタ", "顧客元帳ヘッダ", "顧客元帳", "見積書ヘッダ",
                              "見積書", "商品売上実績", "売伝備考"}) {
        db::Recordset rs = data.query(S("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoteName(S(table))));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f{S(table)};
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                f << (rs.value(i).isNull() ? S("-") : rs.value(i).toString());
            out << f.join(u'/');
        }
    }
    return out;
}

} // namespace

TEST(ConversionCrash, AKilledEarlierFormatRunIsMadeWholeByTheNextRun)
{
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData(), work = CrashLoop::childWork();
        CrashLoop::ready();
        convert(data, work);
        return;
    }
    // What one whole run leaves, and the steps it reports as not stored whole.
    QStringList whole, failed;
    {
        TestFiles f;
        prepareFiles(f);
        db::Database data = f.openData(), work = f.openWork();
        failed = convert(data, work).failedSubjects();
        whole = contents(data);
    }
    ASSERT_EQ(failed, QStringList{S("顧客元帳ヘッダ")});
    ASSERT_GT(whole.size(), 2500);

    CrashLoop loop;
    loop.prepare = prepareFiles;
    loop.verdict = [&](TestFiles &f, bool completed) -> QString {
        db::Database data = f.openData(), work = f.openWork();
        if (!completed) {
            const QStringList again = convert(data, work).failedSubjects();
            if (again != failed)
                return S("the run after the kill reported ") + again.join(u',');
        }
        const QStringList seen = contents(data);
        if (seen == whole)
            return {};
        for (qsizetype i = 0; i < qMin(seen.size(), whole.size()); ++i)
            if (seen[i] != whole[i])
                return S("row %1: %2, a whole run stores %3").arg(i).arg(seen[i], whole[i]);
        return S("%1 rows, a whole run stores %2").arg(seen.size()).arg(whole.size());
    };
    loop.run();
    EXPECT_GT(loop.kills, 0);
}
