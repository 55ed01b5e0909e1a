/*
 * Measures a target and a yardstick in pairs, keeps the ratio of each pair and reports the median
 * ratio beside both sets of times. run() is called once per iteration and report() after the loop.
 * The object should be made just before the loop, because the starting load is read when it is
 * constructed.
 */
#include "bench/support/pairs.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace bench_support {

bool Pairs::run(benchmark::State &state, const std::function<double()> &target, const std::function<double()> &yardstick)
{
    // Only complete pairs are counted, so the order swaps after each success: the first pair takes
    // the target first, the second the yardstick.
    const bool targetFirst = m_ratios.size() % 2 == 0;
    double t = -1, y = -1;
    if (targetFirst) {
        t = target();
        y = t < 0 ? -1 : yardstick();
    } else {
        y = yardstick();
        t = y < 0 ? -1 : target();
    }
    if (t < 0 || y < 0) {
        state.SkipWithError(t < 0 ? "the target failed" : "the yardstick failed");
        return false;
    }
    m_target.add(t);
    m_yardstick.add(y);
    // 30 ms against 20 ms gives 1.5; a yardstick of 0 ms gives 0 instead of a division by zero.
    m_ratios.append(y > 0 ? t / y : 0);
    std::fprintf(stderr, "  pair #%lld ratio %.3f\n", static_cast<long long>(m_ratios.size()), m_ratios.last());
    return true;
}

double Pairs::medianRatio() const
{
    if (m_ratios.isEmpty())
        return 0;
    QList<double> sorted = m_ratios;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void Pairs::report(benchmark::State &state) const
{
    m_target.report(state, m_targetLabel);
    m_yardstick.report(state, m_yardstickLabel);
    const double low = m_ratios.isEmpty() ? 0 : *std::min_element(m_ratios.begin(), m_ratios.end());
    const double high = m_ratios.isEmpty() ? 0 : *std::max_element(m_ratios.begin(), m_ratios.end());
    state.counters["ratio"] = medianRatio();
    state.counters["ratio_min"] = low;
    state.counters["ratio_max"] = high;
    state.counters["load"] = m_load;
    state.counters["load_end"] = loadAverage();
    std::fprintf(stderr,
                 "%s %.1f ms, %s %.1f ms, paired ratio %.3f (%.3f-%.3f) over %lld pairs, load %s at the start, %s at the end\n",
                 qPrintable(m_targetLabel), m_target.median(), qPrintable(m_yardstickLabel), m_yardstick.median(),
                 medianRatio(), low, high, static_cast<long long>(m_ratios.size()), qPrintable(m_loads),
                 qPrintable(loadAverages()));
}

QString Pairs::loadAverages()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> parts = f.readAll().split(' ');
    // "0.52 0.58 0.59 1/345 678" becomes "0.52, 0.58, 0.59".
    return QString::fromLatin1(parts.mid(0, 3).join(", "));
}

double Pairs::loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(0).toDouble();
}

} // namespace bench_support
