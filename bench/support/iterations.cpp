/*
 * Collects the times of single iterations and puts their median, lowest and highest on the
 * benchmark state; separately, it reads the process's memory from Linux's /proc/self/status.
 * Without any added time, median() gives 0 and report() sets no counter.
 */
#include "bench/support/iterations.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace bench_support {

void Iterations::add(double ms)
{
    m_ms.append(ms);
    std::fprintf(stderr, "%s #%lld: %.2f ms\n", qPrintable(m_label), static_cast<long long>(m_ms.size()), ms);
}

double Iterations::median() const
{
    if (m_ms.isEmpty())
        return 0;
    QList<double> sorted = m_ms;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    // An even count takes the mean of the two middle times: 10, 20, 40 and 50 give 30.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void Iterations::report(benchmark::State &state, const QString &prefix) const
{
    if (m_ms.isEmpty())
        return;
    const std::string p = prefix.isEmpty() ? std::string() : prefix.toStdString() + "_";
    state.counters[p + "median_ms"] = median();
    state.counters[p + "min_ms"] = *std::min_element(m_ms.begin(), m_ms.end());
    state.counters[p + "max_ms"] = *std::max_element(m_ms.begin(), m_ms.end());
}

namespace {

double statusMb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key(field);
    for (const QByteArray &line : f.readAll().split('\n')) {
        // "VmRSS:   20480 kB" leaves "20480 kB" after the key, so the result is 20 MB.
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

} // namespace

double residentMb()
{
    return statusMb("VmRSS:");
}

double peakResidentMb()
{
    return statusMb("VmHWM:");
}

} // namespace bench_support
