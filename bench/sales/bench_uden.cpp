// The sales-slip screen shown from the menu's 売上伝票 over a data file of
// 20,000 customers (every one on the quick list, the longest customer list)
// and 100,000 products, with the product pick list empty after a clear (the
// sales-history mode) and with every product in it; and the pick list
// switched to every product on the open screen. Targets: the screen under
// 300 ms, the switch under 500 ms. Prints the figures.
#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/ui/grid.h"
#include "platform/ui/griddropdown.h"
#include "platform/ui/modal.h"
#include "sales/screens/uden.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Customers = 20000;
constexpr int Products = 100000;

const QString kKana = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ"
                                     "アイウエオカキクケコｱｲｳｴｵｶｷｸｹｺ");

// The length runs from min to min + spread - 1, because bounded() leaves out its upper limit:
// randomText(rng, 3, 6) gives 3 to 8 characters.
QString randomText(QRandomGenerator &rng, int min, int spread)
{
    QString text;
    for (int n = min + int(rng.bounded(spread)); n > 0; --n)
        text += kKana[int(rng.bounded(int(kKana.size())))];
    return text;
}

// A program folder whose data file holds the customers and the products; the
// menu is loaded over it once.
struct Program
{
    QTemporaryDir dir;
    QWidget *menu = nullptr;
    Program()
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        // The templates are copied first, because the inserts below go into the copied data file
        // and the menu is loaded over the same folder.
        for (const char *name : {"Rumo2Data2K.mdb", "Rumo2Work2K.mdb", "yubin2000.mdb"})
            QFile::copy(QStringLiteral(RUMO_TEMPLATE_DIR "/") + QLatin1String(name),
                        dir.filePath(QStringLiteral("data/")) + QLatin1String(name));
        {
            db::Database data = db::Database::open(dir.filePath(QStringLiteral("data/Rumo2Data2K.mdb")));
            // A fixed seed gives the same names on each run, so the figures of two runs are taken
            // over the same data.
            QRandomGenerator rng(16);
            // One transaction spans all 120,000 inserts; without it each INSERT would be committed
            // by itself and the set-up would take far longer.
            db::Transaction t(data);
            for (int i = 1; i <= Customers; ++i) {
                const QString reading = randomText(rng, 3, 6);
                // The running number at the end keeps the names distinct even where two random
                // readings come out the same.
                data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック) VALUES (?, ?, 'する')"),
                          {QStringLiteral("顧客%1%2").arg(reading).arg(i), reading});
            }
            for (int i = 1; i <= Products; ++i) {
                const QString reading = randomText(rng, 2, 8);
                // Prices cycle from 100 to 999 yen: product 899 costs 999 and product 900 is back
                // at 100. The quick flag is true for every tenth product, 10,000 in all.
                data.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 単位, 単価, クイック) VALUES (?, ?, ?, '個', ?, ?)"),
                          {i, QStringLiteral("商品%1%2").arg(reading).arg(i), reading,
                           db::Value(base::Currency::fromYen(100 + i % 900)), i % 10 == 0});
            }
            t.commit();
        }
        // The folder, the date and both screens are set before showMainMenu() runs. The fixed date
        // keeps a run from depending on the day it is made.
        core::menuEnvironment().programFolder = dir.path();
        core::menuEnvironment().today = [] { return QDate(2024, 4, 15); };
        core::registerScreen(QStringLiteral("MainMenu"), &core::createMainMenu);
        core::registerScreen(QStringLiteral("Uden"), &sales::createUden);
        menu = core::showMainMenu();
    }
};

// The data is built on the first call, not at static initialisation, because the menu is a widget
// and needs the QApplication that main makes first. Later calls return the same menu and folder,
// so the benchmarks share one data file and what one of them writes there stays for the next.
Program &program()
{
    static Program p;
    return p;
}

// Opens the screen from the menu's button; the time until it is shown with
// its events run.
sales::Uden *openFromMenu(double *ms)
{
    // The button is looked up before the timer starts, so the search through the menu's children
    // is not part of the time.
    auto *button = program().menu->findChild<QPushButton *>(QStringLiteral("cmd売上伝票"));
    QElapsedTimer timer;
    timer.start();
    button->click();
    // click() runs the directly connected slots before it returns; the events they post, such as
    // layout and paint, run here and so belong to the time.
    QApplication::processEvents();
    *ms = double(timer.nsecsElapsed()) / 1e6;
    // The result is null when no such screen is loaded or it is of another type.
    return qobject_cast<sales::Uden *>(core::loadedScreen(QStringLiteral("Uden")));
}

void closeScreen(QWidget *screen)
{
    core::unloadScreen(screen);
    // processEvents() does not deliver a deferred delete that was posted outside an event loop, so
    // these are sent by hand. A screen released through deleteLater() would otherwise live on into
    // the next measurement.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void OpenFromTheMenu(benchmark::State &state, const char *mode)
{
    // Called for its effect: the data file and the menu are built here, ahead of the loop, if no
    // earlier benchmark has built them.
    program();
    // The mode is put into the session before the screen is opened, since nothing is passed to the
    // screen itself.
    core::session().settings.g商品参照リスト = QString::fromUtf8(mode);
    double ms = 0;
    int customers = 0;
    int products = 0;
    for (auto _ : state) {
        sales::Uden *uden = openFromMenu(&ms);
        if (!uden) {
            state.SkipWithError("the screen did not open");
            return;
        }
        // Both counts are read after openFromMenu() has stopped its clock and before closeScreen()
        // takes the widgets away.
        customers = uden->findChild<QComboBox *>(QStringLiteral("cmb顧客名"))->count();
        products = uden->findChild<ui::GridDropDown *>(QStringLiteral("DD商品名"))->count();
        // The library wants seconds, hence the division. With UseManualTime() this value is what
        // it reports, so the closing below stays out of the figure.
        state.SetIterationTime(ms / 1000);
        closeScreen(uden);
    }
    state.counters["customers"] = customers;
    state.counters["products"] = products;
    std::printf("slip screen from the menu, %d quick customers, pick list %s (%d products): %.0f ms\n", customers,
                mode, products, ms);
}

void OpenWithTheHistoryList(benchmark::State &state) { OpenFromTheMenu(state, "実績"); }
void OpenWithEveryProduct(benchmark::State &state) { OpenFromTheMenu(state, "すべて"); }
BENCHMARK(OpenWithTheHistoryList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(OpenWithEveryProduct)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One screen stays open for the whole benchmark. Each iteration times the filling of the list and
// then clears it untimed, so the next one starts from an empty list again.
void SwitchThePickListToEveryProduct(benchmark::State &state)
{
    program();
    core::session().settings.g商品参照リスト = QStringLiteral("実績");
    double ms = 0;
    sales::Uden *uden = openFromMenu(&ms);
    auto *dd = uden->findChild<ui::GridDropDown *>(QStringLiteral("DD商品名"));
    int products = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        uden->Read商品名(QStringLiteral("すべて"));
        // The count is asked for within the timed span, so work it may set off is measured too.
        products = dd->count();
        ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        uden->Clear商品参照();
    }
    state.counters["products"] = products;
    std::printf("pick list switched to すべて over %d products: %.0f ms\n", products, ms);
    closeScreen(uden);
}
BENCHMARK(SwitchThePickListToEveryProduct)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A full slip of 100 priced lines; each iteration types a new quantity into
// one line and presses Enter: the amount rule, the row write and the totals
// with their tax. Target: under 5 ms.
void EditOneCellOfAFullSlip(benchmark::State &state)
{
    program();
    double ms = 0;
    sales::Uden *uden = openFromMenu(&ms);
    db::Database &work = core::session().gWorkDB;
    work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品コード = 行番号, 商品名 = '商品' || 行番号, 数量 = 行番号 % 7 + 1, "
                             "単価 = 100 + 行番号, 金額 = (行番号 % 7 + 1) * (100 + 行番号), 非課税 = 行番号 % 5 = 0"));
    auto *grid = uden->findChild<ui::Grid *>(QStringLiteral("Grid明細"));
    // The UPDATE went past the grid, so the grid has to be refreshed to pick up the rows; the
    // focus is needed because the keys below go to the focus widget.
    grid->refresh();
    grid->setFocus();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        // The cell is set anew in each iteration, before the timer, so that each edit starts from
        // the same place wherever Enter left the cursor.
        grid->setCurrentCell(50, 6);
        // The digit runs 2, 3 … 9, 1 and round again: n = 1 gives 2, n = 9 gives 1. Two iterations
        // in a row never type the same quantity, so each edit after the first differs from the one
        // before, and the value is never 0.
        const QString typed = QString::number(++n % 9 + 1);
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + typed.toInt(), Qt::NoModifier, typed);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The focus widget is asked for again, because the first key may have opened an editor
        // that took the focus.
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
    }
    std::printf("one quantity typed on a slip of 100 lines, amount, row write and totals: %.2f ms (last)\n", ms);
    QElapsedTimer totals;
    totals.start();
    // Runs the totals without the keys and the grid's edit, to show their share of the time above;
    // the printed figure is the mean of the 100 calls.
    for (int i = 0; i < 100; ++i)
        uden->Calc明細();
    std::printf("the totals and tax of the 100 lines alone: %.2f ms\n", double(totals.nsecsElapsed()) / 1e6 / 100);
    closeScreen(uden);
}
BENCHMARK(EditOneCellOfAFullSlip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    // This has to come before the QApplication, which picks its platform plugin when it is
    // constructed. A platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Requests that reach the modal handler are answered with OK at once, so a benchmark does not
    // stop to wait for a user.
    ui::Modal::setHandler([](const ui::ModalRequest &) { return ui::ModalAnswer::ofCode(ui::Ok); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
