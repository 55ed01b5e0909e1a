/*
 * Checks the hint texts stored in RuHint under a form name and a control name. ReadHint returns an
 * optional, so a missing hint differs from an empty one; EntryHint replaces whatever the pair has,
 * and Deleteヒント removes it. The tests start from the delivered rows of the work file, and the
 * first also compares them with the data file.
 */
#include "core/hints.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

TEST(Hints, TheProgramShipsAHintForEveryHintButton)
{
    TestFiles f;
    db::Database work = f.openWork();
    db::Database data = f.openData();
    // Form and control names together are the key: Hosyu alone has six hints. A hint button added
    // to a form needs its pair here and a row in both files.
    const std::pair<const char *, const char *> buttons[] = {
        {"MainMenu", "cmdHint"}, {"CodeMaster", "cmdHint"}, {"syohin", "cmdHint"}, {"Kokyaku", "cmdHint"},
        {"Uden", "cmdHint"}, {"Mitumori", "cmdHint"}, {"MitumoriList", "cmdHint"}, {"Nden", "cmdHint"},
        {"NyukinList", "cmdHint"}, {"SeikyuList", "cmdHint"}, {"UriageList", "cmdHint"}, {"MonthList", "cmdHint"},
        {"DaysList", "cmdHint"}, {"KokyakuJuni", "cmdHint"}, {"SyohinJuni", "cmdHint"}, {"ZandakaList", "cmdHint"},
        {"Hosyu", "cmdHint1"}, {"Hosyu", "cmdHint2"}, {"Hosyu", "cmdHint3"}, {"Hosyu", "cmdHint4"},
        {"Hosyu", "cmdHint5"}, {"Hosyu", "cmdHint6"}, {"SettingInfo", "cmdHint"}, {"SettingInfo", "cmdHint2"},
        {"JisyaInfo", "ImFrame3D5"},
    };
    for (const auto &[form, ctl] : buttons) {
        const std::optional<QString> h = ReadHint(work, QString::fromLatin1(form), QString::fromLatin1(ctl));
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(h.has_value()) << form << " " << ctl;
        EXPECT_FALSE(h->isEmpty()) << form << " " << ctl;
        // The data file keeps the delivered texts for the maintenance screen.
        EXPECT_EQ(ReadHint(data, QString::fromLatin1(form), QString::fromLatin1(ctl)), h) << form << " " << ctl;
    }
}

TEST(Hints, SaveReplacesThePairsRowsAndDeleteRemovesThem)
{
    TestFiles f;
    db::Database work = f.openWork();
    const QString form = QStringLiteral("Hosyu");
    // Adds a second row beside the delivered one, so the save below has to replace two rows with
    // one.
    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO RuHint (FormName, CtlName, Contents) VALUES ('Hosyu', 'cmdHint3', '二つ目')")));
    ASSERT_FALSE(EntryHint(work, form, QStringLiteral("cmdHint3"), QStringLiteral("保守"), QStringLiteral("it's 100% new")));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT COUNT(*) FROM RuHint WHERE FormName = 'Hosyu' AND CtlName = 'cmdHint3'")).toInt(), 1);
    EXPECT_EQ(ReadHint(work, form, QStringLiteral("cmdHint3")), QStringLiteral("it's 100% new"));
    // The neighbouring control of the same form must keep its own text.
    EXPECT_NE(ReadHint(work, form, QStringLiteral("cmdHint4")), QStringLiteral("it's 100% new"));

    ASSERT_FALSE(EntryHint(work, form, QStringLiteral("cmdHint3"), QStringLiteral("保守"), QString()));
    // Saving an empty text keeps the row: the optional holds an empty string here, and becomes
    // nullopt only after the delete.
    EXPECT_EQ(ReadHint(work, form, QStringLiteral("cmdHint3")), QString());

    ASSERT_FALSE(Deleteヒント(work, form, QStringLiteral("cmdHint3")));
    EXPECT_FALSE(ReadHint(work, form, QStringLiteral("cmdHint3")).has_value());
    EXPECT_TRUE(ReadHint(work, form, QStringLiteral("cmdHint4")).has_value());
    // An empty form name does not act as a wildcard, even with a control name that exists.
    EXPECT_FALSE(ReadHint(work, QString(), QStringLiteral("cmdHint4")).has_value());
}

TEST(Hints, AFailedSaveKeepsTheOldHint)
{
    TestFiles f;
    db::Database work = f.openWork();
    // A trigger that refuses new rows stands for a write that fails half-way.
    ASSERT_FALSE(work.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON RuHint BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Read before the failing save, to compare with afterwards. The trigger's ABORT undoes only
    // the statement that fired it, so rows removed earlier in the same save would have to be
    // restored by EntryHint.
    const std::optional<QString> old = ReadHint(work, QStringLiteral("Kokyaku"), QStringLiteral("cmdHint"));
    EXPECT_TRUE(EntryHint(work, QStringLiteral("Kokyaku"), QStringLiteral("cmdHint"), QStringLiteral("顧客情報"), QStringLiteral("新")).isError());
    EXPECT_EQ(ReadHint(work, QStringLiteral("Kokyaku"), QStringLiteral("cmdHint")), old);
}
