#include "../paymentfixture.h"

#include <QProcess>
#include <QThread>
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
    constexpr int kills = 150;
    int saved = 0;
    int scale = 1;  // a loaded machine saves more slowly: longer delays until saves land
    for (int i = 0; i < kills; ++i) {
        if (saved == 0 && i > 0 && i % 20 == 0 && scale < 64)
            scale *= 2;
        QProcess child;
        child.start(QStringLiteral(PAYMENT_CRASH_CHILD), {files.dataPath(), files.workPath()});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(60000));  // "ready": the files are open
        QThread::usleep(static_cast<unsigned long>(scale) * (2000 + (i % 40) * 1500 + i * 100));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());

        db::Database data = files.openData();
        ASSERT_TRUE(data.isOpen());
        EXPECT_EQ(data.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << "kill " << i;
        const QString torn = tornDay(data);
        ASSERT_TRUE(torn.isEmpty()) << "kill " << i << ": " << qPrintable(torn);
        const QString wrong = payments_testing::balanceMismatch(data);
        ASSERT_TRUE(wrong.isEmpty()) << "kill " << i << ": " << qPrintable(wrong);
        saved = data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 伝票区分 IN (21, 23)")).toInt();
    }
    // The kills fell while days were being saved, not before the first.
    EXPECT_GT(saved, 0);
}
