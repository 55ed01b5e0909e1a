// The sales totals and rankings over the books of a small business after
// five years (2003 to 2007): 1,000 customers, 10,000 products and 1,000,000
// ledger rows, that is about 104,000 sales slips of 1 to 16 lines (some
// with half quantities, returns and memo lines) with their tax rows and a
// payment on every tenth slip, no slips on Sundays.
// (1) The monthly totals of 2007 into w月別集計 (twelve sums).
// (2) The daily totals of December 2007 into w日別集計 (31 sums).
// (3) The customer ranking of December 2007 and of the year 2007 into
//     w顧客別売上順位 (every customer shown).
// (4) The product ranking by amount of December 2007 and of the year 2007
//     into w商品別売上順位 (every product shown).
// Each is called as its screen calls it and measured beside the SQLite C API
// computing the same rows with the few statements they need, on connections
// of its own that stay open like the program's: for the totals one prepared
// sum stepped once per month or day, for the rankings one grouped read in
// rank order through the date's index; then one prepared insert into the
// same work table, in one transaction. Before the timing both results are
// compared row by row; a difference ends the benchmark with an error. The
// two are taken in alternating pairs; the median of the paired ratios is
// printed; there is no time target.
#include "aggregates/rankings.h"
#include "aggregates/salestotals.h"
#include "aggregates/shares.h"
#include "bench/support/pairs.h"
#include "bench/support/realdata.h"
#include "core/ledger.h"
#include "platform/db/sqlfunctions.h"
#include "tests/support/testfiles.h"

#include <QElapsedTimer>
#include <QSet>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kCustomers = 1000;
constexpr int kProducts = 10000;
constexpr int kLedgerRows = 1000000;
const QDate kFirstDay(2003, 1, 1), kLastDay(2007, 12, 31);

// A prepared statement that finalizes itself.
struct Statement
{
    sqlite3_stmt *st = nullptr;
    Statement(sqlite3 *h, const char *sql) { sqlite3_prepare_v2(h, sql, -1, &st, nullptr); }
    ~Statement() { sqlite3_finalize(st); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    explicit operator bool() const { return st != nullptr; }
};

void bindText(sqlite3_stmt *st, int i, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindText(sqlite3_stmt *st, int i, const std::string &text)
{
    sqlite3_bind_text(st, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

bool exec(sqlite3 *h, const char *sql) { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool stepDone(sqlite3_stmt *st)
{
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

// Distinct names from a generator: a real business names no two of its
// customers or products alike.
template<typename Item>
std::vector<Item> distinct(int count, const std::function<Item()> &next)
{
    std::vector<Item> items;
    QSet<QString> seen;
    while (int(items.size()) < count) {
        Item item = next();
        const QString base = item.name;
        for (int n = 2; seen.contains(item.name); ++n)
            item.name = QStringLiteral("%1 %2").arg(base).arg(n);
        seen.insert(item.name);
        items.push_back(std::move(item));
    }
    return items;
}

// The books as the slip save leaves them, written on the C API (the
// program's storage forms: dates as text, whole yen as integers).
QString fillBooks(const QString &path, int &slips, int &rows)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return QStringLiteral("the data file does not open");
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closer(h, sqlite3_close);
    bench_data::Generator gen(46);
    const auto customers = distinct<bench_data::Customer>(kCustomers, [&] { return gen.customer(); });
    const auto products = distinct<bench_data::Product>(kProducts, [&] { return gen.product(); });
    QRandomGenerator &rng = gen.rng();
    bool ok = exec(h, "PRAGMA synchronous = OFF; BEGIN");
    {
        Statement customer(h, "INSERT INTO 顧客マスタ (code, 名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, 顧客区分, 請求先名) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Statement product(h, "INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価) VALUES (?, ?, ?, ?, ?, ?)");
        Statement line(h, "INSERT INTO 顧客元帳 (伝票番号, 担当者, 日付, 行番号, 伝票区分, 商品コード, 単位, 単価, 数量, 金額, 商品区分, "
                          "商品名, メモ, 非課税, 税区分, 税処理, 顧客名, 請求先名, 入金額, 顧客区分) "
                          "VALUES (?, '山田', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '外税', '伝票', ?, ?, ?, ?)");
        Statement header(h, "INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称, 担当者, 顧客区分, 税区分, 税処理, 税端数, "
                            "消費税, 税抜計, 金額) VALUES (?, ?, ?, ?, '山田', ?, '外税', '伝票', '切り捨て', ?, ?, ?)");
        ok = ok && customer && product && line && header;
        for (int i = 0; ok && i < kCustomers; ++i) {
            const bench_data::Customer &c = customers[size_t(i)];
            sqlite3_bind_int(customer.st, 1, i + 1);
            bindText(customer.st, 2, c.name);
            bindText(customer.st, 3, c.reading);
            bindText(customer.st, 4, c.postal);
            bindText(customer.st, 5, c.address1);
            bindText(customer.st, 6, c.address2);
            bindText(customer.st, 7, c.phone);
            bindText(customer.st, 8, c.category);
            bindText(customer.st, 9, c.name);
            ok = stepDone(customer.st);
        }
        for (int i = 0; ok && i < kProducts; ++i) {
            const bench_data::Product &p = products[size_t(i)];
            sqlite3_bind_int(product.st, 1, i + 1);
            bindText(product.st, 2, p.name);
            bindText(product.st, 3, p.reading);
            bindText(product.st, 4, p.category);
            bindText(product.st, 5, p.unit);
            sqlite3_bind_int64(product.st, 6, p.priceYen);
            ok = stepDone(product.st);
        }
        int businessDays = 0;
        for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1))
            businessDays += d.dayOfWeek() != Qt::Sunday;
        int day = 0;
        slips = rows = 0;
        for (QDate d = kFirstDay; ok && d <= kLastDay; d = d.addDays(1)) {
            if (d.dayOfWeek() == Qt::Sunday)
                continue;
            ++day;
            const std::string date = d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            // Slips until the rows reach this day's share of the whole.
            for (int ofDay = 0; ok && rows < qint64(kLedgerRows) * day / businessDays; ++ofDay) {
                const int number = ++slips;
                const bench_data::Customer &c = customers[rng.bounded(kCustomers)];
                char when[32];
                std::snprintf(when, sizeof when, "%s %02d:%02d:00", date.c_str(), 8 + ofDay / 60 % 12, ofDay % 60);
                const int lines = 1 + int(rng.bounded(16));
                qint64 beforeTax = 0;
                const auto common = [&](int lineNo, int kind) {
                    sqlite3_bind_int(line.st, 1, number);
                    sqlite3_bind_text(line.st, 2, when, -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(line.st, 3, lineNo);
                    sqlite3_bind_int(line.st, 4, kind);
                    bindText(line.st, 13, c.name);
                    bindText(line.st, 14, c.name);
                    bindText(line.st, 16, c.category);
                };
                for (int l = 1; ok && l <= lines; ++l) {
                    common(l, core::k売上明細);
                    const int which = int(rng.bounded(kProducts));
                    const bench_data::Product &p = products[size_t(which)];
                    if (rng.bounded(25) == 0) {
                        // A memo line: a text without an amount.
                        bindText(line.st, 11, QStringLiteral("配達は午前中に"));
                        sqlite3_bind_int(line.st, 12, 1);
                    } else {
                        // Halves add up exactly whatever the order of the sum.
                        double quantity = 1 + int(rng.bounded(20)) + (rng.bounded(8) == 0 ? 0.5 : 0.0);
                        if (rng.bounded(40) == 0)
                            quantity = -quantity;  // a return
                        const qint64 amount = qint64(quantity * double(p.priceYen));
                        beforeTax += amount;
                        sqlite3_bind_int(line.st, 5, which + 1);
                        bindText(line.st, 6, p.unit);
                        sqlite3_bind_int64(line.st, 7, p.priceYen);
                        sqlite3_bind_double(line.st, 8, quantity);
                        sqlite3_bind_int64(line.st, 9, amount);
                        bindText(line.st, 10, p.category);
                        bindText(line.st, 11, p.name);
                        sqlite3_bind_int(line.st, 12, 0);
                    }
                    ok = stepDone(line.st);
                    ++rows;
                }
                const qint64 tax = beforeTax * 5 / 100;
                common(1, core::k伝票外税);
                bindText(line.st, 11, QStringLiteral("消費税"));
                sqlite3_bind_int64(line.st, 9, tax);
                sqlite3_bind_int(line.st, 12, 0);
                ok = ok && stepDone(line.st);
                ++rows;
                if (number % 10 == 0) {
                    common(1, core::k伝票入金);
                    bindText(line.st, 11, QStringLiteral(" 伝票入金"));
                    sqlite3_bind_int(line.st, 12, 0);
                    sqlite3_bind_int64(line.st, 15, beforeTax + tax);
                    ok = ok && stepDone(line.st);
                    ++rows;
                }
                sqlite3_bind_int(header.st, 1, number);
                bindText(header.st, 2, date + " 00:00:00");
                bindText(header.st, 3, c.name);
                bindText(header.st, 4, c.name);
                bindText(header.st, 5, c.category);
                sqlite3_bind_int64(header.st, 6, tax);
                sqlite3_bind_int64(header.st, 7, beforeTax);
                sqlite3_bind_int64(header.st, 8, beforeTax + tax);
                ok = ok && stepDone(header.st);
            }
        }
    }
    ok = ok && exec(h, "COMMIT");
    return ok ? QString() : QString::fromUtf8(sqlite3_errmsg(h));
}

// The books once for every benchmark: they only read the data file.
struct Books
{
    testing_support::TestFiles files;  // fresh copies of the templates
    db::Database data, work;
    // The yardstick's connections, with the program's page cache and its
    // japanese_key(), for the rankings' order of equal sums.
    sqlite3 *cData = nullptr, *cWork = nullptr;
    core::Progress progress;
    int slips = 0, rows = 0;
    QString error;

    Books()
    {
        QElapsedTimer t;
        t.start();
        error = fillBooks(files.dataPath(), slips, rows);
        std::fprintf(stderr, "books: %d slips, %d ledger rows written in %.1f s\n", slips, rows, double(t.elapsed()) / 1000);
        data = db::Database::open(files.dataPath());
        work = db::Database::open(files.workPath());
        for (auto [path, handle, flags] : {std::tuple{files.dataPath(), &cData, SQLITE_OPEN_READONLY},
                                           std::tuple{files.workPath(), &cWork, SQLITE_OPEN_READWRITE}}) {
            if (sqlite3_open_v2(path.toUtf8().constData(), handle, flags, nullptr) != SQLITE_OK && error.isEmpty())
                error = QStringLiteral("a file does not open on the C API");
            db::addSqlFunctions(*handle);
            exec(*handle, "PRAGMA cache_size = -65536");
        }
        if (error.isEmpty() && (!data.isOpen() || !work.isOpen()))
            error = QStringLiteral("a file does not open");
    }
    ~Books()
    {
        sqlite3_close(cData);
        sqlite3_close(cWork);
    }
};

Books &books()
{
    static Books b;
    return b;
}

QString bound(QDate day, const char *time) { return day.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time); }

// A work table as text, one line per row in table order, each value with
// its storage class; a double in full.
QString tableText(sqlite3 *h, const char *table, int *rowCount)
{
    Statement st(h, (std::string("SELECT * FROM ") + table + " ORDER BY rowid").c_str());
    QString out;
    *rowCount = 0;
    while (st && sqlite3_step(st.st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st.st); ++i) {
            char number[40];
            switch (sqlite3_column_type(st.st, i)) {
            case SQLITE_NULL: out += QLatin1String("-"); break;
            case SQLITE_INTEGER: out += QString::number(sqlite3_column_int64(st.st, i)); break;
            case SQLITE_FLOAT:
                std::snprintf(number, sizeof number, "%.17gd", sqlite3_column_double(st.st, i));
                out += QLatin1String(number);
                break;
            default: out += u'"' + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.st, i))) + u'"';
            }
            out += u'|';
        }
        out += u'\n';
        ++*rowCount;
    }
    return out;
}

// The yardstick of the totals: one prepared sum over the slip headers,
// stepped once per span through the date's index (faster here than one
// read of the whole run in date order added up span by span), the running
// total and the shares in memory, one prepared insert per span. A span is a
// month (keyLength 7) or a day (10).
double totalsWithC(Books &b, const char *table, const char *labelColumn, int keyLength, const std::vector<QDate> &spans)
{
    QElapsedTimer t;
    t.start();
    bool ok = exec(b.cWork, (std::string("PRAGMA synchronous = OFF; BEGIN; DELETE FROM ") + table).c_str());
    const QString format = keyLength == 7 ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd");
    std::vector<std::string> keys;
    for (const QDate &d : spans)
        keys.push_back(d.toString(format).toStdString());
    std::vector<std::optional<sqlite3_int64>> sums(spans.size());
    {
        Statement read(b.cData, "SELECT SUM(金額) FROM 顧客元帳ヘッダ WHERE 日付 >= ?1 AND 日付 <= ?2");
        ok = ok && read;
        for (size_t i = 0; ok && i < spans.size(); ++i) {
            const QDate last = keyLength == 7 ? spans[i].addDays(spans[i].daysInMonth() - 1) : spans[i];
            bindText(read.st, 1, bound(spans[i], "00:00:00"));
            bindText(read.st, 2, bound(last, "23:59:59"));
            ok = sqlite3_step(read.st) == SQLITE_ROW;
            if (ok && sqlite3_column_type(read.st, 0) != SQLITE_NULL)
                sums[i] = sqlite3_column_int64(read.st, 0);
            sqlite3_reset(read.st);
        }
    }
    sqlite3_int64 total = 0;
    for (const auto &sum : sums)
        total += sum.value_or(0);
    {
        Statement insert(b.cWork, (std::string("INSERT INTO ") + table + " (" + labelColumn +
                                   ", 金額, 累計, 構成比) VALUES (?, ?, ?, ?)").c_str());
        ok = ok && insert;
        sqlite3_int64 running = 0;
        for (size_t i = 0; ok && i < keys.size(); ++i) {
            std::string label = keys[i];
            std::replace(label.begin(), label.end(), '-', '/');
            bindText(insert.st, 1, label);
            if (sums[i]) {
                running += *sums[i];
                sqlite3_bind_int64(insert.st, 2, *sums[i]);
                sqlite3_bind_int64(insert.st, 3, running);
                if (total != 0 && *sums[i] != 0)
                    sqlite3_bind_double(insert.st, 4, double(*sums[i]) / double(total) * 100);
            }
            ok = stepDone(insert.st);
        }
    }
    ok = ok && exec(b.cWork, "COMMIT");
    if (!ok)
        exec(b.cWork, "ROLLBACK");
    return ok ? bench_support::msSince(t) : -1;
}

// The yardstick of the rankings: one grouped read in rank order (through
// the date's index: the period's rows alone) that also gives the total over
// every group, each row inserted with its rank and
// share. The amount is the column before the total; the columns before it
// go into the ranking as they come.
double rankingWithC(Books &b, const char *table, const char *select, const char *insert, int columns, QDate from, QDate to)
{
    QElapsedTimer t;
    t.start();
    bool ok = exec(b.cWork, (std::string("PRAGMA synchronous = OFF; BEGIN; DELETE FROM ") + table).c_str());
    {
        Statement read(b.cData, select);
        Statement write(b.cWork, insert);
        ok = ok && read && write;
        if (ok) {
            bindText(read.st, 1, bound(from, "00:00:00"));
            bindText(read.st, 2, bound(to, "23:59:59"));
        }
        int rc = SQLITE_DONE, rank = 0;
        while (ok && (rc = sqlite3_step(read.st)) == SQLITE_ROW) {
            sqlite3_bind_int(write.st, 1, ++rank);
            for (int i = 0; i < columns; ++i)
                sqlite3_bind_value(write.st, i + 2, sqlite3_column_value(read.st, i));
            const sqlite3_int64 total = sqlite3_column_int64(read.st, columns);
            if (sqlite3_column_type(read.st, columns - 1) != SQLITE_NULL && total != 0)
                sqlite3_bind_double(write.st, columns + 2, double(sqlite3_column_int64(read.st, columns - 1)) / double(total) * 100);
            ok = stepDone(write.st);
        }
        ok = ok && rc == SQLITE_DONE;
    }
    ok = ok && exec(b.cWork, "COMMIT");
    if (!ok)
        exec(b.cWork, "ROLLBACK");
    return ok ? bench_support::msSince(t) : -1;
}

// Runs the program and the yardstick once and compares the tables they
// left, then takes the pairs.
void measure(benchmark::State &state, const char *table, const std::function<double()> &program,
             const std::function<double()> &yardstick)
{
    Books &b = books();
    if (!b.error.isEmpty()) {
        state.SkipWithError(qPrintable(b.error));
        return;
    }
    int programRows = 0, yardstickRows = 0;
    const bool ran = program() >= 0;
    const QString expected = tableText(b.cWork, table, &programRows);
    const bool ranToo = ran && yardstick() >= 0;
    const QString got = tableText(b.cWork, table, &yardstickRows);
    if (!ran || !ranToo || programRows == 0 || expected != got) {
        const QStringList a = expected.split(u'\n'), y = got.split(u'\n');
        for (qsizetype i = 0; i < qMax(a.size(), y.size()); ++i) {
            if (a.value(i) != y.value(i)) {
                std::fprintf(stderr, "row %lld: program %s, yardstick %s\n", static_cast<long long>(i + 1), qPrintable(a.value(i)),
                             qPrintable(y.value(i)));
                break;
            }
        }
        state.SkipWithError(!ran ? "the program failed" : !ranToo ? "the yardstick failed"
                            : programRows == 0 ? "the program wrote no rows" : "the yardstick's rows differ from the program's");
        return;
    }
    bench_support::Pairs pairs(QStringLiteral("program"), QStringLiteral("yardstick"));
    for (auto _ : state) {
        if (!pairs.run(state, program, yardstick))
            break;
    }
    pairs.report(state);
    state.counters["rows"] = programRows;
    state.counters["ledger_rows"] = b.rows;
    state.counters["slips"] = b.slips;
}

template<typename Result>
double timed(const std::function<Result()> &run)
{
    QElapsedTimer t;
    t.start();
    const Result r = run();
    return r.error ? -1.0 : bench_support::msSince(t);
}

void BM_MonthlyTotals(benchmark::State &state)
{
    Books &b = books();
    std::vector<QDate> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(QDate(2007, m, 1));
    measure(
        state, "w月別集計",
        [&] {
            return timed<aggregates::集計結果>([&] {
                return aggregates::Read月別集計(b.data, b.work, QStringLiteral("西暦"), QDate(2007, 1, 1), b.progress);
            });
        },
        [&] { return totalsWithC(b, "w月別集計", "月", 7, months); });
}
BENCHMARK(BM_MonthlyTotals)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DailyTotals(benchmark::State &state)
{
    Books &b = books();
    std::vector<QDate> days;
    for (int d = 1; d <= 31; ++d)
        days.push_back(QDate(2007, 12, d));
    measure(
        state, "w日別集計",
        [&] {
            return timed<aggregates::集計結果>([&] {
                return aggregates::Read日別集計(b.data, b.work, QStringLiteral("西暦"), QDate(2007, 12, 1), b.progress);
            });
        },
        [&] { return totalsWithC(b, "w日別集計", "日", 10, days); });
}
BENCHMARK(BM_DailyTotals)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ranked period: December 2007 (1) or the year 2007 (12).
aggregates::順位条件 period(const benchmark::State &state)
{
    aggregates::順位条件 c;
    c.終了 = QDate(2007, 12, 31);
    c.開始 = state.range(0) == 12 ? QDate(2007, 1, 1) : QDate(2007, 12, 1);
    c.上限 = aggregates::k全順位;
    return c;
}

void BM_CustomerRanking(benchmark::State &state)
{
    Books &b = books();
    const aggregates::順位条件 c = period(state);
    measure(
        state, "w顧客別売上順位",
        [&] { return timed<aggregates::順位結果>([&] { return aggregates::Read売上順位表(b.data, b.work, c, b.progress); }); },
        [&] {
            return rankingWithC(b, "w顧客別売上順位",
                                "SELECT 名称, SUM(税抜計), SUM(SUM(税抜計)) OVER () FROM 顧客元帳ヘッダ "
                                "WHERE 日付 >= ?1 AND 日付 <= ?2 GROUP BY 名称 ORDER BY 2 DESC, japanese_key(名称), 名称",
                                "INSERT INTO w顧客別売上順位 (No, 名称, 金額, 構成比) VALUES (?, ?, ?, ?)", 2, c.開始, c.終了);
        });
}
BENCHMARK(BM_CustomerRanking)->Arg(1)->Arg(12)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProductRanking(benchmark::State &state)
{
    Books &b = books();
    const aggregates::順位条件 c = period(state);
    measure(
        state, "w商品別売上順位",
        [&] { return timed<aggregates::順位結果>([&] { return aggregates::Read商品売上順位(b.data, b.work, c); }); },
        [&] {
            return rankingWithC(b, "w商品別売上順位",
                                "SELECT 商品名, SUM(数量), SUM(金額), SUM(SUM(金額)) OVER () FROM 顧客元帳 "
                                "WHERE 日付 >= ?1 AND 日付 <= ?2 AND +伝票区分 = 1 AND 金額 <> 0 "
                                "GROUP BY 商品名 ORDER BY 3 DESC, japanese_key(商品名), 商品名",
                                "INSERT INTO w商品別売上順位 (No, 品名, 数量, 金額, 構成比) VALUES (?, ?, ?, ?, ?)", 3, c.開始, c.終了);
        });
}
BENCHMARK(BM_ProductRanking)->Arg(1)->Arg(12)->Iterations(11)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
