#include "ledgercheck.h"
#include "tests/support/crashloop.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

TEST(SlipSaveCrash, AKilledSaveLeavesEverySlipWholeOrAbsentAndEveryBalanceRight)
{
    testing_support::TestFiles files;
    testing_support::KilledWriter writer;
    writer.child = QStringLiteral(POSTING_CRASH_CHILD);
    writer.kills = 200;
    writer.check = crash_checks::slipsAndBalances;
    writer.progress = [](db::Database &data) {
        return data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ")).toLongLong();
    };
    writer.run(files);
    // The kills fell while slips were being saved, not before the first
    // (how many get saved depends on the machine's load).
    EXPECT_GT(writer.progressed, 0);
}
