// The invoice panel of the sales list: the paper chooses the invoice, 印刷
// asks first and ﾌﾟﾚﾋﾞｭｰ never, and every button closes the panel.

#include "invoicing/screens/uriagelist.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/report/pagelist.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

const QString A = QStringLiteral("山田商店");
const QString B = QStringLiteral("青木工業");

// Each test starts with the list open and A's July already read: three rows and a balance of
// 1,100. From there a test opens the panel with a paper, clicks one of its buttons and looks at
// the preview, the dialogs asked or the closed panel.
class UriageListInvoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::openSession(files);
        core::Settings &s = session().settings;
        s.g年号 = QStringLiteral("西暦");
        s.g請求書用紙 = QStringLiteral("A4白紙");
        // The titles and addresses are there because the invoices print them. Closing day 0 for
        // both customers keeps the period to the calendar month.
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 敬称, 住所1, 締日) VALUES (?, 'やまだ', '様', '東京都港区1-1', 0), "
                           "(?, 'あおき', '御中', '大阪市北区2-2', 0)"),
            {A, B});
        // This text becomes the first choice in the receipt wording field.
        run(QStringLiteral("INSERT INTO コードマスタ (kcode, code, sname) VALUES ('領収書但書', 1, 'お品代として')"));
        core::registerScreen(QStringLiteral("UriageList"), &invoicing::createUriageList);
        // Slip 101 of A with two lines, A's payment, and B's slip.
        sale(QStringLiteral("2007-07-02 09:00:00"), 1, 101, A, QStringLiteral("杉板"), 1000, 1000, 1);
        sale(QStringLiteral("2007-07-02 09:00:00"), 1, 101, A, QStringLiteral("釘"), 500, 1500, 2);
        sale(QStringLiteral("2007-07-10 23:59:59"), 21, 9999999, A, QString(), 400, 1100);
        sale(QStringLiteral("2007-07-03 10:00:00"), 1, 102, B, QStringLiteral("角材"), 700, 700);
        list = qobject_cast<invoicing::UriageList *>(core::showScreen(QStringLiteral("UriageList")));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use list
        // without checking it.
        ASSERT_TRUE(list);
        QApplication::setActiveWindow(list);
        settle();
        read(A);
    }
    void TearDown() override
    {
        // The screen is unloaded while its session is still open, and unregistered only after
        // that.
        testing_support::unloadScreens();
        testing_support::closePreviews();
        core::unregisterScreen(QStringLiteral("UriageList"));
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {})
    {
        const db::Error e = session().gDataDB.exec(sql, p);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    // Stores one ledger line. Kind 21 puts the amount into 入金額 and leaves 金額 null; other kinds do
    // the reverse. A null product name is stored as a database null, as for A's payment. The
    // balance is the running one per customer, given by the caller.
    void sale(const QString &when, int kind, qint64 slip, const QString &billing, const QString &product, qint64 amount,
              qint64 balance, int line = 1)
    {
        const bool paid = kind == 21;
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 税区分, 金額, 入金額, 残高) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '外税', ?, ?, ?)"),
            {slip, when, line, kind, billing, billing, product.isNull() ? db::Value() : db::Value(product),
             paid ? db::Value() : yen(amount), paid ? yen(amount) : db::Value(), yen(balance)});
    }
    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }
    template<class T = QWidget> T *child(const char *name) { return testing_support::child<T>(list, QString::fromUtf8(name)); }
    // Both dates are filled before the click, so the read does not replace them with a default
    // period around today. An invoice is printed only for the customer last read this way.
    void read(const QString &name)
    {
        child<ui::ListField>("cmb顧客名")->setText(name);
        child<ui::DateField>("txt開始")->setDate(QDate(2007, 7, 1));
        child<ui::DateField>("txt終了")->setDate(QDate(2007, 7, 31));
        testing_support::click(list, QStringLiteral("cmd読込"));
    }
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. The paper is set last, so it overrides the one the panel opened with.
    void openPanel(const QString &paper)
    {
        testing_support::click(list, QStringLiteral("cmd請求書"));
        ASSERT_TRUE(child("Cn請求書印刷")->isVisible());
        child<ui::ListField>("cmb請求明細用紙")->setText(paper);
    }
    // Joins the text of all pages of the one preview expected. It takes the preview away, so a
    // test calls it once for each preview and keeps the result.
    QString shownText()
    {
        const QList<report::PageList> shown = testing_support::takePreviews();
        EXPECT_EQ(shown.size(), 1);
        QStringList texts;
        for (const report::PageList &w : shown)
            for (qsizetype i = 0; i < w.count(); ++i)
                texts << w.page(i).texts().join(u' ');
        return texts.join(QStringLiteral(" | "));
    }
    // Both halves matter: the panel must be hidden and the focus must be back on the customer
    // field.
    bool closedToCustomer()
    {
        return !child("Cn請求書印刷")->isVisible() && QApplication::focusWidget() == child("cmb顧客名");
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    invoicing::UriageList *list = nullptr;
};

} // namespace

TEST_F(UriageListInvoice, ThePaperChoosesTheInvoiceAndThePreviewShowsTheListing)
{
    // Only whether mark is empty counts: a filled one means that the A4 invoice is expected. A
    // paper name that is not known, such as 何か, also gets the A4 invoice.
    struct Case { const char *paper; const char *mark; };
    // The A4 invoice prints its title and "Page"; the sheets print neither.
    for (const Case &c : {Case{"A4白紙", "Page"}, Case{"何か", "Page"}, Case{"B-401", ""}, Case{"B-402", ""},
                          Case{"B-403", ""}, Case{"B-404", ""}, Case{"B-405", ""}}) {
        SCOPED_TRACE(c.paper);
        ASSERT_NO_FATAL_FAILURE(openPanel(QString::fromUtf8(c.paper)));
        testing_support::click(list, QStringLiteral("cmd請求書印刷_1"));
        EXPECT_TRUE(closedToCustomer());
        const QString text = shownText();
        EXPECT_TRUE(text.contains(A)) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("杉板")));
        EXPECT_TRUE(text.contains(QStringLiteral("1,100")));
        // 角材 is on B's slip, which lies in the same period but must not reach A's invoice.
        EXPECT_FALSE(text.contains(QStringLiteral("角材")));
        EXPECT_EQ(text.contains(QStringLiteral("Page")), *c.mark != 0);
    }
    // The A4 lines are the listed rows, the payment among them.
    EXPECT_EQ(session().prn.gInvページ行数, 3);
    EXPECT_TRUE(modal.asked.isEmpty()) << qPrintable(modal.messages().join(u'|'));
}

TEST_F(UriageListInvoice, PrintAsksEveryTimeAndNoPrintsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("A4白紙")));
    modal.answers << ui::ModalAnswer::ofCode(ui::No);
    testing_support::click(list, QStringLiteral("cmd請求書印刷_0"));
    EXPECT_TRUE(closedToCustomer());
    EXPECT_EQ(modal.messages(), QStringList({"印刷の確認 | 請求書を印刷します。よろしいですか"}));
    // The answer No ends it here; a second entry would be the printer dialog.
    EXPECT_EQ(modal.asked.size(), 1);

    // Yes goes on to the printer dialog (cancelled here): nothing printed, nothing said.
    ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("B-403")));
    // The record adds up over the whole test, so it is emptied before the dialogs of the second
    // round are counted.
    modal.asked.clear();
    testing_support::click(list, QStringLiteral("cmd請求書印刷_0"));
    EXPECT_TRUE(closedToCustomer());
    // First the question, then the printer dialog, which is recorded under another kind. No answer
    // is queued this time, and the question passes as Yes.
    ASSERT_EQ(modal.asked.size(), 2);
    EXPECT_EQ(modal.asked[0].kind, QStringLiteral("message"));
    EXPECT_NE(modal.asked[1].kind, QStringLiteral("message"));
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
}

TEST_F(UriageListInvoice, NoInvoiceWithoutTheCustomerOfTheLastRead)
{
    // An empty customer field: the panel closes, nothing asked or printed.
    child<ui::ListField>("cmb顧客名")->setText(QString());
    ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("A4白紙")));
    // The panel opens even without a customer; the check comes when the button is clicked.
    testing_support::click(list, QStringLiteral("cmd請求書印刷_0"));
    EXPECT_TRUE(closedToCustomer());
    EXPECT_TRUE(modal.asked.isEmpty());

    // Another customer chosen and not read would get A's lines and totals.
    child<ui::ListField>("cmb顧客名")->setText(B);
    // The listing and the summary invoice both hold back when the customer shown is not the one
    // last read.
    for (const char *button : {"cmd請求書印刷_1", "cmd合計請求書印刷_1"}) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("B-401")));
        testing_support::click(list, QString::fromUtf8(button));
        EXPECT_TRUE(closedToCustomer());
        EXPECT_TRUE(testing_support::takePreviews().isEmpty());
    }
    EXPECT_TRUE(modal.asked.isEmpty());

    // Read, B prints its own invoice.
    read(B);
    ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("A4白紙")));
    testing_support::click(list, QStringLiteral("cmd請求書印刷_1"));
    const QString text = shownText();
    EXPECT_TRUE(text.contains(QStringLiteral("角材")));
    // The address comes from B's customer record, so the head of the invoice follows the read as
    // well as the lines do.
    EXPECT_TRUE(text.contains(QStringLiteral("大阪市北区2-2")));
    EXPECT_FALSE(text.contains(QStringLiteral("杉板")));
}

TEST_F(UriageListInvoice, TheReceiptFieldsShowWithB404AndB405AndReachTheirInvoices)
{
    // The receipt number is printed only if the form asks for it, so this is switched on for the
    // number check below. The form table writes the name without the hyphen, B405, where the paper
    // field has B-405.
    ASSERT_FALSE(session().gDataDB.exec(QStringLiteral("UPDATE 印刷フォーム SET 領収書番号印刷 = 1 WHERE 型番 = 'B405'")));
    ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("B-401")));
    EXPECT_FALSE(child("Cn但書")->isVisible());
    // The receipt fields follow the paper while the panel is open, without opening it again.
    child<ui::ListField>("cmb請求明細用紙")->setText(QStringLiteral("B-405"));
    ASSERT_TRUE(child("Cn但書")->isVisible());
    EXPECT_EQ(child<ui::ListField>("cmb但書")->itemText(0), QStringLiteral("お品代として"));
    // The wording is not one of the stored choices: the field also takes free text, and that is
    // what is printed.
    child<ui::ListField>("cmb但書")->setText(QStringLiteral("工事代金として"));
    child<ui::DateField>("Dt領収書日付")->setDate(QDate(2007, 8, 5));
    child<ui::NumberField>("num領収書番号MAX")->setIntValue(4711);
    child<ui::NumberField>("nm印刷部数")->setIntValue(2);
    testing_support::click(list, QStringLiteral("cmd請求書印刷_1"));
    // The panel around these fields is closed, so isVisible() would be false in any case.
    // isVisibleTo() tells whether they would show again with the panel, and so proves that they
    // were hidden themselves.
    EXPECT_FALSE(child("Cn但書")->isVisibleTo(child("Cn請求書印刷")));
    const QString text = shownText();
    EXPECT_TRUE(text.contains(QStringLiteral("工事代金として"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("4711")));
    EXPECT_EQ(session().prn.gInv領収日付, QStringLiteral("2007/08/05"));
    EXPECT_EQ(session().prn.gInv印刷部数, 2);

    // Opening the panel again resets copies and date; the paper stays.
    child<ui::DateField>("dt請求書印刷日")->setDate(std::nullopt);
    // Clicked directly and not through openPanel(), which would set the paper and hide whether it
    // was kept.
    testing_support::click(list, QStringLiteral("cmd請求書"));
    EXPECT_EQ(child<ui::NumberField>("nm印刷部数")->intValue(), 1);
    EXPECT_EQ(child<ui::DateField>("dt請求書印刷日")->date(), QDate::currentDate());
    EXPECT_EQ(child<ui::ListField>("cmb請求明細用紙")->text(), QStringLiteral("B-405"));
    EXPECT_TRUE(child("Cn但書")->isVisible());
    testing_support::click(list, QStringLiteral("cmd印刷サブ閉じる"));
    EXPECT_TRUE(closedToCustomer());
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
}

TEST_F(UriageListInvoice, TheSummaryInvoiceButtonsAskNothingAndCloseThePanel)
{
    ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("B-404")));
    testing_support::click(list, QStringLiteral("cmd合計請求書印刷_1"));
    EXPECT_TRUE(closedToCustomer());
    const QString text = shownText();
    // The title from the customer record follows the name after a space.
    EXPECT_TRUE(text.contains(A + QStringLiteral(" 様"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("1,100")));
    EXPECT_TRUE(modal.asked.isEmpty());

    // 印刷 goes straight to the printer dialog.
    ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("B-404")));
    testing_support::click(list, QStringLiteral("cmd合計請求書印刷_0"));
    EXPECT_TRUE(closedToCustomer());
    // The only dialog is the one for the printer; the question asked by the listing invoice does
    // not come here.
    ASSERT_EQ(modal.asked.size(), 1);
    EXPECT_NE(modal.asked[0].kind, QStringLiteral("message"));
}

// The single summary invoice of B-601 adds up whatever the tax mode and the
// display of the included tax: 繰越 + 売上 + 税 is the amount due, the
// included tax, which the sales list's tax box may show, being in no box.
TEST_F(UriageListInvoice, TheSummaryInvoiceBoxesAddUpForEveryTaxModeAndDisplay)
{
    const QString C = QStringLiteral("川口商店");
    run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 敬称, 締日) VALUES (?, 'かわぐち', '様', 0)"), {C});
    // An empty amount or inner tax is stored as a database null and not as 0.
    struct Row
    {
        int kind;
        const char *tax;
        std::optional<qint64> amount, inner;
    };
    // The last three figures are expected values: sales as listed, tax added on top, and tax
    // already contained in the prices.
    struct Case
    {
        const char *mode;
        QList<Row> rows;
        qint64 sales, added, included;
    };
    // The amount due is sales plus added tax. The mixed case has 900 + 550 = 1450 in sales and 90
    // on top, so 1540 is due; its included 50 is already within the 550.
    const QList<Case> cases = {
        {"外税", {{1, "外税", 900, {}}, {15, "外税", 90, {}}}, 900, 90, 0},
        {"内税", {{1, "内税", 990, {}}, {16, "内税", {}, 90}}, 990, 0, 90},
        {"混在", {{1, "外税", 900, {}}, {1, "内税", 550, {}}, {15, "混在", 90, 50}}, 1450, 90, 50},
    };
    for (const Case &c : cases) {
        for (const char *display : {"(消費税)", "しない"}) {
            SCOPED_TRACE(std::string(c.mode) + " " + display);
            // Set before the read, because the read fills the tax box according to this setting.
            session().settings.g内税消費税表示 = QString::fromUtf8(display);
            const bool shown = session().settings.g内税消費税表示 != u"しない";
            // The rows of the round before are removed, or the sales of the six rounds would add
            // up.
            run(QStringLiteral("DELETE FROM 顧客元帳 WHERE 請求先名 = ?"), {C});
            int line = 0;
            for (const Row &r : c.rows) {
                // Rows other than kind 1 are tax rows: they have no slip number and stand at the
                // end of the month, after the sales.
                const bool tax = r.kind != 1;
                run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 税区分, 税処理, "
                                   "金額, 内税額, 非課税) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '請求書', ?, ?, 0)"),
                    {tax ? db::Value() : db::Value(201), QString::fromUtf8(tax ? "2007-07-31 23:59:50" : "2007-07-10 10:00:00"),
                     tax ? 1 : line++, r.kind, C, C, QString::fromUtf8(tax ? "消費税" : "品"), QString::fromUtf8(r.tax),
                     r.amount ? yen(*r.amount) : db::Value(), r.inner ? yen(*r.inner) : db::Value()});
            }
            read(C);
            // The screen's tax box changes with the display setting: the mixed case shows 90 + 50
            // = 140, or 90 when the included tax is not displayed.
            EXPECT_EQ(child<ui::NumberField>("txt税計")->value(),
                      base::Currency::fromYen(c.added + (shown ? c.included : 0)));
            ASSERT_NO_FATAL_FAILURE(openPanel(QStringLiteral("B-401")));
            testing_support::click(list, QStringLiteral("cmd合計請求書印刷_1"));
            // Taken only to clear the preview away before the next round; the figures are checked
            // in the work table behind it.
            testing_support::takePreviews();
            // Joining the columns in SQL gives null as soon as one of them is null, so an unfilled
            // box fails the comparison too.
            const db::Value due = session().gWorkDB.scalar(
                QStringLiteral("SELECT 前回請求額 || '/' || 入金額 || '/' || 繰越額 || '/' || 税抜額 || '/' || 税額 || '/' || 合計金額 "
                               "FROM w合計請求書印刷"));
            // The expected text does not depend on the display setting: the mixed case gives
            // 0/0/0/1450/90/1540 both times.
            EXPECT_EQ(due.toString().toStdString(),
                      QStringLiteral("0/0/0/%1/%2/%3").arg(c.sales).arg(c.added).arg(c.sales + c.added).toStdString());
        }
    }
}
