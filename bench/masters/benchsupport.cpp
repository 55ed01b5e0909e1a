/*
 * Sets up what the master-data benchmarks share and runs them. The constructor copies both
 * databases into a temporary folder and opens them in the global session, where benchmarked code
 * finds them. That folder goes when the object does, so the object must outlive all use of the
 * session's databases. main first asks runOwnProcessJob, and only a negative answer leads on to
 * the benchmarks.
 */
#include "bench/masters/benchsupport.h"

#include "bench/support/ownprocess.h"
#include "core/session.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace bench_masters {

BenchFiles::BenchFiles()
{
    for (const char *name : {"Rumo2Data2K.mdb", "Rumo2Work2K.mdb"})
        QFile::copy(QStringLiteral(RUMO_TEMPLATE_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
    core::Session &s = core::session();
    s.paths.gDataDBPath = dir.filePath(QStringLiteral("Rumo2Data2K.mdb"));
    s.paths.gWorkDBPath = dir.filePath(QStringLiteral("Rumo2Work2K.mdb"));
    s.gDataDB = db::Database::open(s.paths.gDataDBPath);
    s.gWorkDB = db::Database::open(s.paths.gWorkDBPath);
}

QString randomText(QRandomGenerator &rng, const QString &chars, int min, int spread)
{
    QString text;
    // The upper bound is exclusive: min 3 and spread 4 give 3 to 6 characters.
    for (int n = min + int(rng.bounded(spread)); n > 0; --n)
        text += chars[int(rng.bounded(int(chars.size())))];
    return text;
}

} // namespace bench_masters

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int code = bench_support::runOwnProcessJob(); code >= 0)
        return code;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
