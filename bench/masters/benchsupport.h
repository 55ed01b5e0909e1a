#pragma once

// What the master-data benchmarks share. benchsupport.cpp also holds their
// main(): Google Benchmark under a QApplication on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

class QRandomGenerator;

namespace bench_masters {

// A program folder of fresh copies of the data and work templates, opened as
// the session's databases; a benchmark's own files add their rows.
struct BenchFiles
{
    QTemporaryDir dir;
    BenchFiles();
};

// A text of min to min + spread - 1 characters drawn from chars.
QString randomText(QRandomGenerator &rng, const QString &chars, int min, int spread);

// Builds the screen, shows it and lets the events run; *ms is the time all
// this took.
template<class Screen>
Screen *showTimed(double *ms)
{
    QElapsedTimer timer;
    timer.start();
    auto *screen = new Screen;
    screen->show();
    QApplication::processEvents();
    *ms = double(timer.nsecsElapsed()) / 1e6;
    return screen;
}

} // namespace bench_masters
