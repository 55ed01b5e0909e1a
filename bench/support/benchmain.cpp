// The main of a benchmark without windows: the library's own main, run
// inside the application object the measured Qt code wants.
#include "platform/base/localzone.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#define main runBenchmarkLibraryMain
BENCHMARK_MAIN();
#undef main

int main(int argc, char **argv)
{
    base::readLocalZoneOnce();  // as the program starts
    QCoreApplication app(argc, argv);
    return runBenchmarkLibraryMain(argc, argv);
}
