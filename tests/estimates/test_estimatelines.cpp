/*
 * Checks the totals, the line count and the move, copy and insert operations on the estimate lines
 * in w見積明細, using a real work database and plain SQL. Each test gets its own fixture, whose SetUp
 * clears the table. The tests then fill lines by UPDATE, call the function under test and compare
 * its result or read the table back. The two table-driven tests share one database across their
 * rows, so they call SetUp again before each row.
 */
#include "estimates/estimatelines.h"
#include "estimates/estimatetables.h"
#include "tests/support/testfiles.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace estimates;
using base::Currency;

namespace {

struct EstimateLines : ::testing::Test
{
    // Declared before work because work is opened from it. Members are destroyed in reverse order,
    // so work goes first.
    testing_support::TestFiles files;
    db::Database work = files.openWork();

    void SetUp() override { ASSERT_FALSE(Clear見積明細(work)); }

    // A failed ASSERT here leaves only this helper. The calling test carries on, so later failures
    // may just follow from the first one.
    void run(const QString &sql, const db::Params &p = {})
    {
        ASSERT_FALSE(work.exec(sql, p)) << sql.toStdString();
    }

    // Lines as "amount:flag" where the flag is T (exempt), F (taxable) or N
    // (empty, as a cleared or picked line has it), on lines 1, 2, 3, ….
    void setLines(const QStringList &lines)
    {
        // Lines are updated, not inserted, so they must already exist, and an UPDATE that matches
        // no row is not an error. Lines past the end of the list stay as SetUp left them, and an
        // empty list leaves the whole table cleared. The amount must parse, since the result is
        // dereferenced unchecked.
        int n = 1;
        for (const QString &l : lines) {
            const QString flag = l.section(u':', 1);
            run(QStringLiteral("UPDATE w見積明細 SET 金額 = ?, 非課税 = ? WHERE 行番号 = ?"),
                {Currency::fromString(l.section(u':', 0, 0))->toDouble(),
                 flag == u"N" ? db::Value() : db::Value(flag == u"T"), n++});
        }
    }

    QString order()
    {
        // group_concat skips NULLs, so without the coalesce an empty line would vanish from the
        // result instead of showing as "-". The inner SELECT supplies the names in line order.
        return work.scalar(QStringLiteral("SELECT group_concat(coalesce(商品名, '-'), ' ') FROM "
                                          "(SELECT 商品名 FROM w見積明細 ORDER BY 行番号)"))
            .toString();
    }
};

// Keeps a missing amount apart from an amount of 0, which the expected tax values depend on.
QString shown(const std::optional<Currency> &c) { return c ? c->toString() : QStringLiteral("blank"); }

} // namespace

TEST_F(EstimateLines, TotalsByTaxKindRoundingRateAndDate)
{
    core::Settings s;
    s.g税計算 = true;
    // The rows without a date expect 5 percent, so neither this rate nor 税率2 applies to them:
    // 10000 taxable gives 500.
    s.g税率 = 3;
    s.g税実施 = QDate(2024, 4, 1);
    s.g税率2 = 8;
    const QDate after(2024, 5, 1), before(2024, 3, 31);
    // With 外税 the tax is added on top: 10001 at 5 percent is 500.05, so 500, 500 or 501 by
    // rounding. With 内税 it is taken out of the amount: 1000 * 5 / 105 is 47.62, so 47 leaves 953
    // net and 48 leaves 952. 999 * 8 / 108 is exactly 74, which rounding up must not turn into 75.
    const struct
    {
        QStringList lines;
        const char *kind, *rounding;
        QDate date;
        bool taxOn;
        const char *net, *tax, *total;
    } cases[] = {
        {{"1000:F", "2000:F"}, "外税", "切り捨て", after, false, "3000", "blank", "3000"},
        {{"10000:F", "2000:T"}, "外税", "切り捨て", {}, true, "12000", "500", "12500"},
        {{"10001:F"}, "外税", "切り捨て", {}, true, "10001", "500", "10501"},
        {{"10001:F"}, "外税", "四捨五入", {}, true, "10001", "500", "10501"},
        {{"10001:F"}, "外税", "切り上げ", {}, true, "10001", "501", "10502"},
        {{"10500:F"}, "内税", "切り捨て", {}, true, "10000", "500", "10500"},
        {{"1000:F"}, "内税", "切り捨て", {}, true, "953", "47", "1000"},
        {{"1000:F"}, "内税", "四捨五入", {}, true, "952", "48", "1000"},
        {{"1000:F"}, "内税", "切り上げ", {}, true, "952", "48", "1000"},
        {{"999:F"}, "内税", "切り捨て", after, true, "925", "74", "999"},
        {{"999:F"}, "内税", "切り上げ", after, true, "925", "74", "999"},
        // Only exempt lines: a tax of 0 is shown, not left blank.
        {{"3000:T"}, "外税", "切り捨て", {}, true, "3000", "0", "3000"},
        {{}, "外税", "切り捨て", {}, true, "0", "blank", "0"},
        // A line and its return: the taxable part still owes its tax.
        {{"1000:F", "-1000:T"}, "外税", "切り捨て", {}, true, "0", "50", "50"},
        {{"1000:F", "500:T"}, "非課税", "切り捨て", {}, true, "1500", "blank", "1500"},
        {{"1000:F"}, "", "切り捨て", {}, true, "1000", "blank", "1000"},
        // Returns: toward zero, halves away from zero, away from zero.
        {{"-10001:F"}, "外税", "切り捨て", {}, true, "-10001", "-500", "-10501"},
        {{"-10010:F"}, "外税", "四捨五入", {}, true, "-10010", "-501", "-10511"},
        {{"-10001:F"}, "外税", "切り上げ", {}, true, "-10001", "-501", "-10502"},
        // The rate of the date: 税率 before the switch, 税率2 from it on.
        {{"1000:F"}, "外税", "切り捨て", before, true, "1000", "30", "1030"},
        {{"1000:F"}, "外税", "切り捨て", QDate(2024, 4, 1), true, "1000", "80", "1080"},
        // An empty flag is taxed like a No.
        {{"1000:N", "1000:F", "1000:T"}, "外税", "切り捨て", {}, true, "3000", "100", "3100"},
        {{"1050:N"}, "内税", "切り捨て", {}, true, "1000", "50", "1050"},
    };
    for (const auto &c : cases) {
        SetUp();
        setLines(c.lines);
        const auto r = Calc見積合計(work, {QString::fromUtf8(c.kind), QString::fromUtf8(c.rounding)},
                                   c.date.isValid() ? db::Value(c.date) : db::Value(), [&] {
                                       // Works on a copy, so switching the tax off for one row
                                       // does not carry over to the next.
                                       core::Settings t = s;
                                       t.g税計算 = c.taxOn;
                                       return t;
                                   }());
        const QString what = c.lines.join(u' ') + u' ' + QString::fromUtf8(c.kind) + u' ' + QString::fromUtf8(c.rounding);
        EXPECT_EQ(r.税抜計.toString(), QString::fromUtf8(c.net)) << what.toStdString();
        EXPECT_EQ(shown(r.税計), QString::fromUtf8(c.tax)) << what.toStdString();
        EXPECT_EQ(shown(r.合計), QString::fromUtf8(c.total)) << what.toStdString();
        EXPECT_FALSE(r.green);
    }
}

TEST_F(EstimateLines, WithoutASwitchRateEveryDateIsTaxedAtFivePercent)
{
    core::Settings s;
    s.g税計算 = true;
    s.g税実施 = QDate(2024, 4, 1);
    setLines({"1000:F"});
    // One date on each side of 税実施, so both sides of the switch are tried with the two rates left
    // unset.
    for (const QDate d : {QDate(2020, 1, 1), QDate(2025, 1, 1)})
        EXPECT_EQ(*Calc見積合計(work, {"外税", "切り捨て"}, db::Value(d), s).税計, Currency::fromYen(50));
}

TEST_F(EstimateLines, TheLineCountReachesTheLastFilledLineOverEmptyOnes)
{
    EXPECT_EQ(GetLineNum見積明細(work), 0);
    run(QStringLiteral("UPDATE w見積明細 SET 商品名 = '品' WHERE 行番号 IN (1, 2, 3, 5)"));
    EXPECT_EQ(GetLineNum見積明細(work), 5);
    run(QStringLiteral("UPDATE w見積明細 SET 金額 = 0 WHERE 行番号 = 40"));
    EXPECT_EQ(GetLineNum見積明細(work), 5) << "an amount of 0 is no line";
    run(QStringLiteral("UPDATE w見積明細 SET 金額 = 10 WHERE 行番号 = 40"));
    EXPECT_EQ(GetLineNum見積明細(work), 40);
}

TEST_F(EstimateLines, LineOperationsReorderTheWorkTableRows)
{
    const sales::LineTables t = 見積明細Tables();
    const auto name = [&](int n, const char *s) {
        run(QStringLiteral("UPDATE w見積明細 SET 商品名 = ? WHERE 行番号 = ?"), {QString::fromUtf8(s), n});
    };
    const struct
    {
        const char *op;
        int a, b;
        const char *first6;
        int rows;
    } cases[] = {
        {"move", 2, 5, "a c d b e f", 100},
        {"move", 5, 2, "a e b c d f", 100},
        {"move", 3, 3, "a b c d e f", 100},
        {"copy", 1, 3, "a b a c d e", 101},
        {"copy", 5, 2, "a e b c d e", 101},
        {"copy", 2, 2, "a b c d e f", 100},
        {"insert", 5, 0, "a b c d - e", 100},
        {"insert", 1, 0, "- a b c d e", 100},
    };
    for (const auto &c : cases) {
        // Also brings the table back to 100 rows after a copy has left 101.
        SetUp();
        for (int i = 1; i <= 6; ++i)
            name(i, QByteArray(1, char('a' + i - 1)).constData());
        // The string_view makes this compare the text; two const char pointers would compare
        // addresses.
        if (c.op == std::string_view("move"))
            EXPECT_FALSE(sales::LineMove(work, t, c.a, c.b));
        else if (c.op == std::string_view("copy"))
            EXPECT_FALSE(sales::LineCopy(work, t, c.a, c.b));
        else
            EXPECT_EQ(sales::InsertLine(work, t, c.a), sales::InsertResult::Inserted);
        const QString what = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.op)).arg(c.a).arg(c.b);
        EXPECT_EQ(order().section(u' ', 0, 5), QString::fromUtf8(c.first6)) << what.toStdString();
        EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w見積明細")).toInt(), c.rows) << what.toStdString();
        // Numbered 1, 2, 3, … again in stored order.
        EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 行番号, row_number() OVER (ORDER BY rowid) AS n "
                                             "FROM w見積明細) WHERE 行番号 <> n"))
                      .toInt(),
                  0)
            << what.toStdString();
    }
}

TEST_F(EstimateLines, AnInsertedLineHoldsNothingAndNoFilledLineFallsOff)
{
    const sales::LineTables t = 見積明細Tables();
    run(QStringLiteral("UPDATE w見積明細 SET 金額 = 1000, 非課税 = 0 WHERE 行番号 IN (1, 2)"));
    ASSERT_EQ(sales::InsertLine(work, t, 2), sales::InsertResult::Inserted);
    // coalesce is NULL only if all its arguments are, so one condition covers all six columns.
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w見積明細 WHERE 行番号 = 2 AND coalesce(非課税, メモ, "
                                         "Bold, 実績取得, 小計, 金額) IS NULL"))
                  .toInt(),
              1)
        << "the new line's flags are empty, like a cleared line's";
    // The empty line in the middle changes neither the totals nor the count.
    core::Settings s;
    const auto r = Calc見積合計(work, {"外税", "切り捨て"}, db::Value(), s);
    EXPECT_EQ(*r.合計, Currency::fromYen(2000));
    // The second filled line was pushed from 2 to 3, so the count grows although nothing was
    // filled in.
    EXPECT_EQ(GetLineNum見積明細(work), 3);

    // A name on the last line is enough to block an insert, which would otherwise push that line
    // off the end. The refusal must leave it in place.
    run(QStringLiteral("UPDATE w見積明細 SET 商品名 = '末尾' WHERE 行番号 = 100"));
    EXPECT_EQ(sales::InsertLine(work, t, 5), sales::InsertResult::Refused);
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT 商品名 FROM w見積明細 WHERE 行番号 = 100")).toString(), "末尾");
}
