// The customer list over 20,000 generated customers: the copy into
// w顧客一覧 in reading order, and the customer screen opening with the whole
// list in its grid, on generated customers that look real. Target: the
// screen shown in under 250 ms.
#include "bench/masters/benchsupport.h"
#include "bench/support/iterations.h"
#include "bench/support/realdata.h"
#include "core/session.h"
#include "masters/kokyaku.h"
#include "masters/screens/kokyaku.h"
#include "platform/ui/grid.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Both benchmarks hold their result against this count, so a run over a partly filled list is
// reported as an error and not as a fast time.
constexpr int Customers = 20000;

struct Files : bench_masters::BenchFiles
{
    Files()
    {
        core::Session &s = core::session();
        bench_data::Generator gen(7);
        // One transaction holds all 20,000 inserts; without it each insert would be committed on
        // its own and the setup would take far longer.
        db::Transaction t(s.gDataDB);
        for (int i = 1; i <= Customers; ++i) {
            const bench_data::Customer c = gen.customer();
            // The row number is added to the name, so two customers given the same generated name
            // still differ, as in "name 1" and "name 2".
            s.gDataDB.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, 敬称, 顧客区分) "
                                          "VALUES (?, ?, ?, ?, ?, ?, '様', ?)"),
                           {QStringLiteral("%1 %2").arg(c.name).arg(i), c.reading, c.postal, c.address1, c.address2, c.phone, c.category});
        }
        t.commit();
    }
};

Files &files()
{
    // Built on the first call and then shared, so the table is filled once per process, whichever
    // benchmark runs first.
    static Files f;
    return f;
}

void FillTheListFromTwentyThousandCustomers(benchmark::State &state)
{
    // Called for its effect alone, ahead of the timed loop, so filling the table never counts as
    // copying.
    files();
    core::Session &s = core::session();
    bench_support::Iterations log(QStringLiteral("customer list copied"));
    int listed = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        listed = masters::Read顧客一覧(s.gDataDB, s.gWorkDB, QString());
        log.add(bench_support::msSince(timer));
        // The library takes manual time in seconds: 250 ms is passed as 0.25.
        state.SetIterationTime(bench_support::msSince(timer) / 1000);
    }
    if (listed != Customers)
        state.SkipWithError("the list is not whole");
    log.report(state);
    state.counters["listed"] = listed;
}
BENCHMARK(FillTheListFromTwentyThousandCustomers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void OpenTheCustomerScreen(benchmark::State &state)
{
    files();
    bench_support::Iterations log(QStringLiteral("customer screen shown"));
    int rows = 0;
    for (auto _ : state) {
        double ms = 0;
        auto *screen = bench_masters::showTimed<masters::Kokyaku>(&ms);
        rows = screen->findChild<ui::Grid *>(QStringLiteral("Grid顧客一覧"))->rowCount();
        log.add(ms);
        state.SetIterationTime(ms / 1000);
        // Each run opens a new screen; destroying it comes after the time is set, so it isn't
        // counted.
        delete screen;
    }
    if (rows != Customers)
        state.SkipWithError("the grid is not whole");
    log.report(state);
    state.counters["rows"] = rows;
}
BENCHMARK(OpenTheCustomerScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace
