/*
 * Tests how a stored slip gets back onto the sales slip screen, how F6 deletes it and how an
 * estimate turns into a new slip. The helper saved() stores slips through the session's work and
 * data databases while the screen is open, so the screen reads what the real save wrote. A typed
 * number, the step buttons or the session's hand-over then lead the screen to a slip. Work tables,
 * settings and hand-over belong to the session and are shared by tests and screen, so the order in
 * which a test sets them matters.
 */
#include "udenfixture.h"

#include "sales/slipsave.h"
#include "sales/worktables.h"

#include <QProgressBar>
#include <QPushButton>

using namespace sales_testing;
using core::session;

namespace {

class UdenRead : public UdenScreen
{
protected:
    // A slip saved as the screen saves it, at 14:05:30.
    void saved(int number, const QString &customer, QDate date, const QStringList &names, qint64 payment = 0)
    {
        core::Session &s = session();
        // The ASSERT macros in this helper leave only the helper: after a failed save the calling
        // test runs on and fails further down as well.
        ASSERT_FALSE(sales::Clear伝票明細(s.gWorkDB));
        int row = 1;
        qint64 total = 0;
        for (const QString &n : names) {
            // A leading '*' marks a memo line: the mark is cut off and quantity, price and amount
            // stay null. Other lines are one piece at 1000 yen.
            const bool memo = n.startsWith(u'*');
            // The UPDATE relies on the cleared table still holding rows numbered from 1; a number
            // without a row would be passed over without an error.
            ASSERT_FALSE(s.gWorkDB.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 数量 = ?, 単価 = ?, 金額 = ?, メモ = ? "
                                                       "WHERE 行番号 = ?"),
                                        {memo ? n.mid(1) : n, memo ? db::Value() : db::Value(1.0),
                                         memo ? db::Value() : yen(1000), memo ? db::Value() : yen(1000), memo, row++}));
            total += memo ? 0 : 1000;
        }
        sales::売上伝票 slip;
        slip.伝票番号 = QString::number(number);
        slip.日付 = date;
        slip.顧客名 = customer;
        slip.税区分 = QStringLiteral("外税");
        slip.税処理 = QStringLiteral("伝票");
        slip.税端数 = QStringLiteral("切り捨て");
        // Stores 5 %, so two goods lines of 1000 yen give 100. The screen shows a different tax
        // for the same slip, which tells a recalculated tax from the stored one.
        slip.税計 = yen(total / 20);
        // Zero means no payment and is handed on as null, not as 0 yen.
        slip.入金 = payment ? yen(payment) : db::Value();
        sales::SaveContext ctx{s.gDataDB, s.gWorkDB, s.settings, s.watch};
        ctx.now = [] { return QTime(14, 5, 30); };
        ASSERT_EQ(sales::Entry売上伝票(ctx, slip), sales::SaveOutcome::Saved);
    }
    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }
    // Setting the text does not look the slip up; the Return pressed in the focused field does.
    void typeNumber(const QString &number)
    {
        focus("txt伝票番号");
        child<QLineEdit>("txt伝票番号")->setText(number);
        press(Qt::Key_Return);
    }
    QString cellName(int row) { return child<ui::Grid>("Grid明細")->value(row, "商品名").toString(); }
    // An empty field gives -1, so it cannot pass for an amount of 0 yen.
    qint64 money(const char *field)
    {
        const std::optional<base::Currency> v = child<ui::NumberField>(field)->value();
        return v ? v->roundedYen() : -1;
    }
    // Counts ledger rows without the header: a slip with one goods line has 2, the line and its
    // tax.
    int slipRows(int number)
    {
        return session().gDataDB.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 伝票番号 = ?"), {number}).toInt();
    }
};

} // namespace

// A saved slip comes back by its number, by stepping and from a hand-over;
// a number without a slip shows an empty slip under it.
TEST_F(UdenRead, ASavedSlipComesBackByNumberAndByStepping)
{
    counter(41);
    ASSERT_TRUE(open());
    // Set before saving and reading, so that both work with the same indents: names come back with
    // one leading space for goods and two for memos.
    session().settings.gメモインデント数 = 2;
    session().settings.g商品インデント数 = 1;
    saved(5, QStringLiteral("山田商店"), QDate(2007, 6, 25), {QStringLiteral("りんご"), QStringLiteral("*お届けは月曜"),
                                                            QStringLiteral("みかん")},
          500);
    saved(6, QStringLiteral("青木工務店"), QDate(2007, 6, 26), {QStringLiteral("くぎ")});
    // saved() has filled the work table behind the open screen, so the screen is cleared before
    // the first slip is read.
    shelltest::click(uden, "cmdクリア");

    typeNumber(QStringLiteral("5"));
    EXPECT_EQ(text("txt伝票番号"), "5");
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(text("txt請求先"), "山田商店");
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate(2007, 6, 25));
    EXPECT_EQ(child<ui::TimeField>("txtTime")->time(), QTime(14, 5, 30));
    EXPECT_EQ(cellName(0), " りんご");
    EXPECT_EQ(cellName(1), "  お届けは月曜");
    EXPECT_EQ(cellName(2), " みかん");
    EXPECT_EQ(cellName(3), "");
    // Two goods lines make 2000 and the memo adds nothing. Tax is 8 % of that, 160, which gives
    // 2160; the payment of 500 is not taken off the total.
    EXPECT_EQ(money("txt税抜計"), 2000);
    EXPECT_EQ(money("txt税計"), 160) << "the company's rate of the slip's date, not the 5 % stored";
    EXPECT_EQ(money("txt合計"), 2160);
    EXPECT_EQ(money("txt入金"), 500);
    EXPECT_FALSE(child<QProgressBar>("Pbar")->isVisible());
    // Reading a slip also makes its customer the current one of the session.
    EXPECT_EQ(session().current.gKokyaku名称, "山田商店");
    EXPECT_EQ(focused(), "txt日付");

    shelltest::click(uden, "cmdMonNext");
    EXPECT_EQ(text("txt伝票番号"), "6");
    EXPECT_EQ(text("cmb顧客名"), "青木工務店");
    EXPECT_EQ(cellName(0), " くぎ");
    // Slip 5 had three lines and slip 6 has one, so a name here would be left over from the slip
    // before.
    EXPECT_EQ(cellName(1), "");
    // Stepping goes by number, not from one saved slip to the next: 7 was not saved but is still
    // reached.
    shelltest::click(uden, "cmdMonNext");
    EXPECT_EQ(text("txt伝票番号"), "7");
    EXPECT_EQ(text("cmb顧客名"), "");
    EXPECT_EQ(cellName(0), "");
    EXPECT_TRUE(child<ui::TimeField>("txtTime")->isNull());
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate::currentDate());
    // Two steps back lead from the empty 7 over 6 to 5.
    shelltest::click(uden, "cmdMonBef");
    shelltest::click(uden, "cmdMonBef");
    EXPECT_EQ(text("cmb顧客名"), "山田商店");

    // Handed over from another screen.
    session().handover.gOpen売伝番号 = QStringLiteral("6");
    // The screen has to lose the foreground first, because it looks at the hand-over when it comes
    // forward again.
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(text("cmb顧客名"), "青木工務店");
    // Nothing was read from the record before, so this covers the whole test: even the number
    // without a slip raised no message.
    EXPECT_EQ(messages(), QStringList());
}

// F6 deletes the slip shown after a question, says so and starts a new
// slip; No keeps everything; a number without a saved slip is refused
// before the question; a failed deletion says so and keeps the slip shown.
TEST_F(UdenRead, F6DeletesTheSlipShownAfterAQuestion)
{
    counter(41);
    ASSERT_TRUE(open());
    saved(5, QStringLiteral("山田商店"), QDate(2007, 6, 25), {QStringLiteral("りんご")});
    saved(6, QStringLiteral("青木工務店"), QDate(2007, 6, 26), {QStringLiteral("くぎ")});
    typeNumber(QStringLiteral("6"));
    // Reading the messages also empties the record, so the next check sees only what F6 adds.
    messages();

    messageAnswer = ui::No;
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"伝票 6 を削除します。よろしいですか"});
    EXPECT_EQ(slipRows(6), 2);
    EXPECT_EQ(text("cmb顧客名"), "青木工務店");

    messageAnswer = ui::Yes;
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList({"伝票 6 を削除します。よろしいですか", "データ 6 を削除しました。"}));
    EXPECT_EQ(slipRows(6), 0);
    EXPECT_EQ(text("txt伝票番号"), "42") << "the counter's next number";
    EXPECT_EQ(text("cmb顧客名"), "");
    EXPECT_EQ(focused(), "txt伝票番号");

    // Never saved (or deleted already): refused, the slip typed stays.
    child<QLineEdit>("txt伝票番号")->setText(QStringLiteral("6"));
    // No Return follows the number, so no slip is read and this text could vanish only if the
    // refused F6 cleared the screen.
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("typed"));
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"登録されていない伝票は削除できません。"});
    EXPECT_EQ(text("cmb顧客名"), "typed");

    // A marker number is refused as a slip number.
    child<QLineEdit>("txt伝票番号")->setText(QStringLiteral("9999999"));
    // This number has no saved slip either, yet the range message appears: the range is checked
    // before the slip is looked for.
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"伝票番号が指定範囲外です。確認してください"});

    typeNumber(QStringLiteral("5"));
    // A TEMP trigger acts only on the connection that creates it, so it is set on the session's
    // own. ABORT undoes just the failing statement; keeping the ledger rows is up to the deletion
    // itself.
    ASSERT_FALSE(session().gDataDB.exec(QStringLiteral(
        "CREATE TEMP TRIGGER injected BEFORE DELETE ON 顧客元帳ヘッダ BEGIN SELECT RAISE(ABORT, 'disk'); END")));
    messages();
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList({"伝票 5 を削除します。よろしいですか", "データ  5 を削除できませんでした。"}));
    EXPECT_EQ(slipRows(5), 2);
    EXPECT_EQ(text("txt伝票番号"), "5");
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
}

// The estimate handed over becomes a new slip on the freshly loaded screen,
// once; saved, it is linked to the estimate both ways.
TEST_F(UdenRead, AnEstimateHandedOverBecomesANewSlipOnce)
{
    counter(41);
    data(QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号) VALUES (300)"));
    {
        // Filled before the screen opens, through a handle of its own that the block ends first.
        db::Database work = files.openWork();
        ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w見積転記ヘッダ (伝票番号, 日付, 名称, 担当者, 税区分, 税処理, 税端数, 締日) "
                                              "VALUES (42, '2007/06/25', '山田商店', '佐藤', '外税', '伝票', '切り捨て', '0')")));
        ASSERT_FALSE(work.exec(QStringLiteral("DELETE FROM w見積明細")));
        // The second line is blank but is carried over too, hence two rows in the slip's work
        // table below.
        ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w見積明細 (行番号, 商品名, 数量, 単価, 金額) VALUES "
                                              "(1, 'りんご', 2, 500, 1000), (2, NULL, NULL, NULL, NULL)")));
    }
    core::HandOver &h = session().handover;
    h.g見積転記 = true;
    h.g見積転記売伝番号 = QStringLiteral("42");
    h.g見積転記見積番号 = QStringLiteral("300");
    ASSERT_TRUE(open());

    EXPECT_EQ(text("txt伝票番号"), "42");
    EXPECT_EQ(text("txt見積番号"), "300");
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(text("cmb担当"), "佐藤");
    EXPECT_EQ(text("txt締日"), "0");
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate(2007, 6, 25));
    EXPECT_EQ(cellName(0), "りんご");
    EXPECT_EQ(workCount("w売伝明細"), 2);
    // 8 % of the single amount of 1000; the estimate's work tables carry no tax.
    EXPECT_EQ(money("txt税計"), 80);
    EXPECT_EQ(focused(), "cmb担当");
    EXPECT_FALSE(h.g見積転記);
    EXPECT_EQ(items("cmb税区分"), QStringList({"外税", "内税", "非課税"})) << "the tax settings can be changed";
    EXPECT_EQ(items("cmbクイック"), QStringList({"する", "しない"}));

    // A name that differs from the estimate's: taking the hand-over again would bring 佐藤 back.
    child<ui::ListField>("cmb担当")->setText(QStringLiteral("鈴木"));
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(text("cmb担当"), "鈴木") << "taken once";

    // Handed to the screen while it is loaded: taken when it comes forward, once.
    h.g見積転記 = true;
    // The estimate is still in the work tables, so raising the flag and naming the numbers is
    // enough to hand it over again.
    h.g見積転記売伝番号 = QStringLiteral("42");
    h.g見積転記見積番号 = QStringLiteral("300");
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(text("cmb担当"), "佐藤");
    EXPECT_FALSE(h.g見積転記);
    child<ui::ListField>("cmb担当")->setText(QStringLiteral("鈴木"));
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(text("cmb担当"), "鈴木");
    child<ui::ListField>("cmb担当")->setText(QStringLiteral("佐藤"));

    press(Qt::Key_F5);
    auto *save = uden->findChild<QPushButton *>(QStringLiteral("cmd登録サブ_2"));
    ASSERT_TRUE(save);
    save->click();
    shelltest::settle();
    // Saving writes both links: the estimate's number into the slip's header, and the slip's
    // number into the estimate header inserted at the start.
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT 見積番号 FROM 顧客元帳ヘッダ WHERE 伝票番号 = 42")).toInt(), 300);
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT 売上伝票番号 FROM 見積書ヘッダ WHERE 伝票番号 = 300")).toString(), "42");
}
