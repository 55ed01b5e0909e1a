// What a layout screen saves, seen in the next print of its layout: offsets,
// titles and fonts for every layout, the ruling colour of the plain-A4
// delivery note, and the first save over a shipped row of Nulls.
#include "setprnfixture.h"

#include "estimates/estimatetables.h"
#include "estimates/reports/estimateprintrun.h"
#include "reports/reports/rptinvoicea4.h"
#include "reports/reports/rptledgersheet.h"
#include "reports/reports/slipsheets.h"
#include "sales/worktables.h"

#include <QTest>

#include <optional>

using namespace setprntest;

namespace {

// The test reaches this face with two Down presses, so it has to stand second in the faces offered
// to the lists.
const QString kFace = QStringLiteral("IPAexGothic");

// A screen hands nothing to the print directly: the two meet in the session's data database and
// form cache, so a changed print shows that the save got through both.
class Prints : public SetPrnTest
{
protected:
    // The next print of a layout through the program's own cache: a slip of
    // one line, a ledger of one line, an invoice without lines.
    report::PageList nextPrint(const QString &key)
    {
        // There are three ways to a print. Slip keys and EA4 go through their own run functions,
        // which are handed the cache; other keys have their row read into the cache here and their
        // layout built by hand.
        core::Session &ss = core::session();
        // Maps the layout key to the name slipPaper() takes. DA4 belongs here because the plain-A4
        // delivery note is printed as a slip.
        static const QMap<QString, QString> papers = {{"D401", "D-401"}, {"D402", "D-402"}, {"D403", "D-403"},
                                                      {"D404", "D-404"}, {"D405", "D-405"}, {"DA4", "A4白紙"}};
        if (papers.contains(key)) {
            // These calls return something that tests true on failure, hence EXPECT_FALSE. The
            // clear comes first and has to leave a row numbered 1, because the line is filled in
            // by an UPDATE and not inserted.
            EXPECT_FALSE(sales::Clear伝票明細(ss.gWorkDB));
            EXPECT_FALSE(ss.gWorkDB.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'りんご', 数量 = 1, 単価 = 100, "
                                                         "金額 = 100 WHERE 行番号 = 1")));
            reports::SlipFields fields;
            fields.顧客名 = QStringLiteral("株式会社山田商店");
            reports::SlipPrintContext context{ss.gDataDB, ss.gWorkDB, ss.prnForm, ss.prn, ss.settings};
            const reports::SlipPrintRun run =
                reports::runSlipPrint(reports::slipPaper(papers[key]), fields, true, context);
            EXPECT_FALSE(run.failed()) << qPrintable(run.error);
            // EXPECT records a failure without stopping, so a run that made no pages yields an
            // empty list here; item() turns that into nullopt and the caller's ASSERT ends the
            // test.
            return run.runs.value(0);
        }
        if (key == u"EA4") {
            EXPECT_FALSE(estimates::Clear見積明細(ss.gWorkDB));
            EXPECT_FALSE(ss.gWorkDB.exec(QStringLiteral("UPDATE w見積明細 SET 商品名 = 'りんご', 数量 = 1, 単価 = 100, "
                                                         "金額 = 100 WHERE 行番号 = 1")));
            estimates::EstimatePrintFields fields;
            fields.顧客名 = QStringLiteral("株式会社山田商店");
            estimates::EstimatePrintContext context{ss.gDataDB, ss.gWorkDB, ss.prnForm, ss.prn, ss.settings};
            const estimates::EstimatePrintRun run =
                estimates::runEstimatePrint(estimates::EstimatePaper::A4, fields, context);
            EXPECT_FALSE(run.failed()) << qPrintable(run.error);
            return run.pages;
        }
        // The layouts below are given the whole cache and no key, so the slot of the record has to
        // be set in it before they are built. A slot above 0 means that the row was found.
        ss.prnForm.gPrnFormSlot = core::Read印刷フォーム(ss.gDataDB, ss.prnForm, key);
        EXPECT_GT(ss.prnForm.gPrnFormSlot, 0);
        std::unique_ptr<report::Layout> layout;
        if (key.startsWith(QStringLiteral("LG"))) {
            // The row from an earlier call has to go first, or the ledger would grow by a line
            // with every print.
            EXPECT_FALSE(ss.gWorkDB.exec(QStringLiteral("DELETE FROM w売上一覧印刷")));
            EXPECT_FALSE(ss.gWorkDB.exec(QStringLiteral("INSERT INTO w売上一覧印刷 (日付, 伝票番号, 伝票区分, 商品名) "
                                                         "VALUES ('2001/05/01', 1, 1, 'りんご')")));
            // The customer name and the start row are not in the work table; the layout gets them
            // from the session's list state, so they are set here.
            ss.list.gList顧客名 = QStringLiteral("株式会社山田商店");
            ss.list.gList印刷開始行 = QStringLiteral("1");
            if (key == u"LG401D")
                layout = std::make_unique<reports::rpt顧客LG401>(ss.gWorkDB, ss.prnForm, ss.list, ss.settings);
            else
                layout = std::make_unique<reports::rpt顧客LG402>(ss.gWorkDB, ss.prnForm, ss.list, ss.settings);
        } else if (key == u"BA4") {
            // No work table is filled for the invoice, which is why it prints without lines; the
            // name alone is set.
            ss.prn.gInv名称 = QStringLiteral("株式会社山田商店");
            layout = std::make_unique<reports::rpt請求書>(ss.gWorkDB, ss.prnForm, ss.prn, ss.settings);
        }
        // A key that no branch knows is reported and gives an empty list, instead of a null layout
        // being run.
        if (!layout) {
            ADD_FAILURE() << "no layout for " << qPrintable(key);
            return {};
        }
        report::PageList pages = layout->run();
        EXPECT_TRUE(layout->errorString().isEmpty()) << qPrintable(layout->errorString());
        return pages;
    }

    // An item of the first page.
    static std::optional<report::PageItem> item(const report::PageList &pages, const QString &name)
    {
        if (pages.count() == 0)
            return std::nullopt;
        // find() gives a pointer into this local page, which is gone on return, so the item is
        // handed out as a copy.
        const report::Page page = pages.page(0);
        if (const report::PageItem *i = page.find(name))
            return *i;
        return std::nullopt;
    }
};

} // namespace

// Every case prints, saves an edit on the screen and prints again, then compares the two
// positions. The table therefore holds shifts, not coordinates, and stays valid when an item's own
// place in the layout changes.
TEST_F(Prints, ASavedOffsetTitleAndFontReachTheNextPrintOfEachLayout)
{
    // One offset field and the item it moves (down, or right for LM), one
    // title field and its item; an empty title field: the row's Null title
    // as the screen shows it.
    struct Case
    {
        const char *screen, *offset;
        // What is typed, and how far the printed item has to shift for it. They differ where the
        // margin is fixed: DA4 takes 200 in numLM and moves by 0.
        int by, moves;
        // A null title leaves the field as the screen filled it, while an empty one goes through
        // the typing step: D-403 gets an empty second title and still has to print 売上伝票.
        const char *moved, *titleField, *title, *titleItem, *printed;
    };
    const Case cases[] = {
        {"SetPrnD401", "numT3", 90, 90, "txt売伝タイトル3", "txtタイトル3", "納品書(乙)", "txt売伝タイトル3", "納品書(乙)"},
        {"SetPrnD401", "numTM", 60, 60, "txt売伝タイトル1", "txtタイトル1", "納品書(甲)", "txt売伝タイトル1", "納品書(甲)"},
        {"SetPrnD402", "numTM3", 300, 300, "txt領収書顧客名", "txtタイトル2", "納品書", "txt売伝タイトル2", "納品書"},
        {"SetPrnD403", "numLM", -120, -120, "txt売伝タイトル1", "txtタイトル2", "", "txt売伝タイトル2", "売上伝票"},
        {"SetPrnD404", "numT1", -100, -100, "txtタイトル", "txtタイトル1", "納品書", "txtタイトル", "納品書"},
        {"SetPrnD405", "numT2", 75, 75, "txtタイトル2", "txtタイトル1", "控え", "txtタイトル1", "控え"},
        {"SetPrnLG401D", "numLM", 200, 200, "txt売上一覧タイトル", "txtタイトル1", "得意先元帳", "txt売上一覧タイトル",
         "得意先元帳"},
        {"SetPrnLG402D", "numTM", 150, 150, "txt売上一覧タイトル", "txtタイトル1", nullptr, "txt売上一覧タイトル", "顧客元帳"},
        // The plain-A4 delivery note prints with fixed margins.
        {"SetPrnDA4", "numLM", 200, 0, "txt顧客名", "txtタイトル1", "納品書", "Lblタイトル", "納品書"},
        {"SetPrnBA4", "numTM", 150, 150, "Lblタイトル", "txtタイトル1", "御請求書", "Lblタイトル", "御請求書"},
        // So does the plain-A4 estimate.
        {"SetPrnEA4", "numTM", 150, 0, "txt顧客名", "txtタイトル1", "御見積書", "lblタイトル", "御見積書"},
    };
    // Set before a screen is opened, because the lists are filled from it. The order matters to
    // the key presses below.
    faces = {QStringLiteral("IPAPMincho"), kFace};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        // The result is dereferenced at once, so a screen name in the table has to be one that
        // member() knows. Its key then serves the print, the screen and the reset of the row.
        const Member &m = *printsettings::member(QString::fromUtf8(c.screen));
        const report::PageList before = nextPrint(m.key);
        const std::optional<report::PageItem> was = item(before, QString::fromUtf8(c.moved));
        // An item missing from the first print has to stop the test here, since the next step
        // reads through the optional.
        ASSERT_TRUE(was);
        // The left margin moves an item sideways and the other offsets move it down. The name is
        // wrapped in a QByteArray because == on two char pointers would compare addresses, not
        // text.
        const int at = QByteArray(c.offset) == "numLM" ? was->left : was->top;

        SetPrn *s = open(m);
        type(field<QLineEdit>(s, c.offset), QString::number(c.by));
        if (c.title)
            type(field<QLineEdit>(s, c.titleField), QString::fromUtf8(c.title));
        // A layout without this control skips both the pick and the check of the printed font.
        const bool fonts = m.control(QStringLiteral("顧客名フォント"));
        if (fonts) {
            auto *l = field<ui::ListField>(s, "cmb顧客名フォント");
            // On a row without a font the first press lands on IPAPMincho and the second on kFace.
            // D-401 comes twice and the reset below leaves its font alone, so the second time the
            // list opens on kFace, its last entry, and has to stay there.
            key(l, Qt::Key_Down);
            key(l, Qt::Key_Down);
            ASSERT_EQ(l->text(), kFace);
        }
        pressButton(s, "cmd登録");
        // The question and the result make two messages; an entry refused before the question
        // would leave one. The history is then emptied so that the next case counts from zero.
        ASSERT_EQ(messages().size(), 2) << qPrintable(messages().join(QLatin1Char('\n')));
        ui::Modal::clearHistory();

        const report::PageList after = nextPrint(m.key);
        const std::optional<report::PageItem> now = item(after, QString::fromUtf8(c.moved));
        ASSERT_TRUE(now);
        // For D-402, 300 typed in numTM3 has to put the receipt's customer name 300 lower than
        // before; for D-403, -120 in numLM gives a difference of -120 in left.
        EXPECT_EQ((QByteArray(c.offset) == "numLM" ? now->left : now->top) - at, c.moves) << c.offset;
        const std::optional<report::PageItem> title = item(after, QString::fromUtf8(c.titleItem));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text, QString::fromUtf8(c.printed));
        if (fonts) {
            const std::optional<report::PageItem> customer = item(after, QStringLiteral("txt顧客名"));
            ASSERT_TRUE(customer);
            EXPECT_EQ(customer->fontFamily, kFace);
        }
        // Closed before the row is reset, so that a later case of this layout opens a new screen
        // and reads the reset row.
        close(s);
        // The next case of the same layout starts from its shipped row.
        execData(QStringLiteral("UPDATE 印刷フォーム SET タイトル1 = NULL, タイトル2 = NULL, タイトル3 = NULL, LM = NULL, "
                                "TM = NULL, T1 = NULL, T2 = NULL, T3 = NULL, TM1 = NULL, TM2 = NULL, TM3 = NULL "
                                "WHERE 型番 = ?"),
                 {m.key});
    }
}

namespace {

// Every ruled line and box of a page, and the captions the ruling colour
// paints: their colours, once each.
QSet<QRgb> rulingColours(const report::PageList &pages)
{
    // Callers compare the set with a single colour, so one line left in another colour adds a
    // second member and fails the test. Page 0 is read without a check, so the print needs at
    // least one page.
    QSet<QRgb> out;
    const report::Page page = pages.page(0);
    for (const report::PageItem &i : page.items())
        if (i.kind == report::PageItem::Kind::Line || i.kind == report::PageItem::Kind::Rectangle ||
            i.name == u"Lblタイトル")
            out << i.color.rgb();
    return out;
}

} // namespace

// The picked colour is followed through the stored number, the next print and a newly opened
// screen, so that writing and reading have to agree on the byte order.
TEST_F(Prints, APickedRulingColourIsStoredRedInTheLowByteAndPrintsAsPicked)
{
    struct Case
    {
        QColor picked;
        qint64 stored;
    };
    // Red is 255 in the lowest byte, so 255; blue is 255 * 65536 = 16711680. With red in the high
    // byte the two numbers would change places, so the pair tells the orders apart.
    for (const Case &c : {Case{QColor(255, 0, 0), 255}, Case{QColor(0, 0, 255), 16711680}}) {
        SCOPED_TRACE(c.stored);
        SetPrn *s = open("SetPrnDA4");
        auto *swatch = field<QWidget>(s, "Pic罫線色");
        ASSERT_TRUE(swatch);
        EXPECT_EQ(swatch->toolTip(), QString("ここをダブルクリックして色を指定"));
        // The answer has to be ready before the double click, which opens the colour dialog and
        // waits for it.
        script = {ui::ModalAnswer::ofColor(c.picked)};
        QTest::mouseDClick(swatch, Qt::LeftButton);
        ASSERT_EQ(ui::Modal::history().value(0).kind, QString("color"));
        EXPECT_EQ(s->colourShown(QStringLiteral("白紙罫線色")), c.picked);
        pressButton(s, "cmd登録");
        EXPECT_EQ(stored("DA4", "白紙罫線色").toLongLong(), c.stored);
        close(s);

        EXPECT_EQ(rulingColours(nextPrint(QStringLiteral("DA4"))), QSet<QRgb>{c.picked.rgb()});

        // The screen was closed before this, so the colour shown now can come only from the stored
        // row, not from the earlier pick.
        s = open("SetPrnDA4");
        EXPECT_EQ(s->colourShown(QStringLiteral("白紙罫線色")), c.picked) << "read back";
        EXPECT_EQ(field<ui::NumberField>(s, "num白紙罫線色")->intValue(), c.stored);
        close(s);
        // Without this, entry 0 of the history in the second round would still be the first
        // round's dialog.
        ui::Modal::clearHistory();
    }
}

TEST_F(Prints, ACancelledPickAClearAndANullColourLeaveTheColourShown)
{
    SetPrn *s = open("SetPrnBA4");
    // Read before any pick, while the row's colour is Null, to have the look of an unset swatch.
    const QColor unset = s->colourShown(QStringLiteral("白紙罫線色"));
    EXPECT_EQ(unset, s->palette().color(QPalette::Base)) << "the window colour before any colour";
    auto *swatch = field<QWidget>(s, "Pic罫線色");
    // Green is picked but not saved, so until the save below it lives in the screen alone.
    script = {ui::ModalAnswer::ofColor(QColor(0, 128, 0))};
    QTest::mouseDClick(swatch, Qt::LeftButton);
    script = {ui::ModalAnswer::ofColor(QColor())};  // cancelled
    QTest::mouseDClick(swatch, Qt::LeftButton);
    EXPECT_EQ(s->colourShown(QStringLiteral("白紙罫線色")), QColor(0, 128, 0));
    pressButton(s, "cmdクリア");
    // A Null in the row does not reset the swatch: green outlasts both the clear and this read.
    pressButton(s, "cmd読込");  // the row's colour is Null
    EXPECT_EQ(s->colourShown(QStringLiteral("白紙罫線色")), QColor(0, 128, 0));
    pressButton(s, "cmd登録");
    // The colour shown is what gets saved, even after the clear. Green sits in the second byte:
    // 128 * 256 = 32768.
    EXPECT_EQ(stored("BA4", "白紙罫線色").toLongLong(), 128 * 256);

    // A stored colour comes back over a picked one.
    script = {ui::ModalAnswer::ofColor(QColor(0, 0, 255))};
    QTest::mouseDClick(swatch, Qt::LeftButton);
    // The same button that left the pick alone over a Null now replaces blue, because the row
    // holds green.
    pressButton(s, "cmd読込");
    EXPECT_EQ(s->colourShown(QStringLiteral("白紙罫線色")), QColor(0, 128, 0));
    close(s);
}

// A shipped row of Nulls shows what it prints, and the first save without
// edits keeps it so: D-401's own words for its titles, the cache's sizes,
// the delivery note without a title and in black.
TEST_F(Prints, TheFirstSaveOnAShippedRowOfNullsShowsAndKeepsWhatItPrints)
{
    core::Session &ss = core::session();
    // Reads the row again through the cache and returns a copy of the record, which a later read
    // cannot change.
    auto cached = [&](const QString &key) {
        const int slot = core::Read印刷フォーム(ss.gDataDB, ss.prnForm, key);
        return ss.prnForm.gPrnForm[size_t(slot)];
    };
    auto texts = [](const report::PageList &pages, const QStringList &names) {
        QStringList out;
        const report::Page page = pages.page(0);
        for (const QString &n : names)
            out << (page.find(n) ? page.find(n)->text : QString());  // nothing printed: empty
        return out;
    };
    const QStringList d401Titles = {"txt売伝タイトル1", "txt売伝タイトル2", "txt売伝タイトル3"};
    const QStringList d401Words = {"納品書", "請求書", "納品書(控)"};
    // In the order in which sizes() lists the fields: customer name, customer details, own name,
    // own details.
    const QList<int> cacheSizes = {12, 11, 12, 11};
    auto sizes = [](const core::PrnFormRec &r) {
        return QList<int>({r.顧客名サイズ, r.顧客情報サイズ, r.自社名サイズ, r.自社情報サイズ});
    };

    // The print and the cache are looked at before the screen is opened, as the state that the
    // save has to keep.
    EXPECT_EQ(texts(nextPrint("D401"), d401Titles), d401Words);
    EXPECT_EQ(sizes(cached("D401")), cacheSizes);
    SetPrn *s = open("SetPrnD401");
    EXPECT_EQ(QStringList({field<QLineEdit>(s, "txtタイトル1")->text(), field<QLineEdit>(s, "txtタイトル2")->text(),
                           field<QLineEdit>(s, "txtタイトル3")->text()}),
              d401Words);
    EXPECT_EQ(field<ui::ListField>(s, "cmb顧客名サイズ")->text(), QString("12"));
    pressButton(s, "cmd登録");
    close(s);
    // The field showed 納品書, yet the row keeps its Null: a default that was merely shown is not
    // written as if it had been typed.
    EXPECT_TRUE(stored("D401", "タイトル1").isNull());
    EXPECT_EQ(sizes(cached("D401")), cacheSizes);
    // A Null here counts as yes. If the screen showed it as unticked, the save would switch it
    // off.
    EXPECT_TRUE(cached("D401").自社情報印刷);
    EXPECT_EQ(texts(nextPrint("D401"), d401Titles), d401Words);

    // texts() gives an empty string both for an item that is absent and for one without text, so
    // either passes as no title.
    EXPECT_EQ(texts(nextPrint("DA4"), {"Lblタイトル"}), QStringList({""}));
    s = open("SetPrnDA4");
    EXPECT_EQ(field<QLineEdit>(s, "txtタイトル1")->text(), QString());
    pressButton(s, "cmd登録");
    close(s);
    // With no colour picked the column has to stay Null; the last check shows that such a row
    // rules its lines in black.
    EXPECT_TRUE(stored("DA4", "白紙罫線色").isNull());
    EXPECT_EQ(cached("DA4").タイトル1, QString());
    EXPECT_EQ(sizes(cached("DA4")), cacheSizes);
    EXPECT_EQ(texts(nextPrint("DA4"), {"Lblタイトル"}), QStringList({""}));
    EXPECT_EQ(rulingColours(nextPrint("DA4")), QSet<QRgb>{QColor(Qt::black).rgb()});
}
