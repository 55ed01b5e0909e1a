// The invoice, summary-invoice and estimate layout screens where they differ
// from the others: B-405's receipt, B-601's three parts, E-401's titles, and
// what a save of theirs changes on the next print.
#include "setprnfixture.h"

#include "core/smallhelpers.h"
#include "estimates/reports/estimateprintrun.h"
#include "reports/reports/rptinvoicesheet.h"
#include "platform/report/textdump.h"
#include "reports/reports/rptsummaryinvoice.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace setprntest;

namespace {

// The tests here mostly print a sheet, save its layout on the screen, print again and compare. The
// session is shared by both sides, so each print has to read the saved row again before it is laid
// out.
class InvoiceLayouts : public SetPrnTest
{
protected:
    // The row of a key as the next print takes it.
    const core::PrnFormRec &cached(const char *key)
    {
        core::Session &ss = core::session();
        // Reads the row into the session and keeps its slot there, where the layouts look for it.
        // The print helpers below call this for that effect alone and ignore the result.
        ss.prnForm.gPrnFormSlot = core::Read印刷フォーム(ss.gDataDB, ss.prnForm, QString::fromUtf8(key));
        EXPECT_GT(ss.prnForm.gPrnFormSlot, 0);
        // Refers to the session's own record and is no copy, so use it before the next read.
        return ss.prnForm.gPrnForm[size_t(ss.prnForm.gPrnFormSlot)];
    }
    // Opens the layout, saves it as it shows after the changes, closes it.
    void saveWith(const char *screen, const std::function<void(SetPrn *)> &change)
    {
        SetPrn *s = open(screen);
        change(s);
        // Cleared after the change and just before the save, so messages() below holds only what
        // the save itself shows.
        ui::Modal::clearHistory();
        pressButton(s, "cmd登録");
        // A save that works shows two messages. On failure their text is printed, which usually
        // tells what was refused.
        EXPECT_EQ(messages().size(), 2) << qPrintable(messages().join(QLatin1Char('\n')));
        close(s);
    }
    report::PageList run(report::Layout &layout)
    {
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        EXPECT_GT(pages.count(), 0);
        return pages;
    }
    // The nth item of a control on the first page.
    static std::optional<report::PageItem> item(const report::PageList &pages, const char *name, int nth = 0)
    {
        // Items of one name are in the order of the page; on the B-601 sheet item 0, 1 and 2
        // belong to its three parts.
        const QList<report::PageItem> items = pages.page(0).itemsNamed(QString::fromUtf8(name));
        if (nth < items.size())
            return items[nth];
        return std::nullopt;
    }
    // What a control prints on the first page; nothing when it is not there.
    static QString printedText(const report::PageList &pages, const char *name)
    {
        const std::optional<report::PageItem> i = item(pages, name);
        // A missing control and one with empty text compare equal here. Tests that need the
        // control to exist ask item() instead.
        return i ? i->text : QString();
    }

    // The next B-405 invoice of one customer, with its receipt.
    report::PageList nextB405Print()
    {
        core::Session &ss = core::session();
        // Brings in the row as last saved. Without it, the layout would print with the values read
        // before the save.
        cached("B405");
        // Drops the values of an earlier print, so that only the three set below are filled in.
        core::Clear請求書引数(ss.prn);
        ss.prn.gInv名称 = QStringLiteral("株式会社山田商店");
        ss.prn.gInv合計金額 = base::Currency::fromYen(12000);
        ss.prn.gInv領収書番号 = 4711;
        reports::rptB405 layout(ss.gWorkDB, ss.prnForm, ss.prn, ss.settings);
        return run(layout);
    }

    // The next B-601 sheet of three customers.
    report::PageList nextB601Print()
    {
        core::Session &ss = core::session();
        // Emptied first, so that a second print in the same test again has three customers and not
        // six.
        EXPECT_FALSE(ss.gWorkDB.exec(QStringLiteral("DELETE FROM w合計請求書印刷")));
        for (const char *name : {"甲商店", "乙商店", "丙商店"})
            EXPECT_FALSE(ss.gWorkDB.exec(QStringLiteral("INSERT INTO w合計請求書印刷 (顧客名, 印刷日, 合計金額) "
                                                        "VALUES (?, '2007/07/02', 1000)"),
                                         {QString::fromUtf8(name)}));
        cached("B601");
        reports::rpt合計請求書B601 layout(ss.gWorkDB, ss.prnForm, ss.settings);
        return run(layout);
    }
};

} // namespace

// Opened and saved without edits, a screen changes no printed page: not on
// the shipped rows of Nulls, not on a row whose sizes are 0, whatever the
// screen shows for them. クリア then 登録 brings the shipped look back.
TEST_F(InvoiceLayouts, ASaveWithoutEditsChangesNoPrintedPage)
{
    // The company lines need some text, otherwise a change of their size would leave no trace on
    // the page.
    core::session().settings.g自社名 = QStringLiteral("有限会社ルモ商事");
    core::session().settings.g住所1 = QStringLiteral("大阪府大阪市北区梅田1-1");
    struct Sheet
    {
        const char *screen;
        std::function<report::PageList()> print;
    };
    const Sheet sheets[] = {{"SetPrnB405", [this] { return nextB405Print(); }},
                            {"SetPrnB601", [this] { return nextB601Print(); }}};
    // The text dump of each sheet before anything was saved, kept by screen name for the
    // comparison at the end.
    QHash<QString, QString> shipped;
    // The order matters: the first round works on the rows as they come, and the second sets the
    // sizes to 0 in rows already saved once.
    for (const char *rows : {"shipped", "zeros"}) {
        if (qstrcmp(rows, "zeros") == 0)
            execData(QStringLiteral("UPDATE 印刷フォーム SET 顧客名サイズ = 0, 自社名サイズ = 0, 顧客情報サイズ = 0, "
                                    "自社情報サイズ = 0 WHERE 型番 IN ('B405', 'B601')"));
        for (const Sheet &sheet : sheets) {
            SCOPED_TRACE(std::string(rows) + " " + sheet.screen);
            const QString before = report::textDump(sheet.print());
            // Only the first round is kept, because only then has the row not been touched yet.
            if (qstrcmp(rows, "shipped") == 0)
                shipped.insert(QString::fromUtf8(sheet.screen), before);
            // Nothing is edited, so the save writes back whatever the screen loaded. A size shown
            // in place of a Null or 0 must not end up in the row.
            saveWith(sheet.screen, [](SetPrn *) {});
            EXPECT_EQ(report::textDump(sheet.print()).toStdString(), before.toStdString());
        }
    }
    // The company name printed at the size the screen shows for a shipped row.
    EXPECT_EQ(cached("B405").自社名サイズ, 0);
    SetPrn *s = open("SetPrnB405");
    pressButton(s, "cmdクリア");
    EXPECT_EQ(field<ui::ListField>(s, "cmb自社名サイズ")->text(), QString("12"));
    EXPECT_FALSE(field<QCheckBox>(s, "Chk領収書番号印刷")->isChecked()) << "a shipped row prints no receipt number";
    // Closed without saving, so the row keeps its zeros for the loop below.
    close(s);
    for (const Sheet &sheet : sheets) {
        SCOPED_TRACE(sheet.screen);
        saveWith(sheet.screen, [this](SetPrn *s) {
            // A size unlike the shipped look. The dump has to differ after it, which proves that
            // the dumps notice a size at all and that the equal results above mean something.
            type(field<ui::ListField>(s, "cmb自社名サイズ"), "20");
        });
        EXPECT_NE(report::textDump(sheet.print()), shipped.value(QString::fromUtf8(sheet.screen)));
        // Clears and saves on top of the size 20 just stored, so the return to the shipped page is
        // the work of the clear button.
        saveWith(sheet.screen, [this](SetPrn *s) { pressButton(s, "cmdクリア"); });
        EXPECT_EQ(report::textDump(sheet.print()).toStdString(), shipped.value(QString::fromUtf8(sheet.screen)).toStdString());
    }
}

TEST_F(InvoiceLayouts, B405sReceiptFontAndNumberSwitchReachTheNextPrint)
{
    saveWith("SetPrnB405", [this](SetPrn *s) {
        type(field<ui::ListField>(s, "cmb領収書金額フォント"), "IPAMincho");
        type(field<ui::ListField>(s, "cmb領収書顧客名サイズ"), "13");  // no item of its list
        field<QCheckBox>(s, "Chk領収書番号印刷")->setChecked(true);
    });
    report::PageList pages = nextB405Print();
    const std::optional<report::PageItem> amount = item(pages, "txt領収書金額");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->fontFamily, QString("IPAMincho"));
    // The 12000 yen set in nextB405Print, with a thousands separator.
    EXPECT_EQ(amount->text, QString("12,000"));
    ASSERT_TRUE(item(pages, "txt領収書顧客名"));
    EXPECT_EQ(item(pages, "txt領収書顧客名")->fontSize, 13);
    // 4711 is handed to every B-405 print; whether it appears depends on the switch alone.
    EXPECT_EQ(printedText(pages, "txt領収書番号"), QString("4711"));

    saveWith("SetPrnB405", [this](SetPrn *s) {
        // The screen was closed and opened again, so this font comes from the stored row.
        EXPECT_EQ(field<ui::ListField>(s, "cmb領収書金額フォント")->text(), QString("IPAMincho"));
        field<QCheckBox>(s, "Chk領収書番号印刷")->setChecked(false);
    });
    // A cleared box is stored as false and not as Null, which textOf would show as the word Null.
    EXPECT_EQ(textOf(stored("B405", "領収書番号印刷")), QString("0"));
    EXPECT_FALSE(cached("B405").領収書番号印刷);
    pages = nextB405Print();
    EXPECT_EQ(printedText(pages, "txt領収書番号"), QString());
    ASSERT_TRUE(item(pages, "txt領収書金額"));
    // The second save changed only the switch, so the font chosen in the first one must have
    // survived it.
    EXPECT_EQ(item(pages, "txt領収書金額")->fontFamily, QString("IPAMincho"));
}

TEST_F(InvoiceLayouts, B601sTM2MovesOnlyTheSecondInvoiceByThatManyTwips)
{
    const report::PageList before = nextB601Print();
    saveWith("SetPrnB601", [this](SetPrn *s) { type(field<QLineEdit>(s, "numTM2"), "300"); });
    EXPECT_EQ(stored("B601", "TM2").toInt(), 300);
    const report::PageList after = nextB601Print();
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(part);
        // The same part is taken from both prints, so each invoice on the sheet is compared with
        // itself.
        const std::optional<report::PageItem> was = item(before, "txt顧客名", part);
        const std::optional<report::PageItem> now = item(after, "txt顧客名", part);
        ASSERT_TRUE(was && now);
        EXPECT_EQ(now->text, was->text);
        // Only the second invoice, part 1, may move, and by exactly 300. Parts 0 and 2 must give a
        // difference of 0.
        EXPECT_EQ(now->top - was->top, part == 1 ? 300 : 0);
    }

    // An emptied part offset saves 0; the margins save Null, read as 0.
    saveWith("SetPrnB601", [this](SetPrn *s) {
        field<ui::NumberField>(s, "numTM2")->clear();
        field<ui::NumberField>(s, "numTM")->clear();
    });
    EXPECT_EQ(textOf(stored("B601", "TM2")), QString("0"));
    EXPECT_EQ(textOf(stored("B601", "TM")), QString("Null"));
    EXPECT_EQ(cached("B601").TM, 0);
}

TEST_F(InvoiceLayouts, AStoredSizeThatIsNoItemOfItsListIsShownAndSavedBackUnchanged)
{
    // B-405's amount list starts at 14.
    execData(QStringLiteral("UPDATE 印刷フォーム SET 顧客名サイズ = 19 WHERE 型番 = 'E401'"));
    // A size of 12 lies below the first entry of that list, so it can only be shown as text from
    // outside the list.
    execData(QStringLiteral("UPDATE 印刷フォーム SET 領収書金額サイズ = 12 WHERE 型番 = 'B405'"));
    SetPrn *b405 = open("SetPrnB405");
    ui::ListField *amount = field<ui::ListField>(b405, "cmb領収書金額サイズ");
    EXPECT_EQ(amount->text(), QString("12"));
    // Shown but not added: the list has no entry 12 and still begins with 14.
    EXPECT_EQ(amount->findText(QStringLiteral("12")), -1);
    EXPECT_EQ(amount->itemText(0), QString("14"));
    SetPrn *e401 = open("SetPrnE401");
    EXPECT_EQ(field<ui::ListField>(e401, "cmb顧客名サイズ")->text(), QString("19"));
    EXPECT_EQ(field<ui::ListField>(e401, "cmb顧客名サイズ")->count(), 16) << "the list itself is unchanged";
    // Both screens are open at once and are saved without edits, so each has to write its own row
    // and keep the odd size as it was.
    pressButton(b405, "cmd登録");
    pressButton(e401, "cmd登録");
    EXPECT_EQ(stored("B405", "領収書金額サイズ").toInt(), 12);
    EXPECT_EQ(stored("E401", "顧客名サイズ").toInt(), 19);
}

TEST_F(InvoiceLayouts, ATypedReceiptSizeOfAbcZeroOr150IsRefusedAndTheRowStaysAsItWas)
{
    // Known values in the row, so that a partial write after a refused save would be seen.
    execData(QStringLiteral("UPDATE 印刷フォーム SET 領収書顧客名サイズ = 16, タイトル1 = '御請求書' WHERE 型番 = 'B405'"));
    SetPrn *s = open("SetPrnB405");
    ui::ListField *name = field<ui::ListField>(s, "cmb領収書顧客名サイズ");
    // A second, valid edit. When the size is refused this title must stay unsaved too, as a save
    // writes the whole row or nothing.
    type(field<QLineEdit>(s, "txtタイトル1"), "請求書(控)");
    // One text that is no number, one value too small and one too large; all three must lead to
    // the same message.
    for (const char *text : {"abc", "0", "150"}) {
        SCOPED_TRACE(text);
        ui::Modal::clearHistory();
        type(name, QString::fromUtf8(text));
        // Makes sure the text really arrived in the field. If typing were refused, the save would
        // succeed and the checks below would mislead.
        ASSERT_EQ(name->text(), QString::fromUtf8(text)) << "the receipt lists take typing";
        pressButton(s, "cmd登録");
        EXPECT_EQ(messages(), QStringList({"入力注意 | 領収書顧客名のサイズが指定範囲外です。確認してください"}));
        // The focus goes to the refused field so the user can correct it; it may rest on the line
        // edit inside the list.
        EXPECT_TRUE(QApplication::focusWidget() == name || QApplication::focusWidget() == name->lineEdit());
        EXPECT_EQ(stored("B405", "領収書顧客名サイズ").toInt(), 16);
        EXPECT_EQ(stored("B405", "タイトル1").toString(), QString("御請求書")) << "nothing of the row is written";
        EXPECT_EQ(name->text(), QString::fromUtf8(text)) << "the typing stays for mending";
    }
    // The invoice part's size lists take no typing at all.
    ui::ListField *customer = field<ui::ListField>(s, "cmb顧客名サイズ");
    // A digit, Backspace and Delete each try to change the text, and it must still be 12 after all
    // three.
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Backspace, Qt::Key_Delete})
        key(customer, k);
    EXPECT_EQ(customer->text(), QString("12"));
}

TEST_F(InvoiceLayouts, TheTitleDefaultsOfB402ToB404AndE401DifferBetweenClearAndANullRow)
{
    // Only B403 gets a stored empty title. The other three rows keep their Null, so both kinds of
    // missing title are covered.
    execData(QStringLiteral("UPDATE 印刷フォーム SET タイトル1 = '' WHERE 型番 = 'B403'"));
    const std::pair<const char *, const char *> cases[] = {
        {"SetPrnB402", "請求書"}, {"SetPrnB403", ""}, {"SetPrnB404", "請求書"}, {"SetPrnE401", "お見積書"}};
    for (const auto &[screen, loaded] : cases) {
        SCOPED_TRACE(screen);
        SetPrn *s = open(screen);
        auto *title = field<QLineEdit>(s, "txtタイトル1");
        EXPECT_EQ(title->text(), QString::fromUtf8(loaded)) << "Null shows the sheet's word, a stored empty stays empty";
        pressButton(s, "cmdクリア");
        // Clear empties the title on all four screens, even where a Null row was shown with the
        // sheet's word a moment before.
        EXPECT_EQ(title->text(), QString());
        pressButton(s, "cmd登録");
        EXPECT_EQ(stored(s->member().key, QStringLiteral("タイトル1")), db::Value(QString())) << "saved as text, not Null";
        close(s);
    }
}

TEST_F(InvoiceLayouts, EachPaperChoiceButtonOpensItsSheetsScreenWithItsHelp)
{
    // The screens are reached through the menu and the paper choice screen, as a user would, not
    // through open().
    QWidget *denpyo = openFromMenu("cmd伝票設定", "SetDenpyo");
    ASSERT_TRUE(denpyo);
    // Turns to the page with the paper buttons before they are pressed.
    child<QTabWidget>(denpyo, "SSTab1")->setCurrentIndex(1);
    struct Case
    {
        const char *button, *screen, *caption;
    };
    const Case cases[] = {{"CSCmdBtn1", "SetPrnB401", "請求書 B-401"},   {"CSCmdBtn2", "SetPrnB402", "請求書 B-402"},
                          {"CSCmdBtn3", "SetPrnB403", "請求書 B-403"},   {"CSCmdBtn4", "SetPrnB404", "請求書 B-404"},
                          {"CSCmdBtn5", "SetPrnB405", "請求書 B-405"},   {"CSCmdBtn6", "SetPrnB601", "合計請求書 B-601"},
                          {"CSCmdBtn7", "SetPrnE401", "見積書 E-401"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        pressButton(denpyo, c.button);
        // The screens opened earlier in the loop stay loaded, so each is looked up by its own
        // name.
        QWidget *s = core::loadedScreen(QString::fromUtf8(c.screen));
        ASSERT_TRUE(s && s->isVisible());
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(field<QPlainTextEdit>(static_cast<SetPrn *>(s), "txtヘルプ")
                        ->toPlainText()
                        .startsWith(QString::fromUtf8(c.caption)));
    }
}

TEST_F(InvoiceLayouts, E401sSealTitlesReachTheNextEstimateSheet)
{
    saveWith("SetPrnE401", [this](SetPrn *s) {
        // Only seals 1 and 3 get a title. The gap shows that each title stays in its own place and
        // does not move up.
        type(field<QLineEdit>(s, "txt印鑑タイトル1"), "社長");
        type(field<QLineEdit>(s, "txt印鑑タイトル3"), "課長");
    });
    core::Session &ss = core::session();
    estimates::EstimatePrintFields fields;
    fields.伝票番号 = QStringLiteral("57");
    fields.日付 = QStringLiteral("2007/07/02");
    fields.顧客名 = QStringLiteral("株式会社山田商店");
    estimates::EstimatePrintContext context{ss.gDataDB, ss.gWorkDB, ss.prnForm, ss.prn, ss.settings};
    // cached() is not called here, so the run has to read the row just saved on its own, through
    // the databases and the form data in the context.
    const estimates::EstimatePrintRun run = estimates::runEstimatePrint(estimates::EstimatePaper::E401, fields, context);
    ASSERT_FALSE(run.failed()) << qPrintable(run.error);
    EXPECT_EQ(printedText(run.pages, "txt印鑑1"), QString("社長"));
    EXPECT_EQ(printedText(run.pages, "txt印鑑2"), QString()) << "an empty seal title prints nothing";
    EXPECT_EQ(printedText(run.pages, "txt印鑑3"), QString("課長"));
    EXPECT_EQ(printedText(run.pages, "lblタイトル"), QString("お見積書")) << "the untouched title stays Null";
}
