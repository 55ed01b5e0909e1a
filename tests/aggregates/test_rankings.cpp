// The customer and product rankings: grouping by the stored names, the
// class and category filters, the period bounds, the row limit against the
// full total, and the order of equal sums.

#include "aggregatefixture.h"
#include "aggregates/rankings.h"
#include "aggregates/shares.h"
#include "tests/support/printers.h"

using namespace aggregates;
using aggregates_testing::AggregateFixture;

namespace {

struct Rankings : AggregateFixture
{
    core::Progress progress;
    const QDate may1{2024, 5, 1}, may31{2024, 5, 31};

    順位結果 customers(順位条件 c)
    {
        const 順位結果 r = Read売上順位表(data, work, c, progress);
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        return r;
    }
    順位結果 products(順位条件 c)
    {
        const 順位結果 r = Read商品売上順位(data, work, c);
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        return r;
    }
    QDateTime at(int day, int hour = 10) { return QDateTime(QDate(2024, 5, day), QTime(hour, 0)); }
};

} // namespace

TEST_F(Rankings, CustomersRankByTheirSlipsBeforeTaxInThePeriod)
{
    slip(QDate(2024, 4, 30), QStringLiteral("前月商店"), 90000, 99000);  // before the period
    slip(may1, QStringLiteral("山田商店"), 1000, 1100);
    slip(QDate(2024, 5, 20), QStringLiteral("山田商店"), 3000, 3300);
    slip(may31, QStringLiteral("青木工業"), 6000, 6600);                 // on the end date
    slip(QDate(2024, 6, 1), QStringLiteral("青木工業"), 50000, 55000);   // the day after
    slip(QDate(2024, 5, 10), QStringLiteral("返品商事"), 1000, 1100);
    slip(QDate(2024, 5, 11), QStringLiteral("返品商事"), -1000, -1100);  // a return cancels its sale
    slip(QDate(2024, 5, 12), QString(), 0, 0);                           // no customer name
    const 順位結果 r = customers({may1, may31});
    EXPECT_EQ(r.合計, base::Currency::fromYen(10000));  // before tax
    EXPECT_EQ(r.件数, 4);
    EXPECT_EQ(table(QStringLiteral("w顧客別売上順位")),
              QStringList({"1/青木工業/6000/60.00", "2/山田商店/4000/40.00", "3/-/0/0.00", "4/返品商事/0/0.00"}));
    EXPECT_EQ(progress.gProgressPercent, 40);  // four steps of one
}

TEST_F(Rankings, TheClassSavedOnTheSlipFiltersAndEmptySumsComeLast)
{
    slip(may1, QStringLiteral("山田商店"), 1000, 1100, QStringLiteral("小売"));
    slip(QDate(2024, 5, 2), QStringLiteral("山田商店"), 2000, 2200, QStringLiteral("卸"));  // moved to another class
    slip(QDate(2024, 5, 3), QStringLiteral("青木工業"), 500, 550, QStringLiteral("小売"));
    run(data, QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 名称, 顧客区分) VALUES (99, '2024-05-04 00:00:00', '空欄商会', '小売')"));
    EXPECT_EQ(customers({may1, may31, QStringLiteral("小売")}).合計, base::Currency::fromYen(1500));
    EXPECT_EQ(table(QStringLiteral("w顧客別売上順位")),
              QStringList({"1/山田商店/1000/66.67", "2/青木工業/500/33.33", "3/空欄商会/-/-"}));
    // A class that no slip carries, or a period that runs backwards, ranks no one.
    for (const 順位条件 &c : {順位条件{may1, may31, QStringLiteral("無い区分")}, 順位条件{may31, may1}}) {
        const 順位結果 none = customers(c);
        EXPECT_TRUE(none.合計.isZero());
        EXPECT_EQ(none.行数, 0);
        EXPECT_TRUE(table(QStringLiteral("w顧客別売上順位ソート")).isEmpty());
    }
}

TEST_F(Rankings, TheRowLimitCutsTheRankingButNotTheTotal)
{
    // Eleven customers, the 10th and 11th equal: ten ranks, no shared one,
    // the tie broken by the names' reading.
    const QStringList names = {"か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "たB", "たA"};
    for (int i = 0; i < names.size(); ++i)
        slip(may1, names[i], i < 9 ? 1000 - i * 10 : 100, 0);
    const 順位結果 r = customers({may1, may31, {}, 表示順位上限(QStringLiteral("１０"))});
    EXPECT_EQ(r.行数, 10);
    EXPECT_EQ(r.件数, 11);
    EXPECT_EQ(r.合計, base::Currency::fromYen(8840));
    const QStringList rows = table(QStringLiteral("w顧客別売上順位"));
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.first(), QStringLiteral("1/か/1000/11.31"));
    EXPECT_EQ(rows.last(), QStringLiteral("10/たA/100/1.13"));
    double shown = 0;
    for (const QString &row : rows)
        shown += row.section(u'/', -1).toDouble();
    EXPECT_LT(shown, 99);
}

TEST_F(Rankings, TheLimitOfEachShowingAndTheDefaultPeriods)
{
    EXPECT_EQ(表示順位上限(QStringLiteral("すべて")), k全順位);
    EXPECT_EQ(表示順位上限(QStringLiteral("１０")), 10);
    EXPECT_EQ(表示順位上限(QStringLiteral("５０")), 50);
    EXPECT_EQ(表示順位上限(QStringLiteral("１００")), 100);
    EXPECT_EQ(表示順位上限(QString()), k全順位);
    const QDate today(2024, 2, 10);
    auto period = [&](QDate s, QDate e) {
        const 期間 p = 既定期間(s, e, today);
        return std::make_pair(p.開始, p.終了);
    };
    EXPECT_EQ(period({}, {}), std::make_pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(period(QDate(2024, 4, 15), {}), std::make_pair(QDate(2024, 4, 15), QDate(2024, 4, 30)));
    EXPECT_EQ(period({}, QDate(2024, 4, 15)), std::make_pair(QDate(2024, 4, 1), QDate(2024, 4, 15)));
    EXPECT_EQ(period(QDate(2024, 3, 5), QDate(2024, 4, 15)), std::make_pair(QDate(2024, 3, 5), QDate(2024, 4, 15)));
}

TEST_F(Rankings, ProductsRankByTheAmountOfTheirSalesLines)
{
    line(at(1), QStringLiteral("りんご"), 5, yen(500), QStringLiteral("果物"));
    line(at(2), QStringLiteral("りんご"), 2.5, yen(250), QStringLiteral("果物"));
    line(at(3), QStringLiteral("みかん"), 40, yen(400), QStringLiteral("果物"));
    line(at(4), QStringLiteral("みかん"), 5, yen(0), QStringLiteral("果物"));      // no amount: not even its quantity
    line(at(5), QStringLiteral("戻し"), 1, yen(100));
    line(at(6), QStringLiteral("戻し"), -1, yen(-100));                           // cancels to 0
    line(at(7), QStringLiteral("消費税"), 0, yen(75), {}, 5);                      // a tax line is no sale
    line(at(8), db::Value(), 1, yen(50));                                          // a line without a name
    line(QDateTime(may31, QTime(23, 59, 59)), QStringLiteral("ぶどう"), 1, yen(1000));
    line(QDateTime(QDate(2024, 6, 1), QTime(0, 0)), QStringLiteral("ぶどう"), 1, yen(9000));
    const 順位結果 r = products({may1, may31});
    EXPECT_EQ(r.合計, base::Currency::fromYen(2200));
    EXPECT_EQ(table(QStringLiteral("w商品別売上順位")),
              QStringList({"1/ぶどう/1.00/1000/45.45", "2/りんご/7.50/750/34.09", "3/みかん/40.00/400/18.18",
                           "4/-/1.00/50/2.27", "5/戻し/0.00/0/0.00"}));

    // By quantity, and for one category (its text compared whole).
    products({may1, may31, QStringLiteral("果物"), k全順位, QStringLiteral("数量")});
    EXPECT_EQ(table(QStringLiteral("w商品別売上順位")),
              QStringList({"1/みかん/40.00/400/34.78", "2/りんご/7.50/750/65.22"}));
    EXPECT_EQ(products({may1, may31, QStringLiteral("果")}).行数, 0);
    // A negative total reverses the shares' sign.
    line(at(9), QStringLiteral("大返品"), -1, yen(-4400));
    products({may1, may31, {}, 1});
    EXPECT_EQ(table(QStringLiteral("w商品別売上順位")), QStringList({"1/ぶどう/1.00/1000/-45.45"}));
}
