// The lookups' searches as the clerk waits for them, at dialog level: the
// button or key, the query, the grid refilled and painted. Products
// (100,000) and customers (20,000) are generated to look like real ones;
// the postal searches run over the full dictionary. Target: under 20 ms
// each. Run: build/bench/bench_lookup
#include "bench/support/iterations.h"
#include "bench/support/realdata.h"
#include "lookup/patronseek/module.h"
#include "lookup/patronseek/screens/frmpatronseek2.h"
#include "lookup/wareseek/module.h"
#include "lookup/wareseek/screens/frmwareseek2.h"
#include "lookup/zipseek/module.h"
#include "lookup/zipseek/screens/fmzipseek.h"
#include "platform/ui/modal.h"
#include "tests/support/testfiles.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using bench_support::Iterations;

struct Files
{
    testing_support::TestFiles files;
    Files(int products, int customers)
    {
        db::Database data = db::Database::open(files.dataPath());
        bench_data::Generator gen(42);
        db::Transaction t(data);
        for (int i = 0; i < products; ++i) {
            const bench_data::Product p = gen.product();
            data.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"ふりがな\", \"商品区分\", \"単位\", \"単価\", \"非課税\") VALUES (?, ?, ?, ?, ?, ?, 0)"),
                      {i + 1, p.name, p.reading, p.category, p.unit, base::Currency::fromYen(p.priceYen)});
        }
        for (int i = 0; i < customers; ++i) {
            const bench_data::Customer c = gen.customer();
            data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (\"名称\", \"ふりがな\", \"郵便番号\", \"住所1\", \"住所2\", \"電話番号\", \"顧客区分\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {c.name, c.reading, c.postal, c.address1, c.address2, c.phone, c.category});
        }
        t.commit();
    }
};

Files &products()
{
    static Files f(100000, 0);
    return f;
}

Files &customers()
{
    static Files f(0, 20000);
    return f;
}

// One action in the dialog, then the grid painted; its time goes to log.
template<class Action>
void timed(QTableView *grid, Iterations &log, benchmark::State &state, Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    grid->viewport()->repaint();
    const double ms = bench_support::msSince(timer);
    log.add(ms);
    state.SetIterationTime(ms / 1000);
}

int rowsOf(QTableView *grid)
{
    return grid->model()->rowCount() - 1;  // less the empty row at the end
}

QPushButton *button(QWidget *d, const QString &name)
{
    return d->findChild<QPushButton *>(name);
}

// The kana buttons in turn: the rows they find differ from button to button.
const int kKanaButtons[] = {5, 10, 15, 20, 25, 1, 11, 30};  // か さ た は ま い し ひ

void ProductKanaButton(benchmark::State &state)
{
    lookup::wareseek::mod().mDataFileName = products().files.dataPath();
    lookup::wareseek::mod().m単数選択 = true;
    lookup::wareseek::FrmWareSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("TDBGrid"));
    Iterations log(QStringLiteral("product kana button"));
    int k = 0, rows = 0;
    for (auto _ : state) {
        QPushButton *b = button(&d, QStringLiteral("cmd50(%1)").arg(kKanaButtons[k++ % std::size(kKanaButtons)]));
        timed(grid, log, state, [&] { b->click(); });
        rows = rowsOf(grid);
    }
    log.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(ProductKanaButton)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

void ProductNameSearch(benchmark::State &state)
{
    lookup::wareseek::mod().mDataFileName = products().files.dataPath();
    lookup::wareseek::FrmWareSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("TDBGrid"));
    auto *name = d.findChild<QLineEdit *>(QStringLiteral("txt商品名"));
    const QStringList words{QStringLiteral("緑茶"), QStringLiteral("特選"), QStringLiteral("500g"), QStringLiteral("No.5"),
                            QStringLiteral("ボールペン"), QStringLiteral("醤油")};
    Iterations log(QStringLiteral("product name search"));
    int k = 0, rows = 0;
    for (auto _ : state) {
        name->setText(words[k++ % words.size()]);
        timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd顧客参照"))->click(); });
        rows = rowsOf(grid);
    }
    log.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(ProductNameSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

void CustomerKanaButton(benchmark::State &state)
{
    lookup::patronseek::mod().mDataFile = customers().files.dataPath();
    lookup::patronseek::FrmPatronSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("Grid参照"));
    Iterations log(QStringLiteral("customer kana button"));
    int k = 0, rows = 0;
    for (auto _ : state) {
        QPushButton *b = button(&d, QStringLiteral("cmd50(%1)").arg(kKanaButtons[k++ % std::size(kKanaButtons)]));
        timed(grid, log, state, [&] { b->click(); });
        rows = grid->model()->rowCount();
    }
    log.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(CustomerKanaButton)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

void CustomerNameSearch(benchmark::State &state)
{
    lookup::patronseek::mod().mDataFile = customers().files.dataPath();
    lookup::patronseek::FrmPatronSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("Grid参照"));
    auto *name = d.findChild<QLineEdit *>(QStringLiteral("txt顧客名"));
    const QStringList words{QStringLiteral("佐藤"), QStringLiteral("商店"), QStringLiteral("株式会社"), QStringLiteral("太郎"),
                            QStringLiteral("富士"), QStringLiteral("田")};
    Iterations log(QStringLiteral("customer name search"));
    int k = 0, rows = 0;
    for (auto _ : state) {
        name->setText(words[k++ % words.size()]);
        timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd顧客参照"))->click(); });
        rows = grid->model()->rowCount();
    }
    log.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(CustomerNameSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

// The postal lookup over the full dictionary (on a copy: its scratch tables
// are rewritten).
struct Postal
{
    testing_support::TestFiles files;
    bool ready = false;
    Postal()
    {
#ifdef RUMO_YUBIN_FULL
        QFile::remove(files.yubinPath());
        ready = QFile::copy(QStringLiteral(RUMO_YUBIN_FULL), files.yubinPath());
#endif
    }
};

Postal &postal()
{
    static Postal p;
    return p;
}

void sendKey(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// 0: a code of seven digits, 1: a code's first three, 2: a city reading,
// 3: a town reading, 4: the city list of 東京都.
void PostalLookup(benchmark::State &state)
{
    if (!postal().ready) {
        state.SkipWithError("no full postal dictionary was built");
        return;
    }
    lookup::zipseek::mod().mDataPath = postal().files.dataPath();
    lookup::zipseek::mod().mYubinPath = postal().files.yubinPath();
    lookup::zipseek::FmZipSeek d;
    if (!d.load()) {
        state.SkipWithError("the postal lookup did not open");
        return;
    }
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("Grid"));
    auto *code = d.findChild<QLineEdit *>(QStringLiteral("TXT郵便番号"));
    auto *city = d.findChild<QLineEdit *>(QStringLiteral("TXT市町村かな"));
    auto *town = d.findChild<QLineEdit *>(QStringLiteral("TXT町名かな"));
    auto *prefecture = d.findChild<QComboBox *>(QStringLiteral("cmb都道府県"));
    auto *cities = d.findChild<QComboBox *>(QStringLiteral("cmb市町村"));
    const int mode = int(state.range(0));
    static const char *const kLabels[] = {"postal code 1000001", "postal code 183", "city reading ｼﾝｼﾞｭｸ",
                                          "town reading ｷﾞﾝｻﾞ", "city list of 東京都"};
    Iterations log(QString::fromUtf8(kLabels[mode]));
    int rows = 0;
    for (auto _ : state) {
        switch (mode) {
        case 0: case 1:
            code->setText(mode == 0 ? QStringLiteral("1000001") : QStringLiteral("183"));
            code->setFocus();
            timed(grid, log, state, [&] { sendKey(code, Qt::Key_Return); });
            rows = grid->model()->rowCount() - 1;
            break;
        case 2: case 3:
            city->setText(mode == 2 ? QStringLiteral("ｼﾝｼﾞｭｸ") : QString());
            town->setText(mode == 3 ? QStringLiteral("ｷﾞﾝｻﾞ") : QString());
            timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd検索"))->click(); });
            rows = grid->model()->rowCount() - 1;
            break;
        default: {
            prefecture->setCurrentText(QStringLiteral("東京都"));
            prefecture->setEditText(QStringLiteral("東京都"));
            timed(grid, log, state, [&] {
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(prefecture, &out);
                cities->view()->repaint();
            });
            rows = cities->count();
            break;
        }
        }
    }
    log.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(PostalLookup)->ArgName("search")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message box in a search would wait for a click.
    ui::Modal::setHandler([](const ui::ModalRequest &r) {
        std::fprintf(stderr, "modal: %s\n", qPrintable(r.text));
        return ui::ModalAnswer::ofCode(ui::Ok);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
