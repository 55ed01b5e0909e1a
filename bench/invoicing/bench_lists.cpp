// The sales list of one billing customer with 100,000 ledger rows (a year
// of sales lines, slip taxes and payments) read into w売上一覧 with its
// header totals, beside an in-engine copy of the same rows into the same
// table (the data file attached to the work file on the C API, one INSERT …
// SELECT of the rows in the list's order, one transaction, the flush left
// to the system as the list leaves it), in alternating pairs.
// The invoice list built for 10,000 billing customers (20 ledger rows each,
// every one with a balance), beside the C API's copy of each customer's last
// balance up to the day into w請求一覧, in alternating pairs.
// Targets: within 3 times the copy at the paired median.
// RUMO_BENCH_DUMP=folder keeps the sales list's rows there (a copy of the
// work file holding w売上一覧 as the list left it).
#include "bench/support/ledgerwalk.h"
#include "bench/support/pairs.h"
#include "core/balance.h"
#include "invoicing/seikyulist.h"
#include "invoicing/uriagelist.h"
#include "tests/support/testfiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The yardstick: the C API reads the rows of one statement from the data
// file and inserts them into the work file with one prepared insert, in one
// transaction after the clearing statement. The milliseconds, or -1.
double copyWithC(const QString &dataPath, const QString &workPath, const char *clear, const char *select,
                 const char *insert, int columns)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *data = nullptr, *work = nullptr;
    bool ok = sqlite3_open_v2(dataPath.toUtf8().constData(), &data, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_open_v2(workPath.toUtf8().constData(), &work, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(work, clear, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *read = nullptr, *write = nullptr;
    ok = ok && sqlite3_prepare_v2(data, select, -1, &read, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(work, insert, -1, &write, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
        ok = sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    ok = ok && sqlite3_exec(work, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(data);
    sqlite3_close(work);
    return ok ? bench_support::msSince(t) : -1;
}

// The yardstick of the sales list: the rows it lists copied by the engine
// itself, the 11 columns it writes as stored (伝票名, the day only where it
// changes and the header totals are what the list adds). The milliseconds,
// or -1.
double copyRowsInEngine(const QString &dataPath, const QString &workPath)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *work = nullptr;
    bool ok = sqlite3_open_v2(workPath.toUtf8().constData(), &work, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt *attach = nullptr;
    ok = ok && sqlite3_prepare_v2(work, "ATTACH ? AS data", -1, &attach, nullptr) == SQLITE_OK;
    const QByteArray path = dataPath.toUtf8();
    ok = ok && sqlite3_bind_text(attach, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    ok = ok && sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    ok = ok
        && sqlite3_exec(work,
                        "PRAGMA synchronous = OFF; BEGIN; DELETE FROM w売上一覧; "
                        "INSERT INTO w売上一覧 (行番号, 日付, 伝票番号, 伝票区分, 商品名, 数量, 単位, 単価, 金額, 残高, メモ) "
                        "SELECT 行番号, 日付, 伝票番号, 伝票区分, 商品名, 数量, 単位, 単価, 金額, 残高, メモ FROM data.顧客元帳 "
                        "WHERE 日付 >= '2007-01-01 00:00:00' AND 日付 <= '2007-12-31 23:59:59' AND 伝票区分 <> 16 "
                        "AND 請求先名 = '顧客0' ORDER BY 日付, 伝票番号, 伝票区分, 行番号, rowid; COMMIT",
                        nullptr, nullptr, nullptr)
            == SQLITE_OK;
    ok = ok && sqlite3_changes(work) == 100000;  // the INSERT's rows: COMMIT counts none of its own
    sqlite3_close(work);
    return ok ? bench_support::msSince(t) : -1;
}

void BM_SalesListBesideCopy(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    bench_support::fillLedger(data, 1, 100000);
    core::Calc残高(data, QStringLiteral("顧客0"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    core::Settings settings;
    invoicing::売上一覧条件 c;
    c.顧客名 = QStringLiteral("顧客0");
    c.表示区分 = QStringLiteral("請求先");
    c.開始 = QDate(2007, 1, 1);
    c.終了 = QDate(2007, 12, 31);
    c.読込順 = QStringLiteral("日付正順");
    int listed = 0;
    bench_support::Pairs pairs(QStringLiteral("list"), QStringLiteral("copy"));
    for (auto _ : state) {
        const bool ok = pairs.run(
            state,
            [&] {
                QElapsedTimer t;
                t.start();
                invoicing::売上一覧Header header;
                const invoicing::売上一覧結果 r = invoicing::Read売上一覧(data, work, settings, c, &header);
                listed = r.件数;
                return r.error || r.件数 != 100000 ? -1.0 : bench_support::msSince(t);
            },
            [&] { return copyRowsInEngine(f.dataPath(), f.workPath()); });
        if (!ok)
            break;
    }
    pairs.report(state);
    state.counters["rows"] = listed;
    if (const QString keep = qEnvironmentVariable("RUMO_BENCH_DUMP"); !keep.isEmpty()) {
        invoicing::Read売上一覧(data, work, settings, c);
        const QString file = keep + QStringLiteral("/salelist.db");
        QFile::remove(file);
        work.exec(QStringLiteral("VACUUM INTO ?"), {file});
    }
}
BENCHMARK(BM_SalesListBesideCopy)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

double copyLastBalances(const QString &dataPath, const QString &workPath)
{
    return copyWithC(dataPath, workPath, "PRAGMA synchronous = OFF; BEGIN; DELETE FROM w請求一覧",
                     "SELECT m.名称, (SELECT l.残高 FROM 顧客元帳 l WHERE l.請求先名 = m.名称 AND l.日付 <= '2007-12-31 23:59:59' "
                     "ORDER BY l.日付 DESC, l.伝票番号 DESC, l.伝票区分 DESC, l.行番号 DESC LIMIT 1), m.住所1, m.電話番号 "
                     "FROM 顧客マスタ m WHERE m.残高 <> 0",
                     "INSERT INTO w請求一覧 (prn, 名称, 金額, 住所1, 電話番号) VALUES (0, ?, ?, ?, ?)", 4);
}

void BM_InvoiceListBesideCopy(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    bench_support::fillLedger(data, 10000, 20);
    {
        db::Transaction t(data);
        for (int c = 0; c < 10000; ++c)
            core::Calc残高(data, QStringLiteral("顧客%1").arg(c), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        t.commit();
    }
    data.exec(QStringLiteral("UPDATE 顧客マスタ SET ふりがな = 名称"));
    int listed = 0;
    bench_support::Pairs pairs(QStringLiteral("list"), QStringLiteral("copy"));
    for (auto _ : state) {
        const bool ok = pairs.run(
            state,
            [&] {
                QElapsedTimer t;
                t.start();
                const invoicing::請求一覧結果 r = invoicing::Calc請求書(data, work, {}, QDate(2007, 12, 31));
                listed = r.件数;
                return r.error || r.件数 != 10000 ? -1.0 : bench_support::msSince(t);
            },
            [&] { return copyLastBalances(f.dataPath(), f.workPath()); });
        if (!ok)
            break;
    }
    pairs.report(state);
    state.counters["rows"] = listed;
}
BENCHMARK(BM_InvoiceListBesideCopy)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
