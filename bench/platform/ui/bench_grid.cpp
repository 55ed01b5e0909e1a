// The product grid over a work table of 100,000 rows: opening it (rowids
// and the first screen) and reading every row's display text once, as a
// scroll from top to bottom does.
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/worktablesource.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;

// Members are destroyed in reverse order, so the database closes before dir removes the folder it
// lies in.
struct WorkFile {
    QTemporaryDir dir;
    db::Database db;
    WorkFile()
    {
        db = db::Database::create(dir.filePath(QStringLiteral("Rumo2Work2K.mdb")));
        db.execScript(QStringLiteral(
            "CREATE TABLE \"w商品マスタ\" (\"チェック\" BOOLEAN DEFAULT 0, code INTEGER DEFAULT 0,"
            " \"名称\" TEXT(40) COLLATE NOCASE, \"商品区分\" TEXT(20), \"単位\" TEXT(10), \"単価\" CURRENCY,"
            " \"非課税\" BOOLEAN DEFAULT 0, \"ふりがな\" TEXT(30), \"クイック\" BOOLEAN DEFAULT 0);"));
        // One transaction round all the inserts; without it each of the 100,000 rows would be
        // committed on its own.
        db::Transaction t(db);
        for (int i = 1; i <= Rows; ++i)
            db.exec(QStringLiteral("INSERT INTO \"w商品マスタ\" (code, \"名称\", \"単位\", \"単価\", \"ふりがな\")"
                                   " VALUES (?, ?, ?, ?, ?)"),
                    {db::Value(i), db::Value(QStringLiteral("商品%1").arg(i)), db::Value(QStringLiteral("個")),
                     db::Value(base::Currency::fromYen(i % 5000)), db::Value(QStringLiteral("しょうひん"))});
        t.commit();
    }
};

WorkFile &workFile()
{
    // Filled on the first call and shared by both benchmarks, which only read from it. Each calls
    // this before its loop, so the filling is not timed.
    static WorkFile w;
    return w;
}

// The order matters to the callers, which name columns by position from 0: 2 is 名称 and 5 is 単価. A
// column inserted ahead of these would quietly change what the benchmarks read.
QList<ui::GridColumn> productColumns()
{
    using ui::GridColumn;
    return {GridColumn::check(QStringLiteral("チェック"), QString()),
            GridColumn::number(QStringLiteral("code"), QStringLiteral("code"), GridColumn::Kind::Integer, QString()),
            GridColumn::text(QStringLiteral("名称"), QStringLiteral("名称")),
            GridColumn::text(QStringLiteral("商品区分"), QStringLiteral("商品区分")),
            GridColumn::text(QStringLiteral("単位"), QStringLiteral("単位")),
            GridColumn::number(QStringLiteral("単価"), QStringLiteral("単価"), GridColumn::Kind::Currency,
                               QStringLiteral("#,###")),
            GridColumn::check(QStringLiteral("非課税"), QString()),
            GridColumn::text(QStringLiteral("ふりがな"), QStringLiteral("ふりがな")),
            GridColumn::check(QStringLiteral("クイック"), QString())};
}

void OpenGridOnWorkTable(benchmark::State &state)
{
    WorkFile &w = workFile();
    for (auto _ : state) {
        // Grid and source are made anew in each iteration, so their construction and destruction
        // are part of the measured time.
        ui::Grid grid;
        grid.setColumns(productColumns());
        grid.setSource(std::make_unique<ui::WorkTableSource>(w.db, QStringLiteral("w商品マスタ")));
        grid.setVisibleRows(15);
        grid.show();
        // show() leaves painting to the event loop; running the events here brings the first
        // screen into the measurement.
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.text(0, 2));
    }
}
BENCHMARK(OpenGridOnWorkTable)->Unit(benchmark::kMillisecond);

void ReadEveryRowOnce(benchmark::State &state)
{
    WorkFile &w = workFile();
    for (auto _ : state) {
        // A new model each time, so a pass cannot draw on rows that an earlier pass left in the
        // model or its source.
        ui::GridModel model;
        model.setColumns(productColumns());
        model.setSource(std::make_unique<ui::WorkTableSource>(w.db, QStringLiteral("w商品マスタ")));
        qint64 chars = 0;
        // Two of the nine columns stand for the row: 単価, which goes through the #,### format, and
        // 名称, which is plain text.
        for (int r = 0; r < model.rowCount(); ++r)
            chars += model.displayText(r, 5).size() + model.displayText(r, 2).size();
        // The summed lengths give the texts a use, so the compiler cannot drop the reads.
        benchmark::DoNotOptimize(chars);
    }
    // Items are rows, so the report shows rows per second over all iterations.
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(ReadEveryRowOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is constructed, so this must come first. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
