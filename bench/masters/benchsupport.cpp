#include "bench/masters/benchsupport.h"

#include "core/session.h"

#include <QApplication>
#include <QFile>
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

} // namespace bench_masters

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
