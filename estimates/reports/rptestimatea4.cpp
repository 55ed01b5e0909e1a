/*
 * Draws the estimate on blank A4 paper, rulings and captions included. The constructor places the
 * controls and ties the handlers to the report's events; the handlers then share m_form, m_pages
 * and m_subtotal. The start handler takes the print form and derives the page count from the line
 * count in the print header. On each page the header handler fills in the texts and clears the
 * sum, the rows add to it as they print, and the footer shows it. At the end, pages beyond the
 * derived count are dropped.
 */
#include "estimates/reports/rptestimatea4.h"

#include "estimates/reports/estimateblocks.h"
#include "reports/reports/invoiceblocks.h"
#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"
#include "reports/reports/plaina4.h"
#include "reports/reports/sheetcommon.h"

namespace estimates {

using base::Currency;
using report::Alignment;
using report::ControlKind;
using reports::kGothicP;
using reports::s;

namespace {

// The grand total's 18 points need more than the designed 284 and 320
// twips, or their foot (the thousands commas) would be cut off.
constexpr int kTotalHeight = 380;

// A subtotal line of the grid: not added into the page's sum.
const QString kSubtotalLine = QStringLiteral("小 計");

// Captions drawn in the ruling colour; 日付, 番号 and the page count stay black.
const char *const kColouredLabels[] = {"lblタイトル", "Label2",  "Label3",  "Label10", "Label11", "Label12",
                                       "Label13",     "Label15", "Label16", "Label17", "Label18", "Label27",
                                       "Label28",     "Label29", "lbl合計", "lbl税",   "lbl税抜計", "Lbl税メッセージ"};

// The amount of a field as bound; nothing when it holds none.
std::optional<Currency> amountOf(const report::Control &c)
{
    // No amount and an amount of zero are kept apart: an invalid or null value, or an empty text,
    // gives nullopt. A value already held as Currency is returned without a detour through text; a
    // value of another type is read from the control's text.
    const QVariant v = c.value();
    if (!v.isValid() || v.isNull() || c.text().isEmpty())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return base::parseCurrency(c.text());
}

} // namespace

// Positions and sizes are in twips, 1440 to the inch. Controls are looked up by name later, here
// and in the handlers, so renaming one means changing its look-ups and kColouredLabels too.
Rpt見積書A401::Rpt見積書A401(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                             const core::Settings &settings)
    : PrintFormSheet(forms, prn, settings)
{
    setCaption(QStringLiteral("見積書"));
    // The grid's rows in line order, as the line count counts them.
    setDataSource(std::make_shared<report::RecordsetRows>(
        std::move(work), QStringLiteral("SELECT * FROM w見積明細 ORDER BY 行番号, rowid")));
    // Rows go on being formatted after the last record, which lets printEmptyRuledRow in
    // Detail_Format rule the page down to its foot. ActiveReport_ReportEnd removes the pages this
    // adds beyond the estimate's own.
    setFormatsPastData(true);

    const QString f = report::kDefaultFace;
    report::Section &ph = pageHeader();
    ph.add({
        {s("lblタイトル"), ControlKind::Label, 2700, 0, 4395, 360, f, 18, Alignment::Center, {}, {}, {}, true},
        {s("Label2"), ControlKind::Label, 1630, 1720, 3614, 240, f, 10, Alignment::Left, {}, {},
         s("下記のとおりお見積り申し上げます"), true},
        {s("Label9"), ControlKind::Label, 7020, 630, 630, 270, f, 11.5, Alignment::Left, {}, {}, s("日付")},
        {s("Label14"), ControlKind::Label, 7020, 950, 630, 270, f, 11.5, Alignment::Left, {}, {}, s("番号")},
        {s("Label28"), ControlKind::Label, 354, 2060, 1205, 283, f, 11.5, Alignment::Left, {}, {}, s("件　　　名")},
        {s("Label10"), ControlKind::Label, 354, 2339, 1205, 283, f, 11.5, Alignment::Left, {}, {}, s("有効期限")},
        {s("Label11"), ControlKind::Label, 354, 2622, 1205, 260, f, 11.5, Alignment::Left, {}, {}, s("支払条件")},
        {s("Label12"), ControlKind::Label, 354, 2880, 1205, 250, f, 11.5, Alignment::Left, {}, {}, s("受渡場所")},
        {s("Label13"), ControlKind::Label, 354, 3160, 1205, 284, f, 11.5, Alignment::Left, {}, {}, s("納　　　期")},
        // The two tax captions are 1450 twips wide (1347 designed), so that
        // their last character is not cut in the program's face.
        {s("lbl税抜計"), ControlKind::Label, 354, 3430, 1450, 284, f, 14.5, Alignment::Left, {}, {}, s("税　抜　計"), true},
        {s("lbl合計"), ControlKind::Label, 354, 3685, 1347, 284, f, 14.5, Alignment::Left, {}, {}, s("合計金額"), true},
        {s("lbl税"), ControlKind::Label, 354, 3750, 1450, 300, f, 14.5, Alignment::Left, {}, {}, s("税　　  額"), true},
        {s("Lbl税メッセージ"), ControlKind::Label, 709, 4110, 3685, 260, f, 11.5, Alignment::Left, {}, {},
         s("但し消費税は含まれていません。")},
    });
    reports::addLineFormCaptions(ph, 4480);
    ph.add({
        {s("txt顧客情報"), ControlKind::Field, 285, 420, 6420, 780, f, 10, Alignment::Left},
        {s("txt顧客名"), ControlKind::Field, 285, 1245, 4995, 420, f, 16, Alignment::Left},
        {s("txt敬称"), ControlKind::Field, 5315, 1205, 709, 425, f, 16, Alignment::Left},
        {s("txtCday"), ControlKind::Field, 7830, 630, 2070, 270, f, 11.5, Alignment::Left},
        {s("txtNo"), ControlKind::Field, 7830, 950, 1170, 270, f, 11.5, Alignment::Left},
        {s("txt自社名"), ControlKind::Field, 6024, 1300, 4110, 426, f, 14, Alignment::Left, {}, {}, {}, true},
        {s("txt自社名2"), ControlKind::Field, 6000, 1700, 4080, 270, f, 12, Alignment::Center},
        {s("txt自社情報"), ControlKind::Field, 6000, 1980, 4185, 1060, f, 10, Alignment::Left},
        {s("txt担当"), ControlKind::Field, 7795, 3047, 2197, 213, f, 11.5, Alignment::Left},
        {s("txt件名"), ControlKind::Field, 1635, 2055, 4300, 285, f, 11.5, Alignment::Left},
        {s("txt有効期限"), ControlKind::Field, 1635, 2340, 4300, 285, f, 11.5, Alignment::Left},
        {s("txt支払条件"), ControlKind::Field, 1635, 2625, 4300, 260, f, 11.5, Alignment::Left},
        {s("txt受渡場所"), ControlKind::Field, 1635, 2880, 4300, 250, f, 11.5, Alignment::Left},
        {s("txt納期"), ControlKind::Field, 1635, 3165, 4300, 285, f, 11.5, Alignment::Left},
        // The totals arrive formatted; the handler puts them in as text.
        {s("txt税抜計"), ControlKind::Field, 1772, 3402, 2622, 283, f, 14.5, Alignment::Right, {}, {}, {}, true},
        {s("txt合計金額"), ControlKind::Field, 1772, 3614, 2622, kTotalHeight, f, 18, Alignment::Right, {}, {}, {}, true},
        {s("txt税額"), ControlKind::Field, 1772, 3756, 2622, 283, f, 14.5, Alignment::Right, {}, {}, {}, true},
        {s("txt印鑑1"), ControlKind::Field, 6732, 3430, 709, 180, f, 9, Alignment::Center},
        {s("txt印鑑2"), ControlKind::Field, 7540, 3430, 750, 180, f, 9, Alignment::Center},
        {s("txt印鑑3"), ControlKind::Field, 8362, 3430, 709, 180, f, 9, Alignment::Center},
        {s("txt印鑑4"), ControlKind::Field, 9142, 3430, 708, 180, f, 9, Alignment::Center},
    });
    // The boxes are 2622 twips wide whatever the amount, so a long total is made smaller instead
    // of being cut.
    for (const char *name : {"txt税抜計", "txt合計金額", "txt税額"})
        ph.control(s(name)).setShrinkToFit(true);
    ph.addLine(s("Line1"), 90, 400, 10080, 400, 3);
    ph.addRoundRectangle(s("Shape1"), 6930, 540, 3150, 720);
    ph.addLine(s("Line21"), 6930, 900, 10080, 900);
    ph.addLine(s("Line37"), 7724, 540, 7724, 1250);
    ph.addLine(s("Line19"), 270, 1605, 5960, 1605);
    ph.addLine(s("Line合計"), 285, 3900, 4635, 3900);
    // The box for the seals runs from 6661 to 9921 and is split into four columns at 7512, 8291
    // and 9071. Line36 at 3614 passes just below the captions, whose boxes end at 3430 + 180 =
    // 3610.
    ph.addRectangle(s("Shape2"), 6661, 3402, 3260, 779);
    ph.addLine(s("Line32"), 7512, 3402, 7512, 4181);
    ph.addLine(s("Line33"), 8291, 3402, 8291, 4181);
    ph.addLine(s("Line34"), 9071, 3402, 9071, 4181);
    ph.addLine(s("Line36"), 6661, 3614, 9920, 3614);
    reports::addLineFormHeadingRules(ph, 4410, 4860);

    report::Section &d = detail();
    d.add({
        {s("txt商品名"), ControlKind::Field, 180, 0, 4410, 270, f, 12, Alignment::Left, {}, s("商品名")},
        {s("txt数量"), ControlKind::Field, 4695, 0, 1170, 270, f, 12, Alignment::Right, {}, s("数量")},
        {s("txt単位"), ControlKind::Field, 6030, 0, 690, 270, f, 12, Alignment::Left, {}, s("単位")},
        {s("txt単価"), ControlKind::Field, 6855, 0, 1530, 270, f, 12, Alignment::Right, {}, s("単価")},
        {s("txt金額"), ControlKind::Field, 8385, 0, 1440, 270, f, 12, Alignment::Right, QStringLiteral("#,##0"), s("金額")},
        {s("txtメモ"), ControlKind::Field, 2126, 0, 283, 283, kGothicP, 9, Alignment::Left, {}, s("メモ")},
        {s("txtBold"), ControlKind::Field, 2906, 0, 141, 283, kGothicP, 9, Alignment::Left, {}, s("Bold")},
    });
    // Both fields lie inside the box of txt商品名, which spans 180 to 4590, so they would print over
    // the product name if they were visible.
    d.control(s("txtメモ")).setVisible(false);
    d.control(s("txtBold")).setVisible(false);
    for (const char *name : {"txt数量", "txt単位", "txt単価", "txt金額"})
        d.control(s(name)).setShrinkToFit(true);
    reports::addLineFormLineRules(d);

    report::Section &pf = pageFooter();
    reports::addLineFormPageCount(pf, 90, "Field1", "tcp");
    pf.add({
        {s("Label27"), ControlKind::Label, 7380, 0, 990, 270, f, 12, Alignment::Center, {}, {}, s("小　計"), true},
        {s("txt小計"), ControlKind::Field, 8460, 0, 1440, 270, f, 12, Alignment::Right, {}, {}, {}, true},
        {s("Label29"), ControlKind::Label, 135, 420, 465, 210, f, 12, Alignment::Left, {}, {}, s("メモ")},
        {s("txt見積メモ"), ControlKind::Field, 709, 425, 9283, 709, f, 12, Alignment::Left},
    });
    pf.control(s("txt小計")).setShrinkToFit(true);
    pf.addLine(s("Line20"), 7380, 270, 9900, 270);

    onReportStart([this] { ActiveReport_ReportStart(); });
    ph.onFormat([this] { PageHeader_Format(); });
    d.onFormat([this] { Detail_Format(); });
    d.onBeforePrint([this] { Detail_BeforePrint(); });
    pf.onFormat([this] { PageFooter_Format(); });
    onReportEnd([this] { ActiveReport_ReportEnd(); });
}

void Rpt見積書A401::ActiveReport_ReportStart()
{
    // Taken when the run starts and kept in m_form, so every page header of one run uses the same
    // form record.
    m_form = reports::currentPrintForm(m_forms);
    report::PageSetup &setup = pageSetup();
    setup.setOrientation(report::Orientation::Portrait);
    setup.setMargins(1200, 1440, 200, 1440);
    setup.setPaperSize(report::PaperSize::A4);

    m_rows = 0;
    const int lines = m_prn.gPrn明細数;
    // The page count comes from the line count handed over, not from the rows read: 27 lines fill
    // one page and 28 need a second. PageFooter_Format prints it and ActiveReport_ReportEnd cuts
    // to it, so a wrong count would lose lines.
    m_pages = reports::sheetsFor(lines, RowsPerPage);
    control(s("txt数量")).setFormat(m_settings.g数量小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    control(s("txt単価")).setFormat(m_settings.g単価小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    // These heights make 27 rows fit and no more. A4 is 16838 twips high, and the margins leave
    // 13958. With tax, 4850 + 27 × 285 + 1215 = 13760, leaving 198; without it 228 are left. Both
    // are less than a row of 285, so a change to a height, a margin or RowsPerPage has to be
    // checked against this sum.
    pageHeader().setHeight(m_settings.g税計算 ? 4850 : 4820);
    detail().setHeight(285);
    pageFooter().setHeight(1215);
}

void Rpt見積書A401::PageHeader_Format()
{
    const core::PrnFormRec &form = m_form;
    const core::Settings &st = m_settings;

    control(s("txtNo")).setText(m_prn.gPrn伝票番号);
    control(s("txtCday")).setText(m_prn.gPrn日付);
    control(s("lblタイトル")).setText(form.タイトル1.isEmpty() ? QStringLiteral("見積書") : form.タイトル1);

    QString block, name, name2, person;
    // With company printing off the four strings stay empty but are still written below, which
    // blanks the fields. The person in charge follows the same switch, and an empty name leaves
    // out the 担当 caption as well.
    if (form.自社情報印刷) {
        block = reports::companyAddress(st);
        name = st.g自社名;
        name2 = st.g自社名2;
        if (!m_prn.gPrn担当者.isEmpty())
            person = QStringLiteral("担当  ") + m_prn.gPrn担当者;
    }
    control(s("txt自社情報")).setText(block);
    control(s("txt自社名")).setText(name);
    control(s("txt自社名2")).setText(name2);
    control(s("txt担当")).setText(person);

    control(s("txt顧客情報")).setText(estimateCustomerBlock(m_prn));
    control(s("txt顧客名")).setText(m_prn.gPrn顧客名);

    control(s("txt有効期限")).setText(m_prn.gPrn有効期限);
    control(s("txt支払条件")).setText(m_prn.gPrn支払条件);
    control(s("txt受渡場所")).setText(m_prn.gPrn受渡場所);
    control(s("txt納期")).setText(m_prn.gPrn納期.toString());
    control(s("txt件名")).setText(m_prn.gPrn件名);

    const QString seals[] = {form.印鑑タイトル1, form.印鑑タイトル2, form.印鑑タイトル3, form.印鑑タイトル4};
    // Array index and control name are one apart: seals[0] goes to txt印鑑1 and seals[3] to txt印鑑4.
    for (int i = 0; i < 4; ++i)
        control(QStringLiteral("txt印鑑%1").arg(i + 1)).setText(seals[i]);
    control(s("txt合計金額")).setText(yenTotal(m_prn.gPrn合計));

    // Tax computed: subtotal before tax, tax, then the grand total and its
    // rule; otherwise the grand total, its rule and the note below.
    const bool tax = st.g税計算;
    control(s("lbl税抜計")).setVisible(tax);
    control(s("lbl税")).setVisible(tax);
    control(s("Lbl税メッセージ")).setVisible(!tax);
    // Both branches set the box, caption and rule of the grand total, so the designed tops of
    // 3614, 3685 and 3900 never reach the paper. With tax the total moves down to 3980 to make
    // room for two lines above it; without tax it sits at 3560.
    if (tax) {
        control(s("lbl税抜計")).setTop(3430);
        control(s("lbl税")).setTop(3730);
        control(s("txt税抜計")).setGeometry(1772, 3400, 2622, 283);
        control(s("txt税抜計")).setText(m_prn.gPrn税抜計);
        control(s("txt税額")).setGeometry(1772, 3670, 2622, 283);
        control(s("txt税額")).setText(m_prn.gPrn税計);
        control(s("txt合計金額")).setGeometry(1772, 3980, 2622, kTotalHeight);
        control(s("lbl合計")).setTop(4000);
        control(s("Line合計")).setLine(283, 4290, 4860, 4290);
    } else {
        control(s("Lbl税メッセージ")).setTop(4110);
        // Only the captions are hidden by setVisible above; the two amount fields stay visible and
        // so have to be emptied.
        control(s("txt税抜計")).setText(QString());
        control(s("txt税額")).setText(QString());
        control(s("txt合計金額")).setGeometry(1772, 3560, 2622, kTotalHeight);
        control(s("lbl合計")).setTop(3600);
        control(s("Line合計")).setLine(283, 3910, 4320, 3910);
    }
    control(s("txt敬称")).setText(m_prn.gPrn敬称);

    // A size of 0 is refused: the field keeps its designed size.
    reports::applyHeaderFonts(*this, form, {.customerBlock = 10, .companyName = 14, .companyBlock = 10, .companyName2 = 12});
    // The two numbers are the designed tops of txt自社名2 and txt自社情報, and have to change along with
    // them.
    reports::placeCompanyBlock(*this, 1700, 1980);

    reports::paintRuling(*this, form, {&pageHeader(), &detail(), &pageFooter()}, kColouredLabels);

    // The sum starts again with each page header, before the page's rows print. If page 1 holds
    // 1,000 and 2,000 its footer shows 3,000, and page 2 counts from zero.
    m_subtotal = Currency();
}

void Rpt見積書A401::Detail_Format()
{
    report::Control &name = control(s("txt商品名"));
    // Set for every row, true or false, so that a bold memo line does not leave the next row bold.
    // It comes before fitText, so the text is fitted in the weight it will print in.
    name.setBold(m_settings.gメモ太字 && fieldValue(s("メモ")).toBool());
    reports::fitText(name, 73, 0, m_fit);
    // After a full page m_rows stands at 27, so formatting the next row, the first of a new page,
    // sets it back to 0.
    if (m_rows >= RowsPerPage)
        m_rows = 0;
    reports::printEmptyRuledRow(*this);
}

void Rpt見積書A401::Detail_BeforePrint()
{
    // The sum is taken as a row prints, not as it is formatted, so that it belongs to the page the
    // row is on. Rows of 1,000 and 2,000 followed by a 小 計 row of 3,000 give 3,000, not 6,000. The
    // comparison is exact, including the space inside the caption. Rows without an amount add
    // nothing.
    if (const std::optional<Currency> amount = amountOf(control(s("txt金額")));
        amount && control(s("txt商品名")).text() != kSubtotalLine)
        m_subtotal += *amount;
    ++m_rows;
}

void Rpt見積書A401::PageFooter_Format()
{
    control(s("txt見積メモ")).setText(QString());
    // m_subtotal has to be complete here, so the footer must be formatted after the page's last
    // row has printed.
    control(s("txt小計")).setText(base::formatCurrency(m_subtotal, u"###,###,###,###"));
    // The total is m_pages and not the number of pages produced so far, which may include pages
    // that are dropped at the end.
    control(s("tcp")).setText(QString::number(m_pages));
}

void Rpt見積書A401::ActiveReport_ReportEnd()
{
    // Runs last, when all the pages exist. With 27 lines m_pages is 1, and a second page holding
    // only empty ruled rows would be removed.
    reports::dropPagesAfter(*this, m_pages);
}

} // namespace estimates
