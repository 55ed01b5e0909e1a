// The product screen over 100,000 generated products: opening it (the list
// copied into w商品マスタ in name order, the grid filled) and scrolling to
// the last row. Prints the time and the process's memory.
#include "bench/masters/benchsupport.h"
#include "core/session.h"
#include "masters/screens/syohin.h"
#include "masters/syohin.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Products = 100000;

// Resident and peak resident memory of the process in MB.
std::pair<double, double> memoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    double rss = 0, hwm = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
            else if (line.startsWith("VmHWM:"))
                hwm = line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
        }
    }
    return {rss, hwm};
}

struct Files : bench_masters::BenchFiles
{
    Files()
    {
        core::Session &s = core::session();
        // Names of random kana and kanji, so that the Japanese order has work to do.
        static const QString chars = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのアイウエオカキクケコ商品茶菓子米酒塩");
        QRandomGenerator rng(42);
        db::Transaction t(s.gDataDB);
        for (int i = 1; i <= Products; ++i) {
            const QString name = bench_masters::randomText(rng, chars, 4, 8);
            s.gDataDB.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税, クイック) "
                                          "VALUES (?, ?, ?, ?, '個', ?, 0, 0)"),
                           {i, name, name, QStringLiteral("区分%1").arg(i % 20), db::Value(base::Currency::fromYen(i % 5000))});
        }
        t.commit();
    }
};

Files &files()
{
    static Files f;
    return f;
}

void OpenProductScreenAndScrollToTheEnd(benchmark::State &state)
{
    files();
    double showMs = 0, scrollMs = 0;
    for (auto _ : state) {
        auto *screen = bench_masters::showTimed<masters::syohin>(&showMs);
        auto *grid = screen->findChild<ui::Grid *>(QStringLiteral("Grid商品マスタ"));
        QElapsedTimer timer;
        timer.start();
        grid->setCurrentCell(grid->rowCount() - 1, 2);
        grid->scrollToBottom();
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid->text(grid->rowCount() - 1, 2));
        scrollMs = double(timer.nsecsElapsed()) / 1e6;
        if (grid->rowCount() != Products)
            state.SkipWithError("the list is not whole");
        delete screen;
    }
    const auto [rss, hwm] = memoryMb();
    state.counters["shown_ms"] = showMs;
    state.counters["scroll_ms"] = scrollMs;
    state.counters["rss_MB"] = rss;
    state.counters["peak_MB"] = hwm;
    std::printf("product screen, %d products: shown in %.0f ms, scrolled to the end in %.0f ms, "
                "memory %.0f MB (peak %.0f MB)\n", Products, showMs, scrollMs, rss, hwm);
}
// The copy into the work table alone, and its part without the Japanese order.
void ReadTheListIntoTheWorkTable(benchmark::State &state)
{
    files();
    core::Session &s = core::session();
    for (auto _ : state)
        benchmark::DoNotOptimize(masters::Read商品マスタ(s.gDataDB, s.gWorkDB, QString()).listed);
}
BENCHMARK(ReadTheListIntoTheWorkTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void CopyWithoutTheJapaneseOrder(benchmark::State &state)
{
    files();
    core::Session &s = core::session();
    for (auto _ : state) {
        s.gWorkDB.exec(QStringLiteral("DELETE FROM w商品マスタ"));
        s.gWorkDB.attach(s.paths.gDataDBPath, QStringLiteral("d"));
        s.gWorkDB.exec(QStringLiteral("INSERT INTO w商品マスタ (code, 名称) SELECT code, 名称 FROM d.商品マスタ ORDER BY 名称"));
        s.gWorkDB.detach(QStringLiteral("d"));
    }
}
BENCHMARK(CopyWithoutTheJapaneseOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(OpenProductScreenAndScrollToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
