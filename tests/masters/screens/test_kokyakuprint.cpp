// The customer screen's print panel: the customer list, the detail sheets
// and the address labels of the ticked customers, previewed or printed from
// the screen, and the start position chosen on TackForm2601.

#include "kokyakuscreenfixture.h"
#include "masters/screens/tackform2601.h"
#include "platform/base/format.h"
#include "platform/ui/colors.h"
#include "platform/ui/panel.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace masters_testing;

namespace {

// Prints from the panel and reads the resulting pages back by control name. In these tests options
// 3, 4 and 5 preview labels, the list and the detail sheets, while option 1 sends the list to the
// printer dialog.
struct KokyakuPrint : KokyakuScreenFixture
{
    // Numbers are padded to two digits, so customers(2, "卸") adds 顧客卸01 and 顧客卸02, and names and
    // readings still sort in number order past 9.
    void customers(int n, const QString &cls = {})
    {
        for (int i = 1; i <= n; ++i)
            customer(QStringLiteral("顧客%1%2").arg(cls).arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("こ%1%2").arg(cls).arg(i, 2, 10, QLatin1Char('0')), cls, QStringLiteral("1000001"));
    }
    // Opens the print panel, picks the option and starts the print.
    void print(int option)
    {
        // The panel has to be opened before its option buttons and start button can be used.
        key(Qt::Key_F7);
        indexed<QRadioButton>(screen.get(), "opt印刷種類1", option)->click();
        click("cmd印刷開始");
    }
    // Takes the page number counted from 1, while PageList counts from 0: page 2 reads page(1). A
    // control that is not on the page gives an empty list.
    QStringList texts(const report::PageList &pages, int page, const QString &control)
    {
        QStringList out;
        for (const report::PageItem &i : pages.page(page - 1).itemsNamed(control))
            out << i.text;
        return out;
    }
};

} // namespace

TEST_F(KokyakuPrint, WithoutATickedCustomerEveryOptionSaysSoAndPrintsNothing)
{
    customers(2);
    open();
    // A refused print leaves the panel open, so each round closes it before the next F7.
    // messages() also empties its record, so every option has to raise its own box.
    for (int option = 0; option < 6; ++option) {
        SCOPED_TRACE(option);
        print(option);
        EXPECT_EQ(messages(), (QStringList{"入力注意|行が指定されていません。行指定してください。"}));
        EXPECT_TRUE(child("frm印刷選択")->isVisible());
        EXPECT_TRUE(previews().isEmpty());
        click("cmd選択閉じる");
    }
    EXPECT_EQ(QApplication::focusWidget(), child("cmb表示順"));
}

TEST_F(KokyakuPrint, TheCustomerListIsPreviewedFromTheTickedRows)
{
    customers(3);
    open();
    // Rows 0 and 2 are ticked and row 1 is not, so 顧客02 must be missing from the list.
    grid()->setValue(0, "チェック", true);
    grid()->setValue(2, "チェック", true);
    grid()->commit();
    print(4);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(child("frm印刷選択")->isVisible());
    const QList<report::PageList> runs = previews();
    ASSERT_EQ(runs.size(), 1);
    const report::PageList &pages = runs[0];
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(texts(pages, 1, "名称"), (QStringList{"顧客01", "顧客03"}));
    const QList<report::PageItem> names = pages.page(0).itemsNamed("名称");
    EXPECT_EQ(names[0].left, 1100);
    EXPECT_EQ(names[0].top, 3000);
    // List rows are 570 apart: 3000 for the first and 3570 for the second.
    EXPECT_EQ(names[1].top, 3570);
    EXPECT_EQ(texts(pages, 1, "fld印刷日"), QStringList{QDate::currentDate().toString("yyyy/MM/dd")});
    EXPECT_EQ(texts(pages, 1, "lblTitle"), QStringList{"顧客一覧"});
    // No class was chosen, so the class field is left off the page.
    EXPECT_TRUE(texts(pages, 1, "fld区分").isEmpty());
    EXPECT_EQ(texts(pages, 1, "fldPages"), QStringList{"1"});
}

TEST_F(KokyakuPrint, DetailSheetsFollowTheClassFilterAndTheEraSetting)
{
    customers(2, "卸");
    customers(2, "小売");
    fillKind("顧客区分", {"卸", "小売"});
    core::session().settings.g年号 = "和暦";
    open();
    click("cmd全選択");
    // All four customers are ticked, but index 0 is 卸, so only its two may be printed.
    child<ui::ListField>("cmb顧客区分選択")->setCurrentIndex(0);  // chosen after the read
    print(5);
    const QList<report::PageList> runs = previews();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(texts(runs[0], 1, "名称"), (QStringList{"顧客卸01", "顧客卸02"}));
    EXPECT_EQ(texts(runs[0], 1, "fld区分"), QStringList{"卸"});
    EXPECT_EQ(texts(runs[0], 1, "fld印刷日"), QStringList{base::formatDate(QDate::currentDate(), u"gee/mm/dd")});
    // Detail entries are taller than list rows, with 2460 between one name and the next.
    EXPECT_EQ(runs[0].page(0).itemsNamed("名称")[1].top - runs[0].page(0).itemsNamed("名称")[0].top, 2460);
    EXPECT_EQ(core::session().list.gList区分, "卸");
}

TEST_F(KokyakuPrint, LabelsStartAtPositionOneUntilAFrameIsClicked)
{
    customers(3);
    // A message exists but none is chosen for the first print, so the labels must carry no message
    // field.
    fillKind("タックシール", {"毎度ありがとうございます"});
    open();
    click("cmd全選択");
    print(3);
    QList<report::PageList> runs = previews();
    ASSERT_EQ(runs.size(), 1);
    // The first label starts at 1059 across and 1207 down, and the name sits 283 and 1276 inside
    // it, giving 1342 and 2483.
    EXPECT_EQ(runs[0].page(0).find("名称")->left, 1059 + 283);
    EXPECT_EQ(runs[0].page(0).find("名称")->top, 1207 + 1276);
    EXPECT_TRUE(runs[0].page(0).itemsNamed("fldMessage").isEmpty());

    // Position 5 on the start-position screen: the third row's left label.
    key(Qt::Key_F7);
    click("cmdオプション");
    masters::TackForm2601 *form = nullptr;
    // The start-position form is a top-level window, not a child of the screen, so it is searched
    // for among the application's windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<masters::TackForm2601 *>(w))
            form = f;
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "タックシール印字位置指定");
    ASSERT_EQ(form->findChildren<QWidget *>("tacks").size(), 12);
    QWidget *fifth = indexed(form, "tacks", 4);
    ASSERT_TRUE(fifth);
    QTest::mouseClick(fifth, Qt::LeftButton);
    // The session keeps the position counted from 0, so the fifth frame is stored as 4. The next
    // print starts from this value.
    EXPECT_EQ(core::session().list.gTack開始位置, 4);
    EXPECT_EQ(ui::backColor(form->tack(4)), QColor(123, 175, 114));
    EXPECT_EQ(ui::backColor(form->tack(0)), QColor(255, 255, 255));
    QTest::mouseClick(form->findChild<QWidget *>("cmd閉じる"), Qt::LeftButton);

    child<ui::ListField>("cmbタックメッセージ")->setCurrentIndex(0);
    // The panel is already open from the F7 above, so the option and the start button are clicked
    // directly instead of through print().
    indexed<QRadioButton>(screen.get(), "opt印刷種類1", 3)->click();
    click("cmd印刷開始");
    runs = previews();
    ASSERT_EQ(runs.size(), 1);
    const QList<report::PageItem> names = runs[0].page(0).itemsNamed("名称");
    ASSERT_EQ(names.size(), 3);
    const int positions[] = {4, 5, 6};  // 0-based: row 3 left, row 3 right, row 4 left
    // Two labels to a row: the remainder by 2 gives the column, 4895 apart, and the quotient gives
    // the row, 2408 apart. Position 4 is at 1342 across and 1207 + 2 * 2408 + 1276 = 7299 down;
    // position 5 moves right to 6237; position 6 drops to 9707.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(names[i].left, 1059 + (positions[i] % 2) * 4895 + 283);
        EXPECT_EQ(names[i].top, 1207 + (positions[i] / 2) * 2408 + 1276);
    }
    EXPECT_EQ(texts(runs[0], 1, "fldMessage"), QStringList(3, "毎度ありがとうございます"));
}

TEST_F(KokyakuPrint, PrintingGoesThroughThePrinterDialog)
{
    customers(2);
    open();
    click("cmd全選択");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("customers.pdf");
    // Replaces the fixture's answers for this test, since the printer dialog must be accepted and
    // pointed at a file. Requests still go into asked, so the number of dialogs can be checked.
    ui::Modal::setHandler([&](const ui::ModalRequest &r) {
        asked << r;
        if (auto *dialog = qobject_cast<QPrintDialog *>(r.dialog))
            dialog->printer()->setOutputFileName(pdf);
        return ui::ModalAnswer::ofCode(QDialog::Accepted);
    });
    print(1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, "printer");
    EXPECT_TRUE(previews().isEmpty());
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Stops the test if pdftotext cannot be started or takes longer than ten seconds, because
    // there would be no output to compare.
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("顧客一覧")) << qPrintable(out);
    EXPECT_TRUE(out.contains("顧客01")) << qPrintable(out);
    EXPECT_TRUE(out.contains("顧客02")) << qPrintable(out);
}

TEST_F(KokyakuPrint, TenLabelsFromPositionSevenContinueOnASecondSheet)
{
    customers(10);
    open();
    click("cmd全選択");
    key(Qt::Key_F7);
    click("cmdオプション");
    QWidget *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<masters::TackForm2601 *>(w))
            form = w;
    ASSERT_TRUE(form);
    // Index 6 is position 7 of 12. Positions 7 to 12 take six customers on the first sheet, and
    // the other four go on to the second.
    QTest::mouseClick(indexed(form, "tacks", 6), Qt::LeftButton);
    indexed<QRadioButton>(screen.get(), "opt印刷種類1", 3)->click();
    click("cmd印刷開始");
    const QList<report::PageList> runs = previews();
    ASSERT_EQ(runs.size(), 1);
    ASSERT_EQ(runs[0].count(), 2);
    EXPECT_EQ(texts(runs[0], 1, "名称").size(), 6);
    // Names on labels end in a full-width space, which the list and detail sheets do not add.
    EXPECT_EQ(texts(runs[0], 2, "名称"), (QStringList{"顧客07　", "顧客08　", "顧客09　", "顧客10　"}));
    // find() returns a pointer, so the pages are held in locals for as long as the found items are
    // read.
    const report::Page sheet1 = runs[0].page(0), sheet2 = runs[0].page(1);
    const report::PageItem *first = sheet1.find("名称");
    EXPECT_EQ(first->left, 1059 + 283);             // position 7: row 4, left
    EXPECT_EQ(first->top, 1207 + 3 * 2408 + 1276);
    const report::PageItem *next = sheet2.find("名称");
    EXPECT_EQ(next->left, 1059 + 283);              // position 1 of the second sheet
    // The start position applies to the first sheet only. The second begins at its top left label,
    // 2483 down instead of 9707.
    EXPECT_EQ(next->top, 1207 + 1276);
}
