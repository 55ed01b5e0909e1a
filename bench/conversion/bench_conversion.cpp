// The earlier-format conversion (ExecChg97to2000) of a source with 300
// customers and a ledger of 3,000 or 50,000 rows in slips of five (argument:
// the ledger rows), into a fresh data file and then once more over what the first run
// wrote (every row found and overwritten). Prints the time of each run.
#include "../support/iterations.h"
#include "conversion/drivers.h"
#include "tests/support/testfiles.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// Builds the earlier-format source file from nothing. ledgerRows is cut down to whole slips of
// five, so 3,000 rows give 600 slips and two for each customer, and 50,000 give 10,000.
void writeSource(const QString &path, int ledgerRows)
{
    db::Database src = db::Database::create(path);
    src.execScript(S("CREATE TABLE 顧客マスタ (名称 TEXT, ふりがな TEXT, 請求先名 TEXT, 住所1 TEXT, クイック TEXT);"
                     "CREATE TABLE 顧客元帳ヘッダ (伝票番号 INTEGER, 日付 DATETIME, 名称 TEXT, 請求先名 TEXT, 金額 CURRENCY);"
                     "CREATE TABLE 顧客元帳 (請求先名 TEXT, 顧客名 TEXT, 日付 DATETIME, 伝票番号 INTEGER, 伝票区分 INTEGER, "
                     "行番号 INTEGER, 商品名 TEXT, 数量 DOUBLE, 単価 CURRENCY, 金額 CURRENCY, 入金額 CURRENCY, 残高 CURRENCY, "
                     "税区分 TEXT);"));
    // The fixed seed gives each iteration the same amounts, so the runs convert equal data.
    QRandomGenerator rng(11);
    // One transaction spans all the inserts, so that the rows are not committed one at a time.
    db::Transaction t(src);
    const int customers = 300, slips = ledgerRows / 5;
    // Customers are billed in threes: c - c % 3 sends 顧客6, 顧客7 and 顧客8 all to 顧客6. The slips below
    // repeat this formula and must stay in step with it.
    for (int c = 0; c < customers; ++c)
        src.exec(S("INSERT INTO 顧客マスタ VALUES (?, ?, ?, '東京都港区', 'する')"),
                 {S("顧客%1").arg(c), S("こきゃく%1").arg(c), S("顧客%1").arg(c - c % 3)});
    const QDateTime start(QDate(2000, 1, 1), QTime(9, 0));
    for (int s = 0; s < slips; ++s) {
        const int c = s % customers;
        const QString name = S("顧客%1").arg(c), billing = S("顧客%1").arg(c - c % 3);
        const QDateTime when = start.addSecs(qint64(s) * 3600);
        src.exec(S("INSERT INTO 顧客元帳ヘッダ VALUES (?, ?, ?, ?, 1000)"), {s + 1, db::Value(when), name, billing});
        for (int line = 1; line <= 5; ++line) {
            // The fifth line of a slip gets 伝票区分 5 and the first four get 1. The amounts are drawn
            // from 0 to 4,999 yen and are unrelated to the fixed 1000 in the header.
            const int kind = line == 5 ? 5 : 1;
            src.exec(S("INSERT INTO 顧客元帳 VALUES (?, ?, ?, ?, ?, ?, '品', 1, 100, ?, NULL, 0, '外税')"),
                     {billing, name, db::Value(when), s + 1, kind, line, db::Value(base::Currency::fromYen(rng.bounded(5000)))});
        }
    }
    t.commit();
}

void BM_EarlierFormatConversion(benchmark::State &state)
{
    const int rows = int(state.range(0));
    bench_support::Iterations first(S("first run")), again(S("re-run"));
    for (auto _ : state) {
        // The fixture is rebuilt in each iteration, because the first run needs a data file that
        // holds nothing from an earlier conversion.
        state.PauseTiming();
        testing_support::TestFiles f;
        writeSource(f.dataFolder() + S("Rumo2Data.mdb"), rows);
        db::Database data = db::Database::open(f.dataPath());
        db::Database work = db::Database::open(f.workPath());
        conversion::DriverUi ui;
        int yields = 0;
        // Both runs share this ui, so the counter adds up the yields of the two.
        ui.row.yield = [&] { ++yields; };
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        conversion::ExecChg97to2000(f.dataFolder(), data, work, f.dataPath(), ui);
        first.add(bench_support::msSince(t));
        t.restart();
        // The same arguments again, with the data file as the first run left it, which makes this
        // the overwriting case.
        const conversion::RunResult r = conversion::ExecChg97to2000(f.dataFolder(), data, work, f.dataPath(), ui);
        again.add(bench_support::msSince(t));
        if (!r.failedSubjects().isEmpty())
            state.SkipWithError("a step did not store everything");
        state.counters["yields"] = yields;
    }
    first.report(state, S("first"));
    again.report(state, S("rerun"));
}
BENCHMARK(BM_EarlierFormatConversion)->Arg(3000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
