#pragma once

// Times of the iterations of one benchmark: each is printed as it ends (to
// stderr, so the table stays whole), and the median goes to the counters.

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <benchmark/benchmark.h>

namespace bench_support {

class Iterations
{
public:
    explicit Iterations(QString label) : m_label(std::move(label)) {}

    void add(double ms);
    double median() const;
    // median_ms, min_ms and max_ms (named after prefix when given) on the state.
    void report(benchmark::State &state, const QString &prefix = QString()) const;

private:
    QString m_label;
    QList<double> m_ms;
};

// Milliseconds since the timer started.
inline double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Resident and peak resident memory of the process in MB.
double residentMb();
double peakResidentMb();

} // namespace bench_support
