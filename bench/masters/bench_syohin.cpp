// The product screen over 100,000 generated products: opening it (the list
// copied into w商品マスタ in name order, the grid filled, painted) and
// scrolling to the last row, with the process's memory. Targets: shown in
// under 500 ms (300,000 products, RUMO_BENCH_PRODUCTS=300000: under 1.5 s).
#include "bench/masters/benchsupport.h"
#include "bench/support/iterations.h"
#include "bench/support/realdata.h"
#include "core/session.h"
#include "masters/screens/syohin.h"
#include "masters/syohin.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// 100,000 products, or as many as RUMO_BENCH_PRODUCTS says (300,000 for
// the second target).
int products()
{
    // Read once and kept, so the fill and the later row check use the same number. An unset,
    // non-numeric, zero or negative value gives 100,000.
    static const int n = qEnvironmentVariableIntValue("RUMO_BENCH_PRODUCTS") > 0
        ? qEnvironmentVariableIntValue("RUMO_BENCH_PRODUCTS") : 100000;
    return n;
}

struct Files : bench_masters::BenchFiles
{
    Files()
    {
        core::Session &s = core::session();
        bench_data::Generator gen(42);
        db::Transaction t(s.gDataDB);
        for (int i = 1; i <= products(); ++i) {
            const bench_data::Product p = gen.product();
            // The code is the loop counter, so codes run from 1 to products() without gaps.
            s.gDataDB.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税, クイック) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                           {i, p.name, p.reading, p.category, p.unit, db::Value(base::Currency::fromYen(p.priceYen))});
        }
        t.commit();
    }
};

Files &files()
{
    // The products are inserted on the first call only; all three benchmarks in this file then
    // work on the same rows.
    static Files f;
    return f;
}

void OpenProductScreenAndScrollToTheEnd(benchmark::State &state)
{
    files();
    bench_support::Iterations shown(QStringLiteral("product screen shown")), scrolled(QStringLiteral("scrolled to the end"));
    for (auto _ : state) {
        double showMs = 0;
        auto *screen = bench_masters::showTimed<masters::syohin>(&showMs);
        auto *grid = screen->findChild<ui::Grid *>(QStringLiteral("Grid商品マスタ"));
        QElapsedTimer timer;
        timer.start();
        // Rows count from 0, so with 100,000 products this selects row 99,999.
        grid->setCurrentCell(grid->rowCount() - 1, 2);
        grid->scrollToBottom();
        // Scrolling only queues the repaint; handling the events here brings the painting into the
        // measured time.
        QApplication::processEvents();
        // Reads a cell of the last row within the scroll time, and keeps the compiler from
        // dropping the read.
        benchmark::DoNotOptimize(grid->text(grid->rowCount() - 1, 2));
        shown.add(showMs);
        scrolled.add(bench_support::msSince(timer));
        // Only the opening counts as the benchmark's time; the scroll is reported through its own
        // log.
        state.SetIterationTime(showMs / 1000);
        if (grid->rowCount() != products())
            state.SkipWithError("the list is not whole");
        delete screen;
    }
    shown.report(state, QStringLiteral("shown"));
    scrolled.report(state, QStringLiteral("scroll"));
    state.counters["rss_MB"] = bench_support::residentMb();
    state.counters["peak_MB"] = bench_support::peakResidentMb();
}
// The copy into the work table alone, and its part without the Japanese order.
void ReadTheListIntoTheWorkTable(benchmark::State &state)
{
    files();
    core::Session &s = core::session();
    for (auto _ : state)
        benchmark::DoNotOptimize(masters::Read商品マスタ(s.gDataDB, s.gWorkDB, QString()).listed);
}
BENCHMARK(ReadTheListIntoTheWorkTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void CopyWithoutTheJapaneseOrder(benchmark::State &state)
{
    files();
    core::Session &s = core::session();
    for (auto _ : state) {
        // Empties the table first, or each run would add another full copy to the last. The delete
        // is part of the measured time.
        s.gWorkDB.exec(QStringLiteral("DELETE FROM w商品マスタ"));
        // Attaching the data file as d lets a single INSERT ... SELECT copy between the two
        // databases, with no row passing through C++.
        s.gWorkDB.attach(s.paths.gDataDBPath, QStringLiteral("d"));
        // Copies just the code and the name, sorted by the column's own collation.
        s.gWorkDB.exec(QStringLiteral("INSERT INTO w商品マスタ (code, 名称) SELECT code, 名称 FROM d.商品マスタ ORDER BY 名称"));
        // Frees the name d, which the next iteration attaches again; SQLite refuses a schema name
        // already in use.
        s.gWorkDB.detach(QStringLiteral("d"));
    }
}
BENCHMARK(CopyWithoutTheJapaneseOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(OpenProductScreenAndScrollToTheEnd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace
