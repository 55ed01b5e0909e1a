// The lookups' searches on large data: the kana button of the product lookup
// over 100,000 products and of the customer lookup over 20,000 customers
// (target under 50 ms each), the postal code and reading searches over the
// full dictionary (target under 20 ms). Run: build/bench/bench_lookup
#include "lookup/patronseek/customersearch.h"
#include "lookup/wareseek/productsearch.h"
#include "lookup/zipseek/postalsearch.h"
#include "tests/support/testfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <random>

namespace {

const QString kSyllables = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
const QString kKata = QStringLiteral("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン");

// A reading of three to six kana, in hiragana, katakana or half-width forms.
QString reading(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> len(3, 6), syl(0, int(kSyllables.size()) - 1), form(0, 9);
    QString r;
    const int n = len(rng);
    const int f = form(rng);
    for (int i = 0; i < n; ++i) {
        const int s = syl(rng);
        r += f < 7 ? kSyllables.at(s) : kKata.at(s);
    }
    return r;
}

struct Files
{
    testing_support::TestFiles files;
    db::Database data;
    Files(int products, int customers)
    {
        data = db::Database::open(files.dataPath());
        std::mt19937 rng(42);
        db::Transaction t(data);
        for (int i = 0; i < products; ++i)
            data.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"ふりがな\", \"商品区分\", \"単位\", \"単価\", \"非課税\") VALUES (?, ?, ?, ?, '個', ?, 0)"),
                      {i + 1, QStringLiteral("商品%1").arg(i), reading(rng), QStringLiteral("区分%1").arg(i % 20),
                       base::Currency::fromUnits((i % 997) * 10000)});
        for (int i = 0; i < customers; ++i)
            data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (\"名称\", \"ふりがな\", \"住所1\", \"電話番号\", \"顧客区分\") VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("顧客%1").arg(i), reading(rng), QStringLiteral("東京都府中市%1").arg(i),
                       QStringLiteral("042-%1").arg(i), QStringLiteral("区分%1").arg(i % 5)});
        t.commit();
    }
};

void ProductKanaButton(benchmark::State &state)
{
    static Files f(100000, 0);
    int rows = 0;
    for (auto _ : state) {
        rows = int(lookup::wareseek::ReadSansyo(f.data, QStringLiteral("か"), QString()).size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(ProductKanaButton)->Unit(benchmark::kMillisecond);

void CustomerKanaButton(benchmark::State &state)
{
    static Files f(0, 20000);
    int rows = 0;
    for (auto _ : state) {
        rows = int(lookup::patronseek::ReadSansyo(f.data, QStringLiteral("さ"), QString()).size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(CustomerKanaButton)->Unit(benchmark::kMillisecond);

db::Database *fullDictionary()
{
#ifdef RUMO_YUBIN_FULL
    static db::Database d = db::Database::open(QStringLiteral(RUMO_YUBIN_FULL));
    return d.isOpen() ? &d : nullptr;
#else
    return nullptr;
#endif
}

void PostalCode(benchmark::State &state)
{
    db::Database *d = fullDictionary();
    if (!d) {
        state.SkipWithError("no full postal dictionary was built");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        rows = int(lookup::zipseek::Seek郵便番号(*d, QStringLiteral("1000001")).rows.size());
        rows += int(lookup::zipseek::Seek郵便番号(*d, QStringLiteral("183")).rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(PostalCode)->Unit(benchmark::kMillisecond);

void PostalReading(benchmark::State &state)
{
    db::Database *d = fullDictionary();
    if (!d) {
        state.SkipWithError("no full postal dictionary was built");
        return;
    }
    const int mode = int(state.range(0));
    const QString text = mode == 0 ? QStringLiteral("ｼﾝｼﾞｭｸ") : QStringLiteral("ｷﾞﾝｻﾞ");
    int rows = 0;
    for (auto _ : state) {
        rows = int(lookup::zipseek::Seek市町村かな(*d, mode, text).rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(PostalReading)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PostalCityList(benchmark::State &state)
{
    db::Database *d = fullDictionary();
    if (!d) {
        state.SkipWithError("no full postal dictionary was built");
        return;
    }
    // The scratch tables are rewritten: work on a copy.
    static testing_support::TestFiles files;
    static bool copied = (QFile::remove(files.yubinPath()), QFile::copy(d->path(), files.yubinPath()));
    static db::Database copy = db::Database::open(files.yubinPath());
    int rows = 0;
    for (auto _ : state) {
        rows = int(lookup::zipseek::read市町村(copy, QStringLiteral("東京都")).rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(copied);
}
BENCHMARK(PostalCityList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
