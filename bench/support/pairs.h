#pragma once

// A target measured beside its yardstick in the same run: the two are taken
// in alternating pairs (the target first in every other pair), so a change
// of the machine's load falls on both, and each pair gives the ratio of its
// two times. The reported ratio is the median of those paired ratios.

#include "bench/support/iterations.h"

#include <QList>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>

namespace bench_support {

class Pairs
{
public:
    Pairs(QString target, QString yardstick) : m_target(target), m_yardstick(yardstick), m_targetLabel(std::move(target)),
        m_yardstickLabel(std::move(yardstick)) {}

    // Runs one pair; each function gives its time in ms (or below 0 when it
    // failed, which ends the benchmark with an error).
    bool run(benchmark::State &state, const std::function<double()> &target, const std::function<double()> &yardstick);
    double medianRatio() const;
    // <target>_median_ms, <yardstick>_median_ms, ratio with its lowest and
    // highest pair (ratio_min, ratio_max), and the load average the run
    // began and ended under, on the state; the figures also go to stderr,
    // the load as uptime gives it (1, 5 and 15 minutes).
    void report(benchmark::State &state) const;

private:
    Iterations m_target, m_yardstick;
    QString m_targetLabel, m_yardstickLabel;
    QList<double> m_ratios;
    double m_load = loadAverage();
    QString m_loads = loadAverages();

public:
    // The one-minute load average of the machine.
    static double loadAverage();
    // The 1, 5 and 15 minute load averages, as "a, b, c".
    static QString loadAverages();
};

} // namespace bench_support
