// The contains-search of the lookups over a small product table.
#include "lookup/search.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

namespace {

// NULs are dropped before the wildcards are read, so "*a", NUL, "b*" searches like "*ab*" and
// finds abc, ABX and cab; a pattern cut off at the NUL would find sofa as well.
TEST(ContainsSearch, ANulInTheSearchTextIsLeftOutAndNeverEndsThePattern)
{
    testing_support::TestFiles files;
    db::Database data = files.openData();
    for (const char *name : {"sofa", "cab", "abc", "zzz", "ABX"})
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称) VALUES ((SELECT COUNT(*) + 1 FROM 商品マスタ), ?)"),
                               {QString::fromUtf8(name)}));
    const QChar nul(u'\0');
    // The expected lists stand in the order that ORDER BY 名称 gives, where letter case does not
    // count: abc, ABX, cab. Plain byte order would put ABX first.
    const struct { QString text; QStringList found; } cases[] = {
        {QStringLiteral("*a") + nul + QStringLiteral("b*"), {"abc", "ABX", "cab"}},
        {QStringLiteral("a") + nul + QStringLiteral("b"), {"abc", "ABX", "cab"}},
        {QStringLiteral("?") + nul + QStringLiteral("bc"), {"abc"}},
        {QStringLiteral("zz") + nul, {"zzz"}},
        {QString(nul) + QStringLiteral("so"), {"sofa"}},
    };
    for (const auto &c : cases) {
        db::Params params;
        // The condition's values go into params, so every case starts with an empty list and hands
        // that same list to the query.
        const QString where = lookup::containsCondition(QStringLiteral("名称"), c.text, &params);
        QStringList found;
        db::Recordset rs = data.query(QStringLiteral("SELECT 名称 FROM 商品マスタ WHERE ") + where
                                          + QStringLiteral(" ORDER BY 名称"), params);
        // A condition the engine cannot parse stops here with its text shown, rather than passing
        // for a search that found nothing.
        ASSERT_TRUE(rs.isValid()) << qPrintable(where);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            found << rs.value(0).toString();
        // The NUL is made visible as \0 in a copy, because a C string printed as it is would end
        // there.
        EXPECT_EQ(found, c.found) << qPrintable(QString(c.text).replace(nul, QStringLiteral("\\0")));
    }
    EXPECT_EQ(lookup::prefixPattern(QStringLiteral("10") + nul + QStringLiteral("0")), QStringLiteral("100%"));
}

TEST(ContainsSearch, LatinLettersMatchInEitherCaseAndTypedPercentAndUnderscoreAreLiteral)
{
    testing_support::TestFiles files;
    db::Database data = files.openData();
    // Near misses stand beside the hits: axb would answer a_B if the underscore were a wildcard,
    // and pen no.50 answers NO.5 because the text may stand anywhere in the name.
    for (const char *name : {"Pen No.5", "pen no.50", "500g", "50% off", "a_b", "axb", "a\\b", "ｐｅｎ"})
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称) VALUES ((SELECT COUNT(*) + 1 FROM 商品マスタ), ?)"),
                               {QString::fromUtf8(name)}));
    const struct { const char *text; QStringList found; } cases[] = {
        {"NO.5", {"Pen No.5", "pen no.50"}},
        {"0G", {"500g"}},
        {"0% O", {"50% off"}},
        {"a_B", {"a_b"}},
        {"A\\b", {"a\\b"}},
        {"pen", {"Pen No.5", "pen no.50"}},  // full-width letters are other letters
    };
    for (const auto &c : cases) {
        db::Params params;
        const QString where = lookup::containsCondition(QStringLiteral("名称"), QString::fromUtf8(c.text), &params);
        QStringList found;
        // Sorted by rowid, the names come back in the order they were inserted, which is the order
        // of the expected lists.
        db::Recordset rs = data.query(QStringLiteral("SELECT 名称 FROM 商品マスタ WHERE ") + where
                                          + QStringLiteral(" ORDER BY rowid"), params);
        ASSERT_TRUE(rs.isValid()) << qPrintable(where);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            found << rs.value(0).toString();
        EXPECT_EQ(found, c.found) << c.text;
    }
}

} // namespace
