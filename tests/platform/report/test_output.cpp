// What the items of a page hold: formatted values, fonts, shapes; the text
// dump against its expected file.

#include "reportfixtures.h"

#include "platform/base/currency.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/textdump.h"
#include "platform/report/units.h"
#include "tests/support/expectedfile.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using namespace report;
using namespace report_test;

namespace {

// The values go through a bound field and a full run, not straight to a formatting function, so
// binding, formatting and the dropping of empty items are covered together.
TEST(Formats, BoundValuesPrintUnderTheirDisplayFormat)
{
    // An empty printed text means that the page must hold no item at all for the field, not an
    // item with empty text.
    struct Case { const char *name; QVariant value; QString format; QString printed; };
    // Under #,### a zero leaves no digit and so prints nothing, while #,##0 keeps it; a null
    // prints nothing under either. Currency units are ten-thousandths, so 12345000 units are
    // 1234.5. The era year counts from 1989 as year 1, which makes 2007 H19. Text that already
    // holds separators passes unchanged, and a full-width blank counts as text.
    const QList<Case> cases = {
        {"money with separators", QVariant::fromValue(base::Currency::fromYen(1234567)), "#,##0", "1,234,567"},
        {"money zero under #,###", QVariant::fromValue(base::Currency::fromYen(0)), "#,###", ""},
        {"money zero under #,##0", QVariant::fromValue(base::Currency::fromYen(0)), "#,##0", "0"},
        {"negative money", QVariant::fromValue(base::Currency::fromYen(-500)), "#,###", "-500"},
        {"money without a format", QVariant::fromValue(base::Currency::fromUnits(12345000)), "", "1234.5"},
        {"null under #,##0", QVariant(), "#,##0", ""},
        {"double with decimals", 12.0, "#,##0.00", "12.00"},
        {"slip number without separators", 1234567, "###", "1234567"},
        {"date", QDate(2007, 7, 15), "yyyy/mm/dd", "2007/07/15"},
        {"era date", QDate(2007, 7, 15), "gee/mm/dd", "H19/07/15"},
        {"date without a format", QDate(2007, 7, 2), "", "2007/07/02"},
        {"amount text with separators", QString("12,345"), "#,###", "12,345"},
        {"full-width blank stays", QString("　"), "#,###", "　"},
        {"text of digits under 00", QString("7"), "00", "07"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        // The values stand in the order name, kind, left, top, width, height, font family, font
        // size, alignment, format and bound field; further ones are the fixed text and bold.
        layout.detail().add({"txt", ControlKind::Field, 0, 0, 2000, 270, {}, 12, Alignment::Right, c.format, "v"});
        layout.setDataSource(rows(1, [&](int) { return Row{{"v", c.value}}; }));
        const PageList pages = layout.run();
        ASSERT_EQ(pages.count(), 1);
        const Page page = pages.page(0);
        const PageItem *item = page.find("txt");
        if (c.printed.isEmpty()) {
            // The message is evaluated only when the check fails, and then item is not null.
            EXPECT_EQ(item, nullptr) << item->text.toStdString();
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text, c.printed);
        }
    }
}

TEST(Formats, TextSetByCodeWinsOverTheBoundValueAndLineBreaksBreak)
{
    Layout layout;
    layout.detail().add({"txt金額", ControlKind::Field, 0, 0, 2000, 270, {}, 12, Alignment::Right, "#,##0", "金額"});
    layout.detail().add({"txt情報", ControlKind::Field, 0, 300, 4000, 900, {}, 10});
    // Runs after the row's value 5000 has been bound and before the band is printed, so what it
    // sets is what counts.
    layout.detail().onFormat([&] {
        layout.control("txt金額").setValue(0);
        // The last call wins: the value 0 alone would print as "0" under this format, but the
        // empty text removes the item from the page.
        layout.control("txt金額").setText(QString());
        layout.control("txt情報").setText("〒100-0001\r\n東京都\r\nTEL 03");
    });
    layout.setDataSource(rows(1, [](int) { return Row{{"金額", 5000}}; }));
    const PageList pages = layout.run();
    EXPECT_EQ(pages.page(0).find("txt金額"), nullptr);
    // The CR LF pairs set above arrive as single line feeds.
    EXPECT_EQ(pages.page(0).find("txt情報")->text, "〒100-0001\n東京都\nTEL 03");
}

TEST(Fonts, TheDesignedFacesPrintInTheIpaFaces)
{
    // Only the exact full-width names are replaced. An IPA name and the half-width "MS 明朝" come
    // back as they went in.
    const QList<std::pair<QString, QString>> faces = {
        {"ＭＳ 明朝", "IPAMincho"},   {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"IPAexMincho", "IPAexMincho"}, {"MS 明朝", "MS 明朝"},
    };
    for (const auto &[designed, printed] : faces)
        EXPECT_EQ(substituteFontFamily(designed), printed) << designed.toStdString();

    Layout layout;
    layout.detail().add({
        {"title", ControlKind::Label, 0, 0, 3000, 400, "ＭＳ ゴシック", 28, Alignment::Left, "", "", "金額", true},
        {"plain", ControlKind::Label, 0, 500, 3000, 400, "", 0, Alignment::Center, "", "", "既定"},
    });
    // The page list is a temporary that is gone after this statement, so the page must keep its
    // items without it.
    const Page page = layout.run().page(0);
    EXPECT_EQ(page.find("title")->fontFamily, "IPAGothic");
    EXPECT_EQ(page.find("title")->fontSize, 28);
    EXPECT_TRUE(page.find("title")->bold);
    // An empty family and a size of 0 stand for the defaults, which come out as IPAPMincho at 10
    // points.
    EXPECT_EQ(page.find("plain")->fontFamily, "IPAPMincho");
    EXPECT_EQ(page.find("plain")->fontSize, 10);
    EXPECT_EQ(page.find("plain")->alignment, Alignment::Center);
}

TEST(Shapes, LinesAndShapesCarryTheirColourWeightAndPlace)
{
    Layout layout;
    // The margins are left, top, right, bottom. Positions in a band are relative to it, so on the
    // page 1200 is added to each left and 1440 to each top of this first band.
    layout.pageSetup().setMargins(1200, 1440, 200, 1440);
    Control &rule = layout.pageHeader().addLine("Line6", 90, 3870, 9900, 3870, 3);
    // The value has blue in the high byte and red in the low one: 0x0000FF is pure red, and
    // 0xFF8000 below becomes red 0, green 0x80, blue 0xFF.
    rule.setLineColor(colorFromBgr(0x0000FF));
    layout.pageHeader().addRoundRectangle("Shape3", 71, 2764, 8858, 851);
    layout.pageHeader().addRectangle("Shape1", 0, 900, 10350, 405).setLineColor(colorFromBgr(0xFF8000));
    QImage seal(40, 20, QImage::Format_RGB32);
    seal.fill(Qt::red);
    layout.pageHeader().addPicture("Image1", 9000, 100, 800, 400, seal);
    layout.pageHeader().setHeight(4275);
    const PageList pages = layout.run();
    const Page page = pages.page(0);
    EXPECT_EQ(page.find("Image1")->kind, PageItem::Kind::Picture);
    EXPECT_EQ(page.find("Image1")->picture.size(), QSize(40, 20));
    // The place is 1200 + 9000 and 1440 + 100, and the size 800 by 400 is the control's; 40x20 is
    // the image's own size in pixels.
    EXPECT_TRUE(textDump(pages).contains("1 picture 10200 1540 800 400 40x20 Image1"));
    const PageItem *line = page.find("Line6");
    EXPECT_EQ(line->kind, PageItem::Kind::Line);
    EXPECT_EQ(line->left, 1290);
    EXPECT_EQ(line->top, 1440 + 3870);
    // A line is given by its end points but stored as a box: 9900 - 90 = 9810 wide and, being
    // level, 0 high.
    EXPECT_EQ(line->width, 9810);
    EXPECT_EQ(line->height, 0);
    // A weight of 3 comes out as 45, which is 15 twips for each unit.
    EXPECT_EQ(line->lineWidth, 45);
    EXPECT_EQ(line->color, QColor(255, 0, 0));
    EXPECT_EQ(page.find("Shape3")->kind, PageItem::Kind::RoundRectangle);
    // A tenth of the shorter side, 851, as a whole number.
    EXPECT_EQ(page.find("Shape3")->radius, 85);
    EXPECT_EQ(page.find("Shape1")->color, QColor(0, 0x80, 0xFF));
}

TEST(Shapes, ColoursOfEveryKindAndTextsEmptyOrNotComeBackFromThePagesAsSet)
{
    // Each item passes through the run's spool: colours keep their kind and
    // their 16-bit channels, a text keeps its line breaks and its style.
    Layout layout;
    layout.pageHeader().setHeight(2000);
    const QColor hsv = QColor::fromHsv(200, 120, 90, 250);
    // These channels do not fit into 8 bits: 0x1234 cut to 0x12 would come back as 0x1212, so a
    // spool that narrows them fails here.
    const QColor fine = QColor::fromRgba64(0x1234, 0xfedc, 0x0001, 0x8000);
    layout.pageHeader().add({"lblHsv", ControlKind::Label, 0, 0, 3000, 270, "ＭＳ ゴシック", 11.5, Alignment::Right});
    layout.control("lblHsv").setText(QStringLiteral("色\r\n二行"));
    layout.control("lblHsv").setForeColor(hsv);
    layout.control("lblHsv").setBold(true);
    layout.control("lblHsv").setItalic(true);
    layout.control("lblHsv").setWordWrap(true);
    layout.pageHeader().add({"lblFine", ControlKind::Label, 0, 300, 3000, 270});
    layout.control("lblFine").setText(QStringLiteral("細"));
    layout.control("lblFine").setForeColor(fine);
    layout.pageHeader().addLine("Line1", 0, 600, 3000, 600, 2).setLineColor(QColor::fromCmyk(10, 20, 30, 40));
    layout.pageHeader().add({"cnt", ControlKind::PageCount, 0, 900, 900, 270, {}, 10, Alignment::Left, "000"});
    const Page page = layout.run().page(0);
    const PageItem *a = page.find("lblHsv");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->color, hsv);
    // A colour turned into RGB on the way might look the same, but it would have lost its kind.
    EXPECT_EQ(a->color.spec(), QColor::Hsv);
    EXPECT_EQ(a->text, QStringLiteral("色\n二行"));
    EXPECT_EQ(a->fontFamily, QStringLiteral("IPAGothic"));
    EXPECT_EQ(a->fontSize, 11.5);
    EXPECT_TRUE(a->bold && a->italic && a->wordWrap);
    EXPECT_EQ(a->alignment, Alignment::Right);
    ASSERT_TRUE(page.find("lblFine"));
    EXPECT_EQ(page.find("lblFine")->color, fine);
    EXPECT_EQ(page.find("lblFine")->color.rgba64(), fine.rgba64());
    // The label before this one is bold, so its style must not carry over to the next item.
    EXPECT_FALSE(page.find("lblFine")->bold);
    ASSERT_TRUE(page.find("Line1"));
    EXPECT_EQ(page.find("Line1")->color, QColor::fromCmyk(10, 20, 30, 40));
    EXPECT_EQ(page.find("Line1")->lineWidth, 30);
    ASSERT_TRUE(page.find("cnt"));
    // The run has one page, and the count is printed under the format 000.
    EXPECT_EQ(page.find("cnt")->text, QStringLiteral("001"));
}

// A small list of two pages: the dump shows every position, font and text.
class CustomerList : public Layout
{
public:
    // The callbacks capture this, so the object has to be run where it was built.
    CustomerList()
    {
        setCaption("顧客一覧");
        // Half an A4 sheet: 16837.8 / 2 = 8418.9 twips high. Less the margins and the header,
        // 5918.9 remain, room for at most ten bands of 570, so the twelve rows need a second page.
        pageSetup().setCustomPaper(11905.5, 8418.9);
        pageSetup().setMargins(1000, 500, 500, 500);
        pageHeader().setHeight(1500);
        pageHeader().add({
            {"Label1", ControlKind::Label, 180, 90, 1530, 360, "ＭＳ Ｐ明朝", 16, Alignment::Left, "", "", "顧客一覧"},
            {"Label7", ControlKind::Label, 8640, 90, 630, 270, "ＭＳ Ｐ明朝", 12, Alignment::Left, "", "", "Page"},
            {"Field2", ControlKind::PageNumber, 9000, 90, 360, 270, "ＭＳ Ｐ明朝", 12, Alignment::Right},
            {"Label8", ControlKind::Label, 9360, 90, 270, 270, "ＭＳ Ｐ明朝", 12, Alignment::Center, "", "", "/"},
            {"Field3", ControlKind::PageCount, 9630, 90, 360, 270, "ＭＳ Ｐ明朝", 12},
            {"txt印刷日", ControlKind::Field, 8460, 450, 1530, 270, "ＭＳ Ｐ明朝", 12, Alignment::Left, "yyyy/mm/dd"},
            {"Label6", ControlKind::Label, 90, 990, 10260, 270, "ＭＳ ゴシック", 12, Alignment::Left, "", "", "名　称\t住所1"},
        });
        pageHeader().addRectangle("Shape1", 0, 900, 10350, 405);
        detail().setHeight(570);
        detail().add({
            {"txt名称", ControlKind::Field, 90, 30, 4000, 270, "ＭＳ Ｐ明朝", 12, Alignment::Left, "", "名称"},
            {"txt残高", ControlKind::Field, 8000, 30, 2000, 270, "ＭＳ Ｐ明朝", 12, Alignment::Right, "#,##0", "残高"},
        });
        detail().addLine("Line1", 90, 560, 10260, 560);
        // A fixed date, since the current one would make the dump differ from the expected file
        // each day.
        pageHeader().onFormat([this] { control("txt印刷日").setValue(QDate(2024, 4, 1)); });
        // One control serves all rows, so bold is set to true or false for each row and not only
        // switched on.
        detail().onFormat([this] { control("txt名称").setBold(fieldValue("残高").value<base::Currency>().isNegative()); });
        // The balances start at -25000 and -12500 and then reach 0, so just the first two names
        // are bold and the zero prints as "0".
        setDataSource(rows(12, [](int i) {
            return Row{{"名称", QStringLiteral("顧客%1").arg(i + 1)},
                       {"残高", QVariant::fromValue(base::Currency::fromYen((i - 2) * 12500))}};
        }));
    }
};

TEST(TextDump, AListDumpsAsItsExpectedFile)
{
    CustomerList list;
    const PageList pages = list.run();
    // Stops on a failed run, whose dump would only add a misleading difference from the file.
    ASSERT_TRUE(list.errorString().isEmpty()) << list.errorString().toStdString();
    testing_support::expectMatchesFile(textDump(pages), "tests/platform/report/expected/customerlist.txt");
}

} // namespace
