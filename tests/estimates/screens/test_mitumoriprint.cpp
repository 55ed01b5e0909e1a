// The estimate screen's print call: the estimate as the screen shows it,
// saved or not, on the paper of the paper list, to the preview window.

#include "mitumorifixture.h"

#include "tests/support/screenkit.h"

using namespace estimates_testing;

namespace {

enum { C商品名 = 2, C数量 = 6, C単価 = 7 };

class MitumoriPrint : public MitumoriScreen
{
protected:
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    // Sends press and release straight to the widget with the focus, so something must have the
    // focus before the first character.
    void type(const QString &text)
    {
        for (QChar ch : text) {
            // Qt's key codes for letters are those of the capitals, so p is sent as Key_P with the
            // text p. A character outside ASCII goes as Key_unknown and is carried by its text
            // alone.
            const int k = ch.unicode() < 128 ? QChar(ch).toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(ch));
            // The focus is asked for anew with each event, because the first character can open a
            // cell editor that takes the following ones.
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }
    void cell(int row, int col, const QString &text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, col);
        type(text);
        press(Qt::Key_Return);
    }
    // The one preview the print opened.
    report::PageList preview(bool e401)
    {
        setText("cmb見積書用紙", e401 ? QStringLiteral("E-401") : QStringLiteral("A4白紙"));
        screen->Exec見積印刷(true);
        const QList<report::PageList> shown = testing_support::takePreviews();
        // An EXPECT, because an ASSERT cannot stand in a function that returns a value. The empty
        // list returned below keeps first() from running on nothing and makes the caller's page
        // count fail instead.
        EXPECT_EQ(shown.size(), 1);
        return shown.isEmpty() ? report::PageList() : shown.first();
    }
    // Looks at the first page alone, so the callers check the page count before they ask for
    // texts.
    static QStringList texts(const report::PageList &pages, const QString &name)
    {
        QStringList out;
        for (const report::PageItem &item : pages.page(0).itemsNamed(name))
            out << item.text;
        return out;
    }
};

} // namespace

TEST_F(MitumoriPrint, ThePreviewShowsTheEstimateOnTheScreenOnEitherPaper)
{
    open();
    enter("cmb顧客名", QStringLiteral("Yamada Shoten"));
    enter("cmb敬称", QStringLiteral("sama"));
    cell(0, C商品名, QStringLiteral("Pencil"));
    cell(0, C数量, QStringLiteral("3"));
    cell(0, C単価, QStringLiteral("150"));
    // A line left empty in between: both papers still print the line after it.
    cell(2, C商品名, QStringLiteral("Eraser"));
    cell(2, C数量, QStringLiteral("2"));
    cell(2, C単価, QStringLiteral("80"));
    // The focus leaves the grid before the number and the total are read, so the last cell is
    // finished by then.
    focus("txt日付");
    const QString number = text("txt伝票番号");
    const QString total = text("txt合計");
    ASSERT_FALSE(total.isEmpty());

    const report::PageList sheet = preview(true);
    ASSERT_EQ(sheet.count(), 1);
    const report::Page first = sheet.page(0);
    EXPECT_EQ(first.find(QStringLiteral("txtNo"))->text, number);
    EXPECT_EQ(first.find(QStringLiteral("txtcday"))->text, text("txt日付"));
    // The honorific follows the name after a space in the same field.
    EXPECT_EQ(first.find(QStringLiteral("txt顧客名"))->text, u"Yamada Shoten sama");
    EXPECT_EQ(first.find(QStringLiteral("txt合計金額"))->text, QStringLiteral("¥") + total);
    // Just the first two places of this form are compared. Eraser stands on the third grid line
    // but is the second name found.
    EXPECT_EQ(texts(sheet, QStringLiteral("txt商品名")).mid(0, 2), (QStringList{QStringLiteral("Pencil"), QStringLiteral("Eraser")}));
    // 3 × 150 = 450 and 2 × 80 = 160; the A4 sheet's 小計 below is their sum, 610.
    EXPECT_EQ(texts(sheet, QStringLiteral("txt金額")).mid(0, 2), (QStringList{QStringLiteral("450"), QStringLiteral("160")}));

    const report::PageList a4 = preview(false);
    ASSERT_EQ(a4.count(), 1);
    EXPECT_EQ(a4.page(0).find(QStringLiteral("lblタイトル"))->text, u"見積書");
    // Here the whole list is compared, so an item printed for the empty line would fail the test.
    EXPECT_EQ(texts(a4, QStringLiteral("txt商品名")), (QStringList{QStringLiteral("Pencil"), QStringLiteral("Eraser")}));
    EXPECT_EQ(texts(a4, QStringLiteral("txt小計")), QStringList{QStringLiteral("610")});

    // Printing saves nothing and leaves the screen's lines as they were.
    EXPECT_EQ(files.openData().scalar(QStringLiteral("SELECT count(*) FROM 見積書ヘッダ")).toInt(), 0);
    // Two named lines are still in the work table, so building the pages neither removed nor added
    // one.
    EXPECT_EQ(workCount(QStringLiteral("SELECT count(*) FROM w見積明細 WHERE 商品名 IS NOT NULL")), 2);
    EXPECT_TRUE(messages().isEmpty());
}
