/*
 * Prints one page of a sales slip from the rows of w売伝明細印刷 and the print header. The constructor
 * creates the controls and hooks up the handlers; the paper, margins and band heights follow at
 * the start of each run, because they depend on the offsets of the current print form. The header
 * and footer handlers first put controls back in their places and then fill them, so a run doesn't
 * build on positions left by an earlier one. Page numbers and totals come from the print header,
 * not from counting or adding the rows here.
 */
#include "reports/reports/rptd404.h"

#include "platform/report/recordsetrows.h"
#include "reports/reports/rptslipsheet.h"
#include "reports/reports/sheetcommon.h"

#include <algorithm>

namespace reports {

using report::Alignment;
using report::ControlKind;

namespace {

// The footer's totals, listed once so that shrinking, placing, masking and filling concern the
// same four fields.
const char *const kTotals[] = {"txt入金計", "txt税抜計", "txt税計", "txt合計"};

} // namespace

// The base class keeps references to the cache, the header and the settings, so these must outlive
// the sheet. The database handle is moved into the row source and can't be used here afterwards.
rptD404::rptD404(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                 const core::Settings &settings)
    : PrintFormSheet(forms, prn, settings)
{
    setCaption(QStringLiteral("売上伝票明細"));
    setDataSource(std::make_shared<report::RecordsetRows>(std::move(work), QStringLiteral("w売伝明細印刷")));

    const QString f = report::kDefaultFace;
    pageHeader().add({
        {s("txtタイトル"), ControlKind::Field, 425, 220, 2693, 354, kMincho, 14.5, Alignment::Center, {}, {}, {}, true},
        {s("txtカレントページ"), ControlKind::Field, 3402, 213, 354, 283, f, 10, Alignment::Right},
        {s("Label2"), ControlKind::Label, 3756, 213, 142, 283, f, 10, Alignment::Left, {}, {}, s("/")},
        {s("txtトータルページ"), ControlKind::Field, 3898, 213, 354, 283, f, 10, Alignment::Left},
        {s("txt日付"), ControlKind::Field, 4880, 120, 1984, 212, f, 11.5, Alignment::Center},
        {s("txt伝票番号"), ControlKind::Field, 7700, 120, 1347, 212, f, 12, Alignment::Center},
        {s("txt担当者"), ControlKind::Field, 9213, 120, 1275, 212, f, 11.5, Alignment::Center},
        {s("txt顧客情報"), ControlKind::Field, 638, 700, 4535, 779, f, 10, Alignment::Left},
        {s("txt顧客名"), ControlKind::Field, 638, 1630, 4606, 779, f, 12, Alignment::Left},
        {s("txt自社名"), ControlKind::Field, 5315, 567, 5315, 425, f, 12, Alignment::Left},
        {s("txt自社名2"), ControlKind::Field, 5315, 990, 5315, 213, f, 12, Alignment::Center},
        {s("txt自社情報"), ControlKind::Field, 5310, 1200, 5310, 1455, f, 10, Alignment::Left},
    });
    pageHeader().control(s("txt顧客名")).setWordWrap(true);

    // Quantity and unit price are split into a whole part aligned right and a decimal part aligned
    // left beside it. The quantity ends at 6270 + 900 = 7170 and its decimals start at 7180, so
    // the two read as one number and the decimal points line up from row to row.
    detail().add({
        {s("txt商品名"), ControlKind::Field, 660, 0, 4830, 270, f, 12, Alignment::Left, {}, s("商品名")},
        {s("txt単位"), ControlKind::Field, 5580, 0, 630, 270, f, 12, Alignment::Center, {}, s("単位")},
        {s("txt数量"), ControlKind::Field, 6270, 0, 900, 270, f, 12, Alignment::Right, kWhole, s("数量")},
        {s("txt数量小数部"), ControlKind::Field, 7180, 0, 285, 270, f, 11.5, Alignment::Left, {}, s("数量小数部")},
        {s("txt単価"), ControlKind::Field, 7530, -15, 1080, 285, f, 12, Alignment::Right, kWhole, s("単価")},
        {s("txt単価小数部"), ControlKind::Field, 8610, 0, 330, 270, f, 11.5, Alignment::Left, {}, s("単価小数部")},
        {s("txt金額"), ControlKind::Field, 8946, 0, 1350, 270, f, 12, Alignment::Right, kWhole, s("金額")},
        {s("txtメモ"), ControlKind::Field, 142, 0, 141, 283, kGothicP, 9, Alignment::Left, {}, s("メモ")},
    });
    // メモ is a flag that Detail_Format reads to choose the weight of the product name; it isn't
    // meant to appear on paper.
    detail().control(s("txtメモ")).setVisible(false);
    // Figures too wide for their boxes print smaller rather than lose a digit.
    for (const char *name : {"txt数量", "txt単価", "txt金額", "txt単位", "txt数量小数部", "txt単価小数部"})
        detail().control(s(name)).setShrinkToFit(true);

    pageFooter().setHeight(FooterHeight);
    pageFooter().add({
        {s("txt入金計"), ControlKind::Field, 1455, 30, 1560, 270, f, 12, Alignment::Right, kWhole},
        {s("txt税抜計"), ControlKind::Field, 3800, 30, 1650, 270, f, 12, Alignment::Right, kWhole},
        {s("txt税計"), ControlKind::Field, 6330, 30, 1560, 270, f, 12, Alignment::Right, kWhole},
        {s("txt合計"), ControlKind::Field, 8680, 30, 1560, 270, f, 12, Alignment::Right, kWhole},
    });
    for (const char *name : kTotals)
        pageFooter().control(s(name)).setShrinkToFit(true);

    onReportStart([this] { ActiveReport_ReportStart(); });
    pageHeader().onFormat([this] { PageHeader_Format(); });
    detail().onFormat([this] { Detail_Format(); });
    pageFooter().onFormat([this] { PageFooter_Format(); });
}

void rptD404::ActiveReport_ReportStart()
{
    const core::PrnFormRec &form = currentPrintForm(m_forms);
    report::PageSetup &setup = pageSetup();
    setup.setPaperSize(report::PaperSize::A4);
    setup.setOrientation(report::Orientation::Portrait);
    // A full page fills A4 to 3 twips: a positive top offset comes off the
    // empty foot of the page footer, so that 43 lines and their totals stay
    // on one sheet. An offset beyond that room would push the foot off the
    // paper and moves the page no further.
    const int room = FooterHeight - FooterFieldsEnd;
    // The room is 1245 - 300 = 945. An offset of 200 gives a top margin of 580 and a footer of
    // 1045; one of 1200 is cut to 945, giving 1325 and 300. A negative offset such as -100 moves
    // the page up to 280 and leaves the footer at its full 1245, since down doesn't go below 0.
    const int down = std::clamp(form.TM, 0, room);
    const int tm = std::min(form.TM, room);
    setup.setMargins(1050 + form.LM, TopMargin + tm, 50, 5);
    pageFooter().setHeight(FooterHeight - down);
    control(s("txtタイトル")).setTop(220 + form.T1);
    // These heights belong to the page sum: 380 + 2950 + 43 × 285 + 1245 + 5 = 16835 of A4's 16838
    // twips. Raising either one, even by a single twip per line, costs the sheet its last line or
    // its totals.
    pageHeader().setHeight(2950);
    detail().setHeight(285);
}

void rptD404::PageHeader_Format()
{
    const core::PrnFormRec &form = currentPrintForm(m_forms);

    // The same positions as in the constructor, so a change must be made in both places. They are
    // restored before the helpers below fill and arrange the header.
    control(s("txt顧客情報")).setTop(700);
    control(s("txt顧客名")).setTop(1630);
    control(s("txt日付")).setGeometry(4880, 120, 1984, 212);
    control(s("txt伝票番号")).setGeometry(7700, 120, 1347, 212);
    control(s("txt担当者")).setGeometry(9213, 120, 1275, 212);

    control(s("txtタイトル")).setText(form.タイトル1.isEmpty() ? QStringLiteral("売上伝票") : form.タイトル1);
    // The texts go in first, then the fonts, and the company block is placed last, when its
    // content and type size are settled. 990 and 1200 are the tops that txt自社名2 and txt自社情報 have
    // in the constructor.
    fillSlipHeader(*this, form, m_prn, m_settings, slipCustomerBlock(m_prn));
    applyHeaderFonts(*this, form);
    placeCompanyBlock(*this, 990, 1200);
}

void rptD404::Detail_Format()
{
    // The name is bold only if the setting is on and the line carries the flag; with the setting
    // off, the flag isn't read.
    fitSlipLineName(control(s("txt商品名")), m_settings.gメモ太字 && fieldValue(s("メモ")).toBool(), m_fit);
}

void rptD404::PageFooter_Format()
{
    for (const char *n : kTotals)
        control(s(n)).setTop(30);
    // Both numbers come from the print header, since this sheet holds just one page of the slip.
    // Page 1 of 3 prints asterisks and page 3 of 3 the sums. Both branches set all four fields, so
    // nothing from an earlier run is left standing.
    if (m_prn.gPrnトータルページ != m_prn.gPrnカレントページ) {
        for (const char *n : kTotals)
            control(s(n)).setText(QStringLiteral("******"));
        return;
    }
    control(s("txt税抜計")).setText(m_prn.gPrn税抜計);
    control(s("txt税計")).setText(m_prn.gPrn税計);
    control(s("txt合計")).setText(m_prn.gPrn合計);
    control(s("txt入金計")).setText(m_prn.gPrn入金計);
}

} // namespace reports
