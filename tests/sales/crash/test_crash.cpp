#include "ledgercheck.h"
#include "tests/support/crashloop.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

namespace {

// The counter offers the next number: it may never be below a stored slip's.
QString counterBehind(db::Database &data)
{
    const db::Value behind = data.scalar(QStringLiteral(
        "SELECT (SELECT ifnull(売上伝票番号MAX, 0) FROM 自社情報 LIMIT 1) || ' < ' || max(伝票番号) FROM 顧客元帳ヘッダ "
        "HAVING max(伝票番号) > (SELECT ifnull(売上伝票番号MAX, 0) FROM 自社情報 LIMIT 1)"));
    return behind.isNull() ? QString() : QStringLiteral("counter behind: %1").arg(behind.toString());
}

} // namespace

TEST(SlipSaveCrash, AKilledSaveLeavesEverySlipWholeOrAbsentEveryBalanceRightAndTheCounterAhead)
{
    testing_support::TestFiles files;
    testing_support::KilledWriter writer;
    writer.child = QStringLiteral(POSTING_CRASH_CHILD);
    writer.kills = 200;
    writer.check = [](db::Database &data) {
        const QString wrong = crash_checks::slipsAndBalances(data);
        return wrong.isEmpty() ? counterBehind(data) : wrong;
    };
    writer.progress = [](db::Database &data) {
        return data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ")).toLongLong();
    };
    writer.run(files);
    // The kills fell while slips were being saved, not before the first
    // (how many get saved depends on the machine's load).
    EXPECT_GT(writer.progressed, 0);
}
