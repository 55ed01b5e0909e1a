#include "ledgercheck.h"
#include "tests/support/crashloop.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

// A child that deletes slips (and saves new ones when few are left) is
// killed at growing delays; after every kill each slip is whole or gone and
// every balance agrees with the rows.
TEST(SlipDeleteCrash, AKilledDeletionLeavesEverySlipWholeOrGoneAndEveryBalanceRight)
{
    testing_support::TestFiles files;
    testing_support::KilledWriter writer;
    writer.child = QStringLiteral(DELETE_CRASH_CHILD);
    writer.kills = 150;
    writer.check = crash_checks::slipsAndBalances;
    // Slips saved (the counter follows the highest) less those still there.
    writer.progress = [](db::Database &data) {
        return data.scalar(QStringLiteral("SELECT ifnull(売上伝票番号MAX, 0) - (SELECT count(*) FROM 顧客元帳ヘッダ) "
                                          "FROM 自社情報"))
            .toLongLong();
    };
    writer.run(files);
    // The kills fell while slips were being deleted, not only before.
    EXPECT_GT(writer.progressed, 0);
}
