/*
 * Prints invoices on five sheet models that share one layout class and differ through a table of
 * boxes, margins, heights and switches. The constructor places the controls the chosen table has,
 * the start step sets paper and offsets for the current form, and each page header fills in names,
 * dates and amounts. On four models the rows of w請求明細印刷 are the detail band and break after a
 * fixed number of lines. B-405 instead runs its lines in a sub-report and prints a receipt in the
 * page footer. Fields a model lacks are looked up with find(), so that shared code can pass over
 * them.
 */
#include "reports/reports/rptinvoicesheet.h"

#include "platform/base/cp932.h"
#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"
#include "reports/reports/invoiceblocks.h"
#include "reports/reports/sheetcommon.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace reports {

using report::Alignment;
using report::ControlDef;
using report::ControlKind;

namespace {

// A place on the sheet in twips. A box left as {} has no width, and exists() takes that to mean
// the model has no such field.
struct Box
{
    int left = 0, top = 0, width = 0, height = 0;
    bool exists() const { return width > 0; }
};

// What the five sheets differ in: boxes of the page header and of the line,
// paper, margins, heights and the line step.
struct SheetModel
{
    // The tables in modelOf() fill these members by position. A member added, removed or moved
    // here needs the same change at the same place in all five tables, or the values after it land
    // in the wrong members.
    const char *caption;
    Box title, 印刷日付, label1, field4, field5, totalPage, 顧客情報, 顧客名, 自社名, 自社名2, 自社情報, 請求期間,
        lbl入金値引, 前回請求, 入金計, 入金値引, 繰越, 売上計, 税計, 合計金額;
    // End points of the slanting stroke between page number and page total.
    int slashX1, slashY1, slashX2, slashY2;
    // Tops handed to placeCompanyBlock() for each page. They are kept apart from the boxes' own
    // tops and can differ: B-401 has 1180 here and 1205 in the box.
    int 自社名2Top, 自社情報Top;
    // Line fields: left and width.
    Box 日付, 伝票番号, 商品名, 数量, 数量小数部, 単位, 単価, 単価小数部, 金額, 残高;
    // One top and height serve all line fields; the product name has a height of its own.
    int lineTop, lineFieldHeight, nameHeight;
    double nameSize;
    bool datesCentred, decimalsLeft;
    int leftMargin, topMargin, rightMargin, bottomMargin;
    // Selects a custom paper of A4 width and half its height.
    bool halfA4;
    int headerHeight, lineHeight, footerHeight, titleTop;
    // Lines to a sheet. This many times lineHeight has to fit between header and footer, or the
    // page breaks before the count is reached.
    int lines;
    double fitWidth;  // 0: no fitting
    int fitLines;
    bool memoBold, cutsUnit, hasCopies;
    bool postalAlways;  // the postal line even without a code; address lines only when set
    bool phoneLine;
    const char *stars, *taxStars;
};

// Gives only left and width; addLineFields() supplies the top and height from the table.
Box lw(int left, int width)
{
    return {left, 0, width, 0};
}

// The tables are function statics, so the reference stays valid to the end of the program and may
// be kept in a callback.
const SheetModel &modelOf(InvoiceSheet::Model m)
{
    using M = InvoiceSheet::Model;
    // Has no title box, and its page total comes from the report's own page count. Of 16838 twips,
    // margins of 460 and 500 and the header of 4840 leave 11038, enough for 38 lines of 281
    // (10678).
    static const SheetModel b401{
        "請求書",
        {}, {5220, 450, 3510, 255}, {8850, 450, 510, 270}, {9405, 450, 390, 270}, {10055, 450, 390, 270}, {},
        {425, 580, 4606, 709}, {425, 1350, 4606, 992}, {5250, 760, 5100, 400}, {5598, 1205, 4748, 212},
        {5400, 1460, 5200, 1488}, {450, 3060, 6030, 255}, {3331, 3580, 1134, 283},
        {90, 3980, 1440, 270}, {1530, 3980, 1440, 270}, {3047, 3980, 1418, 284}, {4410, 3980, 1350, 270},
        {5775, 3980, 1440, 270}, {7200, 3980, 1440, 270}, {8700, 3940, 1665, 285},
        9975, 480, 9825, 705, 1180, 1460,
        lw(270, 650), lw(990, 780), lw(1984, 4181), lw(5780, 880), lw(6670, 315), lw(6990, 580), lw(7470, 1140),
        lw(8610, 340), lw(9000, 1380), {},
        0, 255, 283, 11.5, false, false,
        924, 460, 100, 500, false, 4840, 281, 0, 0, 38, 68, 0, true, true, false, false, false, "******", "******"};
    // Has a balance column on each line and no box for the carried-over amount, the reverse of the
    // other tables. Its 38 lines of 283 take 10754 of the 10998 left on the page.
    static const SheetModel b402{
        "請求書",
        {180, 225, 2610, 360}, {5220, 450, 3510, 255}, {8850, 450, 510, 270}, {9405, 450, 390, 270},
        {10055, 450, 390, 270}, {},
        {425, 670, 4606, 708}, {425, 1460, 4606, 850}, {5100, 780, 5280, 420}, {5220, 1200, 4950, 255},
        {5350, 1485, 5200, 1530}, {450, 3060, 5670, 255}, {7370, 3614, 1134, 284},
        {270, 4000, 1530, 270}, {5330, 4000, 1530, 270}, {7130, 4000, 1417, 284}, {},
        {1905, 4000, 1620, 270}, {3600, 4000, 1620, 270}, {8715, 3940, 1665, 285},
        9975, 480, 9825, 705, 1200, 1485,
        lw(320, 630), lw(900, 900), lw(1820, 3180), lw(4970, 855), lw(5855, 315), lw(6170, 540), lw(6720, 1065),
        lw(7770, 340), lw(8090, 1170), lw(9270, 1170),
        0, 255, 255, 11.5, true, false,
        880, 540, 100, 500, false, 4800, 283, 0, 210, 38, 56, 0, true, false, false, true, false, "******", "******"};
    // Lines are twice as tall here: 19 of 560 take 10640 of the 11138 left. Product names are not
    // fitted, and later pages show nine asterisks for amounts but eight for the tax.
    static const SheetModel b403{
        "請求書",
        {350, 200, 2500, 354}, {5220, 450, 3510, 255}, {8850, 450, 510, 270}, {9405, 450, 390, 270},
        {10055, 450, 390, 270}, {},
        {425, 638, 4677, 880}, {425, 1560, 4677, 1063}, {5250, 840, 5100, 400}, {5220, 1260, 5130, 250},
        {5350, 1530, 5000, 1500}, {285, 3045, 5775, 285}, {3331, 3580, 1134, 283},
        {142, 4100, 1417, 284}, {1559, 4100, 1460, 284}, {3047, 4100, 1418, 284}, {4465, 4100, 1346, 284},
        {5811, 4100, 1460, 284}, {7228, 4100, 1450, 284}, {8717, 4040, 1629, 354},
        9975, 480, 9825, 705, 1260, 1530,
        lw(250, 630), lw(1020, 820), lw(1900, 3760), lw(5780, 860), lw(6675, 315), lw(7000, 520), lw(7500, 1130),
        lw(8620, 315), lw(9030, 1350), {},
        30, 550, 550, 12, false, true,
        940, 400, 100, 400, false, 4900, 560, 0, 220, 19, 0, 0, false, false, false, true, true, "*********",
        "********"};
    // Half sheet: 8418.9 less margins of 380 and 5, header 3770 and footer 765 leaves 3498.9, and
    // ten lines of 340 take 3400. The page total is a text field here, filled from the print
    // header.
    static const SheetModel b404{
        "請求書",
        {213, 320, 2540, 355}, {5244, 0, 3473, 213}, {8858, 0, 496, 283}, {9425, 0, 355, 283}, {},
        {10063, 0, 354, 283},
        {425, 720, 4606, 820}, {420, 1550, 4605, 500}, {5244, 283, 5102, 450}, {5244, 750, 5102, 260},
        {5450, 1020, 5050, 1205}, {213, 2100, 6023, 212}, {3331, 2400, 1134, 284},
        {71, 2880, 1488, 283}, {1559, 2880, 1417, 283}, {3047, 2880, 1418, 283}, {4394, 2880, 1346, 283},
        {5740, 2880, 1460, 283}, {7228, 2880, 1400, 283}, {8717, 2840, 1629, 283},
        9992, 0, 9850, 283, 750, 1020,
        lw(240, 630), lw(990, 800), lw(1910, 3920), lw(5820, 800), lw(6675, 315), lw(6980, 550), lw(7450, 1155),
        lw(8600, 315), lw(9000, 1350), {},
        0, 300, 320, 11.5, false, true,
        950, 380, 50, 5, true, 3770, 340, 765, 320, 10, 68, 1, false, false, true, false, false, "******", "******"};
    // The footer of 6645 holds the receipt. Margins, header and footer leave 4858 for the lines,
    // and fourteen of 340 take 4760.
    static const SheetModel b405{
        "請求書",
        {213, 270, 2551, 355}, {5244, 560, 3473, 212}, {8858, 560, 496, 283}, {9425, 560, 355, 283}, {},
        {10063, 560, 354, 283},
        {425, 730, 4606, 708}, {425, 1488, 4606, 992}, {5244, 800, 5102, 496}, {5244, 1290, 5102, 270},
        {5400, 1580, 5102, 1346}, {425, 3260, 6024, 212}, {3331, 3700, 1134, 283},
        {71, 4080, 1488, 284}, {1559, 4080, 1417, 284}, {3047, 4080, 1418, 284}, {4394, 4080, 1346, 284},
        {5740, 4080, 1488, 284}, {7228, 4080, 1418, 284}, {8717, 4050, 1629, 284},
        9992, 560, 9850, 810, 1300, 1600,
        lw(240, 630), lw(990, 780), lw(1910, 3920), lw(5820, 800), lw(6650, 315), lw(7000, 530), lw(7470, 1130),
        lw(8600, 315), lw(9000, 1350), {},
        0, 300, 320, 11.5, false, true,
        1000, 380, 50, 5, false, 4950, 340, 6645, 270, 14, 68, 1, false, false, true, false, false, "******",
        "******"};
    switch (m) {
    case M::B401: return b401;
    case M::B402: return b402;
    case M::B403: return b403;
    case M::B404: return b404;
    // B405 leaves the switch for the return below, so every path returns a table.
    case M::B405: break;
    }
    return b405;
}

// Builds a field from a table box; without a data field the handlers have to supply its text.
ControlDef field(const QString &name, const Box &b, double size, Alignment alignment, const QString &format = {},
                 const QString &dataField = {})
{
    return ControlDef(name, ControlKind::Field, b.left, b.top, b.width, b.height, report::kDefaultFace, size, alignment, format,
                      dataField);
}

const QString kMoney = QStringLiteral("##,###,###,##0");
// Amounts that turn into asterisks after the first page. The discount is not among them, as its
// text also depends on whether there is one.
const char *const kAmountBoxes[] = {"txt前回請求", "txt入金計", "txt繰越", "txt売上計", "txt税計", "txt合計金額"};

// The line fields of a sheet, bound to w請求明細印刷.
void addLineFields(report::Section &detail, const SheetModel &g)
{
    // Completes a line box, whose top and height lw() left at zero.
    const auto line = [&](const Box &b, int height) { return Box{b.left, g.lineTop, b.width, height}; };
    const int h = g.lineFieldHeight;
    // Not bound to its column: formatLine() writes the text, because the date needs its own
    // format.
    detail.add(field(QStringLiteral("txt日付"), line(g.日付, h), 11.5, g.datesCentred ? Alignment::Center : Alignment::Left));
    detail.add(field(QStringLiteral("Field3"), line(g.伝票番号, h), 11.5, Alignment::Right, QStringLiteral("###"),
                     QStringLiteral("伝票番号")));
    detail.add(field(QStringLiteral("txt商品名"), line(g.商品名, g.nameHeight), g.nameSize, Alignment::Left, {},
                     QStringLiteral("商品名")));
    detail.add(field(QStringLiteral("txt数量"), line(g.数量, h), 11.5, Alignment::Right, kWhole, QStringLiteral("数量")));
    // Quantity and unit price are each split into a whole part and a decimal part in boxes side by
    // side. The table says whether the decimals stand left or right in theirs.
    const Alignment decimals = g.decimalsLeft ? Alignment::Left : Alignment::Right;
    detail.add(field(QStringLiteral("txt数量小数部"), line(g.数量小数部, h), 11.5, decimals, {},
                     QStringLiteral("数量小数部")));
    detail.add(field(QStringLiteral("txt単位"), line(g.単位, h), 11.5, Alignment::Center, {}, QStringLiteral("単位")));
    detail.add(field(QStringLiteral("txt単価"), line(g.単価, h), 11.5, Alignment::Right, kWhole, QStringLiteral("単価")));
    detail.add(field(QStringLiteral("txt単価小数部"), line(g.単価小数部, h), 11.5, decimals, {},
                     QStringLiteral("単価小数部")));
    detail.add(field(QStringLiteral("txt金額"), line(g.金額, h), 11.5, Alignment::Right, kWhole, QStringLiteral("金額")));
    // Skipped where the table has no balance box, so the shrink loop below uses find() and tests
    // the result.
    if (g.残高.exists())
        detail.add(field(QStringLiteral("txt残高"), line(g.残高, h), 11.5, Alignment::Right, kWhole,
                         QStringLiteral("残高")));
    // Figures too wide for their boxes print smaller rather than lose a digit.
    for (const char *name : {"txt日付", "Field3", "txt数量", "txt数量小数部", "txt単価", "txt単価小数部", "txt金額",
                             "txt残高", "txt単位"})
        if (report::Control *c = detail.find(QString::fromUtf8(name)))
            c->setShrinkToFit(true);
}

// The line step: the day as month and day, memo lines bold where the sheet
// prints them so, the product name fitted, the unit cut to four bytes.
void formatLine(report::Layout &layout, const SheetModel &g, const core::Settings &settings, core::FitState &fit)
{
    // Works on any layout that addLineFields() has filled, which lets the sheets and the B-405
    // sub-report share it.
    report::Control &date = layout.control(QStringLiteral("txt日付"));
    const QVariant day = layout.fieldValue(QStringLiteral("日付"));
    // A value that cannot be read as a date is printed as plain text instead of being lost.
    if (const std::optional<QDate> d = dateOf(day))
        date.setText(base::formatDate(*d, u"mm/dd"));
    else
        date.setText(report::plainText(day));

    report::Control &name = layout.control(QStringLiteral("txt商品名"));
    // Bold needs all three: a model that allows it, the setting, and the row's memo flag. It is
    // set for each row, so a memo line does not leave the next one bold.
    name.setBold(g.memoBold && settings.gメモ太字 && layout.fieldValue(QStringLiteral("メモ")).toBool());
    if (g.fitWidth > 0)
        fitText(name, g.fitWidth, g.fitLines, fit);
    // Two full-width characters fill the four bytes; a third would be cut off.
    if (g.cutsUnit) {
        report::Control &unit = layout.control(QStringLiteral("txt単位"));
        if (base::byteLengthCp932(unit.text()) > 4)
            unit.setText(base::leftBytesCp932(unit.text(), 4));
    }
}

// The designed tops of the receipt's fields.
const std::pair<const char *, int> kReceiptTops[] = {
    {"txt領収書番号", 1450}, {"txtYY", 2300},          {"txtMM", 2300},           {"txtDD", 2300},
    {"txt領収書顧客名", 2350}, {"txt領収書金額", 3260}, {"txt但書", 4000},          {"txt領収書自社名", 4740},
    {"txt領収書自社名2", 5160}, {"txt領収書自社情報", 5450},
};

} // namespace

// Places the controls of one model and hooks the events. Paper, margins and heights wait for the
// start step, because they depend on the form current at that time.
InvoiceSheet::InvoiceSheet(Model model, db::Database work, const core::PrintFormCache &forms,
                           const core::PrintHeader &inv, const core::Settings &settings)
    : PrintFormSheet(forms, inv, settings), m_model(model)
{
    const SheetModel &g = modelOf(model);
    setCaption(QString::fromUtf8(g.caption));

    report::Section &h = pageHeader();
    // B-401 has no title box, so the handlers look txtTitle up with find() and test the result.
    if (g.title.exists())
        h.add(field(QStringLiteral("txtTitle"), g.title, 14.5, Alignment::Center));
    h.add(field(QStringLiteral("txt印刷日付"), g.印刷日付, 12, Alignment::Left));
    h.add(ControlDef(QStringLiteral("Label1"), ControlKind::Label, g.label1.left, g.label1.top, g.label1.width,
                     g.label1.height, report::kDefaultFace, 11.5, Alignment::Left, {}, {}, QStringLiteral("Pege")));
    h.add(ControlDef(QStringLiteral("Field4"), ControlKind::PageNumber, g.field4.left, g.field4.top, g.field4.width,
                     g.field4.height, report::kDefaultFace, 11.5, Alignment::Right));
    h.addLine(QStringLiteral("Line1"), g.slashX1, g.slashY1, g.slashX2, g.slashY2);
    // Each table has either this box or totalPage: the first shows the report's own page count,
    // the second a total taken from the print header.
    if (g.field5.exists())
        h.add(ControlDef(QStringLiteral("Field5"), ControlKind::PageCount, g.field5.left, g.field5.top,
                         g.field5.width, g.field5.height, report::kDefaultFace, 11.5, Alignment::Left));
    if (g.totalPage.exists())
        h.add(field(QStringLiteral("txtTotalPage"), g.totalPage, 11.5, Alignment::Left));
    h.add(field(QStringLiteral("txt顧客情報"), g.顧客情報, 12, Alignment::Left));
    h.add(field(QStringLiteral("txt顧客名"), g.顧客名, 14.5, Alignment::Left));
    h.add(field(QStringLiteral("txt自社名"), g.自社名, 12, Alignment::Left));
    h.add(field(QStringLiteral("txt自社名2"), g.自社名2, 11, Alignment::Center));
    h.add(field(QStringLiteral("txt自社情報"), g.自社情報, 11.5, Alignment::Left));
    h.add(field(QStringLiteral("txt請求期間"), g.請求期間, 12, Alignment::Left));
    h.add(ControlDef(QStringLiteral("lbl入金値引"), ControlKind::Label, g.lbl入金値引.left, g.lbl入金値引.top,
                     g.lbl入金値引.width, g.lbl入金値引.height, report::kDefaultFace, 12, Alignment::Left, {}, {},
                     QStringLiteral("入金値引")));
    // Stays hidden until PageHeader_Format() has looked at the discount.
    h.control(QStringLiteral("lbl入金値引")).setVisible(false);
    h.add(field(QStringLiteral("txt前回請求"), g.前回請求, 12, Alignment::Right));
    h.add(field(QStringLiteral("txt入金計"), g.入金計, 12, Alignment::Right));
    h.add(field(QStringLiteral("txt入金値引"), g.入金値引, 12, Alignment::Right));
    if (g.繰越.exists())
        h.add(field(QStringLiteral("txt繰越"), g.繰越, 12, Alignment::Right));
    h.add(field(QStringLiteral("txt売上計"), g.売上計, 12, Alignment::Right));
    h.add(field(QStringLiteral("txt税計"), g.税計, 12, Alignment::Right));
    h.add(field(QStringLiteral("txt合計金額"), g.合計金額, 14.5, Alignment::Right));
    // The customer name runs on to its second line; amounts never lose a digit.
    h.control(QStringLiteral("txt顧客名")).setWordWrap(true);
    // B-403's block holds four lines with the telephone: they print smaller
    // rather than lose the last one behind the name.
    if (g.phoneLine)
        h.control(QStringLiteral("txt顧客情報")).setShrinkToFit(true);
    // B-402 has no txt繰越, hence find() and the test.
    for (const char *name : kAmountBoxes)
        if (report::Control *c = h.find(QString::fromUtf8(name)))
            c->setShrinkToFit(true);
    h.control(QStringLiteral("txt入金値引")).setShrinkToFit(true);
    // The page caption's box is a shade narrow for the substitute face.
    h.control(QStringLiteral("Label1")).setShrinkToFit(true);

    // B-405 gets no rows here. Its detail band holds one sub-report that reads the table itself,
    // so binding the band to the rows as well would repeat the whole list.
    if (model != Model::B405) {
        setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w請求明細印刷")));
        addLineFields(detail(), g);
        detail().onFormat([this] { Detail_Format(); });
        // The count restarts with each page, whether the break came from the line limit or from
        // the height.
        onPageStart([this] { m_linesOnPage = 0; });
        detail().onAfterPrint([this] { ++m_linesOnPage; });
    }

    onReportStart([this] { ActiveReport_ReportStart(); });
    pageHeader().onFormat([this] { PageHeader_Format(); });
}

// Detail_Format breaks on this number, so a page total worked out elsewhere has to use the same
// one.
int InvoiceSheet::linesPerSheet() const
{
    return modelOf(m_model).lines;
}

// Prepares a run: picks the form first, since the margins, the title and the half sheet's footer
// all use its offsets.
void InvoiceSheet::ActiveReport_ReportStart()
{
    const SheetModel &g = modelOf(m_model);
    m_form = currentPrintForm(m_forms);

    report::PageSetup &setup = pageSetup();
    setup.setOrientation(report::Orientation::Portrait);
    // 11905.5 by 8418.9 twips is the width of A4 and half its height.
    if (g.halfA4) {
        setup.setPaperSize(report::PaperSize::Custom);
        setup.setCustomPaper(11905.5, 8418.9);
    } else {
        setup.setPaperSize(report::PaperSize::A4);
    }
    setup.setMargins(g.leftMargin + m_form.LM, g.topMargin + m_form.TM, g.rightMargin, g.bottomMargin);

    // The form's T1 moves only the title, on top of the margin offsets. Starting from the table's
    // top each time keeps repeated runs from adding the offset up.
    if (report::Control *title = find(QStringLiteral("txtTitle")))
        title->setTop(g.titleTop + m_form.T1);
    // On the half sheet an offset of 200 takes the footer from 765 to 565, so the lines keep their
    // room. An offset above 765 has no footer left to use.
    pageHeader().setHeight(g.headerHeight);
    detail().setHeight(g.lineHeight);
    pageFooter().setHeight(g.footerHeight);
    // The half sheet's foot is empty: it gives way to a top offset, so that
    // its ten lines still fit and the writers' page count holds.
    if (m_model == Model::B404)
        pageFooter().setHeight(std::max(0, g.footerHeight - std::max(0, m_form.TM)));
    // A count of zero or less still prints one copy.
    if (g.hasCopies)
        setup.setCopies(std::max(1, m_prn.gInv印刷部数));

    // Set on every page that prints one; a new run starts without one.
    control(QStringLiteral("txt印刷日付")).setText(QString());
    for (const char *name : {"txt自社名", "txt自社名2", "txt自社情報"})
        control(QString::fromUtf8(name)).setText(QString());
    m_linesOnPage = 0;
}

// Fills the header for each page. Names, dates and company details repeat on every page, while the
// amounts print on the first alone.
void InvoiceSheet::PageHeader_Format()
{
    const SheetModel &g = modelOf(m_model);
    const core::PrintHeader &inv = m_prn;
    const QString &年号 = m_settings.g年号;

    // Present on B-404 and B-405, where the total is taken from the print header as it was handed
    // over.
    if (report::Control *total = find(QStringLiteral("txtTotalPage")))
        total->setText(report::plainText(inv.gInvトータルページ.toVariant()));
    if (report::Control *title = find(QStringLiteral("txtTitle")))
        title->setText(m_form.タイトル1.isEmpty() ? QStringLiteral("請求書") : m_form.タイトル1);

    control(QStringLiteral("txt顧客情報")).setText(sheetCustomerBlock(inv, g.postalAlways, g.phoneLine));
    control(QStringLiteral("txt顧客名")).setText(inv.gInv名称 + QLatin1Char(' ') + inv.gInv敬称);

    // Without a valid date the field keeps the empty text set at the start of the run.
    if (inv.gInv印刷日付.isValid())
        control(QStringLiteral("txt印刷日付"))
            .setText(QStringLiteral("[発行日]  ") +
                     base::formatDateBySetting(inv.gInv印刷日付, 年号, u"gggee年mm月dd日", u"yyyy年mm月dd日"));
    control(QStringLiteral("txt請求期間")).setText(periodText(inv, 年号, u"gggee年mm月dd日", u"yyyy年mm月dd日"));

    // Needs no else branch, because the start step has already emptied the three fields.
    if (m_form.自社情報印刷) {
        control(QStringLiteral("txt自社情報")).setText(companyBlock(m_settings));
        control(QStringLiteral("txt自社名")).setText(m_settings.g自社名);
        control(QStringLiteral("txt自社名2")).setText(m_settings.g自社名2);
    }

    applyHeaderFonts(*this, m_form);
    placeCompanyBlock(*this, g.自社名2Top, g.自社情報Top);

    // Amounts on the first page of the run; asterisks on every later page.
    const bool first = pageNumber() == 1;
    const bool discount = !inv.gInv入金値引.isZero();
    const auto money = [](base::Currency v) { return base::formatCurrency(v, kMoney); };
    // Passes over a name the model lacks, such as txt繰越 on B-402.
    const auto set = [this](const char *name, const QString &text) {
        if (report::Control *c = find(QString::fromUtf8(name)))
            c->setText(text);
    };
    if (first) {
        set("txt前回請求", money(inv.gInv前回請求額));
        set("txt入金計", money(inv.gInv入金計));
        set("txt繰越", money(inv.gInv前回請求額 - inv.gInv入金計 - inv.gInv入金値引));
        set("txt売上計", money(inv.gInv売上計));
        set("txt税計", money(inv.gInv税計));
        set("txt合計金額", money(inv.gInv合計金額));
        set("txt入金値引", discount ? money(inv.gInv入金値引) : QString());
    } else {
        // All amounts get the same asterisks first, then the tax is overwritten, as its own string
        // can be shorter.
        for (const char *name : kAmountBoxes)
            set(name, QString::fromUtf8(g.stars));
        set("txt税計", QString::fromUtf8(g.taxStars));
        // B-404 stars its discount box whatever the discount.
        set("txt入金値引", discount || m_model == Model::B404 ? QStringLiteral("******") : QString());
    }
    // The caption follows the discount on every page, also where the amount itself is starred.
    control(QStringLiteral("lbl入金値引")).setVisible(discount);
}

// Breaks the page before a line that would exceed the sheet's count. The line is formatted either
// way, so it becomes the first one on the new page; the page start event resets the count.
void InvoiceSheet::Detail_Format()
{
    // A sheet takes its fixed number of lines, so that the page counts the
    // writers hand over hold.
    if (m_linesOnPage >= linesPerSheet())
        newPageBefore();
    formatLine(*this, modelOf(m_model), m_settings, m_fit);
}

// --- B-405

rptB405明細::rptB405明細(db::Database work, const core::Settings &settings) : m_settings(settings)
{
    const SheetModel &g = modelOf(InvoiceSheet::Model::B405);
    setCaption(QStringLiteral("請求書"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w請求明細印刷")));
    addLineFields(detail(), g);
    // The count is cleared and the line height set for each run; fourteen lines of 340 are what
    // the parent's page has room for.
    onReportStart([this] {
        detail().setHeight(340);
        m_linesOnPage = 0;
    });
    // Keeping g by reference is sound because it names a static table, not a local of this
    // constructor.
    detail().onFormat([this, &g] {
        // Fourteen lines a sheet: the parent's band continues on the next.
        if (m_linesOnPage >= g.lines) {
            newPageBefore();
            // No page start event is hooked in this layout, so the count has to be reset by hand.
            // Otherwise every later line would start a page.
            m_linesOnPage = 0;
        }
        formatLine(*this, g, m_settings, m_fit);
    });
    detail().onAfterPrint([this] { ++m_linesOnPage; });
}

// Adds the receipt to the base sheet. The base is initialised before the members, so it has
// received its own copy of work by the time the rest is moved into m_work.
rptB405::rptB405(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
                 const core::Settings &settings)
    : InvoiceSheet(Model::B405, work, forms, inv, settings), m_work(std::move(work))
{
    detail().setHeight(4185);
    // Only a place holder: the layout that fills it is created at the start of each run.
    detail().addSubReport(QStringLiteral("SubRptB405明細"), 0, 0, 10559, 4110);

    const QString face = report::kDefaultFace;
    // The names and tops recur in kReceiptTops, and the names again in PageFooter_Format(). A
    // field added here has to be entered in both, or it will not shift with the offset or be
    // cleared on later pages.
    pageFooter().add({
        {QStringLiteral("txt領収書番号"), ControlKind::Field, 7724, 1450, 2410, 425, face, 12, Alignment::Right},
        {QStringLiteral("txtYY"), ControlKind::Field, 7400, 2300, 780, 355, face, 12, Alignment::Right},
        {QStringLiteral("txtMM"), ControlKind::Field, 8680, 2300, 425, 355, face, 12, Alignment::Right},
        {QStringLiteral("txtDD"), ControlKind::Field, 9600, 2300, 425, 355, face, 12, Alignment::Right},
        {QStringLiteral("txt領収書顧客名"), ControlKind::Field, 213, 2350, 4818, 425, face, 14.5, Alignment::Left},
        {QStringLiteral("txt領収書金額"), ControlKind::Field, 3898, 3260, 4889, 567, kGothic, 28, Alignment::Left},
        {QStringLiteral("txt但書"), ControlKind::Field, 3260, 4000, 5740, 425, face, 12, Alignment::Left},
        {QStringLiteral("txt領収書自社名"), ControlKind::Field, 3300, 4740, 6000, 425, face, 16, Alignment::Left},
        {QStringLiteral("txt領収書自社名2"), ControlKind::Field, 3614, 5160, 5811, 283, face, 12, Alignment::Center},
        {QStringLiteral("txt領収書自社情報"), ControlKind::Field, 3614, 5450, 5811, 922, face, 11.5, Alignment::Left},
    });
    // A long name or a large amount at 28 points prints smaller instead of being cut off.
    pageFooter().control(QStringLiteral("txt領収書顧客名")).setShrinkToFit(true);
    pageFooter().control(QStringLiteral("txt領収書金額")).setShrinkToFit(true);

    onReportStart([this] {
        // A fresh lines layout for each run, released at its end.
        control(QStringLiteral("SubRptB405明細")).setSubReport(std::make_shared<rptB405明細>(m_work, this->settings()));
        // Has to come before the shift: it picks the form whose TM is read next, and it sets the
        // footer back to its full height.
        ActiveReport_ReportStart();
        // Under a top offset the receipt keeps its place on the sheet while
        // the room it reserves above its first field goes to the lines, so
        // that fourteen still fit and the writers' page count holds.
        m_footerShift = std::clamp(form().TM, 0, 1450);
        pageFooter().setHeight(6645 - m_footerShift);
        // Each top is worked out from the designed one, not from the current one, so shifts do not
        // add up over several runs.
        for (const auto &[name, top] : kReceiptTops)
            control(QString::fromUtf8(name)).setTop(top - m_footerShift);
    });
    onReportEnd([this] { control(QStringLiteral("SubRptB405明細")).setSubReport(nullptr); });
    pageFooter().onFormat([this] { PageFooter_Format(); });
}

// Fills the receipt on the first page and leaves it empty on the others.
void rptB405::PageFooter_Format()
{
    const core::PrintHeader &inv = this->inv();
    const core::Settings &s = settings();
    const core::PrnFormRec &f = form();
    const char *const fields[] = {"txt領収書番号", "txtYY", "txtMM", "txtDD", "txt領収書顧客名", "txt領収書金額",
                                  "txt但書", "txt領収書自社名", "txt領収書自社名2", "txt領収書自社情報"};
    // Clearing comes first on every page, since the fields would otherwise repeat the first page's
    // receipt.
    for (const char *name : fields)
        control(QString::fromUtf8(name)).setText(QString());

    if (pageNumber() == 1) {
        // 0: no number was given for this receipt, and none is printed.
        if (f.領収書番号印刷 && inv.gInv領収書番号 != 0)
            control(QStringLiteral("txt領収書番号")).setText(QString::number(inv.gInv領収書番号));
        control(QStringLiteral("txt領収書顧客名")).setText(inv.gInv名称);
        // A zero total leaves the amount blank.
        control(QStringLiteral("txt領収書金額"))
            .setText(inv.gInv合計金額.isZero() ? QString() : base::formatCurrency(inv.gInv合計金額, u"#,###"));
        control(QStringLiteral("txt但書")).setText(inv.gInv但書);
        control(QStringLiteral("txt領収書自社名")).setText(s.g自社名);
        control(QStringLiteral("txt領収書自社名2")).setText(s.g自社名2);
        control(QStringLiteral("txt領収書自社情報")).setText(receiptCompanyBlock(s));

        const QString day = inv.gInv領収日付.trimmed();
        // Both an empty text and 0 mean that no receipt date was given, and year, month and day
        // stay blank.
        if (!day.isEmpty() && day != QStringLiteral("0")) {
            // The parts are cut by position, which needs a four-digit year and two-digit month and
            // day with separators: 2024/05/07 gives 2024, 05 and 07.
            QString year = day.left(4);
            // For any setting but 西暦 the year is the era letter and two digits, so 2024/05/07
            // gives R06. If the text is no date, the four-digit year remains.
            if (s.g年号 != QStringLiteral("西暦")) {
                if (const std::optional<QDate> d = dateOf(day))
                    year = base::formatDate(*d, u"gee/mm/dd").left(3);
            }
            control(QStringLiteral("txtYY")).setText(year);
            control(QStringLiteral("txtMM")).setText(day.mid(5, 2));
            control(QStringLiteral("txtDD")).setText(day.right(2));
        }
    }

    applyReceiptFonts(*this, f);

    // The designed tops of the two company fields, less the same shift as the rest of the receipt;
    // without it they would leave their place under an offset.
    placeCompanyBlock(*this, 5160 - m_footerShift, 5450 - m_footerShift, "txt領収書自社名2", "txt領収書自社情報");
}

} // namespace reports
