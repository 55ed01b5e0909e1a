/*
 * Exercises two maintenance helpers on a data file and a work file: one lists customer names, the
 * other copies the delivered hint texts from the data file over the edited ones in the work file.
 * RestoreHints returns a value that tests false on success and true on failure.
 */
#include "maintenancefixture.h"

#include "maintenance/hosyuframe.h"

using namespace maintenance;
using maintenance_testing::MaintenanceFixture;

using HosyuFrame = MaintenanceFixture;

TEST_F(HosyuFrame, TheCustomerListsFollowTheReading)
{
    run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな) VALUES ('山田', 'やまだ'), ('青木', 'あおき'), (NULL, 'い'), ('伊藤', 'いとう')"));
    // Sorted by reading: あおき, いとう, やまだ. The row without a name is dropped, though its reading い
    // would put it second.
    EXPECT_EQ(AddCmd顧客名(data), QStringList({QStringLiteral("青木"), QStringLiteral("伊藤"), QStringLiteral("山田")}));
}

TEST_F(HosyuFrame, RestoringTheHintsPutsBackEveryDeliveredTextAndOnlyThose)
{
    const QString sql = QStringLiteral("SELECT FormName, CtlName, FormTitle, Contents FROM RuHint ORDER BY FormName, CtlName");
    const QStringList delivered = joinedRows(data, sql);
    ASSERT_FALSE(delivered.isEmpty());
    run(work, QStringLiteral("UPDATE RuHint SET Contents = '書き換えた' WHERE FormName = 'Hosyu'"));
    run(work, QStringLiteral("INSERT INTO RuHint (FormName, CtlName, Contents) VALUES ('X', 'Y', 'Z')"));
    ASSERT_FALSE(RestoreHints(data, work));
    EXPECT_EQ(joinedRows(work, sql), delivered);

    // A copy that fails leaves the hints as they were.
    run(work, QStringLiteral("UPDATE RuHint SET Contents = '書き換えた' WHERE FormName = 'Hosyu'"));
    const QStringList edited = joinedRows(work, sql);
    // Only inserts are refused, so if the old hints were deleted without being put back, the
    // comparison with edited would show it.
    run(work, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON RuHint BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_TRUE(RestoreHints(data, work));
    EXPECT_EQ(joinedRows(work, sql), edited);
}
