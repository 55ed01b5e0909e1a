/*
 * Prints a sales slip as one sheet holding several copies of the same slip: three on D-401, two
 * and a receipt on D-402. At report start startSheet reads the print form, puts a newly made copy
 * layout into each slot and sets the margins; the sheet's own detail then writes titles, remarks
 * and receipt. Inside a copy the group header writes the heading and totals, the detail writes the
 * lines, and the group footer moves the totals into place or clears them. A run covers page
 * gPrnカレントページ of the slip, and its end releases the copies and keeps a single page.
 */
#include "reports/reports/rptslipsheet.h"

#include "platform/report/recordsetrows.h"
#include "reports/reports/sheetcommon.h"

namespace reports {

using report::Alignment;
using report::ControlKind;

// The weight is set for each line, bold or not, because the same control serves all lines and
// would keep the last one's weight. It comes before the fit, since bold letters take more width.
void fitSlipLineName(report::Control &name, bool bold, core::FitState &fit)
{
    name.setBold(bold);
    fitText(name, 85, 0, fit);
}

// Must run once the pages exist, which is why SlipSheet calls it at report end.
void keepOneSheet(report::Layout &layout)
{
    dropPagesAfter(layout, 1);
}

// Builds the customer's address with a line break after the postal code and before the second
// address line. An empty postal code or second address adds neither text nor break, so no blank
// line appears for it. The telephone and fax follow through phoneLine.
QString slipCustomerBlock(const core::PrintHeader &prn)
{
    QString customer;
    if (!prn.gPrn郵便番号.isEmpty())
        customer = QStringLiteral("〒") + prn.gPrn郵便番号 + kCrLf;
    customer += prn.gPrn住所1;
    if (!prn.gPrn住所2.isEmpty())
        customer += kCrLf + prn.gPrn住所2;
    return customer + phoneLine(prn.gPrn電話番号, prn.gPrnFAX, QStringLiteral("  FAX "), QStringLiteral("  FAX "));
}

// Fills the heading shared by both models. It finds its boxes by name, so a layout passed in must
// have all of them. The customer block comes ready made because the models write it differently.
void fillSlipHeader(report::Layout &layout, const core::PrnFormRec &form, const core::PrintHeader &prn,
                    const core::Settings &st, const QString &customerBlock, const QString &bank2Prefix,
                    const QString &bank3Prefix)
{
    // An empty date is kept empty and not passed on for conversion.
    layout.control(s("txt日付")).setText(prn.gPrn日付.isEmpty()
                                             ? QString()
                                             : dateTextBySetting(prn.gPrn日付, st.g年号, QStringLiteral("g ee/mm/dd")));
    layout.control(s("txtトータルページ")).setText(QString::number(prn.gPrnトータルページ));
    layout.control(s("txtカレントページ")).setText(QString::number(prn.gPrnカレントページ));
    layout.control(s("txt伝票番号")).setText(prn.gPrn伝票番号);

    // These start empty and are written even when the form does not ask for company details, so
    // the boxes are cleared rather than left with earlier text.
    QString name, name2, block;
    if (form.自社情報印刷) {
        name = st.g自社名;
        name2 = st.g自社名2;
        block = companyAddress(st) + companyBanks(st, bank2Prefix, bank3Prefix);
    }
    layout.control(s("txt自社名")).setText(name);
    layout.control(s("txt自社名2")).setText(name2);
    layout.control(s("txt自社情報")).setText(block);

    // A separate print name, when there is one, takes the place of the customer name; two spaces
    // and the form of address follow in both cases.
    layout.control(s("txt顧客名"))
        .setText((prn.gPrn印刷名.isEmpty() ? prn.gPrn顧客名 : prn.gPrn印刷名) + QStringLiteral("  ") + prn.gPrn敬称);
    layout.control(s("txt顧客情報")).setText(customerBlock);
    layout.control(s("txt担当者")).setText(prn.gPrn担当者);
}

// Writes the totals whatever page is being printed. GroupFooter1_Format, which comes after the
// group header that calls this, clears them again on pages before the last.
void fillSlipTotals(report::Layout &layout, const core::PrintHeader &prn)
{
    layout.control(s("txt税抜計")).setText(prn.gPrn税抜計);
    layout.control(s("txt税計")).setText(prn.gPrn税計);
    layout.control(s("txt合計")).setText(prn.gPrn合計);
    layout.control(s("txt入金計")).setText(prn.gPrn入金計);
}

// --- One copy.

SlipCopy::SlipCopy(SlipSheetModel model, db::Database work, const core::PrintFormCache &forms,
                   const core::PrintHeader &prn, const core::Settings &settings)
    : PrintFormSheet(forms, prn, settings), m_model(model)
{
    // Both models use the same control names and differ in positions, so the filling code needs no
    // second version. A control added to one header must be added to the other if shared code
    // writes to it.
    const bool d401 = model == SlipSheetModel::D401;
    setCaption(QStringLiteral("売上伝票"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w売伝明細印刷")));
    // The copy runs inside a slot of a sheet, so its heading and totals sit in the group header
    // and footer and the page sections take no room.
    pageHeader().setHeight(0);
    pageFooter().setHeight(0);

    const QString f = report::kDefaultFace;
    groupHeader().setHeight(HeaderHeight);
    if (d401) {
        groupHeader().add({
            {s("txt日付"), ControlKind::Field, 4819, 30, 2055, 283, f, 11.5, Alignment::Center},
            {s("txt伝票番号"), ControlKind::Field, 7400, 30, 1559, 283, f, 12, Alignment::Center},
            {s("txt担当者"), ControlKind::Field, 9210, 30, 1245, 270, f, 11.5, Alignment::Center},
            {s("txtカレントページ"), ControlKind::Field, 3200, 0, 460, 283, f, 10, Alignment::Right},
            {s("Label2"), ControlKind::Label, 3685, 0, 213, 283, f, 10, Alignment::Left, {}, {}, s("/")},
            {s("txtトータルページ"), ControlKind::Field, 3930, 0, 500, 285, f, 10, Alignment::Left},
            {s("txt自社名"), ControlKind::Field, 5310, 330, 5325, 340, f, 12, Alignment::Left},
            {s("txt自社名2"), ControlKind::Field, 5315, 680, 5315, 212, f, 12, Alignment::Center},
            {s("txt自社情報"), ControlKind::Field, 5457, 880, 5102, 1420, f, 10, Alignment::Left},
            {s("txt顧客情報"), ControlKind::Field, 638, 620, 4677, 900, f, 10, Alignment::Left},
            {s("txt顧客名"), ControlKind::Field, 638, 1559, 4748, 567, f, 12, Alignment::Left},
        });
    } else {
        groupHeader().add({
            {s("txt日付"), ControlKind::Field, 4770, 0, 1950, 270, f, 11.5, Alignment::Center},
            {s("txt伝票番号"), ControlKind::Field, 7380, 0, 1305, 270, f, 12, Alignment::Center},
            {s("txt担当者"), ControlKind::Field, 9210, 0, 1245, 270, f, 11.5, Alignment::Center},
            {s("txtカレントページ"), ControlKind::Field, 3402, 0, 354, 283, f, 10, Alignment::Right},
            {s("Label2"), ControlKind::Label, 3756, 0, 142, 283, f, 10, Alignment::Left, {}, {}, s("/")},
            {s("txtトータルページ"), ControlKind::Field, 3898, 0, 354, 283, f, 10, Alignment::Left},
            {s("txt自社名"), ControlKind::Field, 5310, 360, 5325, 420, f, 12, Alignment::Left},
            {s("txt自社名2"), ControlKind::Field, 5315, 780, 5315, 212, f, 12, Alignment::Center},
            {s("txt自社情報"), ControlKind::Field, 5315, 992, 5315, 1276, f, 10, Alignment::Left},
            {s("txt顧客情報"), ControlKind::Field, 638, 580, 4535, 820, f, 10, Alignment::Left},
            {s("txt顧客名"), ControlKind::Field, 638, 1440, 4606, 709, f, 12, Alignment::Left},
        });
    }
    groupHeader().control(s("txt顧客名")).setWordWrap(true);

    // The line height depends on the model, which the initializer list has already set.
    detail().setHeight(lineHeight());
    // Quantity and price are split into a right-aligned whole part and a left-aligned decimal
    // part, so the figures line up on the decimal point. On D-401 the quantity ends at 6270 + 900
    // = 7170 and its decimals start at 7200.
    detail().add({
        {s("txt商品名"), ControlKind::Field, 660, 0, 4830, 270, f, 12, Alignment::Left, {}, s("商品名")},
        {s("txt単位"), ControlKind::Field, 5580, 0, d401 ? 660 : 630, 270, f, 12, Alignment::Center, {}, s("単位")},
        {s("txt数量"), ControlKind::Field, 6270, 0, 900, 270, f, 12, Alignment::Right, kWhole, s("数量")},
        {s("txt数量小数部"), ControlKind::Field, d401 ? 7200 : 7180, 0, 285, 270, f, 11.5, Alignment::Left, {}, s("数量小数部")},
        {s("txt単価"), ControlKind::Field, 7530, d401 ? 0 : -15, 1080, 285, f, 12, Alignment::Right, kWhole, s("単価")},
        {s("txt単価小数部"), ControlKind::Field, d401 ? 8630 : 8610, 0, 330, 270, f, 11.5, Alignment::Left, {}, s("単価小数部")},
        {s("txt金額"), ControlKind::Field, 8946, 0, 1350, 270, f, 12, Alignment::Right, kWhole, s("金額")},
        {s("txtメモ"), ControlKind::Field, 142, 0, 141, 283, kGothicP, 9, Alignment::Left, {}, s("メモ")},
        {s("txtBold"), ControlKind::Field, 283, 71, 284, 285, kGothicP, 9, Alignment::Left, {}, s("Bold")},
    });
    // The memo mark is not printed as such; it only decides whether the product name is bold.
    detail().control(s("txtメモ")).setVisible(false);
    detail().control(s("txtBold")).setVisible(false);
    // Figures too wide for their boxes print smaller rather than lose a digit.
    // A minus before the decimals of a value below one takes a third character.
    for (const char *name : {"txt数量", "txt単価", "txt金額", "txt単位", "txt数量小数部", "txt単価小数部"})
        detail().control(s(name)).setShrinkToFit(true);

    // Height and tops are those of a full copy; GroupFooter1_Format changes both when lines are
    // missing.
    groupFooter().setHeight(FooterHeight);
    groupFooter().add({
        {s("txt入金計"), ControlKind::Field, 1455, 0, 1560, 270, f, 12, Alignment::Right, kWhole},
        {s("txt税抜計"), ControlKind::Field, 3780, 0, 1650, 270, f, 12, Alignment::Right, kWhole},
        {s("txt税計"), ControlKind::Field, 6315, 0, 1560, 270, f, 12, Alignment::Right, kWhole},
        {s("txt合計"), ControlKind::Field, 8640, 0, 1600, 270, f, 12, Alignment::Right, kWhole},
    });
    for (const char *name : {"txt入金計", "txt税抜計", "txt税計", "txt合計"})
        groupFooter().control(s(name)).setShrinkToFit(true);

    groupHeader().onFormat([this] { GroupHeader1_Format(); });
    detail().onFormat([this] { Detail_Format(); });
    groupFooter().onFormat([this] { GroupFooter1_Format(); });
}

int SlipCopy::lineHeight() const { return m_model == SlipSheetModel::D401 ? 288 : 286; }
// The distance the totals move for each missing line, kept apart from the line height: on D-402 a
// line is 286 high but counts 290 here, so three missing lines move the totals by 870.
int SlipCopy::lineShift() const { return m_model == SlipSheetModel::D401 ? 288 : 290; }

// Takes the print-form record afresh, then writes the texts, the fonts and the place of the
// company block. The totals are written here too, so that the footer can decide on them later.
void SlipCopy::GroupHeader1_Format()
{
    const bool d401 = m_model == SlipSheetModel::D401;
    const core::PrnFormRec &form = currentPrintForm(m_forms);

    if (d401) {
        // The postal code as the slip holds it.
        QString customer = addressLines(m_prn.gPrn郵便番号, m_prn.gPrn住所1, m_prn.gPrn住所2);
        if (!m_prn.gPrn電話番号.isEmpty())
            customer += QStringLiteral("TEL ") + m_prn.gPrn電話番号;
        if (!m_prn.gPrnFAX.isEmpty())
            customer += QStringLiteral("  FAX ") + m_prn.gPrnFAX;
        // The two prefixes are nothing but spaces, which indent the second and third bank.
        fillSlipHeader(*this, form, m_prn, m_settings, customer, QStringLiteral("　　　 　"), QStringLiteral("　　 　　"));
    } else {
        fillSlipHeader(*this, form, m_prn, m_settings, slipCustomerBlock(m_prn));
    }
    fillSlipTotals(*this, m_prn);

    if (d401) {
        applyFont(control(s("txt自社名")), form.自社名フォント, form.自社名サイズ, 15, form.自社名太字);
        // The second company name has no size of its own and follows that of the company details.
        // A size of 0 means 15, not the 12 given in the constructor; the typeface is left alone.
        control(s("txt自社名2")).setFontSize(form.自社情報サイズ != 0 ? form.自社情報サイズ : 15);
        applyFont(control(s("txt自社情報")), form.自社情報フォント, form.自社情報サイズ, 15);
        applyFont(control(s("txt顧客名")), form.顧客名フォント, form.顧客名サイズ, 15, form.顧客名太字);
        applyFont(control(s("txt顧客情報")), form.顧客情報フォント, form.顧客情報サイズ, 10);
    } else {
        applyHeaderFonts(*this, form);
    }
    // These tops repeat those of txt自社名2 and txt自社情報 in the constructor, so a change to one needs
    // the same change to the other.
    placeCompanyBlock(*this, d401 ? 680 : 780, d401 ? 880 : 992);
}

void SlipCopy::Detail_Format()
{
    // The name is bold only if the setting is on and the row carries a memo; with the setting off
    // the row's mark is not even read.
    fitSlipLineName(control(s("txt商品名")), m_settings.gメモ太字 && fieldValue(s("メモ")).toBool(), m_fit);
}

// Brings the totals to the same place on the paper however few lines the page has. A D-401 page
// two lines short gives 2 × 288 = 576, and a full page gives 0. The line count in the print header
// must match the rows printed and not exceed LinesPerCopy, or the shift would be wrong or
// negative.
void SlipCopy::GroupFooter1_Format()
{
    const int shift = (LinesPerCopy - m_prn.gPrn明細行数) * lineShift();
    // The section grows by the same amount, so the totals stay inside it after moving down.
    groupFooter().setHeight(FooterHeight + shift);
    for (const char *n : {"txt税抜計", "txt合計", "txt税計", "txt入金計"})
        control(s(n)).setTop(shift);
    // Both texts were written by fillSlipHeader from plain numbers, so comparing them as text is
    // enough. Page 1 of 2 loses its totals and page 2 of 2 keeps them.
    if (control(s("txtカレントページ")).text() != control(s("txtトータルページ")).text()) {
        control(s("txt税抜計")).setText(QStringLiteral("　"));
        control(s("txt税計")).setText(QString());
        control(s("txt合計")).setText(QString());
        control(s("txt入金計")).setText(QString());
    }
}

// --- The sheet.

SlipSheet::SlipSheet(const QString &caption, int detailHeight, db::Database work, const core::PrintFormCache &forms,
                     const core::PrintHeader &prn, const core::Settings &settings)
    : PrintFormSheet(forms, prn, settings), m_work(std::move(work))
{
    setCaption(caption);
    pageHeader().setHeight(0);
    pageFooter().setHeight(0);
    detail().setHeight(detailHeight);
    // Each run makes its own copies, so the slots let go of them here. The surplus pages are
    // dropped in the same step.
    onReportEnd([this] {
        for (const QString &slot : m_slots)
            control(slot).setSubReport(nullptr);
        keepOneSheet(*this);
    });
}

// Creates the slot and records its name. A subreport box added to the detail directly would be
// missing from m_slots, so startSheet would give it no copy and the report end would not release
// one.
report::Control &SlipSheet::addCopySlot(const QString &name, int left, int top, int width, int height)
{
    m_slots << name;
    return detail().addSubReport(name, left, top, width, height);
}

// Must come first in a report-start handler, as it loads the m_form that the sheet's later steps
// take their offsets and titles from.
void SlipSheet::startSheet(const CopyMaker &copy, int left, int top)
{
    m_form = currentPrintForm(m_forms);
    // The maker is called once per slot, so each slot has a layout and a data source of its own
    // and reads the slip's lines independently of the others.
    for (const QString &slot : m_slots)
        control(slot).setSubReport(copy());
    report::PageSetup &setup = pageSetup();
    setup.setPaperSize(report::PaperSize::A4);
    setup.setOrientation(report::Orientation::Portrait);
    // The offsets of the print-form record are added to the model's base margins, which moves the
    // whole sheet at once; the finer offsets for single parts are applied by the derived sheets.
    setup.setMargins(left + m_form.LM, top + m_form.TM, 50, 5);
}

// --- D-401.

rpt売上伝票::rpt売上伝票(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                         const core::Settings &settings)
    : SlipSheet(QStringLiteral("売上伝票"), 11325, std::move(work), forms, prn, settings)
{
    const QString f = report::kDefaultFace;
    // The tops of the titles are only starting values, as are those of the slots below:
    // Detail_Format replaces them on each run. The remarks keep the tops given here.
    detail().add({
        {s("txt売伝タイトル1"), ControlKind::Field, 200, 30, 3240, 360, kMincho, 14.5, Alignment::Center, {}, {}, {}, true},
        {s("txt備考1"), ControlKind::Field, 600, 2955, 9855, 570, f, 11.5, Alignment::Left},
        {s("txt売伝タイトル2"), ControlKind::Field, 200, 4010, 3270, 360, kMincho, 14.5, Alignment::Center, {}, {}, {}, true},
        {s("txt備考2"), ControlKind::Field, 600, 6840, 9855, 570, f, 11.5, Alignment::Left},
        {s("txt売伝タイトル3"), ControlKind::Field, 200, 7880, 3240, 360, kMincho, 14.5, Alignment::Center, {}, {}, {}, true},
        {s("txt備考3"), ControlKind::Field, 600, 10670, 9855, 570, f, 11.5, Alignment::Left},
    });
    addCopySlot(s("SubRpt売上明細1"), 0, 100, 10530, 2700);
    addCopySlot(s("SubRpt売上明細2"), 0, 4060, 10530, 2610);
    addCopySlot(s("SubRpt売上明細3"), 0, 7940, 10530, 2610);
    for (const char *n : {"txt備考1", "txt備考2", "txt備考3"})
        detail().control(s(n)).setWordWrap(true);

    // The copies are made when the run starts and not in the constructor, so printing again gets
    // new ones.
    onReportStart([this] {
        startSheet([this] { return std::make_shared<rpt売上伝票明細>(m_work, m_forms, m_prn, m_settings); }, 1100, 380);
    });
    detail().onFormat([this] { Detail_Format(); });
}

// Each title and each copy has its own offset, so they can be moved separately. With T2 at 100 the
// second title stands at 4300, while the second copy moves only with TM2. The tops are worked out
// from fixed bases, so formatting again does not add the offset twice.
void rpt売上伝票::Detail_Format()
{
    control(s("txt売伝タイトル1")).setTop(250 + m_form.T1);
    control(s("txt売伝タイトル2")).setTop(4200 + m_form.T2);
    control(s("txt売伝タイトル3")).setTop(8100 + m_form.T3);
    // An empty title in the print form falls back to the usual name of that copy.
    control(s("txt売伝タイトル1")).setText(m_form.タイトル1.isEmpty() ? QStringLiteral("納品書") : m_form.タイトル1);
    control(s("txt売伝タイトル2")).setText(m_form.タイトル2.isEmpty() ? QStringLiteral("請求書") : m_form.タイトル2);
    control(s("txt売伝タイトル3")).setText(m_form.タイトル3.isEmpty() ? QStringLiteral("納品書(控)") : m_form.タイトル3);
    control(s("SubRpt売上明細1")).setTop(50 + m_form.TM1);
    control(s("SubRpt売上明細2")).setTop(4030 + m_form.TM2);
    control(s("SubRpt売上明細3")).setTop(7920 + m_form.TM3);
    // One remark serves all three copies.
    for (const char *n : {"txt備考1", "txt備考2", "txt備考3"})
        control(s(n)).setText(m_prn.gPrn備考);
}

// --- D-402.

namespace {

// The boxes to clear when the page carries no receipt. A new receipt box must be added here and to
// the table of tops in Detail_Format, or it would keep its text on later pages or not move with
// the rest.
const char *const kReceipt[] = {"txt領収書顧客名", "txt領収書自社名", "txt領収書自社名2", "txt領収書自社情報",
                                "txt領収書番号", "txt領収書金額", "txtYY", "txtMM", "txtDD", "txt但書"};

} // namespace

rptD402::rptD402(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                 const core::Settings &settings)
    : SlipSheet(QStringLiteral("売上伝票"), 12990, std::move(work), forms, prn, settings)
{
    const QString f = report::kDefaultFace;
    // The receipt boxes below the second copy are placed again in Detail_Format; the titles and
    // slots get their final tops at report start.
    detail().add({
        {s("txt売伝タイトル1"), ControlKind::Field, 220, 260, 3240, 360, kMincho, 14.5, Alignment::Center, {}, {}, {}, true},
        {s("txt備考1"), ControlKind::Field, 600, 2955, 9855, 570, f, 11.5, Alignment::Left},
        {s("txt売伝タイトル2"), ControlKind::Field, 220, 4465, 3259, 354, kMincho, 14.5, Alignment::Center, {}, {}, {}, true},
        {s("txt備考2"), ControlKind::Field, 638, 7087, 9850, 567, f, 11.5, Alignment::Left},
        {s("txt領収書番号"), ControlKind::Field, 7724, 8008, 2410, 425, f, 12, Alignment::Right},
        {s("txtYY"), ControlKind::Field, 7370, 8840, 780, 354, f, 12, Alignment::Right},
        {s("txtMM"), ControlKind::Field, 8646, 8840, 425, 354, f, 12, Alignment::Right},
        {s("txtDD"), ControlKind::Field, 9567, 8840, 425, 355, f, 12, Alignment::Right},
        {s("txt領収書顧客名"), ControlKind::Field, 213, 9000, 4818, 425, f, 14.5, Alignment::Left},
        {s("txt領収書金額"), ControlKind::Field, 3898, 9960, 4889, 567, kGothic, 28, Alignment::Left, QStringLiteral("#,##0")},
        {s("txt但書"), ControlKind::Field, 3260, 10630, 5740, 425, f, 12, Alignment::Left},
        {s("txt領収書自社名"), ControlKind::Field, 3615, 11300, 5805, 420, f, 16, Alignment::Left},
        {s("txt領収書自社名2"), ControlKind::Field, 3615, 11715, 4185, 255, f, 12, Alignment::Center},
        {s("txt領収書自社情報"), ControlKind::Field, 3614, 11976, 5811, 922, f, 10, Alignment::Left},
    });
    addCopySlot(s("SubRpt売上明細1"), 0, 120, 10530, 2700);
    addCopySlot(s("SubRpt売上明細2"), 0, 4323, 10488, 2622);
    for (const char *n : {"txt備考1", "txt備考2"})
        detail().control(s(n)).setWordWrap(true);
    detail().control(s("txt領収書金額")).setShrinkToFit(true);

    onReportStart([this] {
        // This has to stand before the lines that follow, which read T1, T2, TM1 and TM2 from the
        // record it loads.
        startSheet([this] { return std::make_shared<rptD402明細>(m_work, m_forms, m_prn, m_settings); }, 1050, 380);
        control(s("txt売伝タイトル1")).setTop(260 + m_form.T1);
        control(s("txt売伝タイトル2")).setTop(4260 + m_form.T2);
        control(s("SubRpt売上明細1")).setTop(80 + m_form.TM1);
        control(s("SubRpt売上明細2")).setTop(4080 + m_form.TM2);
    });
    detail().onFormat([this] { Detail_Format(); });
}

// Writes the receipt on the first page of a slip and blanks it on the others, so a slip of several
// pages carries one receipt. Titles and remarks print on each page.
void rptD402::Detail_Format()
{
    const core::Settings &st = m_settings;
    if (m_prn.gPrnカレントページ != 1) {
        for (const char *n : kReceipt)
            control(s(n)).setText(QString());
    } else {
        control(s("txt領収書顧客名")).setText(m_prn.gPrn顧客名);
        control(s("txt領収書番号")).setText(m_prn.gPrn伝票番号);
        control(s("txt領収書金額")).setText(m_prn.gPrn合計);
        control(s("txt但書")).setText(m_prn.gPrn但書);
        // Without a payment date these stay empty, and so do the three date boxes.
        QString yy, mm, dd;
        if (!m_prn.gPrn入金日付.isNull()) {
            // The text must start with a four-digit year and end with a two-digit day.
            // "2024/05/03" gives month "05" from position 5 and day "03" from the end.
            const QString date = m_prn.gPrn入金日付.toString();
            if (st.g年号 == u"西暦") {
                yy = date.left(4);
            } else {
                // Only the year differs between the calendars, so just the first three characters
                // are taken from the era text, such as "R06"; month and day still come from the
                // date itself.
                yy = dateTextBySetting(date, st.g年号, QStringLiteral("gee/mm/dd")).left(3);
            }
            mm = date.mid(5, 2);
            dd = date.right(2);
        }
        control(s("txtYY")).setText(yy);
        control(s("txtMM")).setText(mm);
        control(s("txtDD")).setText(dd);
        // The receipt names the company whatever the form's 自社情報印刷 says; that switch governs the
        // heading of the copies.
        control(s("txt領収書自社名")).setText(st.g自社名);
        control(s("txt領収書自社名2")).setText(st.g自社名2);
        // No bank lines follow the address here, unlike in the heading, so the telephone line is
        // not ended with a break.
        control(s("txt領収書自社情報")).setText(companyAddress(st, {.endPhoneLine = false}));
    }
    control(s("txt売伝タイトル1")).setText(m_form.タイトル1.isEmpty() ? QStringLiteral("売上伝票(控)") : m_form.タイトル1);
    control(s("txt売伝タイトル2")).setText(m_form.タイトル2.isEmpty() ? QStringLiteral("売上伝票") : m_form.タイトル2);
    control(s("txt備考1")).setText(m_prn.gPrn備考);
    control(s("txt備考2")).setText(m_prn.gPrn備考);

    // D-402 has no third copy, and TM3 moves the receipt as a block instead. With TM3 at 60 the
    // amount stands at 9750 + 60 = 9810 and the date at 8860.
    const int tm3 = m_form.TM3;
    struct Top { const char *name; int top; };
    for (const Top &t : {Top{"txt領収書番号", 7980}, Top{"txt領収書顧客名", 8920}, Top{"txtYY", 8800}, Top{"txtMM", 8800},
                         Top{"txtDD", 8800}, Top{"txt領収書金額", 9750}, Top{"txt但書", 10540},
                         Top{"txt領収書自社名", 11300}, Top{"txt領収書自社名2", 11720}, Top{"txt領収書自社情報", 11970}})
        control(s(t.name)).setTop(t.top + tm3);
    // Comes after the loop, which would otherwise put these two boxes back to their plain tops.
    // The figures must stay equal to those in the table.
    placeCompanyBlock(*this, 11720 + tm3, 11970 + tm3, "txt領収書自社名2", "txt領収書自社情報");

    applyReceiptFonts(*this, m_form);
}

} // namespace reports
