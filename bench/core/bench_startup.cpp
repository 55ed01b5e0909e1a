// The menu's load inside a running process (paths, both connections, the
// schema check, the settings, on the 1st the backup and compaction) and the
// menu shown, on the offscreen platform; each run on fresh copies of the
// files. The start-up as the user waits for it, process start to the menu
// painted, is bench/app's bench_program; this is the part of it that is ours.
#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QString kTemplates = QStringLiteral(RUMO_TEMPLATE_DIR);
constexpr int kLargeRows = 100000;

// The template data file with a ledger-like table of kLargeRows rows, made
// once for the whole run.
QString largeDataFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("Rumo2Data2K.mdb"));
    QFile::copy(kTemplates + QStringLiteral("/Rumo2Data2K.mdb"), path);
    db::Database d = db::Database::open(path);
    d.execScript(QStringLiteral(
        "CREATE TABLE \"元帳試験\" (\"請求先名\" TEXT(40) COLLATE NOCASE, \"顧客名\" TEXT(40) COLLATE NOCASE,"
        " \"日付\" DATETIME, \"伝票番号\" INTEGER, \"伝票区分\" SMALLINT, \"行番号\" SMALLINT,"
        " \"商品名\" TEXT(40) COLLATE NOCASE, \"数量\" CURRENCY, \"単価\" CURRENCY, \"金額\" CURRENCY,"
        " \"残高\" CURRENCY);"
        "CREATE INDEX \"元帳試験_順\" ON \"元帳試験\" (\"請求先名\", \"日付\", \"伝票番号\", \"伝票区分\", \"行番号\");"));
    db::Transaction t(d);
    const QDateTime start(QDate(2020, 1, 1), QTime(9, 0));
    qint64 balance = 0;
    for (int i = 0; i < kLargeRows; ++i) {
        const qint64 amount = 1000 + (i % 97) * 150;
        balance += amount;
        d.exec(QStringLiteral("INSERT INTO \"元帳試験\" VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
               {QStringLiteral("顧客%1").arg(i % 500), QStringLiteral("顧客%1").arg(i % 500),
                start.addSecs(qint64(i) * 600), i / 5 + 1, 1, i % 5 + 1,
                QStringLiteral("商品%1").arg(i % 2000), db::Currency::fromDouble(i % 9 + 1),
                db::Currency::fromDouble(amount), db::Currency::fromDouble(amount),
                db::Currency::fromDouble(double(balance))});
    }
    t.commit();
    return path;
}

// A program folder of its own with fresh copies of the files.
std::unique_ptr<QTemporaryDir> programFolder(bool large)
{
    auto dir = std::make_unique<QTemporaryDir>();
    QDir(dir->path()).mkpath(QStringLiteral("data"));
    const QString data = dir->filePath(QStringLiteral("data/"));
    QFile::copy(large ? largeDataFile() : kTemplates + QStringLiteral("/Rumo2Data2K.mdb"),
                data + QStringLiteral("Rumo2Data2K.mdb"));
    QFile::copy(kTemplates + QStringLiteral("/Rumo2Work2K.mdb"), data + QStringLiteral("Rumo2Work2K.mdb"));
    return dir;
}

// args: 0 template files / 1 large data file; 0 an ordinary day / 1 the 1st
// of a month (backup copy and compaction of both files).
void InProcessMenuLoad(benchmark::State &state)
{
    const bool large = state.range(0) == 1;
    const bool firstOfMonth = state.range(1) == 1;
    core::registerScreen(QString::fromLatin1(core::kMainMenuName), &core::createMainMenu);
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = programFolder(large);
        core::session() = core::Session{};
        core::MenuEnvironment &env = core::menuEnvironment();
        env.programFolder = folder->path();
        env.today = [firstOfMonth] { return firstOfMonth ? QDate(2024, 5, 1) : QDate(2024, 5, 15); };
        env.loadedBefore = false;
        state.ResumeTiming();

        QWidget *menu = core::showMainMenu();
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (!menu) {
            state.SkipWithError("start-up failed");
            break;
        }
        core::setShutdownInProgress(true);
        core::unloadScreen(menu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::setShutdownInProgress(false);
        core::closeDatabases(core::session());
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(InProcessMenuLoad)
    ->ArgNames({"large", "first_of_month"})
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// A reload of the menu after its 戻る: the sequence again, without maintenance.
void MenuReload(benchmark::State &state)
{
    const bool large = state.range(0) == 1;
    core::registerScreen(QString::fromLatin1(core::kMainMenuName), &core::createMainMenu);
    auto folder = programFolder(large);
    core::session() = core::Session{};
    core::menuEnvironment().programFolder = folder->path();
    core::menuEnvironment().loadedBefore = true;
    for (auto _ : state) {
        QWidget *menu = core::showMainMenu();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!menu) {
            state.SkipWithError("reload failed");
            break;
        }
        core::setShutdownInProgress(true);
        core::unloadScreen(menu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::setShutdownInProgress(false);
        state.ResumeTiming();
    }
    core::closeDatabases(core::session());
}
BENCHMARK(MenuReload)->ArgNames({"large"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A failed start-up would otherwise wait for a click on its message.
    ui::Modal::setHandler([](const ui::ModalRequest &r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.text));
        return ui::ModalAnswer::ofCode(ui::Ok);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
