// The balance list: who is listed (cached balance, last ledger line, one row
// per billing name), the category filter, the two orders and the total.
#include "maintenance/zandakalist.h"
#include "tests/support/datafiles.h"
#include "tests/support/printers.h"

#include <QDateTime>

using namespace maintenance;

namespace {

// Customers and ledger lines go into the data file, and the list is built in the work file. The
// cached balance and the ledger balance are set separately, so that a test can let them disagree.
struct BalanceList : testing_support::DataFilesTest
{
    // A customer row: its billing name (itself when empty), cached balance,
    // category and closing day.
    void customer(const QString &name, const QString &reading, qint64 cachedBalance, const QString &billing = {},
                  const QString &category = {}, db::Value closing = {})
    {
        // An empty category is stored as NULL, and so is a closing day that is not given, which
        // differs from a closing day of 0.
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名, 残高, 顧客区分, 締日) VALUES (?, ?, ?, ?, ?, ?)"),
            {name, reading, billing.isEmpty() ? name : billing, yen(cachedBalance),
             category.isEmpty() ? db::Value() : db::Value(category), closing});
    }
    // A ledger line of a billing customer carrying the running balance.
    void line(const QString &billing, const QString &when, int number, int kind, int row, std::optional<qint64> balance)
    {
        // Only the billing name matters to the list, so it also serves as the delivery name.
        // Without a balance the column stays NULL.
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 残高) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {billing, billing, when, number, kind, row, balance ? yen(*balance) : db::Value()});
    }
    QStringList listed()
    {
        // Rows in the order they were written, which is the order of the list; a NULL prints as
        // "-".
        return joinedRows(work, QStringLiteral("SELECT 請求先名, ふりがな, 名称, 残高, 締日 FROM w顧客残高一覧 ORDER BY rowid"));
    }
    残高一覧結果 read(const QString &category = {}, const QString &order = QStringLiteral("残高順"))
    {
        // An empty category lists all customers. An error is noted as a test failure, so a test
        // that expects one has to call Read残高一覧 itself.
        const 残高一覧結果 r = Read残高一覧(data, work, category, order);
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        return r;
    }
};

} // namespace

TEST_F(BalanceList, ListsEachBillingCustomerWhoseCachedAndLastLedgerBalancesAreNotZero)
{
    // The cached 5000 only lets the customer into the list; the amount shown is the 2500 of the
    // last ledger line. Slip 6 is stored after the payment but is earlier in the day, so the order
    // of storing must not decide.
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 5000, {}, {}, 20);
    line(QStringLiteral("青木工業"), QStringLiteral("2007-03-01 10:00:00"), 5, 1, 0, 3000);
    // The last line is the payment at the day's end, whatever the slip number.
    line(QStringLiteral("青木工業"), QStringLiteral("2007-03-01 23:59:59"), 9999999, 21, 0, 2500);
    line(QStringLiteral("青木工業"), QStringLiteral("2007-03-01 10:00:00"), 6, 1, 0, 4000);
    // A cached 0 is never listed, whatever the ledger says.
    customer(QStringLiteral("井上商会"), QStringLiteral("いのうえ"), 0);
    line(QStringLiteral("井上商会"), QStringLiteral("2007-03-01 10:00:00"), 7, 1, 0, 900);
    // Cached, but the last line shows 0, or no balance, or there is no line.
    customer(QStringLiteral("上田屋"), QStringLiteral("うえだ"), 100);
    line(QStringLiteral("上田屋"), QStringLiteral("2007-02-01 10:00:00"), 8, 1, 0, 100);
    line(QStringLiteral("上田屋"), QStringLiteral("2007-02-02 23:59:59"), 9999999, 21, 0, 0);
    customer(QStringLiteral("江藤"), QStringLiteral("えとう"), 100);
    line(QStringLiteral("江藤"), QStringLiteral("2007-02-02 10:00:00"), 9, 1, 0, std::nullopt);
    customer(QStringLiteral("大野"), QStringLiteral("おおの"), 100);
    // Two delivery customers billed to one name give one row; the billing
    // name has no row of its own, so its reading, name and closing day stay empty.
    customer(QStringLiteral("加藤支店"), QStringLiteral("かとうしてん"), 700, QStringLiteral("加藤本社"));
    customer(QStringLiteral("加藤工場"), QStringLiteral("かとうこうじょう"), 300, QStringLiteral("加藤本社"));
    // The ledger balance of 1000 counts once for the billing name, not once for each of the two
    // customers.
    line(QStringLiteral("加藤本社"), QStringLiteral("2007-03-02 10:00:00"), 10, 1, 0, 1000);
    // A credit is listed too; a name with a quote works.
    customer(QStringLiteral("O'Neil"), QStringLiteral("おにーる"), -200, {}, {}, 0);
    line(QStringLiteral("O'Neil"), QStringLiteral("2007-03-03 23:59:59"), 9999999, 21, 0, -200);

    const 残高一覧結果 r = read();
    // Highest balance first: 2500, 1000, -200. The credit lowers the total to 3300.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("青木工業/あおき/青木工業/2500/20"), QStringLiteral("加藤本社/-/-/1000/-"),
                                     QStringLiteral("O'Neil/おにーる/O'Neil/-200/0")}));
    EXPECT_EQ(r.件数, 3);
    EXPECT_EQ(r.合計, base::Currency::fromYen(3300));
    // The sort table takes the same three customers, none twice.
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w顧客残高一覧ソート")), 3);
}

TEST_F(BalanceList, OrdersByBalanceThenReadingOrByReadingWithAnEmptyReadingFirst)
{
    customer(QStringLiteral("佐藤"), QStringLiteral("さとう"), 1);
    customer(QStringLiteral("阿部"), QStringLiteral("あべ"), 1);
    customer(QStringLiteral("田中"), QStringLiteral("たなか"), 1);
    // 本社 has no master row of its own, so it is listed without a reading. That makes it the empty
    // reading in the second order.
    customer(QStringLiteral("支店"), QStringLiteral("してん"), 1, QStringLiteral("本社"));
    customer(QStringLiteral("川口"), QStringLiteral("かわぐち"), 1);
    for (const auto &[name, balance] : {std::pair{u"佐藤", 500}, {u"阿部", 500}, {u"田中", 800}, {u"本社", 100}, {u"川口", -50}})
        line(QString::fromUtf16(name), QStringLiteral("2007-03-01 10:00:00"), 1, 1, 0, balance);

    read({}, QStringLiteral("残高順"));
    // 阿部 and 佐藤 both have 500 and are told apart by their readings, あべ before さとう.
    EXPECT_EQ(column(work, QStringLiteral("SELECT 請求先名 FROM w顧客残高一覧 ORDER BY rowid")),
              (QStringList{u"田中"_qs, u"阿部"_qs, u"佐藤"_qs, u"本社"_qs, u"川口"_qs}));
    // The digits in the name of this order are full-width. Balances no longer matter here: 川口 with
    // -50 comes before 田中 with 800.
    read({}, QStringLiteral("５０音順"));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 請求先名 FROM w顧客残高一覧 ORDER BY rowid")),
              (QStringList{u"本社"_qs, u"阿部"_qs, u"川口"_qs, u"佐藤"_qs, u"田中"_qs}));
}

TEST_F(BalanceList, ACategoryListsOnlyItsCustomersAndOneThatMatchesNothingGivesNoTotal)
{
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 100, {}, QStringLiteral("卸"));
    customer(QStringLiteral("井上商会"), QStringLiteral("いのうえ"), 100, {}, QStringLiteral("小売"));
    // In the right category and with 100 in the ledger, but the cached 0 keeps it out.
    customer(QStringLiteral("上田屋"), QStringLiteral("うえだ"), 0, {}, QStringLiteral("卸"));
    for (const char16_t *name : {u"青木工業", u"井上商会", u"上田屋"})
        line(QString::fromUtf16(name), QStringLiteral("2007-03-01 10:00:00"), 1, 1, 0, 100);

    EXPECT_EQ(read(QStringLiteral("卸")).合計, base::Currency::fromYen(100));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 請求先名 FROM w顧客残高一覧")), QStringList{u"青木工業"_qs});
    // The whole text is taken as one category name, which no customer has. An empty list gives no
    // total, not a total of 0.
    EXPECT_EQ(read(QStringLiteral("卸' OR '1'='1")).合計, std::nullopt);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w顧客残高一覧")), 0);
    // Without a category both customers with a cached balance are back, so the empty result before
    // left nothing behind.
    EXPECT_EQ(read().件数, 2);

    ASSERT_FALSE(Clear残高一覧(work));
    EXPECT_EQ(Sum残高一覧(work), std::nullopt);
}

TEST_F(BalanceList, ASelectionThatFailsLeavesAnEmptyListNotTheLastOne)
{
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 100);
    line(QStringLiteral("青木工業"), QStringLiteral("2007-03-01 10:00:00"), 1, 1, 0, 100);
    ASSERT_EQ(read().件数, 1);
    // Without the customer master the selection cannot run, while the list still holds the row of
    // the read before. That row must not pass for the new result.
    run(data, QStringLiteral("DROP TABLE 顧客マスタ"));
    const 残高一覧結果 r = Read残高一覧(data, work, {}, QStringLiteral("残高順"));
    EXPECT_EQ(r.合計, std::nullopt);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w顧客残高一覧")), 0);
}

TEST_F(BalanceList, TheCategoriesComeInCodeOrderWithoutTheEmptySlots)
{
    // Empties the slots of this kind first, so that only the two names set below can appear.
    run(data, QStringLiteral("UPDATE コードマスタ SET sname = NULL WHERE kcode = '顧客区分'"));
    // Slot 03 is filled before slot 01, so the expected order can only come from the code.
    run(data, QStringLiteral("UPDATE コードマスタ SET sname = '小売' WHERE kcode = '顧客区分' AND code = '03'"));
    run(data, QStringLiteral("UPDATE コードマスタ SET sname = '卸' WHERE kcode = '顧客区分' AND code = '01'"));
    // A value of another kind, which must not turn up among the categories.
    run(data, QStringLiteral("UPDATE コードマスタ SET sname = '単位の値' WHERE kcode = '単位' AND code = '02'"));
    EXPECT_EQ(Read顧客区分(data), (QStringList{u"卸"_qs, u"小売"_qs}));
}

TEST_F(BalanceList, TheSalesListGetsTheRowsCustomerTodayAndAClosingDayFromOneTo31)
{
    const QDate today(2007, 3, 15);
    struct Case
    {
        // Variants, because both values may be NULL in the row they come from.
        QVariant name, closing;
        const char *wantName;
        int wantClosing;
    };
    // 15 and 31 pass unchanged. NULL, 32 and -1 become 0, the same value that a stored 0 gives. A
    // NULL name becomes an empty text and does not affect the closing day.
    const Case cases[] = {
        {u"青木工業"_qs, 15, "青木工業", 15}, {u"青木工業"_qs, 31, "青木工業", 31}, {u"青木工業"_qs, 0, "青木工業", 0},
        {u"青木工業"_qs, QVariant(), "青木工業", 0}, {u"青木工業"_qs, 32, "青木工業", 0}, {u"青木工業"_qs, -1, "青木工業", 0},
        {QVariant(), 20, "", 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closing.toString().toStdString());
        const 売上一覧引渡し h = Get売上一覧引渡し(c.name, c.closing, today);
        EXPECT_EQ(h.顧客名, QString::fromUtf8(c.wantName));
        EXPECT_EQ(h.締日, c.wantClosing);
        EXPECT_EQ(h.日付, today);
    }
}
