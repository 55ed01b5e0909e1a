// The lookups' searches as the clerk waits for them, at dialog level: the
// button or key, the query, the grid refilled and painted. Products
// (100,000) and customers (20,000) are generated to look like real ones;
// the postal searches run over the full dictionary. Target: under 20 ms
// each. The product name search answers from a name list in memory, brought
// up to date after the file changed: what that costs is timed apart (the
// search after a rename, the dialog opened after a change; target under
// 30 ms). Run: build/bench/bench_lookup
#include "bench/support/iterations.h"
#include "bench/support/realdata.h"
#include "lookup/patronseek/module.h"
#include "lookup/patronseek/screens/frmpatronseek2.h"
#include "lookup/wareseek/module.h"
#include "lookup/wareseek/productnames.h"
#include "lookup/wareseek/productsearch.h"
#include "lookup/wareseek/screens/frmwareseek2.h"
#include "lookup/zipseek/module.h"
#include "lookup/zipseek/screens/fmzipseek.h"
#include "platform/ui/listfield.h"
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
#include <ctime>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>

namespace {

using bench_support::Iterations;

// Each instance owns its own copies of the test files and fills them once. The counts decide which
// table gets rows: (100000, 0) fills products only, (0, 20000) customers only.
struct Files
{
    testing_support::TestFiles files;
    Files(int products, int customers)
    {
        db::Database data = db::Database::open(files.dataPath());
        // The seed is fixed, so each run and each instance generates from the same starting point
        // and figures stay comparable between runs.
        bench_data::Generator gen(42);
        // All inserts share one transaction. SQLite would otherwise commit every insert by itself,
        // which over 100,000 rows would make the setup very long.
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

// Built on the first call and kept until the program exits, so a run filtered to other benchmarks
// never pays for it. Callers ask for it before their loop, which keeps the filling out of the
// timings. All product benchmarks share this one file, so a row that one of them changes stays
// changed for those that run after it. The change benchmarks pick rowids from 1 to 100000, so this
// size and theirs belong together.
Files &products()
{
    static Files f(100000, 0);
    return f;
}

// Kept apart from products(), so a customer run does not have to generate the 100,000 products.
Files &customers()
{
    static Files f(0, 20000);
    return f;
}

// The work of an iteration apart from the time the machine gave it: the
// thread's CPU time and the instructions it ran (user space), medians on the
// state as cpu_ms and Minstr.
class Work
{
public:
    // Opens a counter for the calling thread on whichever CPU it runs (pid 0, cpu -1). Work done
    // by other threads is not counted, so create and use the object on the thread that runs the
    // action. The counter starts at once and is never reset; start() and stop() work with
    // differences.
    Work()
    {
        perf_event_attr a{};
        a.type = PERF_TYPE_HARDWARE;
        a.size = sizeof a;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        // Leaving out the kernel keeps the figure to the program's own code, and also lowers the
        // permission the system asks for.
        a.exclude_kernel = 1;
        a.exclude_hv = 1;
        // The call gives -1 where the machine or its settings refuse the counter. The class then
        // goes on with CPU time alone.
        m_fd = int(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
    }
    ~Work()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    void start()
    {
        m_cpu = cpuNs();
        m_instr = instructions();
    }
    // Adds one sample per start() and stop() pair. CPU time goes from nanoseconds to milliseconds
    // and instructions to millions, both by 1e6: 18,500,000 ns is stored as 18.5.
    void stop()
    {
        m_cpuMs << double(cpuNs() - m_cpu) / 1e6;
        if (m_fd >= 0)
            m_minstr << double(instructions() - m_instr) / 1e6;
    }
    void report(benchmark::State &state) const
    {
        state.counters["cpu_ms"] = median(m_cpuMs);
        // Without a counter Minstr is left out of the report, so a missing figure is not mistaken
        // for zero instructions.
        if (!m_minstr.isEmpty())
            state.counters["Minstr"] = median(m_minstr);
    }

private:
    static qint64 cpuNs()
    {
        // The thread clock stands still while the thread is waiting or displaced by other
        // programs, so a busy machine disturbs it less than it does the elapsed time.
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    quint64 instructions() const
    {
        quint64 n = 0;
        // No read format was asked for, so the kernel returns exactly one 64-bit count; anything
        // shorter counts as no reading.
        if (m_fd < 0 || read(m_fd, &n, sizeof n) != sizeof n)
            return 0;
        return n;
    }
    // Takes the list by value because it sorts it; the samples keep their order. With 9 samples
    // the result is v[4], with 24 the mean of v[11] and v[12], and with none 0.
    static double median(QList<double> v)
    {
        if (v.isEmpty())
            return 0;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    int m_fd = -1;
    qint64 m_cpu = 0;
    quint64 m_instr = 0;
    QList<double> m_cpuMs, m_minstr;
};

// One action in the dialog, then the grid painted; its time goes to log.
template<class Action>
void timed(QTableView *grid, Iterations &log, benchmark::State &state, Action action, Work *work = nullptr)
{
    QElapsedTimer timer;
    // The counters start before the clock and stop after it has been read, so the system calls
    // they make are not part of the elapsed time.
    if (work)
        work->start();
    timer.start();
    action();
    // Runs what the action left in the event queue, such as layout changes and deferred updates;
    // without it that work would fall outside the measurement.
    QApplication::processEvents();
    // repaint() paints before it returns, where update() would only queue a paint event for later.
    grid->viewport()->repaint();
    const double ms = bench_support::msSince(timer);
    if (work)
        work->stop();
    log.add(ms);
    // The library takes seconds, so 18.5 ms is passed as 0.0185. The value counts only for
    // benchmarks registered with UseManualTime.
    state.SetIterationTime(ms / 1000);
}

// A search that finds nothing leaves a row count of 1 and gives 0 here. The customer grids are
// counted without this correction.
int rowsOf(QTableView *grid)
{
    return grid->model()->rowCount() - 1;  // less the empty row at the end
}

// The name must be exactly the object name in the dialog: findChild gives null for an unknown one,
// and callers click the result directly.
QPushButton *button(QWidget *d, const QString &name)
{
    return d->findChild<QPushButton *>(name);
}

// The kana buttons in turn: the rows they find differ from button to button.
const int kKanaButtons[] = {5, 10, 15, 20, 25, 1, 11, 30};  // か さ た は ま い し ひ

void ProductKanaButton(benchmark::State &state)
{
    // The dialog takes no path of its own, so the module's data file has to be set before load().
    lookup::wareseek::mod().mDataFileName = products().files.dataPath();
    lookup::wareseek::mod().m単数選択 = true;
    lookup::wareseek::FrmWareSeek2 d;
    d.load();
    d.show();
    // Lets the first showing and painting finish before the loop, so that the first iteration is
    // not charged for opening the dialog.
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("TDBGrid"));
    Iterations log(QStringLiteral("product kana button"));
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        // The list is walked in a circle: k = 0 clicks cmd50(5), k = 7 cmd50(30), and k = 8 starts
        // again with cmd50(5).
        QPushButton *b = button(&d, QStringLiteral("cmd50(%1)").arg(kKanaButtons[k++ % std::size(kKanaButtons)]));
        timed(grid, log, state, [&] { b->click(); }, &work);
        rows = rowsOf(grid);
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
}
// 24 iterations over 8 buttons time each button three times, so keep the count a multiple of the
// list. rows_last then belongs to the last button, 30. Manual time keeps the setup between
// iterations out of the result.
BENCHMARK(ProductKanaButton)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

// The read count runs on through the process, so list_reads also holds the reads of benchmarks
// that ran earlier; ProductNamesFirstRead subtracts its starting value for that reason.
void listFigures(benchmark::State &state)
{
    const auto f = lookup::wareseek::productNamesFigures();
    state.counters["list_MB"] = double(f.bytes) / (1024 * 1024);
    state.counters["list_reads"] = f.reads;
    state.counters["list_patches"] = f.patches;
}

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
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        // The text is set before timing starts, so only the button's search and the refilled grid
        // are measured. Six words over 24 iterations give four searches each, and rows_last is the
        // count for 醤油.
        name->setText(words[k++ % words.size()]);
        timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd顧客参照"))->click(); }, &work);
        rows = rowsOf(grid);
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
    listFigures(state);
}
BENCHMARK(ProductNameSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

// The search alone, without the dialog, 0: from the name list, 1: by the
// query over the file (how it was searched before the list), in the same run.
void ProductNameSearchOnly(benchmark::State &state)
{
    db::Database data = db::Database::open(products().files.dataPath());
    const bool byQuery = state.range(0) == 1;
    const QStringList words{QStringLiteral("緑茶"), QStringLiteral("特選"), QStringLiteral("500g"), QStringLiteral("No.5"),
                            QStringLiteral("ボールペン"), QStringLiteral("醤油")};
    // The list is made ready before the loop, so the first search from it does not carry the cost
    // of reading it.
    lookup::wareseek::prepareProductNames(data);
    Iterations log(byQuery ? QStringLiteral("product name query") : QStringLiteral("product name list"));
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        const QString &w = words[k++ % words.size()];
        QElapsedTimer timer;
        work.start();
        timer.start();
        // Both ways get the same word and file, and both results are only counted, so the two
        // arguments can be compared directly.
        rows = int((byQuery ? lookup::wareseek::ReadData商品参照ByQuery(data, w, QString())
                            : lookup::wareseek::ReadData商品参照(data, w, QString())).size());
        const double ms = bench_support::msSince(timer);
        work.stop();
        log.add(ms);
        state.SetIterationTime(ms / 1000);
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(ProductNameSearchOnly)->ArgName("query")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

// The name list read with none before it (the first search of a file, or
// the dialog's first opening): three copies of the products searched in
// turn, of which two lists are kept, so every read starts from nothing.
void ProductNamesFirstRead(benchmark::State &state)
{
    // The copies first: the list of the products may be kept from before.
    QStringList paths;
    // The copies stand beside the products file and are made once; QFile::copy does not overwrite,
    // so a later call uses those already there. They hold the products as they were when first
    // copied.
    for (const char *copy : {"copy1.mdb", "copy2.mdb"}) {
        const QString path = products().files.dataFolder() + QLatin1String(copy);
        if (!QFile::exists(path))
            QFile::copy(products().files.dataPath(), path);
        paths << path;
    }
    // The products file goes last, so copy1 and copy2 push out a list kept from earlier benchmarks
    // before it is read at k = 2. At k = 3 copy1 comes round again, when the two lists kept are
    // those of copy2 and the products.
    paths << products().files.dataPath();
    Iterations log(QStringLiteral("product name list first read"));
    Work work;
    const int before = lookup::wareseek::productNamesFigures().reads;
    int k = 0;
    for (auto _ : state) {
        // Each pass opens its file afresh, before the clock starts, so the cost of connecting is
        // not counted as reading the list.
        db::Database data = db::Database::open(paths[k++ % paths.size()]);
        data.scalar(QStringLiteral("SELECT count(*) FROM \"商品マスタ\""));  // the file in the page cache, as a search finds it
        QElapsedTimer timer;
        work.start();
        timer.start();
        lookup::wareseek::prepareProductNames(data);
        const double ms = bench_support::msSince(timer);
        work.stop();
        log.add(ms);
        state.SetIterationTime(ms / 1000);
    }
    log.report(state);
    work.report(state);
    listFigures(state);
    // Checks that the passes measured what they claim to: with 9 iterations, a figure below 9
    // means that some pass found its list still kept.
    state.counters["reads_here"] = lookup::wareseek::productNamesFigures().reads - before;
}
BENCHMARK(ProductNamesFirstRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The class alone, and a class with a name.
void ProductClassSearch(benchmark::State &state)
{
    lookup::wareseek::mod().mDataFileName = products().files.dataPath();
    lookup::wareseek::FrmWareSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("TDBGrid"));
    auto *name = d.findChild<QLineEdit *>(QStringLiteral("txt商品名"));
    auto *cls = d.findChild<ui::ListField *>(QStringLiteral("cmb商品区分"));
    const std::pair<QString, QString> searches[] = {{QStringLiteral("食品"), QString()},
                                                    {QStringLiteral("文具"), QStringLiteral("ボールペン")},
                                                    {QStringLiteral("飲料"), QStringLiteral("緑茶")},
                                                    {QStringLiteral("菓子"), QStringLiteral("特選")}};
    Iterations log(QStringLiteral("product class search"));
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        const auto &[c, n] = searches[k++ % std::size(searches)];
        // Both fields are set on every pass, also to an empty text, because the dialog stays open
        // and would otherwise search with what the previous pass left. 食品 with no name is the
        // search by class alone.
        cls->setText(c);
        name->setText(n);
        timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd顧客参照"))->click(); }, &work);
        rows = rowsOf(grid);
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(ProductClassSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

// Another program renames a product between two searches: the search reads
// the name list again.
void ProductNameSearchAfterChange(benchmark::State &state)
{
    lookup::wareseek::mod().mDataFileName = products().files.dataPath();
    lookup::wareseek::FrmWareSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("TDBGrid"));
    auto *name = d.findChild<QLineEdit *>(QStringLiteral("txt商品名"));
    // A second connection to the same file plays the other program; the dialog is not told of the
    // change.
    db::Database other = db::Database::open(products().files.dataPath());
    const QStringList words{QStringLiteral("緑茶"), QStringLiteral("特選"), QStringLiteral("500g")};
    Iterations log(QStringLiteral("product name search after a change"));
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        // The rename is done before timing, so only the search that meets the changed file is
        // measured. Stepping by 7919 spreads the rows: k = 0 changes row 1, k = 1 row 7920, k = 11
        // row 87110. The new names contain both 特選 and 緑茶, so they match two of the three words
        // searched, and they stay in the shared file afterwards.
        other.exec(QStringLiteral("UPDATE \"商品マスタ\" SET \"名称\" = ? WHERE rowid = ?"),
                   {QStringLiteral("特選緑茶 %1").arg(k), 1 + (k * 7919) % 100000});
        name->setText(words[k++ % words.size()]);
        timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd顧客参照"))->click(); }, &work);
        rows = rowsOf(grid);
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
    listFigures(state);
}
BENCHMARK(ProductNameSearchAfterChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// The dialog opened and painted, 0: with its name list current, 1: after
// another program changed a product's unit, 2: after it renamed a product
// (the list takes the renamed row in while it opens).
void ProductDialogOpen(benchmark::State &state)
{
    lookup::wareseek::mod().mDataFileName = products().files.dataPath();
    const int change = int(state.range(0));
    db::Database other = db::Database::open(products().files.dataPath());
    // Indexed by the benchmark's argument, so a further kind of change needs a label here, a
    // branch in the loop and a wider DenseRange.
    static const char *const kWhat[] = {"product dialog open", "product dialog open after a unit change",
                                        "product dialog open after a rename"};
    Iterations log(QString::fromUtf8(kWhat[change]));
    Work work;
    int k = 0;
    for (auto _ : state) {
        // The same spreading step as in the search after a change; within 12 iterations no row
        // comes up twice.
        const int row = 1 + (k * 7919) % 100000;
        // The unit is not part of a product's name, so this case changes the file while leaving
        // the names as they were. It shows what a change to the file costs when no name is
        // affected.
        if (change == 1)
            other.exec(QStringLiteral("UPDATE \"商品マスタ\" SET \"単位\" = ? WHERE rowid = ?"), {QStringLiteral("個%1").arg(k % 10), row});
        else if (change == 2)
            other.exec(QStringLiteral("UPDATE \"商品マスタ\" SET \"名称\" = ? WHERE rowid = ?"), {QStringLiteral("特選緑茶 改%1").arg(k), row});
        else
            lookup::wareseek::prepareProductNames(other);
        ++k;
        QElapsedTimer timer;
        work.start();
        timer.start();
        // The dialog is built inside the timing, since opening it is what is measured. It is
        // destroyed at the end of the pass, after the clock has been read, so closing is not
        // counted.
        lookup::wareseek::FrmWareSeek2 d;
        d.load();
        d.show();
        QApplication::processEvents();
        d.repaint();
        const double ms = bench_support::msSince(timer);
        work.stop();
        log.add(ms);
        state.SetIterationTime(ms / 1000);
    }
    log.report(state);
    work.report(state);
    listFigures(state);
}
BENCHMARK(ProductDialogOpen)->ArgName("change")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

void CustomerKanaButton(benchmark::State &state)
{
    lookup::patronseek::mod().mDataFile = customers().files.dataPath();
    lookup::patronseek::FrmPatronSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("Grid参照"));
    Iterations log(QStringLiteral("customer kana button"));
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        QPushButton *b = button(&d, QStringLiteral("cmd50(%1)").arg(kKanaButtons[k++ % std::size(kKanaButtons)]));
        timed(grid, log, state, [&] { b->click(); }, &work);
        // The row count is taken whole here, without the empty last row that rowsOf() allows for.
        rows = grid->model()->rowCount();
    }
    log.report(state);
    work.report(state);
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
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        // 田 comes last in the list, so with 24 iterations rows_last is the count for that single
        // character.
        name->setText(words[k++ % words.size()]);
        timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd顧客参照"))->click(); }, &work);
        rows = grid->model()->rowCount();
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(CustomerNameSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

// The customer dialog's other fields: phone, reading, address, class.
void CustomerOtherSearch(benchmark::State &state)
{
    lookup::patronseek::mod().mDataFile = customers().files.dataPath();
    lookup::patronseek::FrmPatronSeek2 d;
    d.load();
    d.show();
    QApplication::processEvents();
    auto *grid = d.findChild<QTableView *>(QStringLiteral("Grid参照"));
    auto *phone = d.findChild<QLineEdit *>(QStringLiteral("txt電話番号"));
    auto *kana = d.findChild<QLineEdit *>(QStringLiteral("txtかな"));
    auto *address = d.findChild<QLineEdit *>(QStringLiteral("txt住所1"));
    auto *cls = d.findChild<ui::ListField *>(QStringLiteral("cmb顧客区分"));
    struct Search { const char *phone, *kana, *address, *cls; };
    const Search searches[] = {{"03-", "", "", ""}, {"", "さとう", "", ""}, {"", "", "東京都", ""},
                               {"", "", "", "小売"}, {"", "た", "", "法人"}};
    Iterations log(QStringLiteral("customer phone, reading, address, class"));
    Work work;
    int k = 0, rows = 0;
    for (auto _ : state) {
        const Search &s = searches[k++ % std::size(searches)];
        // All four fields are written on each pass, so a phone number from one search does not
        // narrow the next. Five searches over 25 iterations run five times each; the last pairs
        // the reading た with the class 法人.
        phone->setText(QString::fromUtf8(s.phone));
        kana->setText(QString::fromUtf8(s.kana));
        address->setText(QString::fromUtf8(s.address));
        cls->setText(QString::fromUtf8(s.cls));
        timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd顧客参照"))->click(); }, &work);
        rows = grid->model()->rowCount();
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(CustomerOtherSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(25);

// The postal lookup over the full dictionary (on a copy: its scratch tables
// are rewritten).
struct Postal
{
    testing_support::TestFiles files;
    // Stays false when the build names no full dictionary or the copy fails; PostalLookup then
    // skips itself and the other benchmarks still run.
    bool ready = false;
    Postal()
    {
#ifdef RUMO_YUBIN_FULL
        // The test files may already hold a dictionary under this name, and QFile::copy refuses to
        // replace an existing file.
        QFile::remove(files.yubinPath());
        ready = QFile::copy(QStringLiteral(RUMO_YUBIN_FULL), files.yubinPath());
#endif
    }
};

// The full dictionary is copied once, on the first call, and all five kinds of search use that
// copy.
Postal &postal()
{
    static Postal p;
    return p;
}

// sendEvent runs the handlers before it returns, so a search started by the key falls inside the
// timing. It also leaves the event with the caller, which is why the event can live on the stack.
// No release follows the press.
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
    // This dialog reports whether it could open. The check comes before any field is looked up or
    // timed.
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
    // Indexed by the search argument, in the order of the cases below.
    static const char *const kLabels[] = {"postal code 1000001", "postal code 183", "city reading ｼﾝｼﾞｭｸ",
                                          "town reading ｷﾞﾝｻﾞ", "city list of 東京都"};
    Iterations log(QString::fromUtf8(kLabels[mode]));
    Work work;
    int rows = 0;
    for (auto _ : state) {
        switch (mode) {
        case 0: case 1:
            code->setText(mode == 0 ? QStringLiteral("1000001") : QStringLiteral("183"));
            // Focus is given before timing, as the clerk would already be in the field when
            // pressing Return.
            code->setFocus();
            timed(grid, log, state, [&] { sendKey(code, Qt::Key_Return); }, &work);
            rows = grid->model()->rowCount() - 1;
            break;
        case 2: case 3:
            // The field not being searched is emptied, so each of the two cases searches by one
            // reading alone.
            city->setText(mode == 2 ? QStringLiteral("ｼﾝｼﾞｭｸ") : QString());
            town->setText(mode == 3 ? QStringLiteral("ｷﾞﾝｻﾞ") : QString());
            timed(grid, log, state, [&] { button(&d, QStringLiteral("cmd検索"))->click(); }, &work);
            rows = grid->model()->rowCount() - 1;
            break;
        default: {
            prefecture->setCurrentText(QStringLiteral("東京都"));
            prefecture->setEditText(QStringLiteral("東京都"));
            timed(grid, log, state, [&] {
                // Imitates leaving the prefecture field with Tab. The text is already in place, so
                // the timing covers what the dialog does on leaving the field, not the typing.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(prefecture, &out);
                cities->view()->repaint();
            }, &work);
            // This case fills a combo box rather than the grid, so its entries are what is
            // counted.
            rows = cities->count();
            break;
        }
        }
    }
    log.report(state);
    work.report(state);
    state.counters["rows_last"] = rows;
}
BENCHMARK(PostalLookup)->ArgName("search")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. Offscreen
    // lets the dialogs paint without a display; a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message box in a search would wait for a click.
    ui::Modal::setHandler([](const ui::ModalRequest &r) {
        // The text goes to stderr, so it stays out of results written to stdout while still
        // showing that a search raised a message.
        std::fprintf(stderr, "modal: %s\n", qPrintable(r.text));
        return ui::ModalAnswer::ofCode(ui::Ok);
    });
    // Qt has already taken its own options from argc and argv, so the library sees what is left,
    // such as a benchmark filter.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
