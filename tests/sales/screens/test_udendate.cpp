#include "udenfixture.h"

#include <QPushButton>

using namespace sales_testing;
using core::session;

namespace {

class UdenDate : public UdenScreen
{
protected:
    void rateChange()
    {
        core::Settings &s = session().settings;
        s.g税率 = 8;
        s.g税実施 = QDate(2019, 10, 1);
        s.g税率2 = 10;
    }
    // The clerk types a date and goes on to the next field.
    void typeDate(QDate d)
    {
        focus("txt日付");
        child<ui::DateField>("txt日付")->setDate(d);
        focus("cmb担当");
    }
    std::optional<base::Currency> tax() { return child<ui::NumberField>("txt税計")->value(); }
};

} // namespace

// Leaving the date field with another date reckons the tax at that date's
// rate, and that is the tax the slip posts.
TEST_F(UdenDate, AMovedDateTakesTheRateOfTheNewDateIntoTheLedger)
{
    counter(41);
    ASSERT_TRUE(open());
    rateChange();
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("山田商店"));
    child<ui::ListField>("cmb税区分")->setText(QStringLiteral("外税"));
    child<ui::ListField>("cmb税処理")->setText(QStringLiteral("伝票"));
    ASSERT_FALSE(session().gWorkDB.exec(
        QStringLiteral("UPDATE w売伝明細 SET 商品名 = '品', 数量 = 1, 単価 = 1000, 金額 = 1000 WHERE 行番号 = 1")));
    typeDate(QDate(2019, 10, 1));
    EXPECT_EQ(tax(), base::Currency::fromYen(100));
    typeDate(QDate(2019, 9, 30));
    EXPECT_EQ(tax(), base::Currency::fromYen(80));

    press(Qt::Key_F5);
    auto *save = uden->findChild<QPushButton *>(QStringLiteral("cmd登録サブ_2"));
    ASSERT_TRUE(save);
    save->click();
    shelltest::settle();
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT 金額 FROM 顧客元帳 WHERE 伝票番号 = 42 AND 伝票区分 = 5")).toCurrency(),
              base::Currency::fromYen(80));
}

// Enter takes the clerk on from the date as from the other header fields,
// and that leave re-taxes the slip: the tax and total shown after Enter are
// the ones the save posts, whichever way the date crosses the rate change.
TEST_F(UdenDate, EnterLeavesAMovedDateAndTheSlipSavesTheTotalsItShows)
{
    struct Case
    {
        const char *name;
        QDate from;
        QString typed;
        qint64 tax;
    };
    const Case cases[] = {
        {"back across the change", QDate(2019, 10, 1), QStringLiteral("2019/09/30"), 80},
        {"forward across the change", QDate(2019, 9, 30), QStringLiteral("2019/10/01"), 100},
    };
    int number = 41;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        counter(number);
        if (!uden)
            ASSERT_TRUE(open());
        else
            press(Qt::Key_F9);
        rateChange();
        child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("山田商店"));
        child<ui::ListField>("cmb税区分")->setText(QStringLiteral("外税"));
        child<ui::ListField>("cmb税処理")->setText(QStringLiteral("伝票"));
        ASSERT_FALSE(session().gWorkDB.exec(
            QStringLiteral("UPDATE w売伝明細 SET 商品名 = '品', 数量 = 1, 単価 = 1000, 金額 = 1000 WHERE 行番号 = 1")));
        typeDate(c.from);

        focus("txt日付");
        auto *date = child<ui::DateField>("txt日付");
        date->selectAll();
        testing_support::typeText(date, c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), "cmb担当");
        EXPECT_EQ(tax(), base::Currency::fromYen(c.tax));
        EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), base::Currency::fromYen(1000 + c.tax));

        press(Qt::Key_F5);
        auto *save = uden->findChild<QPushButton *>(QStringLiteral("cmd登録サブ_2"));
        ASSERT_TRUE(save);
        save->click();
        shelltest::settle();
        ++number;
        auto stored = [&](const char *sql) { return session().gDataDB.scalar(QString::fromUtf8(sql), {number}).toCurrency(); };
        EXPECT_EQ(stored("SELECT 消費税 FROM 顧客元帳ヘッダ WHERE 伝票番号 = ?"), base::Currency::fromYen(c.tax));
        EXPECT_EQ(stored("SELECT 金額 FROM 顧客元帳ヘッダ WHERE 伝票番号 = ?"), base::Currency::fromYen(1000 + c.tax));
        EXPECT_EQ(stored("SELECT 金額 FROM 顧客元帳 WHERE 伝票番号 = ? AND 伝票区分 = 5"), base::Currency::fromYen(c.tax));
    }
}

// A date the field refuses is no date for the save either: 登録 pressed while
// the field still shows it saves nothing, and never under the date the field
// held before.
TEST_F(UdenDate, ASlipIsNotSavedUnderAnotherDateWhileTheFieldShowsNoDate)
{
    counter(41);
    ASSERT_TRUE(open());
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("山田商店"));
    ASSERT_FALSE(session().gWorkDB.exec(
        QStringLiteral("UPDATE w売伝明細 SET 商品名 = '品', 数量 = 1, 単価 = 1000, 金額 = 1000 WHERE 行番号 = 1")));
    focus("txt日付");
    auto *date = child<ui::DateField>("txt日付");
    date->selectAll();
    testing_support::typeText(date, QStringLiteral("2026/02/30"));
    messages();
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("日付が指定範囲外です。確認してください")});
    EXPECT_EQ(focused(), "txt日付");
    uden->findChild<QPushButton *>(QStringLiteral("cmd登録サブ_2"))->click();
    shelltest::settle();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("入力必須項目が空白です。")});
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ")).toInt(), 0);
    EXPECT_EQ(date->text(), QStringLiteral("2026/02/30"));
}
