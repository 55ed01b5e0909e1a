#include "ledgercheck.h"
#include "tests/support/testfiles.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using crash_checks::balanceMismatch;
using crash_checks::tornSlip;

// A child that deletes slips (and saves new ones when few are left) is
// killed at growing delays; after every kill each slip is whole or gone and
// every balance agrees with the rows.
TEST(SlipDeleteCrash, AKilledDeletionLeavesEverySlipWholeOrGoneAndEveryBalanceRight)
{
    testing_support::TestFiles files;
    constexpr int kills = 150;
    qint64 deleted = 0;
    int scale = 1;  // a loaded machine works more slowly: longer delays until deletions land
    for (int i = 0; i < kills; ++i) {
        if (deleted == 0 && i > 0 && i % 20 == 0 && scale < 64)
            scale *= 2;
        QProcess child;
        child.start(QStringLiteral(DELETE_CRASH_CHILD), {files.dataPath(), files.workPath()});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(60000));  // "ready": the files are open
        QThread::usleep(static_cast<unsigned long>(scale) * (2000 + (i % 40) * 1500 + i * 100));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());

        db::Database data = files.openData();
        ASSERT_TRUE(data.isOpen());
        EXPECT_EQ(data.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << "kill " << i;
        const QString torn = tornSlip(data);
        ASSERT_TRUE(torn.isEmpty()) << "kill " << i << ": " << qPrintable(torn);
        const QString wrong = balanceMismatch(data);
        ASSERT_TRUE(wrong.isEmpty()) << "kill " << i << ": " << qPrintable(wrong);
        // Slips saved (the counter follows the highest) less those still there.
        deleted = data.scalar(QStringLiteral("SELECT ifnull(売上伝票番号MAX, 0) - (SELECT count(*) FROM 顧客元帳ヘッダ) "
                                             "FROM 自社情報"))
                      .toLongLong();
    }
    // The kills fell while slips were being deleted, not only before.
    EXPECT_GT(deleted, 0);
}
