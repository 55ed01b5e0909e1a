// Posting a slip and walking balances over large ledgers.
// (1) A 100-line slip saved for a billing customer with 100,000 ledger rows,
//     back-dated to the start of the last year: the rows all in that year
//     (the walk rewrites every row of the customer) and spread over ten
//     years (it rewrites the last year's tenth). Target: under 50 ms at the
//     median.
// (2) Every balance of 1,000,000 ledger rows of 1,000 billing customers
//     rewritten by the program's walk (one call per customer from its first
//     row), beside a baseline written on the SQLite C API over the same
//     table: one read in ledger order through the index, the balances kept
//     in memory, one UPDATE through an application-defined function, one
//     transaction. Target: the walk within 1.3 times the baseline.
// (3) That slip read back onto the screen's line table, and deleted again
//     (the tax row and the walk of the customer from its date included).
// Prints the figures.
#include "../support/iterations.h"
#include "tests/support/testfiles.h"
#include "core/balance.h"
#include "sales/slipdelete.h"
#include "sales/slipread.h"
#include "sales/slipsave.h"
#include "sales/worktables.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

namespace {

// Sales lines, slip taxes and payments spread over 2007 for the customers.
void fillLedger(db::Database &data, int customers, int rowsPerCustomer, int years = 1)
{
    QRandomGenerator rng(19);
    db::Transaction t(data);
    for (int c = 0; c < customers; ++c) {
        const QString name = QStringLiteral("顧客%1").arg(c);
        for (int i = 0; i < rowsPerCustomer; ++i) {
            const int kind = (i % 10 == 9) ? 7 : (i % 10 == 8 ? 5 : 1);
            const qint64 month = qint64(i) * 12 * years / rowsPerCustomer;
            const QString when = QStringLiteral("%1-%2-%3 10:%4:%5")
                                     .arg(2007 - years + 1 + month / 12)
                                     .arg(1 + month % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + (i % 28), 2, 10, QLatin1Char('0'))
                                     .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            const qint64 amount = rng.bounded(50000);
            data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 担当者, 日付, 行番号, 伝票区分, 商品コード, 単位, 単価, 数量, "
                                     "金額, 商品名, メモ, 非課税, 税区分, 税処理, 顧客名, 請求先名, 入金額) "
                                     "VALUES (?, '山田', ?, ?, ?, 1, '個', ?, 1, ?, '品', 0, 0, '外税', '伝票', ?, ?, ?)"),
                      {1000000 + c * rowsPerCustomer + i, when, kind == 1 ? i % 10 : 1, kind, amount,
                       kind == 7 ? db::Value() : db::Value(amount), name, name,
                       kind == 7 ? db::Value(amount / 2) : db::Value()});
        }
        data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称) VALUES (?)"), {name});
    }
    t.commit();
}

void BM_SaveBackDatedSlip(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    const int years = int(state.range(0));
    fillLedger(data, 1, 100000, years);
    core::Calc残高(data, QStringLiteral("顧客0"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    core::Settings s;
    core::WatchRecord w;
    bench_support::Iterations times(QStringLiteral("save"));
    for (auto _ : state) {
        state.PauseTiming();
        sales::Clear伝票明細(work);
        work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = '品' || 行番号, 商品コード = 行番号, 数量 = 2, 単価 = 150, 金額 = 300, 単位 = '個'"));
        sales::売上伝票 slip;
        slip.伝票番号 = QStringLiteral("500");
        slip.読込番号 = 500;
        slip.日付 = QDate(2007, 1, 1);
        slip.時刻 = QStringLiteral("09:00:00");
        slip.顧客名 = QStringLiteral("顧客0");
        slip.税区分 = QStringLiteral("外税");
        slip.税処理 = QStringLiteral("伝票");
        slip.税端数 = QStringLiteral("切り捨て");
        slip.税計 = db::Value(base::Currency::fromYen(1500));
        slip.入金 = db::Value(base::Currency::fromYen(1000));
        sales::SaveContext ctx{data, work, s, w};
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (sales::Entry売上伝票(ctx, slip) != sales::SaveOutcome::Saved)
            state.SkipWithError("the save failed");
        times.add(bench_support::msSince(t));
    }
    times.report(state);
}
BENCHMARK(BM_SaveBackDatedSlip)->Arg(1)->Arg(10)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The back-dated 100-line slip of BM_SaveBackDatedSlip, saved once.
sales::売上伝票 savedSlip(db::Database &data, db::Database &work, const core::Settings &s, core::WatchRecord &w)
{
    sales::Clear伝票明細(work);
    work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = '品' || 行番号, 商品コード = 行番号, 数量 = 2, 単価 = 150, 金額 = 300, 単位 = '個'"));
    sales::売上伝票 slip;
    slip.伝票番号 = QStringLiteral("500");
    slip.日付 = QDate(2007, 1, 1);
    slip.顧客名 = QStringLiteral("顧客0");
    slip.税区分 = QStringLiteral("外税");
    slip.税処理 = QStringLiteral("伝票");
    slip.税端数 = QStringLiteral("切り捨て");
    slip.税計 = db::Value(base::Currency::fromYen(1500));
    slip.入金 = db::Value(base::Currency::fromYen(1000));
    sales::SaveContext ctx{data, work, s, w};
    sales::Entry売上伝票(ctx, slip);
    return slip;
}

void BM_ReadAndDeleteSlip(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    fillLedger(data, 1, 100000);
    core::Calc残高(data, QStringLiteral("顧客0"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    core::Settings s;
    core::WatchRecord w;
    bench_support::Iterations reads(QStringLiteral("read")), deletions(QStringLiteral("delete"));
    for (auto _ : state) {
        state.PauseTiming();
        const sales::売上伝票 saved = savedSlip(data, work, s, w);
        sales::売上伝票 shown;
        shown.伝票番号 = saved.伝票番号;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!sales::Read売上伝票(data, work, s, 500, shown))
            state.SkipWithError("the read found no slip");
        reads.add(bench_support::msSince(t));
        t.start();
        if (sales::DeleteUden(data, s, 500, shown) != sales::DeleteOutcome::Deleted)
            state.SkipWithError("the deletion failed");
        deletions.add(bench_support::msSince(t));
    }
    reads.report(state, QStringLiteral("read"));
    deletions.report(state, QStringLiteral("delete"));
}
BENCHMARK(BM_ReadAndDeleteSlip)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline on the C API: one ordered read, balances in memory, one UPDATE.
struct Balances
{
    QHash<qint64, qint64> byRow;
};

void rowBalance(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto *b = static_cast<const Balances *>(sqlite3_user_data(ctx));
    const auto it = b->byRow.constFind(sqlite3_value_int64(argv[0]));
    if (it == b->byRow.constEnd())
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_int64(ctx, *it);
}

double baselineWalk(sqlite3 *h)
{
    QElapsedTimer t;
    t.start();
    Balances b;
    b.byRow.reserve(1000000);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT rowid, 請求先名, 伝票区分, 金額, 入金額, 税区分, メモ FROM 顧客元帳 "
                       "ORDER BY 請求先名, 日付, 伝票番号, 伝票区分, 行番号",
                       -1, &st, nullptr);
    QByteArray current;
    qint64 balance = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
        if (name != current) {
            current = name;
            balance = 0;
        }
        const int kind = sqlite3_column_int(st, 2);
        const QByteArray tax(reinterpret_cast<const char *>(sqlite3_column_text(st, 5)), sqlite3_column_bytes(st, 5));
        if ((kind == 0 || (kind == 1 && sqlite3_column_int(st, 6) == 0)) && sqlite3_column_type(st, 3) != SQLITE_NULL)
            balance += sqlite3_column_int64(st, 3);
        else if (kind == 5 && tax == "外税")
            balance += sqlite3_column_int64(st, 3);
        else if (kind == 7 || kind == 21 || kind == 23)
            balance -= sqlite3_column_int64(st, 4);
        b.byRow.insert(sqlite3_column_int64(st, 0), balance);
    }
    sqlite3_finalize(st);
    sqlite3_create_function_v2(h, "row_balance", 2, SQLITE_UTF8, &b, rowBalance, nullptr, nullptr, nullptr);
    sqlite3_exec(h, "UPDATE 顧客元帳 SET 残高 = row_balance(rowid, 残高)", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return bench_support::msSince(t);
}

void BM_WalkEveryBalance(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    QStringList names;
    {
        db::Database data = db::Database::open(f.dataPath());
        fillLedger(data, 1000, 1000);
        for (int c = 0; c < 1000; ++c)
            names << QStringLiteral("顧客%1").arg(c);
    }
    bench_support::Iterations program(QStringLiteral("walk")), baseline(QStringLiteral("baseline"));
    for (auto _ : state) {
        {
            db::Database data = db::Database::open(f.dataPath());
            QElapsedTimer t;
            t.start();
            db::Transaction tr(data);
            for (const QString &n : names)
                core::Calc残高(data, n, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
            tr.commit();
            program.add(bench_support::msSince(t));
        }
        sqlite3 *h = nullptr;
        sqlite3_open(f.dataPath().toUtf8().constData(), &h);
        baseline.add(baselineWalk(h));
        sqlite3_close(h);
    }
    program.report(state, QStringLiteral("walk"));
    baseline.report(state, QStringLiteral("baseline"));
    state.counters["ratio"] = program.median() / baseline.median();
}
BENCHMARK(BM_WalkEveryBalance)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
