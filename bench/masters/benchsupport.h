#pragma once

// What the master-data benchmarks share. benchsupport.cpp also holds their
// main(): Google Benchmark under a QApplication on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.

#include <QTemporaryDir>

namespace bench_masters {

// A program folder of fresh copies of the data and work templates, opened as
// the session's databases; a benchmark's own files add their rows.
struct BenchFiles
{
    QTemporaryDir dir;
    BenchFiles();
};

} // namespace bench_masters
