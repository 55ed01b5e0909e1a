#include "core/ledger.h"
#include "ledgercheck.h"
#include "tests/support/testfiles.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using crash_checks::balanceMismatch;
using crash_checks::tornSlip;

TEST(SlipSaveCrash, AKilledSaveLeavesEverySlipWholeOrAbsentAndEveryBalanceRight)
{
    testing_support::TestFiles files;
    constexpr int kills = 200;
    int saved = 0;
    int scale = 1;  // a loaded machine saves more slowly: longer delays until saves land
    for (int i = 0; i < kills; ++i) {
        if (saved == 0 && i > 0 && i % 20 == 0 && scale < 64)
            scale *= 2;
        QProcess child;
        child.start(QStringLiteral(POSTING_CRASH_CHILD), {files.dataPath(), files.workPath()});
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
        saved = data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ")).toInt();
    }
    // The kills fell while slips were being saved, not before the first
    // (how many get saved depends on the machine's load).
    EXPECT_GT(saved, 0);
}
