// Staging the real Jet 3 file (the whole way: the stager process, the
// temporary SQLite file, opening it) and the rate in rows per second.
//   RUMO_PROGRAM_DIR=build/bin build/bench/bench_platform_jet

#include "platform/jet/source.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// An unset and an empty RUMO_JET_FIXTURES count the same: both fall back to the folder compiled
// in.
QString fixture(const char *name)
{
    QString folder = qEnvironmentVariable("RUMO_JET_FIXTURES");
    if (folder.isEmpty())
        folder = QStringLiteral(RUMO_JET_FIXTURES);
    return QDir(folder).filePath(QString::fromLatin1(name));
}

void stage(benchmark::State &state, const char *name)
{
    const QString path = fixture(name);
    qint64 rows = 0;
    for (auto _ : state) {
        qint64 total = 0;
        jet::OpenOptions options;
        // Each progress report overwrites the total, so the one from the last report is what gets
        // added to rows.
        options.progress = [&](qint64, qint64 t) { total = t; };
        jet::OpenResult r = jet::openSource(path, options);
        if (r.status != jet::OpenResult::Status::Opened) {
            state.SkipWithError(qPrintable(QStringLiteral("cannot stage %1: %2").arg(path, r.detail)));
            return;
        }
        rows += total;
        benchmark::DoNotOptimize(r.source.tables());
    }
    // Two forms of one sum: three iterations of 5,000 rows show 5,000 as rows, while rows/s
    // divides all 15,000 by the measured time.
    state.counters["rows"] = benchmark::Counter(double(rows) / double(state.iterations()));
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

} // namespace

// Wall time is measured because the stager is a process of its own, whose work this process's CPU
// time would not show.
BENCHMARK_CAPTURE(stage, jet3_nwind, "jet3-nwind.mdb")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(stage, jet4_datetest, "jet4-datetest.mdb")->Unit(benchmark::kMillisecond)->UseRealTime();
