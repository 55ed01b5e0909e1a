// Saving a day's payment slip over a long ledger: 200 payments on one day
// in the middle, with 100,000 ledger rows before the day and 100,000 after
// it, shared evenly by the ledger's customers (argument: how many, 1,000,
// 200 or 20). The payments go to the first 200 of them, in turn: with 1,000
// customers the save rewrites the 20,000 later rows of the 200 paid, with
// 200 or 20 every one of the 100,000 later rows. Each iteration reads the
// day back into the grid, as the clerk does before correcting it, and saves
// it again with other amounts: the day's rows replaced and every paid
// customer's later balances rewritten. Target: under 100 ms. Prints the
// figures.
#include "../support/iterations.h"
#include "../support/ledgerwalk.h"
#include "../support/pairs.h"
#include "core/balance.h"
#include "tests/support/testfiles.h"
#include "payments/paymentslip.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate kDay(2007, 7, 1);

// Sales lines and slip payments of the customers over the half year before
// the day and the half year after it, rowsEachSide in all on each side.
void fillLedger(db::Database &data, int customers, int rowsEachSide)
{
    QRandomGenerator rng(23);
    db::Transaction t(data);
    const int perCustomer = rowsEachSide / customers;
    for (int c = 0; c < customers; ++c) {
        const QString name = QStringLiteral("顧客%1").arg(c);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < perCustomer; ++i) {
                const int kind = i % 10 == 9 ? 7 : 1;
                const QDate d = side == 0 ? kDay.addDays(-1 - (i * 180 / perCustomer)) : kDay.addDays(1 + (i * 180 / perCustomer));
                const QString when = db::storageDateTime(QDateTime(d, QTime(10, i % 60, 0)));
                const qint64 amount = rng.bounded(50000);
                data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 金額, 商品名, メモ, 税区分, "
                                         "顧客名, 請求先名, 入金額) VALUES (?, ?, ?, ?, ?, '品', 0, '外税', ?, ?, ?)"),
                          {1 + (c * 2 + side) * perCustomer + i, when, i % 10, kind,
                           kind == 7 ? db::Value() : db::Value(base::Currency::fromYen(amount)), name, name,
                           kind == 7 ? db::Value(base::Currency::fromYen(amount / 2)) : db::Value()});
            }
        data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック) VALUES (?, ?, 'する')"), {name, name});
    }
    t.commit();
}

void BM_SaveADayOf200Payments(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    const int customers = int(state.range(0));
    fillLedger(data, customers, 100000);
    core::Settings s;
    core::WatchRecord w;
    // The first save of the day, with every balance walked once.
    work.exec(QStringLiteral("DELETE FROM w入金伝票"));
    for (int i = 0; i < 200; ++i)
        work.exec(QStringLiteral("INSERT INTO w入金伝票 (名称, 金種, 入金額, 値引き) VALUES (?, '現金', ?, ?)"),
                  {QStringLiteral("顧客%1").arg(i % std::min(customers, 200)), db::Value(base::Currency::fromYen(1000 + i)), i % 10 == 0});
    payments::PaymentSaveContext ctx{data, work, s, w};
    if (payments::Entry入金伝票(ctx, kDay) != payments::SaveOutcome::Saved)
        state.SkipWithError("the first save failed");

    bench_support::Iterations times(QStringLiteral("save"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        payments::Read入金伝票(data, work, kDay);
        work.exec(QStringLiteral("UPDATE w入金伝票 SET 入金額 = 入金額 + ?"), {db::Value(base::Currency::fromYen(++round))});
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (payments::Entry入金伝票(ctx, kDay) != payments::SaveOutcome::Saved)
            state.SkipWithError("the save failed");
        times.add(bench_support::msSince(t));
    }
    times.report(state);
}
BENCHMARK(BM_SaveADayOf200Payments)->Arg(1000)->Arg(200)->Arg(20)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// A payment slip back-dated to the 1st of January for a customer with
// 100,000 ledger rows after it, saved again with another amount each time
// (every later balance moves), beside the C rewrite of those later rows by
// the same amount, in alternating pairs. Target: within 1.3 times the C
// rewrite at the paired median.
void BM_BackDatedPaymentBesideRewrite(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    bench_support::fillLedger(data, 1, 100000);
    data.exec(QStringLiteral("UPDATE 顧客マスタ SET ふりがな = 名称, クイック = 'する'"));
    core::Calc残高(data, QStringLiteral("顧客0"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    core::Settings s;
    core::WatchRecord w;
    const QDate day(2007, 1, 1);
    payments::PaymentSaveContext ctx{data, work, s, w};
    qint64 amount = 1000;
    const auto save = [&] {
        work.exec(QStringLiteral("DELETE FROM w入金伝票"));
        work.exec(QStringLiteral("INSERT INTO w入金伝票 (名称, 金種, 入金額, 値引き) VALUES ('顧客0', '現金', ?, 0)"),
                  {db::Value(base::Currency::fromYen(++amount))});
        QElapsedTimer t;
        t.start();
        if (payments::Entry入金伝票(ctx, day) != payments::SaveOutcome::Saved)
            return -1.0;
        return bench_support::msSince(t);
    };
    if (save() < 0)
        state.SkipWithError("the first save failed");
    bench_support::Pairs pairs(QStringLiteral("save"), QStringLiteral("rewrite"));
    for (auto _ : state) {
        if (!pairs.run(state, save, [&] {
                // The same later rows rewritten, each by one yen (a rewrite by
                // nothing would leave the pages as they were and write none);
                // the next save's walk moves them back.
                return bench_support::shiftLaterRows(f.dataPath(), QStringLiteral("顧客0"), QStringLiteral("2007-01-01 23:59:59"), 1);
            }))
            break;
    }
    pairs.report(state);
}
BENCHMARK(BM_BackDatedPaymentBesideRewrite)->Iterations(11)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
