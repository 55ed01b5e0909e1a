// The estimate list over 100,000 stored estimates of five years (about 1,670
// a month, each with three lines and a tax row): the read of one month into
// w見積一覧, and the same read from the screen's 読込 with the grid refreshed.
// The list holds at most k見積一覧上限 estimates: a month of more is listed
// to that limit and marked capped. Target: the list of one month in under
// 300 ms.
#include "bench/support/iterations.h"
#include "bench/support/realdata.h"
#include "core/session.h"
#include "estimates/estimatelist.h"
#include "estimates/screens/mitumorilist.h"
#include "platform/db/transaction.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Estimates = 100000;
const QDate First(2020, 1, 1);
// Must lie within the five years from First, or no estimate would fall in it and both benchmarks
// would list nothing.
const QDate Month(2022, 6, 1);

// The stored estimates both benchmarks read: copies of the template files in a temporary folder,
// opened into the process's session and filled by the constructor.
struct Files
{
    QTemporaryDir dir;
    // Counted while the rows are written, so the expected length of the list does not come from
    // the query being measured.
    int inMonth = 0;
    // What the list of the month holds.
    int listed() const { return std::min(inMonth, estimates::k見積一覧上限); }
    Files()
    {
        for (const char *name : {"Rumo2Data2K.mdb", "Rumo2Work2K.mdb"})
            QFile::copy(QStringLiteral(RUMO_TEMPLATE_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
        core::Session &s = core::session();
        s.paths.gDataDBPath = dir.filePath(QStringLiteral("Rumo2Data2K.mdb"));
        s.paths.gWorkDBPath = dir.filePath(QStringLiteral("Rumo2Work2K.mdb"));
        s.gDataDB = db::Database::open(s.paths.gDataDBPath);
        s.gWorkDB = db::Database::open(s.paths.gWorkDBPath);

        // Customers, dates and amounts all draw on this one generator. Adding or reordering a draw
        // shifts those after it, and with them the number of estimates in the month.
        bench_data::Generator gen(29);
        QList<bench_data::Customer> customers;
        for (int i = 0; i < 400; ++i)
            customers << gen.customer();
        const QStringList people = {QStringLiteral("佐藤"), QStringLiteral("鈴木"), QStringLiteral("高橋"), QStringLiteral("田中")};
        const QStringList ranks = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        // 1,827 days, as 2020 and 2024 are leap years. bounded() leaves out its upper end, so the
        // dates run from 2020-01-01 to 2024-12-31.
        const int days = int(First.daysTo(First.addYears(5)));
        // Five inserts for each estimate make 500,000 rows, held in a single transaction to keep
        // the filling short.
        db::Transaction t(s.gDataDB);
        for (int n = 1; n <= Estimates; ++n) {
            // Numbered in the order they were written, dated at random.
            const QDate date = First.addDays(gen.rng().bounded(days));
            if (date.year() == Month.year() && date.month() == Month.month())
                ++inMonth;
            const bench_data::Customer &c = customers[int(gen.rng().bounded(int(customers.size())))];
            const auto amount = base::Currency::fromYen(1000 + gen.rng().bounded(900000));
            s.gDataDB.exec(QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号, 日付, 名称, ふりがな, 担当者, 件名, ランク, 金額, 税抜計, 消費税) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                           {n, db::Value(date), c.name, c.reading, people[n % 4], QStringLiteral("事務用品一式 %1").arg(n),
                            ranks[n % 3], db::Value(amount), db::Value(amount)});
            // The lines are numbered 0 to 2 and their figures are constants; the header's amount
            // is drawn separately and not summed from them.
            for (int line = 0; line < 3; ++line)
                s.gDataDB.exec(QStringLiteral("INSERT INTO 見積書 (伝票番号, 顧客名, 伝票区分, 日付, 行番号, 商品名, 数量, 単価, 金額) "
                                              "VALUES (?, ?, 1, ?, ?, 'ボールペン', 10, 1000000, 10000000)"),
                               {n, c.name, db::Value(date), line});
            // The tax row also has 行番号 1, so 伝票区分 5 is what tells it from the second product line.
            s.gDataDB.exec(QStringLiteral("INSERT INTO 見積書 (伝票番号, 顧客名, 伝票区分, 日付, 行番号, 商品名) "
                                          "VALUES (?, ?, 5, ?, 1, ' 消費税')"),
                           {n, c.name, db::Value(date)});
        }
        t.commit();
    }
};

// Filled on the first call and then shared, so whichever benchmark runs first pays for it, before
// its timed loop.
Files &files()
{
    static Files f;
    return f;
}

// Both ends are days of the month itself: adding a month and taking off a day gives 2022-06-30,
// whatever the month's length.
estimates::見積一覧条件 oneMonth()
{
    estimates::見積一覧条件 c;
    c.開始 = Month;
    c.終了 = Month.addMonths(1).addDays(-1);
    c.表示順 = QStringLiteral("日付順");
    return c;
}

void ReadOneMonthOfAHundredThousandEstimates(benchmark::State &state)
{
    Files &f = files();
    core::Session &s = core::session();
    bench_support::Iterations log(QStringLiteral("one month listed"));
    estimates::見積一覧結果 r;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        r = estimates::Read見積一覧(s.gDataDB, s.gWorkDB, oneMonth());
        log.add(bench_support::msSince(timer));
        // Google Benchmark takes manual times in seconds, while msSince gives milliseconds: 250
        // becomes 0.25.
        state.SetIterationTime(bench_support::msSince(timer) / 1000);
    }
    // A short or overlong list would make the time meaningless, so it fails the benchmark. A month
    // of exactly k見積一覧上限 estimates must not be marked capped; one more must be.
    if (r.rows != f.listed() || r.capped != (f.inMonth > estimates::k見積一覧上限))
        state.SkipWithError("the month is not listed as far as the list holds");
    log.report(state);
    state.counters["listed"] = r.rows;
    state.counters["in_month"] = f.inMonth;
}
BENCHMARK(ReadOneMonthOfAHundredThousandEstimates)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void ReadOneMonthFromTheScreen(benchmark::State &state)
{
    Files &f = files();
    auto *screen = new estimates::MitumoriList;
    screen->show();
    // Lets the first showing finish here, so that it is not counted in the first timed read.
    QApplication::processEvents();
    // The controls are found by object name. findChild returns null for a name that does not
    // match, and the pointers are used unchecked below, so a rename in the screen must be repeated
    // here.
    auto *from = screen->findChild<ui::DateField *>(QStringLiteral("txt開始"));
    auto *to = screen->findChild<ui::DateField *>(QStringLiteral("txt終了"));
    auto *read = screen->findChild<QPushButton *>(QStringLiteral("cmd読込"));
    auto *grid = screen->findChild<ui::Grid *>(QStringLiteral("Grid見積一覧"));
    bench_support::Iterations log(QStringLiteral("one month shown by 読込"));
    for (auto _ : state) {
        // The dates are set before the timer starts, so only the read and the refresh are
        // measured.
        from->setDate(Month);
        to->setDate(Month.addMonths(1).addDays(-1));
        QElapsedTimer timer;
        timer.start();
        read->click();
        // Handles the events the click left pending, such as repaints, so that they count in the
        // measured time.
        QApplication::processEvents();
        log.add(bench_support::msSince(timer));
        state.SetIterationTime(bench_support::msSince(timer) / 1000);
    }
    if (grid->rowCount() != f.listed())
        state.SkipWithError("the grid is not whole");
    log.report(state);
    state.counters["rows"] = grid->rowCount();
    delete screen;
}
BENCHMARK(ReadOneMonthFromTheScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when the platform plugin is
    // chosen. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
