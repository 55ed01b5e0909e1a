// The slip screen's lookups and hand-offs, each lookup answered through the
// modal seam by working its real dialog, and the product panel.
#include "udenfixture.h"

#include "platform/com/create.h"
#include "platform/com/wareseek.h"
#include "sales/lineops.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTableView>

using namespace sales_testing;
using base::Currency;
using core::session;

namespace {

// Opens the slip screen on a small product and customer master, starts a lookup by key or button,
// and checks the work lines, header fields, totals and focus it leaves behind. A test puts its
// script into drive before the lookup starts; answer runs it on the real dialog while the
// triggering key press or click is still being handled, so the results can be read straight after.
// Lines are prepared by SQL in the work database, with grid rows counted from 0 and line numbers
// from 1. The panel tests add to this the traffic between a line, the panel's fields and the
// product master.
enum { C商品コード = 1, C商品名 = 2, C商品区分 = 4, C単位 = 5, C数量 = 6, C単価 = 7, C金額 = 8 };

class UdenLookups : public UdenScreen
{
protected:
    void SetUp() override
    {
        UdenScreen::SetUp();
        // The highest code is 41, so the first product a test registers gets 42. みかん and 切手 have
        // no 商品区分, which lets a test see whether a value from another product is carried over.
        // Several tests count on these four rows.
        data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税, クイック) VALUES "
                            "(12, 'りんご', 'りんご', '果物', '個', 1000, 0, 1), (15, 'みかん', 'みかん', NULL, '箱', 250, 0, 0), "
                            "(20, '切手', 'きって', NULL, '枚', 84, 1, 0), (41, '鉛筆', 'えんぴつ', '文具', '本', 50, 0, 0)"));
        // 山田商店 has a rate, a closing day and a billing name of its own, while 鈴木屋 has zeros and
        // nulls in those places.
        data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 掛率, 締日, 住所1, 郵便番号, 請求先名, クイック) VALUES "
                            "('山田商店', 'やまだ', 80, 20, '東京都', '1000005', '山田本店', 'する'), "
                            "('鈴木屋', 'すずき', 0, 0, '大阪市', NULL, NULL, 'する')"));
    }

    // Lookup dialogs are worked by drive while shown, then close as by their
    // close box; message boxes take the shell's answers.
    ui::ModalAnswer answer(const ui::ModalRequest &r) override
    {
        if (r.kind == QStringLiteral("dialog")) {
            auto *d = static_cast<QDialog *>(r.dialog);
            // Message boxes are not counted, so a test can tell that a notice came up without a
            // dialog.
            ++dialogs;
            // Focus and key handling in Qt depend on the active window, so the dialog is made
            // active before the script works it.
            QApplication::setActiveWindow(d);
            // Without a script the dialog is turned down at once, which keeps an unexpected lookup
            // from blocking the test.
            if (drive)
                drive(d);
            // The code is Rejected even after the script has made a choice. A choice therefore has
            // to reach the screen through the dialog's own handling and not through this result.
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        }
        return ShellTest::answer(r);
    }
    // The script stays in force until it is replaced. The two lookUp helpers reset it afterwards,
    // while tests that assign it directly leave it set for their next lookup.
    std::function<void(QDialog *)> drive;
    int dialogs = 0;

    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    QString cell(int row, int col) { return grid()->text(row, col); }
    db::Value stored(int line, const char *column)
    {
        return session().gWorkDB.scalar(
            QStringLiteral("SELECT \"%1\" FROM w売伝明細 WHERE 行番号 = ?").arg(QString::fromUtf8(column)), {line});
    }
    // The grid does not learn of a direct SQL change by itself, hence the refresh. The totals are
    // not touched; a test that needs them calls Calc明細 afterwards.
    void work(const QString &sql)
    {
        ASSERT_FALSE(session().gWorkDB.exec(sql));
        grid()->refresh();
    }
    // A code that is not in the master gives a null value, which the deletion test uses as its
    // proof.
    db::Value product(int code, const char *column)
    {
        return session().gDataDB.scalar(
            QStringLiteral("SELECT \"%1\" FROM 商品マスタ WHERE code = ?").arg(QString::fromUtf8(column)), {code});
    }
    // The optional keeps an empty field apart from one that holds 0.
    std::optional<Currency> total(const char *name) { return child<ui::NumberField>(name)->value(); }
    // The notices since the last call, dialogs left out.
    QStringList notices()
    {
        QStringList out = messages();
        // A dialog leaves an empty text in the message list, so dropping the empty ones leaves the
        // notices. Reading also uses them up: a second call right after gives an empty list.
        out.removeAll(QString());
        return out;
    }
    std::pair<int, int> cursor() { return {grid()->currentRow(), grid()->currentColumn()}; }
    // Where the focus is in the slip window, which takes it back from a
    // dialog once the window is active again.
    QString focusedIn()
    {
        // Climbs from the focused widget to the nearest one with a name of its own. Qt names its
        // inner parts with qt_, such as a scroll area's viewport, so focus inside the grid is
        // reported as Grid明細. When the climb reaches the window itself, the result is empty.
        for (QWidget *w = uden->focusWidget(); w && w != uden; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return QString();
    }
    // The screen the history recorded last.
    QString lastScreen() { return history().value(0); }

    // The product dialog: every product listed, then the named ones taken,
    // marked one by one in multiple choice.
    static QTableView *productGrid(QDialog *d) { return d->findChild<QTableView *>(QStringLiteral("TDBGrid")); }
    // Column 2 of the dialog's list holds the name. An unknown name is recorded as a failure and
    // row 0 is returned, so the script goes on with a valid index and the dialog still gets
    // closed.
    static int productRow(QDialog *d, const QString &name)
    {
        QAbstractItemModel *m = productGrid(d)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 2).data().toString() == name)
                return r;
        ADD_FAILURE() << qPrintable(name);
        return 0;
    }
    // The names in the order the dialog lists them.
    QStringList listed;
    // Works the dialog in either mode and reports through order how the chosen names stand in the
    // list. The search button is pressed with no search text, which lists the whole master.
    static void chooseProducts(QDialog *d, const QStringList &names, QStringList *order)
    {
        testing_support::click(d, QStringLiteral("cmd顧客参照"));
        QTableView *g = productGrid(d);
        // The button's text names the mode in force, so the script follows the setting the screen
        // passed on without being told.
        const bool single = d->findChild<QPushButton *>(QStringLiteral("cmd選択モード"))->text() == u"単選択";
        for (const QString &name : names) {
            const QModelIndex at = g->model()->index(productRow(d, name), 2);
            if (single) {
                g->setCurrentIndex(at);
            } else {
                const QPoint p = g->visualRect(at).center();
                // visualRect gives viewport coordinates, so the mouse events have to go to the
                // viewport and not to the table. The helper does not scroll, so the row must be in
                // view.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
            }
        }
        // The pairs sort by row first, which turns the order of marking into the order of the
        // list. This is done before cmd選択 is pressed, while the dialog still has its list to read.
        QList<std::pair<int, QString>> byRow;
        for (const QString &name : names)
            byRow.append({productRow(d, name), name});
        std::sort(byRow.begin(), byRow.end());
        // The list is shared between lookups of one test, so names from an earlier one have to go
        // first.
        order->clear();
        for (const auto &[row, name] : byRow)
            *order << name;
        testing_support::click(d, QStringLiteral("cmd選択"));
    }
    void lookUpProducts(int row, const QStringList &names)
    {
        grid()->setFocus();
        // The current cell decides which line the first product lands on, so it is set before F2
        // is pressed.
        grid()->setCurrentCell(row, C商品名);
        drive = [this, names](QDialog *d) { chooseProducts(d, names, &listed); };
        press(Qt::Key_F2);
        // The key press comes back after the dialog is done, so the script can be dropped here,
        // and a later dialog does not choose products by accident.
        drive = nullptr;
    }
    // The customer dialog: the name searched, the first row chosen.
    void lookUpCustomer(const char *button, const QString &name)
    {
        // The same script serves the customer and the billing customer, as both buttons open a
        // dialog with these names. It takes row 0, so the search text must put the wanted customer
        // first.
        drive = [name](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txt顧客名"))->setText(name);
            testing_support::click(d, QStringLiteral("cmd顧客参照"));
            auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
            g->setCurrentIndex(g->model()->index(0, 0));
            QTest::keyClick(g, Qt::Key_F10);
        };
        child<QPushButton>(button)->click();
        drive = nullptr;
        shelltest::settle();
    }
    // Leaves the dialog without a choice; tests use it to check what the screen keeps.
    static void escape(QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }
};

TEST_F(UdenLookups, TheLookupLibrariesAreBuiltWithTheProgram)
{
    // The result is tested as a pointer, so this fails when the class cannot be created by the
    // running program.
    EXPECT_TRUE(com::create<com::ClsWareSeek2>());
}

// --- Memo -------------------------------------------------------------------------

TEST_F(UdenLookups, AMemoTurnsTheLineIntoAMemoLineAndTheTotalsLeaveItsAmount)
{
    ASSERT_TRUE(open());
    // A reference to the live settings: the changes below reach the open screen without opening it
    // again.
    core::Settings &st = session().settings;
    data(QStringLiteral("UPDATE コードマスタ SET sname = '送料無料' WHERE kcode = 'メモ' AND code = '01'"));
    st.gメモインデント数 = 2;
    st.gメモ太字 = true;
    // Every cell a memo should empty is filled first, the exemption included, so that a cell left
    // behind would show.
    work(QStringLiteral("UPDATE w売伝明細 SET 商品コード = 12, 商品名 = 'りんご', 商品区分 = '果物', 単位 = '個', "
                        "数量 = 2, 単価 = 1000, 金額 = 2000, 非課税 = 1 WHERE 行番号 = 2"));
    grid()->setCurrentCell(1, C商品名);
    // The line came in by SQL, so the total is worked out here. It gives the 2,000 that must be
    // gone after the memo.
    uden->Calc明細();
    ASSERT_EQ(total("txt税抜計"), Currency::fromYen(2000));

    drive = [](QDialog *d) {
        auto *g = d->findChild<QTableView *>(QStringLiteral("Grid"));
        g->setCurrentIndex(g->model()->index(0, 0));
        QTest::keyClick(g, Qt::Key_F10);
    };
    press(Qt::Key_F4);
    EXPECT_EQ(dialogs, 1);
    // The two leading blanks are the memo indentation of 2 set above.
    EXPECT_EQ(stored(2, "商品名").toString(), "  送料無料");
    // The cells must be null, not 0 or an empty text.
    for (const char *c : {"商品区分", "単位", "数量", "単価", "金額"})
        EXPECT_TRUE(stored(2, c).isNull()) << c;
    EXPECT_FALSE(stored(2, "非課税").toBool());
    EXPECT_TRUE(stored(2, "メモ").toBool());
    EXPECT_TRUE(stored(2, "Bold").toBool());
    EXPECT_EQ(stored(2, "商品コード").toInt(), 12) << "a cell the memo does not name keeps its content";
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(0)) << "the amount is gone from the totals too";
    EXPECT_EQ(focusedIn(), "Grid明細");

    // Closed without a choice: no line changes, the focus still goes to the grid.
    focus("txt見積番号");
    grid()->setCurrentCell(2, C商品名);
    drive = &UdenLookups::escape;
    press(Qt::Key_F4);
    EXPECT_TRUE(stored(3, "商品名").isNull());
    EXPECT_FALSE(stored(3, "メモ").toBool());
    EXPECT_EQ(focusedIn(), "Grid明細");
}

// --- Products ---------------------------------------------------------------------

TEST_F(UdenLookups, ASingleProductTakesTheCustomerRateAndTheCursorFollowsTheSettings)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g商品インデント数 = 1;
    st.g掛率端数 = QStringLiteral("四捨五入");
    st.g掛率端数丸め位置 = QStringLiteral("小数点１位");
    st.g複数商品参照 = false;
    // The rate is put straight into the field and no customer is chosen, so the price below
    // depends on what the slip shows and not on the customer master.
    child<ui::NumberField>("num掛率")->setDoubleValue(80);

    // No default quantity: the quantity the row had, the cursor on it.
    work(QStringLiteral("UPDATE w売伝明細 SET 数量 = 1.5, 実績取得 = 1 WHERE 行番号 = 1"));
    lookUpProducts(0, {QStringLiteral("りんご")});
    EXPECT_EQ(stored(1, "商品コード").toInt(), 12);
    EXPECT_EQ(stored(1, "商品名").toString(), " りんご");
    EXPECT_EQ(stored(1, "商品区分").toString(), "果物");
    EXPECT_EQ(stored(1, "単位").toString(), "個");
    EXPECT_EQ(stored(1, "単価").toCurrency(), Currency::fromYen(800)) << "the customer's 80 %";
    // 1.5 × 800 = 1,200: the quantity already on the line is multiplied by the reduced price.
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency::fromYen(1200));
    EXPECT_TRUE(stored(1, "実績取得").toBool()) << "a single choice leaves the history flag";
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(1200));
    EXPECT_EQ(cursor(), std::make_pair(0, int(C数量)));

    // A default quantity is written and the cursor goes to the next line.
    st.g商品検索入力数量 = 2;
    lookUpProducts(1, {QStringLiteral("切手")});
    EXPECT_DOUBLE_EQ(stored(2, "数量").toDouble(), 2);
    EXPECT_EQ(stored(2, "単価").toCurrency(), Currency::fromYen(67)) << "84 × 80 % = 67.2";
    // The price is rounded before it is multiplied: 2 × 67 = 134, where 2 × 67.2 would have given
    // 134.4.
    EXPECT_EQ(stored(2, "金額").toCurrency(), Currency::fromYen(134));
    EXPECT_TRUE(stored(2, "非課税").toBool());
    EXPECT_EQ(cursor(), std::make_pair(2, int(C商品名)));

    // Closed without a choice: only the line's amount is recomputed.
    work(QStringLiteral("UPDATE w売伝明細 SET 商品名 = '手書き', 数量 = -1.5, 単価 = 333, 金額 = 1 WHERE 行番号 = 4"));
    grid()->setCurrentCell(3, C商品名);
    drive = &UdenLookups::escape;
    press(Qt::Key_F2);
    // Two lookups with a choice and this one without.
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(stored(4, "商品名").toString(), "手書き");
    // 333 × -1.5 = -499.5, which becomes -500. The amount of 1 written before shows that it was
    // worked out anew.
    EXPECT_EQ(stored(4, "金額").toCurrency(), Currency::fromYen(-500)) << "moved away from zero";
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(1200 + 134 - 500));
    // The cursor moves down a line even though nothing was chosen.
    EXPECT_EQ(cursor(), std::make_pair(4, int(C商品名)));
}

TEST_F(UdenLookups, SeveralProductsFillTheLinesDownAtListPriceAndTheCursorComesBack)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g複数商品参照 = true;
    st.g単価数量ゼロ表示 = false;
    child<ui::NumberField>("num掛率")->setDoubleValue(80);
    work(QStringLiteral("UPDATE w売伝明細 SET 商品名 = '前の行', 数量 = 2, 単価 = 9, 金額 = 18, メモ = 1 WHERE 行番号 = 5"));
    work(QStringLiteral("UPDATE w売伝明細 SET 数量 = 0 WHERE 行番号 = 6"));
    work(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'そのまま' WHERE 行番号 = 8"));

    // They land in the order the dialog lists them, whatever the order marked.
    lookUpProducts(4, {QStringLiteral("みかん"), QStringLiteral("切手"), QStringLiteral("鉛筆")});
    ASSERT_EQ(listed.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stored(5 + i, "商品名").toString(), listed[i]);
    EXPECT_EQ(stored(8, "商品名").toString(), "そのまま");
    auto line = [&](const char *name) { return 5 + int(listed.indexOf(QString::fromUtf8(name))); };
    // With the 80 % rate the price would have been 200.
    EXPECT_EQ(stored(line("みかん"), "単価").toCurrency(), Currency::fromYen(250)) << "list price, no rate";
    EXPECT_FALSE(stored(5, "メモ").toBool());
    EXPECT_EQ(stored(line("鉛筆"), "商品区分").toString(), "文具");
    EXPECT_TRUE(stored(line("みかん"), "商品区分").isNull()) << "nothing of the product read before";
    EXPECT_EQ(stored(line("みかん"), "単位").toString(), "箱");
    EXPECT_TRUE(stored(line("切手"), "非課税").toBool());
    EXPECT_FALSE(stored(line("鉛筆"), "非課税").toBool()) << "nor its exemption";
    // Each line keeps its quantity: line 5 its 2, line 6 its 0 emptied with
    // the zero display off, line 7 none.
    EXPECT_DOUBLE_EQ(stored(5, "数量").toDouble(), 2);
    EXPECT_TRUE(stored(6, "数量").isNull());
    EXPECT_EQ(stored(6, "金額").toCurrency(), Currency()) << "0 × the price";
    EXPECT_TRUE(stored(7, "金額").isNull());
    const Currency first = stored(5, "単価").toCurrency() * 2;
    EXPECT_EQ(stored(5, "金額").toCurrency(), first);
    EXPECT_EQ(total("txt税抜計"), first);
    EXPECT_EQ(cursor(), std::make_pair(4, int(C数量))) << "back on the first line filled";
    EXPECT_TRUE(notices().isEmpty());

    // From line 98 three fill 98 to 100; the fourth is told about, no line added.
    lookUpProducts(97, {QStringLiteral("鉛筆"), QStringLiteral("切手"), QStringLiteral("みかん"), QStringLiteral("りんご")});
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(stored(98, "商品名").toString(), listed[0]);
    EXPECT_EQ(stored(100, "商品名").toString(), listed[2]);
    EXPECT_EQ(workCount(QStringLiteral("w売伝明細")), 100);
    EXPECT_EQ(notices(), QStringList{sales::productsLeftOverText(1)});
    // The notice has been used up by the check before, and nothing further was said.
    EXPECT_EQ(notices(), QStringList());

    // With a default quantity the cursor stays in the name of the first line.
    st.g商品検索入力数量 = 3;
    lookUpProducts(9, {QStringLiteral("りんご")});
    EXPECT_DOUBLE_EQ(stored(10, "数量").toDouble(), 3);
    // 3 × 1,000: the list price holds in multiple choice even when one product is marked, with the
    // rate still at 80.
    EXPECT_EQ(stored(10, "金額").toCurrency(), Currency::fromYen(3000));
    EXPECT_EQ(cursor(), std::make_pair(9, int(C商品名)));
}

// --- Customer, billing customer, remark -----------------------------------------------

TEST_F(UdenLookups, AChosenCustomerFillsTheHeaderAndTheFocusGoesToTheLines)
{
    ASSERT_TRUE(open());
    focus("txt見積番号");
    // Part of the name is enough for the search; the full name then comes from the master.
    lookUpCustomer("cmd顧客参照", QStringLiteral("山田"));
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(text("txt住所1"), "東京都");
    EXPECT_EQ(text("txt請求先"), "山田本店");
    EXPECT_EQ(child<ui::NumberField>("num掛率")->intValue(), 80);
    EXPECT_EQ(focusedIn(), "Grid明細");
    EXPECT_EQ(grid()->currentColumn(), C商品名);

    // Closed without a choice: nothing changes, the focus goes to the name.
    setText("txt住所1", QStringLiteral("直した住所"));
    // F3 opens the same lookup as the button. The address was edited by hand beforehand, so a
    // screen that loaded the customer again would be caught.
    drive = &UdenLookups::escape;
    press(Qt::Key_F3);
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(text("txt住所1"), "直した住所");
    EXPECT_EQ(focusedIn(), "cmb顧客名");
}

TEST_F(UdenLookups, TheBillingCustomerAndTheRemarkTakeTheChoiceAndKeepTheirTextWithoutOne)
{
    // Two phrases with different counts; the one used 5 times is expected in the first row of the
    // dialog.
    data(QStringLiteral("INSERT INTO 売伝備考 (sname, cnt) VALUES ('毎度ありがとうございます', 5), ('一回', 1)"));
    ASSERT_TRUE(open());
    // The slip already has a customer, so that a billing lookup writing to the wrong field would
    // show.
    setText("cmb顧客名", QStringLiteral("山田商店"));
    lookUpCustomer("cmd請求先参照", QStringLiteral("鈴木"));
    EXPECT_EQ(text("txt請求先"), "鈴木屋");
    EXPECT_EQ(text("cmb顧客名"), "山田商店") << "the slip's customer stays";
    EXPECT_EQ(focusedIn(), "txt請求先");
    drive = &UdenLookups::escape;
    child<QPushButton>("cmd請求先参照")->click();
    EXPECT_EQ(text("txt請求先"), "鈴木屋");
    EXPECT_EQ(focusedIn(), "txt請求先");

    setText("txt備考", QStringLiteral("手書きの備考"));
    // Row 0 is the phrase with the higher count. F10 on the grid takes it, as in the customer
    // dialog.
    drive = [](QDialog *d) {
        auto *g = d->findChild<QTableView *>(QStringLiteral("Grid明細"));
        g->setCurrentIndex(g->model()->index(0, 0));
        QTest::keyClick(g, Qt::Key_F10);
    };
    child<QPushButton>("cmd備考")->click();
    EXPECT_EQ(text("txt備考"), "毎度ありがとうございます") << "the whole remark is replaced";
    EXPECT_EQ(focusedIn(), "txt備考");
    drive = &UdenLookups::escape;
    child<QPushButton>("cmd備考")->click();
    EXPECT_EQ(text("txt備考"), "毎度ありがとうございます");

    // Registration asks first and counts the phrase up.
    messages();
    // The remark still holds the phrase chosen above, so registering finds it in the table and
    // raises its count from 5 to 6. The notices from the earlier steps were dropped just before,
    // which makes the count of two below exact.
    child<QPushButton>("cmd備考登録")->click();
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT cnt FROM 売伝備考 WHERE sname = '毎度ありがとうございます'")).toInt(), 6);
    EXPECT_EQ(notices().size(), 2) << "the question and the completion";
}

// --- Postal code and payment ------------------------------------------------------------

TEST_F(UdenLookups, APostalChoiceFillsCodeAndFirstAddressLineOnly)
{
    ASSERT_TRUE(open());
    // A second address line is there from the start, to show that the choice leaves it alone.
    setText("txt住所2", QStringLiteral("二行目"));
    drive = [](QDialog *d) {
        auto *code = d->findChild<QLineEdit *>(QStringLiteral("TXT郵便番号"));
        code->setText(QStringLiteral("1000005"));
        // Return looks the code up and has to come before F10 takes the result. The house number
        // typed in between is joined to the end of the address found.
        QTest::keyClick(code, Qt::Key_Return);
        d->findChild<QLineEdit *>(QStringLiteral("TXT番地"))->setText(QStringLiteral("1-2"));
        QTest::keyClick(code, Qt::Key_F10);
    };
    child<QPushButton>("cmd郵便")->click();
    EXPECT_EQ(text("txt郵便番号"), "1000005");
    EXPECT_EQ(text("txt住所1"), "東京都千代田区丸の内1-2");
    EXPECT_EQ(text("txt住所2"), "二行目");
    EXPECT_EQ(focusedIn(), "txt住所1");

    drive = &UdenLookups::escape;
    child<QPushButton>("cmd郵便")->click();
    EXPECT_EQ(text("txt住所1"), "東京都千代田区丸の内1-2");
    // Without a choice the focus goes back to the code, whereas a choice puts it on the address.
    EXPECT_EQ(focusedIn(), "txt郵便番号");

    // Without the dictionary: the notice, and no dialog.
    const int shown = dialogs;
    messages();
    // The dictionary is a file of its own, so removing it while the screen is open is enough to
    // bring up the notice on the next click.
    QFile::remove(files.yubinPath());
    child<QPushButton>("cmd郵便")->click();
    EXPECT_EQ(dialogs, shown);
    EXPECT_EQ(notices(), QStringList{"郵便番号辞書がありません。確認してください。"});
}

TEST_F(UdenLookups, ThePaymentTakesTheTotalAndTodayUnlessADateIsThere)
{
    ASSERT_TRUE(open());
    work(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'りんご', 数量 = 1, 単価 = 1000, 金額 = 1000 WHERE 行番号 = 1"));
    uden->Calc明細();
    child<QPushButton>("cmd入金")->click();
    // The payment is compared with the total field and not with 1,000, so the check holds whatever
    // tax the total includes.
    EXPECT_EQ(child<ui::NumberField>("txt入金")->value(), total("txt合計"));
    EXPECT_EQ(child<ui::DateField>("txt入金日付")->date(), QDate::currentDate());
    EXPECT_EQ(focusedIn(), "txt入金");

    child<ui::DateField>("txt入金日付")->setDate(QDate(2024, 3, 1));
    // The total is cleared by hand without working it out again, so the payment has to follow the
    // field as shown, although the line still has an amount.
    child<ui::NumberField>("txt合計")->clear();
    child<QPushButton>("cmd入金")->click();
    EXPECT_TRUE(child<ui::NumberField>("txt入金")->isNull()) << "an empty total empties the payment";
    EXPECT_EQ(child<ui::DateField>("txt入金日付")->date(), QDate(2024, 3, 1));
}

// --- Hand-offs ------------------------------------------------------------------------------

TEST_F(UdenLookups, TheSalesListGetsTheCustomerTheSlipDateAndAClosingDayOf1To31)
{
    ASSERT_TRUE(open());
    core::HandOver &h = session().handover;
    // Not in the program yet: nothing is handed over or recorded.
    const QStringList before = history();
    // The list screen is not registered at this point. The key must leave both the history and the
    // handed date untouched, so the check for the screen has to come before anything is handed
    // over.
    press(Qt::Key_F7);
    EXPECT_EQ(history(), before);
    EXPECT_FALSE(h.gOpen日付.isValid());

    registerWorkScreen(QStringLiteral("UriageList"));
    // One slip and the closing day it should hand over. A missing date or closing day stands for
    // an empty field, and handedDay is the expected result, with 0 for no closing day.
    struct Case
    {
        const char *name;
        const char *customer;
        std::optional<QDate> date;
        std::optional<qint64> closingDay;
        int handedDay;
    };
    const Case cases[] = {
        {"customer, date and closing day 20", "山田商店", QDate(2024, 4, 25), 20, 20},
        {"closing day 31", "山田商店", QDate(2024, 4, 25), 31, 31},
        {"an empty closing day is the calendar month", "山田商店", QDate(2024, 4, 25), std::nullopt, 0},
        {"so is the 0 an estimate brings, whatever was handed before", "山田商店", QDate(2024, 4, 25), 0, 0},
        {"no customer", "", QDate(2024, 4, 25), 20, 20},
        {"no date", "山田商店", std::nullopt, 20, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before brought up the sales list, so the slip is made the active screen again.
        activate(uden);
        // A leftover day of 15 is planted each time. Cases that expect 0 would keep the 15 if the
        // screen skipped writing an empty day.
        h.gOpen締日 = 15;
        setText("cmb顧客名", QString::fromUtf8(c.customer));
        child<ui::DateField>("txt日付")->setDate(c.date);
        child<ui::NumberField>("txt締日")->setIntValue(c.closingDay);
        child<QPushButton>("cmd元帳")->click();
        EXPECT_EQ(h.gOpen顧客名, QString::fromUtf8(c.customer));
        // An empty date field is handed over as an invalid QDate, and not as today or the date of
        // the case before.
        EXPECT_EQ(h.gOpen日付, c.date.value_or(QDate()));
        EXPECT_EQ(h.gOpen締日, c.handedDay);
        EXPECT_EQ(lastScreen(), "Uden");
        EXPECT_TRUE(core::loadedScreen(QStringLiteral("UriageList")));
        EXPECT_TRUE(core::loadedScreen(QStringLiteral("Uden"))) << "the slip stays loaded";
    }
}

TEST_F(UdenLookups, AnEmptyEstimateNumberOpensTheEstimateScreenAsItWas)
{
    registerWorkScreen(QStringLiteral("Mitumori"));
    ASSERT_TRUE(open());
    // The slip has no estimate number, so the handed number must be empty while the estimate
    // screen still opens.
    press(Qt::Key_F10);
    EXPECT_TRUE(session().handover.gOpen見積番号.isEmpty());
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("Mitumori")));
    EXPECT_EQ(lastScreen(), "Uden");
}

// --- The product panel ----------------------------------------------------------------------

class UdenProductPanel : public UdenLookups
{
protected:
    void openPanelOn(int row)
    {
        // The panel loads from the current line, so the cursor is set before the button is
        // pressed.
        grid()->setCurrentCell(row, C商品名);
        child<QPushButton>("cmd商品詳細")->click();
    }
    void click(const char *name) { child<QPushButton>(name)->click(); }
    ui::NumberField *codeField() { return child<ui::NumberField>("numCode"); }
    int products() { return session().gDataDB.scalar(QStringLiteral("SELECT count(*) FROM 商品マスタ")).toInt(); }
    // Types over a field of the panel, as the clerk does.
    void typeOver(const char *name, const QString &text)
    {
        // A list field is typed into through its inner line edit, while the other fields are line
        // edits themselves. Any other kind of widget gives a null pointer and fails below.
        QWidget *w = child(name);
        auto *list = qobject_cast<ui::ListField *>(w);
        QLineEdit *f = list ? list->lineEdit() : qobject_cast<QLineEdit *>(w);
        ASSERT_TRUE(f) << name;
        f->setFocus();
        // With the old text selected, the first key replaces it. Real keys also make Qt send
        // textEdited, which setText does not, so code that reacts to typing runs here.
        f->selectAll();
        testing_support::typeKeys(text);
    }
    void quantity(int row, const QString &typed)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, C数量);
        testing_support::typeKeys(typed);
        // Return ends the entry, so the cell's text is taken over before the test reads on.
        press(Qt::Key_Return);
    }
    // Clicks a line of the grid, the panel staying shown.
    void clickLine(int row)
    {
        // Moves the cursor without pressing the panel's button, which tests whether an open panel
        // follows the line.
        grid()->setFocus();
        grid()->setCurrentCell(row, C商品名);
    }
    QStringList rows(const QString &sql)
    {
        QStringList out;
        db::Recordset rs = session().gDataDB.query(sql);
        // Each record becomes one text with its columns joined by a bar, such as 43|画鋲|50, so a
        // whole result can be compared as a list. A null column shows as an empty part.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int c = 0; c < rs.fieldNames().size(); ++c)
                cols << rs.value(c).toString();
            out << cols.join(u'|');
        }
        return out;
    }
};

TEST_F(UdenProductPanel, OpensWithTheLinesProductAndKeepsTheReadingItHeld)
{
    ASSERT_TRUE(open());
    EXPECT_FALSE(child("Cn商品詳細")->isVisible());
    // The line gives every panel field checked below a value except the reading, which is filled
    // in the panel itself.
    work(QStringLiteral("UPDATE w売伝明細 SET 商品コード = 12, 商品名 = '  りんご', 商品区分 = '果物', 単位 = '個', "
                        "単価 = 1000, 非課税 = 1, クイック = '1' WHERE 行番号 = 3"));
    setText("txt商品ふりがな", QStringLiteral("前のまま"));
    openPanelOn(2);
    EXPECT_TRUE(child("Cn商品詳細")->isVisible());
    EXPECT_EQ(codeField()->intValue(), 12);
    EXPECT_EQ(text("txt品名"), "  りんご");
    EXPECT_EQ(text("cmb商品区分"), "果物");
    EXPECT_EQ(text("cmb単位"), "個");
    EXPECT_EQ(child<ui::NumberField>("num単価")->value(), Currency::fromYen(1000));
    EXPECT_TRUE(child<QCheckBox>("chk非課税")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkクイック")->isChecked());
    EXPECT_EQ(text("txt商品ふりがな"), "前のまま");
    EXPECT_EQ(focusedIn(), "txt品名");

    // Closed and opened on a line without a product: it shows what it held.
    click("cmd詳細閉じる");
    EXPECT_FALSE(child("Cn商品詳細")->isVisible());
    openPanelOn(5);
    EXPECT_EQ(codeField()->intValue(), 12);
    EXPECT_EQ(text("txt品名"), "  りんご");

    click("cmd詳細クリア");
    EXPECT_TRUE(codeField()->isNull());
    EXPECT_EQ(text("txt品名"), "");
    EXPECT_EQ(text("cmb単位"), "");
    EXPECT_TRUE(child<ui::NumberField>("num単価")->isNull());
    // Clearing takes the reading away too, although loading a line had left it alone.
    EXPECT_EQ(text("txt商品ふりがな"), "");
    EXPECT_FALSE(child<QCheckBox>("chk非課税")->isChecked());
}

TEST_F(UdenProductPanel, ANewProductTakesTheNextCodeTheLineAndStaysNamedByIt)
{
    ASSERT_TRUE(open());
    session().settings.g金額端数 = QStringLiteral("切り捨て");
    session().settings.g金額端数丸め位置 = QStringLiteral("小数点１位");
    // The line has a name and a quantity but no product code. The name's indentation and the
    // quantity are there to be compared after registering.
    work(QStringLiteral("UPDATE w売伝明細 SET 商品名 = '  新しい品', 数量 = 3, Bold = 1 WHERE 行番号 = 1"));
    openPanelOn(0);
    EXPECT_TRUE(codeField()->isNull()) << "a line without a product code loads nothing";
    // Blanks on both sides: the master takes the name trimmed, while the line and the notice keep
    // it as typed.
    setText("txt品名", QStringLiteral("  新しい品 "));
    setText("cmb単位", QStringLiteral("袋"));
    setText("txt商品ふりがな", QStringLiteral("あたらしいしな"));
    child<ui::NumberField>("num単価")->setValue(Currency::fromYen(120));
    child<QCheckBox>("chkクイック")->setChecked(true);
    messages();
    click("cmd詳細登録");

    // The next code is one above the highest in the master, 41 + 1 = 42.
    EXPECT_EQ(product(42, "名称").toString(), "新しい品") << "stored without the indentation";
    EXPECT_EQ(product(42, "単位").toString(), "袋");
    EXPECT_EQ(product(42, "単価").toCurrency(), Currency::fromYen(120));
    EXPECT_TRUE(product(42, "クイック").toBool());
    EXPECT_EQ(product(42, "ふりがな").toString(), "あたらしいしな");
    EXPECT_EQ(notices(), QStringList{"  新しい品  を登録しました。"});
    EXPECT_EQ(stored(1, "商品コード").toInt(), 42);
    EXPECT_EQ(stored(1, "商品名").toString(), "  新しい品 ");
    EXPECT_EQ(stored(1, "単位").toString(), "袋");
    EXPECT_EQ(stored(1, "かな").toString(), "あたらしいしな");
    EXPECT_DOUBLE_EQ(stored(1, "数量").toDouble(), 3) << "the line's quantity stays";
    EXPECT_TRUE(stored(1, "Bold").toBool());
    // 3 × 120 = 360: registering also works out the line's amount, and the total follows without a
    // call to Calc明細.
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency::fromYen(360));
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(360));
    EXPECT_EQ(codeField()->intValue(), 42) << "the panel names the stored product";

    // A second 登録 changes that product instead of adding another.
    const int count = products();
    // The panel now holds code 42, and that code makes the next registration a change to the
    // stored product.
    child<ui::NumberField>("num単価")->setValue(Currency::fromYen(130));
    click("cmd詳細登録");
    EXPECT_EQ(products(), count);
    EXPECT_EQ(product(42, "単価").toCurrency(), Currency::fromYen(130));

    // クリア first: the next 登録 adds a new product.
    click("cmd詳細クリア");
    setText("txt品名", QStringLiteral("別の品"));
    click("cmd詳細登録");
    EXPECT_EQ(product(43, "名称").toString(), "別の品");

    // A name of blanks only is no product.
    click("cmd詳細クリア");
    setText("txt品名", QStringLiteral("   "));
    messages();
    click("cmd詳細登録");
    // The count was taken after 42 was stored, so the one more is 43 and the blank name added
    // nothing.
    EXPECT_EQ(products(), count + 1);
    EXPECT_EQ(notices().size(), 1);
}

TEST_F(UdenProductPanel, AProductTypedOverTheRegisteredOneIsANewProductOfItsOwn)
{
    data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日, クイック) VALUES ('大森食品', 'おおもり', 0, 'する')"));
    ASSERT_TRUE(open());
    // The history has to be switched on for the last check, which reads one history row for each
    // product.
    session().settings.g売上実績 = true;
    setText("cmb顧客名", QStringLiteral("大森食品"));
    openPanelOn(0);
    typeOver("txt品名", QStringLiteral("マグネット"));
    typeOver("txt商品ふりがな", QStringLiteral("まぐねっと"));
    typeOver("cmb単位", QStringLiteral("個"));
    typeOver("num単価", QStringLiteral("100"));
    click("cmd詳細登録");
    EXPECT_EQ(codeField()->intValue(), 42);
    quantity(0, QStringLiteral("3"));

    clickLine(1);
    EXPECT_EQ(codeField()->intValue(), 42) << "the same name on another line is the same product";
    typeOver("txt品名", QStringLiteral("画鋲"));
    // The code has to go as soon as the name differs. If 42 stayed, the registration below would
    // rename マグネット instead of adding 画鋲.
    EXPECT_TRUE(codeField()->isNull()) << "another name is another product";
    typeOver("txt商品ふりがな", QStringLiteral("がびょう"));
    typeOver("num単価", QStringLiteral("50"));
    messages();
    click("cmd詳細登録");
    EXPECT_EQ(notices(), QStringList{"画鋲 を登録しました。"});
    EXPECT_EQ(rows(QStringLiteral("SELECT code, 名称, 単価 FROM 商品マスタ WHERE code > 41 ORDER BY code")),
              QStringList({"42|マグネット|100", "43|画鋲|50"}));
    EXPECT_EQ(stored(1, "商品コード").toInt(), 42);
    EXPECT_EQ(stored(1, "商品名").toString(), "マグネット");
    EXPECT_EQ(stored(2, "商品コード").toInt(), 43);
    EXPECT_EQ(stored(2, "商品名").toString(), "画鋲");
    EXPECT_EQ(codeField()->intValue(), 43);
    quantity(1, QStringLiteral("2"));

    // The same entries again, here and on the next line: nothing new stored.
    click("cmd詳細登録");
    clickLine(2);
    click("cmd詳細登録");
    EXPECT_EQ(products(), 6);
    EXPECT_EQ(stored(3, "商品コード").toInt(), 43);
    // Typed away and back, the name finds its code again.
    typeOver("txt品名", QStringLiteral("画"));
    // On the way 画 is a name without a product. The full name then matches a stored product, and
    // its code comes back without being typed.
    typeOver("txt品名", QStringLiteral("画鋲"));
    EXPECT_EQ(codeField()->intValue(), 43);
    click("cmd詳細登録");
    EXPECT_EQ(products(), 6);

    // Saved with the two lines: each product keeps its own ledger and history rows.
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("UPDATE w売伝明細 SET 商品コード = NULL, 商品名 = NULL, 単価 = NULL, "
                                                       "金額 = NULL WHERE 行番号 = 3")));
    grid()->refresh();

    press(Qt::Key_F5);
    shelltest::click(uden, "cmd登録サブ_2");
    shelltest::settle();
    EXPECT_EQ(products(), 6) << "the save registers no product again";
    // The amounts follow from the quantities typed earlier: 3 × 100 = 300 and 2 × 50 = 100.
    EXPECT_EQ(rows(QStringLiteral("SELECT 商品コード, 商品名, 金額 FROM 顧客元帳 WHERE 伝票区分 = 1 ORDER BY 行番号")),
              QStringList({"42|マグネット|300", "43|画鋲|100"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客名称, code, 名称, 単価, 回数 FROM 商品売上実績 ORDER BY code")),
              QStringList({"大森食品|42|マグネット|100|1", "大森食品|43|画鋲|50|1"}));
}

TEST_F(UdenProductPanel, AProductReadFromItsLineIsChangedThere)
{
    ASSERT_TRUE(open());
    work(QStringLiteral("UPDATE w売伝明細 SET 商品コード = 12, 商品名 = 'りんご', 単価 = 1000 WHERE 行番号 = 1"));
    openPanelOn(0);
    typeOver("num単価", QStringLiteral("1100"));
    click("cmd詳細登録");
    EXPECT_EQ(product(12, "単価").toCurrency(), Currency::fromYen(1100));
    typeOver("txt品名", QStringLiteral("ふじりんご"));
    // The panel was loaded from this very line, so a new name means a rename and the code stays.
    // The test above shows the opposite case, where the name is typed on another line.
    EXPECT_EQ(codeField()->intValue(), 12) << "renamed on its own line";
    click("cmd詳細登録");
    EXPECT_EQ(product(12, "名称").toString(), "ふじりんご");
    EXPECT_EQ(products(), 4);

    // On another line the read product goes with its name; a typed code stands.
    clickLine(1);
    typeOver("txt品名", QStringLiteral("青りんご"));
    EXPECT_TRUE(codeField()->isNull());
    // A code typed after the name counts as the clerk's own choice: registering changes product 12
    // although the panel stands on another line.
    typeOver("numCode", QStringLiteral("12"));
    click("cmd詳細登録");
    EXPECT_EQ(product(12, "名称").toString(), "青りんご");
    EXPECT_EQ(products(), 4);
}

TEST_F(UdenProductPanel, TheFirstProductOfAnEmptyMasterIsCode1)
{
    // With no rows there is no highest code to add to, and the numbering has to start at 1.
    data(QStringLiteral("DELETE FROM 商品マスタ"));
    ASSERT_TRUE(open());
    openPanelOn(0);
    setText("txt品名", QStringLiteral("最初の品"));
    click("cmd詳細登録");
    EXPECT_EQ(product(1, "名称").toString(), "最初の品");
    EXPECT_EQ(stored(1, "商品コード").toInt(), 1);
    EXPECT_EQ(products(), 1);
}

TEST_F(UdenProductPanel, AChangedProductRoundsTheAmountBySettingAndEmptiesAZeroPrice)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g単価小数 = true;
    st.g金額端数 = QStringLiteral("切り捨て");
    st.g金額端数丸め位置 = QStringLiteral("小数点１位");
    st.g単価数量ゼロ表示 = false;
    shelltest::click(uden, "cmdクリア");
    work(QStringLiteral("UPDATE w売伝明細 SET 商品コード = 12, 商品名 = 'りんご', 数量 = 3, 単価 = 1000, 金額 = 3000 "
                        "WHERE 行番号 = 2"));
    openPanelOn(1);
    // 3 × 333.5 = 1,000.5, which the cutting rule brings down to 1,000. The price itself keeps its
    // decimals in the master.
    child<ui::NumberField>("num単価")->setValue(*Currency::fromString(u"333.5"));
    click("cmd詳細登録");
    EXPECT_EQ(product(12, "単価").toCurrency(), *Currency::fromString(u"333.5"));
    EXPECT_EQ(stored(2, "金額").toCurrency(), Currency::fromYen(1000)) << "1,000.5 cut by the amount setting";
    EXPECT_EQ(products(), 4);

    child<ui::NumberField>("num単価")->setValue(Currency());
    click("cmd詳細登録");
    EXPECT_EQ(product(12, "単価").toCurrency(), Currency());
    // The master stores a price of 0, while the line gets null, so the two differ on purpose after
    // this registration.
    EXPECT_TRUE(stored(2, "単価").isNull()) << "0 is emptied with the zero display off";
}

TEST_F(UdenProductPanel, DeletingTellsOnlyWhenAProductWentAndLeavesTheLine)
{
    ASSERT_TRUE(open());
    work(QStringLiteral("UPDATE w売伝明細 SET 商品コード = 12, 商品名 = 'りんご' WHERE 行番号 = 1"));
    openPanelOn(0);
    messages();
    click("cmd商品詳細削除");
    // A null name means the row is gone, as the seeded product had one.
    EXPECT_TRUE(product(12, "名称").isNull());
    EXPECT_EQ(notices(), QStringList{"りんご を削除しました"});
    EXPECT_TRUE(codeField()->isNull());
    EXPECT_EQ(text("txt品名"), "");
    EXPECT_EQ(focusedIn(), "txt品名");
    EXPECT_EQ(stored(1, "商品コード").toInt(), 12) << "the line still shows the product";

    // No code: nothing deleted, nothing told, the panel cleared all the same.
    setText("txt品名", QStringLiteral("鉛筆"));
    click("cmd商品詳細削除");
    // The name is that of product 41, yet without a code it is not deleted: three of the four
    // seeded products remain after the first deletion.
    EXPECT_EQ(products(), 3);
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(text("txt品名"), "");
}

TEST_F(UdenProductPanel, AFailedWriteSaysSoAndKeepsTheEntries)
{
    ASSERT_TRUE(open());
    work(QStringLiteral("UPDATE w売伝明細 SET 商品コード = 12, 商品名 = 'りんご', 単価 = 1000 WHERE 行番号 = 1"));
    openPanelOn(0);
    child<ui::NumberField>("num単価")->setValue(Currency::fromYen(900));
    // The triggers make SQLite refuse each change or deletion of a product row. They are created
    // after the panel has loaded, so the failure comes at the write and not while opening.
    data(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON 商品マスタ BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    data(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON 商品マスタ BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    messages();
    click("cmd詳細登録");
    EXPECT_EQ(notices(), QStringList{"データ  りんご を登録できませんでした。"});
    EXPECT_EQ(product(12, "単価").toCurrency(), Currency::fromYen(1000));
    // The panel keeps the 900 that was entered, so the clerk can try again, while master and line
    // both still hold 1,000.
    EXPECT_EQ(child<ui::NumberField>("num単価")->value(), Currency::fromYen(900));
    EXPECT_EQ(stored(1, "単価").toCurrency(), Currency::fromYen(1000)) << "the line is not changed";

    click("cmd商品詳細削除");
    EXPECT_EQ(notices(), QStringList{"データ  りんご を削除できませんでした。"});
    EXPECT_EQ(products(), 4);
    // A deletion that worked would have cleared the code and the name, so the clearing has to wait
    // for the result of the write.
    EXPECT_EQ(codeField()->intValue(), 12) << "the panel keeps its entries";
    EXPECT_EQ(text("txt品名"), "りんご");
}

} // namespace
