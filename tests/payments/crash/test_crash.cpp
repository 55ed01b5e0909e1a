#include "../paymentfixture.h"

#include "tests/support/crashloop.h"

#include <gtest/gtest.h>

namespace {

// Every day's payment rows are the whole set its save wrote: as many rows
// as their kind of money names, numbered 0, 1, 2 … without a gap.
QString tornDay(db::Database &data)
{
    const db::Value torn = data.scalar(QStringLiteral(
        "SELECT 日付 FROM 顧客元帳 WHERE 伝票区分 IN (21, 23) GROUP BY 日付 "
        "HAVING count(*) != CAST(min(商品名) AS INTEGER) OR count(DISTINCT 商品名) != 1 "
        "OR min(行番号) != 0 OR max(行番号) != count(*) - 1 LIMIT 1"));
    return torn.isNull() ? QString() : QStringLiteral("the payments of %1 are torn").arg(torn.toString());
}

} // namespace

TEST(PaymentSaveCrash, AKilledSaveLeavesEveryDayWholeOrAbsentAndEveryBalanceRight)
{
    testing_support::TestFiles files;
    {
        db::Database data = files.openData();
        // Sales around the days the child pays, so that every payment moves later rows.
        for (const char *name : {"A商店", "B工業", "C'屋"})
            ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 残高) VALUES (?, ?, 0)"),
                                   {QString::fromUtf8(name), QString::fromUtf8(name)}));
        int number = 1;
        for (int d = 0; d < 22; d += 3)
            for (const char *name : {"A商店", "B工業", "C'屋"}) {
                const QDateTime when(QDate(2007, 1, 1).addDays(d), QTime(10, 0));
                ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, "
                                                      "請求先名, 金額, メモ) VALUES (?, ?, 0, 1, '品', ?, ?, ?, 0)"),
                                       {number++, db::storageDateTime(when), QString::fromUtf8(name), QString::fromUtf8(name),
                                        db::Value(base::Currency::fromYen(50000))}));
            }
        for (const char *name : {"A商店", "B工業", "C'屋"})
            ASSERT_FALSE(core::Calc残高(data, QString::fromUtf8(name), QDateTime(QDate(2006, 1, 1), QTime(0, 0))));
    }
    testing_support::KilledWriter writer;
    writer.child = QStringLiteral(PAYMENT_CRASH_CHILD);
    writer.kills = 150;
    writer.check = [](db::Database &data) {
        const QString torn = tornDay(data);
        return torn.isEmpty() ? payments_testing::balanceMismatch(data) : torn;
    };
    writer.progress = [](db::Database &data) {
        return data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 伝票区分 IN (21, 23)")).toLongLong();
    };
    writer.run(files);
    // The kills fell while days were being saved, not before the first.
    EXPECT_GT(writer.progressed, 0);
}
