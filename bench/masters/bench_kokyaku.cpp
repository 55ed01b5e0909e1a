// The customer list over 20,000 generated customers: the copy into
// w顧客一覧 in reading order, and the customer screen opening with the whole
// list in its grid. Target: under a second. Prints the figures.
#include "bench/masters/benchsupport.h"
#include "core/session.h"
#include "masters/kokyaku.h"
#include "masters/screens/kokyaku.h"
#include "platform/ui/grid.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Customers = 20000;

struct Files : bench_masters::BenchFiles
{
    Files()
    {
        core::Session &s = core::session();
        // Readings of random kana, so that the Japanese order has work to do.
        static const QString kana = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ");
        QRandomGenerator rng(7);
        db::Transaction t(s.gDataDB);
        for (int i = 1; i <= Customers; ++i) {
            const QString reading = bench_masters::randomText(rng, kana, 3, 6);
            s.gDataDB.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, 敬称, 顧客区分) "
                                          "VALUES (?, ?, '1000001', '東京都千代田区千代田1-1', 'ビル3階', '03-0000-0000', '様', ?)"),
                           {QStringLiteral("顧客%1%2").arg(reading).arg(i), reading, QStringLiteral("区分%1").arg(i % 10)});
        }
        t.commit();
    }
};

Files &files()
{
    static Files f;
    return f;
}

void FillTheListFromTwentyThousandCustomers(benchmark::State &state)
{
    files();
    core::Session &s = core::session();
    int listed = 0;
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        listed = masters::Read顧客一覧(s.gDataDB, s.gWorkDB, QString());
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    if (listed != Customers)
        state.SkipWithError("the list is not whole");
    state.counters["listed"] = listed;
    std::printf("customer list, %d customers: copied in reading order in %.0f ms\n", listed, ms);
}
BENCHMARK(FillTheListFromTwentyThousandCustomers)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenTheCustomerScreen(benchmark::State &state)
{
    files();
    double ms = 0;
    int rows = 0;
    for (auto _ : state) {
        auto *screen = bench_masters::showTimed<masters::Kokyaku>(&ms);
        rows = screen->findChild<ui::Grid *>(QStringLiteral("Grid顧客一覧"))->rowCount();
        delete screen;
    }
    if (rows != Customers)
        state.SkipWithError("the grid is not whole");
    state.counters["rows"] = rows;
    std::printf("customer screen, %d customers: open with the list shown in %.0f ms\n", rows, ms);
}
BENCHMARK(OpenTheCustomerScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
