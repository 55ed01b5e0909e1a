// The D-402 layout screen with 1,000 font families enumerated: opening it
// (clear, read, help) and pressing クリア, which enumerates the fonts again
// and refills all eight font lists.
#include "bench/masters/benchsupport.h"
#include "printsettings/member.h"
#include "printsettings/screens/fonts.h"
#include "printsettings/screens/setprn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int Families = 1000;

// Called by both benchmarks. The files and the names are static, so only the first call builds
// them; later calls just set the font source again.
void setUp()
{
    static bench_masters::BenchFiles files;
    static const QStringList faces = [] {
        QStringList out;
        // Zero-padded to four digits, Bench Face 0000 to Bench Face 0999, so the names are
        // distinct and sort in numeric order.
        for (int i = 0; i < Families; ++i)
            out << QStringLiteral("Bench Face %1").arg(i, 4, 10, QLatin1Char('0'));
        return out;
    }();
    printsettings::setFontSource([] { return faces; });
}

const printsettings::Member &d402() { return *printsettings::member(QStringLiteral("SetPrnD402")); }

void BM_Open(benchmark::State &state)
{
    setUp();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto *s = new printsettings::SetPrn(d402());
        s->show();
        QApplication::processEvents();
        // Overwritten in each iteration, so the counter shows the last opening alone. It stops
        // before the delete, which the benchmark's own time includes.
        state.counters["ms"] = double(t.nsecsElapsed()) / 1e6;
        delete s;
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Clear(benchmark::State &state)
{
    setUp();
    // One screen serves every iteration; opening and deleting it stay outside the loop, so only
    // the clearing is timed.
    auto *s = new printsettings::SetPrn(d402());
    s->show();
    QApplication::processEvents();
    for (auto _ : state) {
        s->Clear印刷設定();
        // Events that the clearing queued, such as repaints, are run here and so count towards its
        // time.
        QApplication::processEvents();
    }
    delete s;
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
