// The customer block of the two screens (sales::CustomerBlock): one table of
// cases, a row for each screen. Where the screens keep different rules (the
// block's traits), the row says which; the rest is one rule on both.

#include "slipscreensfixture.h"

#include "core/session.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"

using namespace slipscreens_testing;
using core::session;

namespace {

class CustomerRules : public SlipScreensTest
{
protected:
    void SetUp() override
    {
        SlipScreensTest::SetUp();
        data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 住所1, FAX, Email, 顧客区分, 掛率, 締日, 税処理, "
                            "請求先名, クイック) VALUES "
                            "('山田商店', 'やまだ', '東京都', '03-2222', 'y@example.jp', '卸', 80, 20, '請求書', "
                            "'山田本店', 'する'), "
                            "('月末締', 'げつまつ', '大阪市', NULL, NULL, NULL, 0, 0, NULL, NULL, ''), "
                            "('無印', 'むじるし', NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL), "
                            "(?, 'ながい', '長い名前の住所', NULL, NULL, NULL, 0, 25, NULL, NULL, NULL)"),
             {QString(20, QChar(u'長'))});
    }
    ui::NumberField *number(const char *name) { return child<ui::NumberField>(name); }
    // Gives a number field a value and leaves it for the date.
    void leaveNumber(const char *name, std::optional<qint64> value)
    {
        child(name)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        number(name)->setIntValue(value);
        child("txt日付")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

} // namespace

TEST_P(CustomerRules, ANameTooLongIsCutOnTheSlipAndRefusedOnTheEstimate)
{
    ASSERT_TRUE(open());
    // The slip cuts to 40 Shift-JIS bytes and goes on; the estimate cuts to
    // 20 characters, keeps the focus and looks nothing up until it fits.
    leaveWith("cmb顧客名", QString(50, QChar(u'a')));
    EXPECT_EQ(text("cmb顧客名"), QString(slip() ? 40 : 20, QChar(u'a')));
    EXPECT_EQ(focused(), slip() ? "txt日付" : "cmb顧客名");

    leaveWith("cmb顧客名", QString(21, QChar(u'長')));
    EXPECT_EQ(text("cmb顧客名"), QString(20, QChar(u'長')));
    EXPECT_EQ(text("txt住所1"), slip() ? "長い名前の住所" : "") << "the cut name is looked up on the slip only";
    if (!slip()) {
        EXPECT_EQ(focused(), "cmb顧客名");
        leaveWith("cmb顧客名", text("cmb顧客名"));
        EXPECT_EQ(text("txt住所1"), "長い名前の住所") << "a name that fits is taken in";
    }
}

TEST_P(CustomerRules, TheClosingDayIs1To31OnTheSlipAndAsStoredOnTheEstimate)
{
    ASSERT_TRUE(open());
    leaveWith("cmb顧客名", QStringLiteral("山田商店"));
    EXPECT_EQ(number("txt締日")->intValue(), 20);
    leaveWith("cmb顧客名", QStringLiteral("月末締"));
    EXPECT_EQ(number("txt締日")->intValue(), slip() ? std::nullopt : std::optional<qint64>(0));

    for (const auto &[typed, keptOnSlip] : {std::pair{0, false}, std::pair{32, false}, std::pair{31, true}}) {
        SCOPED_TRACE(typed);
        leaveNumber("txt締日", typed);
        EXPECT_EQ(number("txt締日")->intValue(),
                  slip() && !keptOnSlip ? std::nullopt : std::optional<qint64>(typed));
    }
}

// One rule on both screens: a customer without a quick mark (an empty
// column, or an empty text) comes in as "しない".
TEST_P(CustomerRules, ACustomerWithoutAQuickMarkComesInAsNotQuick)
{
    ASSERT_TRUE(open());
    for (const auto &[name, quick] : {std::pair{"山田商店", "する"}, std::pair{"月末締", "しない"},
                                      std::pair{"山田商店", "する"}, std::pair{"無印", "しない"}}) {
        leaveWith("cmb顧客名", QString::fromUtf8(name));
        EXPECT_EQ(text("cmbクイック"), quick) << name;
    }
}

TEST_P(CustomerRules, OnlyTheSlipTakesTheTaxHandlingAndTheBillingCustomer)
{
    ASSERT_TRUE(open());
    leaveWith("cmb顧客名", QStringLiteral("山田商店"));
    EXPECT_EQ(text("txt住所1"), "東京都");
    EXPECT_EQ(text("cmb顧客区分"), "卸");
    EXPECT_EQ(number("num掛率")->intValue(), 80);
    if (slip()) {
        EXPECT_EQ(text("cmb税処理"), "請求書");
        EXPECT_EQ(text("txt請求先"), "山田本店");
    } else {
        EXPECT_EQ(text("cmb税処理"), "") << "the estimate's stays empty";
        EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("txt請求先")), nullptr);
    }
}

TEST_P(CustomerRules, AnEmptiedNameClearsTheBlockByTheScreensRule)
{
    ASSERT_TRUE(open());
    session().settings.g税区分 = QStringLiteral("内税");
    leaveWith("cmb顧客名", QStringLiteral("山田商店"));
    setText("cmb税区分", QStringLiteral("外税"));
    leaveWith("cmb顧客名", QString());

    // Both: the address gone, the tax kind the company's.
    EXPECT_EQ(text("txtふりがな"), "");
    EXPECT_EQ(text("txt住所1"), "");
    EXPECT_EQ(text("cmb税区分"), "内税");
    // The slip clears the whole block; the estimate keeps the rest.
    const bool kept = !slip();
    EXPECT_EQ(text("txtFAX"), kept ? "03-2222" : "");
    EXPECT_EQ(text("txtMail"), kept ? "y@example.jp" : "");
    EXPECT_EQ(text("cmb顧客区分"), kept ? "卸" : "");
    EXPECT_EQ(number("num掛率")->intValue(), kept ? std::optional<qint64>(80) : std::nullopt);
    EXPECT_EQ(number("txt締日")->intValue(), kept ? std::optional<qint64>(20) : std::nullopt);
}

TEST_P(CustomerRules, AClassGivesItsRateWhileThereIsNoneAndAnEmptyOneOnlyOnTheEstimate)
{
    code(QStringLiteral("顧客区分"), 1, QStringLiteral("卸"));
    data(QStringLiteral("UPDATE コードマスタ SET 掛率 = 70 WHERE kcode = '顧客区分' AND code = '01'"));
    ASSERT_TRUE(open());
    auto *rate = number("num掛率");
    const struct
    {
        std::optional<qint64> before;
        const char *category;
        std::optional<qint64> slipAfter, estimateAfter;
    } cases[] = {
        {std::nullopt, "卸", 70, 70},
        {0, "卸", 70, 70},
        {90, "卸", 90, 90},
        {std::nullopt, "", std::nullopt, 0},  // the empty class has no row: 0, full price
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        rate->setIntValue(c.before);
        leaveWith("cmb顧客区分", QString::fromUtf8(c.category));
        EXPECT_EQ(rate->intValue(), slip() ? c.slipAfter : c.estimateAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CustomerRules, ::testing::ValuesIn(kScreens), rowName);
