/*
 * Prints one page of a sales slip on sheet D-403 or D-405, with the same copy layout in two slots,
 * one above the other. At run start the sheet makes the copies and moves slots and titles by the
 * print form's offsets; its detail then fills titles and remarks. A copy takes its line rows from
 * w売伝明細印刷, and its header and totals from the print header values. Its group header format writes
 * the totals too, and the footer format, which runs later, moves them to the sheet's totals row
 * and overwrites them unless the page is the slip's last.
 */
#include "reports/reports/rpttwocopyslip.h"

#include "platform/report/recordsetrows.h"
#include "reports/reports/sheetcommon.h"

#include <cstdint>

namespace reports {

using report::Alignment;
using report::ControlKind;

namespace {

// The totals boxes that the footer moves and masks as one set.
const char *const kTotals[] = {"txt税抜計", "txt合計", "txt税計", "txt入金計"};

} // namespace

// --- One copy.

TwoCopySlipCopy::TwoCopySlipCopy(TwoCopyModel model, db::Database work, const core::PrintFormCache &forms,
                                 const core::PrintHeader &prn, const core::Settings &settings)
    : PrintFormSheet(forms, prn, settings), m_model(model)
{
    const bool d403 = model == TwoCopyModel::D403;
    setCaption(d403 ? QStringLiteral("売上伝票 D-403") : QStringLiteral("売上伝票 D-405"));
    setDataSource(std::make_shared<report::RecordsetRows>(std::move(work), QStringLiteral("w売伝明細印刷")));
    pageHeader().setHeight(0);
    pageFooter().setHeight(0);

    const QString f = report::kDefaultFace;
    // These fields have no data field: their texts come from the print header values when the
    // group header is formatted, unlike the detail's fields, which are bound to columns of the
    // row.
    groupHeader().add({
        {s("txt日付"), ControlKind::Field, 4770, 0, 1950, 270, f, 11.5, Alignment::Center},
        {s("txt伝票番号"), ControlKind::Field, 7380, 0, 1305, 270, f, 12, Alignment::Center},
        {s("txt担当者"), ControlKind::Field, 9210, 0, 1245, 270, f, 11.5, Alignment::Center},
        {s("txtカレントページ"), ControlKind::Field, 3118, 142, 425, 212, f, 10, Alignment::Right},
        {s("Label2"), ControlKind::Label, 3472, 142, 213, 212, f, 10, Alignment::Left, {}, {}, s("/")},
        {s("txtトータルページ"), ControlKind::Field, 3685, 142, 354, 212, f, 10, Alignment::Left},
        {s("txt顧客情報"), ControlKind::Field, 420, 496, 4860, 1065, f, 10, Alignment::Left},
        {s("txt顧客名"), ControlKind::Field, 638, 1559, 4606, 992, f, 12, Alignment::Left},
        {s("txt自社名"), ControlKind::Field, 5315, d403 ? 520 : 380, 5315, 425, f, 12, Alignment::Left},
        {s("txt自社名2"), ControlKind::Field, d403 ? 5315 : 5310, d403 ? 960 : 810, d403 ? 5315 : 4770,
         d403 ? 300 : 255, f, 12, Alignment::Center},
        {s("txt自社情報"), ControlKind::Field, d403 ? 5310 : 5315, d403 ? 1305 : 1080, d403 ? 5310 : 5315,
         d403 ? 1455 : 1630, f, 10, Alignment::Left},
    });
    groupHeader().control(s("txt顧客名")).setWordWrap(true);

    const int h = d403 ? 570 : 390;
    const int hq = d403 ? 567 : 390;
    // Quantity and unit price are two columns each, the figure right-aligned and its fraction part
    // left-aligned in the box beside it, so that the fractions line up down the page. On D-403 the
    // quantity box ends at 6280 + 921 = 7201 and its fraction starts at 7210.
    detail().add({
        {s("txt商品名"), ControlKind::Field, 645, 0, 4815, h, f, 12, Alignment::Left, {}, s("商品名")},
        {s("txt単位"), ControlKind::Field, 5580, 0, 630, h, f, 12, Alignment::Center, {}, s("単位")},
        {s("txt数量"), ControlKind::Field, d403 ? 6280 : 6285, 0, d403 ? 921 : 890, hq, f, 12, Alignment::Right, kWhole,
         s("数量")},
        {s("txt数量小数部"), ControlKind::Field, d403 ? 7210 : 7215, 0, d403 ? 320 : 315, hq, f, 11.5, Alignment::Left, {},
         s("数量小数部")},
        {s("txt単価"), ControlKind::Field, d403 ? 7583 : 7590, 0, d403 ? 1063 : 1040, hq, f, 12, Alignment::Right, kWhole,
         s("単価")},
        {s("txt単価小数部"), ControlKind::Field, d403 ? 8630 : 8625, 0, 330, h, f, 11.5, Alignment::Left, {},
         s("単価小数部")},
        {s("txt金額"), ControlKind::Field, d403 ? 8960 : 8955, 0, d403 ? 1330 : 1335, h, f, 12, Alignment::Right, kWhole,
         s("金額")},
        {s("txtメモ"), ControlKind::Field, 142, 0, 141, 283, kGothicP, 9, Alignment::Left, {}, s("メモ")},
    });
    // Bound but not printed; the bold test in Detail_Format reads the row's field, not this box.
    detail().control(s("txtメモ")).setVisible(false);
    // Figures too wide for their boxes print smaller rather than lose a digit;
    // the product name keeps its size.
    for (const char *name : {"txt数量", "txt単価", "txt金額", "txt単位", "txt数量小数部", "txt単価小数部"})
        detail().control(s(name)).setShrinkToFit(true);

    groupFooter().add({
        {s("txt入金計"), ControlKind::Field, 1455, 0, 1560, 270, f, 12, Alignment::Right, kWhole},
        {s("txt税抜計"), ControlKind::Field, 3780, 0, 1650, 270, f, 12, Alignment::Right, kWhole},
        {s("txt税計"), ControlKind::Field, 6315, 0, 1560, 270, f, 12, Alignment::Right, kWhole},
        {s("txt合計"), ControlKind::Field, 8640, 0, 1560, 270, f, 12, Alignment::Right, kWhole},
    });
    for (const char *name : kTotals)
        groupFooter().control(s(name)).setShrinkToFit(true);

    onReportStart([this] { ActiveReport_ReportStart(); });
    groupHeader().onFormat([this] { GroupHeader1_Format(); });
    detail().onFormat([this] { Detail_Format(); });
    groupFooter().onFormat([this] { GroupFooter1_Format(); });
}

int TwoCopySlipCopy::linesPerCopy() const { return m_model == TwoCopyModel::D403 ? 6 : 14; }
int TwoCopySlipCopy::headerHeight() const { return m_model == TwoCopyModel::D403 ? 3400 : 2760; }
int TwoCopySlipCopy::lineHeight() const { return m_model == TwoCopyModel::D403 ? 580 : 285; }

// Top of the totals within the footer band, growing by one line height for each line the page is
// short of a full copy. On D-403 four lines give 2 * 580 - 30 = 1130, and a full six give -30. On
// D-405 ten lines give 4 * 285 + 100 = 1240. Counts from 0 to a full copy stay well inside sixteen
// bits.
int TwoCopySlipCopy::totalsOffset(int lines) const
{
    // Sixteen-bit arithmetic, as the sheet's calibration assumes.
    const auto missing = static_cast<std::int16_t>(linesPerCopy() - lines);
    return m_model == TwoCopyModel::D403 ? static_cast<std::int16_t>(missing * 580 - 30)
                                         : static_cast<std::int16_t>(missing * 285 + 100);
}

void TwoCopySlipCopy::ActiveReport_ReportStart()
{
    groupHeader().setHeight(headerHeight());
    detail().setHeight(lineHeight());
}

void TwoCopySlipCopy::GroupHeader1_Format()
{
    const bool d403 = m_model == TwoCopyModel::D403;
    const core::PrnFormRec &form = currentPrintForm(m_forms);

    for (const char *n : {"txt日付", "txt伝票番号", "txt担当者"})
        control(s(n)).setTop(0);
    // fillSlipHeader sets texts only, so the places are set here. These tops repeat the
    // constructor's and must be changed together with them.
    control(s("txt顧客情報")).setTop(496);
    control(s("txt顧客名")).setTop(1559);
    control(s("txt自社名")).setTop(d403 ? 520 : 380);

    fillSlipHeader(*this, form, m_prn, m_settings, slipCustomerBlock(m_prn));
    // The totals stand in the footer but are filled here, before the footer's format compares the
    // pages and may overwrite them.
    fillSlipTotals(*this, m_prn);
    applyHeaderFonts(*this, form, {.customerName = d403 ? 14 : 16});
    placeCompanyBlock(*this, d403 ? 960 : 810, d403 ? 1305 : 1080);
}

void TwoCopySlipCopy::Detail_Format()
{
    // Set for every row, true or false, so that the bold of a memo line does not carry over to the
    // next line.
    control(s("txt商品名")).setBold(m_settings.gメモ太字 && fieldValue(s("メモ")).toBool());
}

void TwoCopySlipCopy::GroupFooter1_Format()
{
    // The line count comes from the print header values, not from the rows read, so the two must
    // agree for the totals to meet their row.
    const int offset = totalsOffset(m_prn.gPrn明細行数);
    // The footer grows by what the lines leave free, which keeps the copy's height constant: on
    // D-403 four lines take 2320 and the footer 1340, six lines take 3480 and the footer 180, 3660
    // both times. With the header either model comes to 7060.
    groupFooter().setHeight(210 + offset);
    for (const char *n : kTotals)
        control(s(n)).setTop(offset);
    // Equal page texts mean the slip's last page, where the totals stay as filled. The test relies
    // on the group header having written both texts.
    if (control(s("txtカレントページ")).text() == control(s("txtトータルページ")).text())
        return;
    if (m_model == TwoCopyModel::D403) {
        control(s("txt税抜計")).setText(QStringLiteral("　"));
        for (const char *n : {"txt合計", "txt税計", "txt入金計"})
            control(s(n)).setText(QString());
    } else {
        for (const char *n : kTotals)
            control(s(n)).setText(QStringLiteral("******"));
    }
}

// --- The sheet.

TwoCopySlip::TwoCopySlip(TwoCopyModel model, db::Database work, const core::PrintFormCache &forms,
                         const core::PrintHeader &prn, const core::Settings &settings)
    : SlipSheet(model == TwoCopyModel::D403 ? QStringLiteral("売上伝票 D-403") : QStringLiteral("売上伝票 D-405"), 11235,
                std::move(work), forms, prn, settings),
      m_model(model)
{
    // The member m_model is set by now, so name() can be used from here on; the base class call
    // above had to test the parameter instead.
    const QString f = report::kDefaultFace;
    // The copies overflow their slots; the slot tops are the sheet's and must not move.
    addCopySlot(name("SubRptD4031", "SubRptD4051"), 0, 120, 10530, 4860).setCanGrow(false);
    addCopySlot(name("SubRptD4032", "SubRptD4052"), 0, 5805, 10485, 4785).setCanGrow(false);
    // The title tops given here, like the slot tops above, are replaced at run start; the two
    // remark boxes keep theirs.
    detail().add({
        {name("txt売伝タイトル1", "txtタイトル1"), ControlKind::Field, 220, 260, 3240, 360, kMincho, 14.5,
         Alignment::Center, {}, {}, {}, true},
        {name("txt売伝タイトル2", "txtタイトル2"), ControlKind::Field, 220, 5953, 3259, 354, kMincho, 14.5,
         Alignment::Center, {}, {}, {}, true},
        {s("txt備考1"), ControlKind::Field, 496, 5031, 9850, 567, f, 11.5, Alignment::Left},
        {s("txt備考2"), ControlKind::Field, 638, 10701, 9850, 567, f, 11.5, Alignment::Left},
    });
    for (const char *n : {"txt備考1", "txt備考2"})
        detail().control(s(n)).setWordWrap(true);

    onReportStart([this] { ActiveReport_ReportStart(); });
    detail().onFormat([this] { Detail_Format(); });
}

// Picks the control name of the current model, as the two sheets name their slots and titles
// differently. Lookups must go through it, or they ask for a name the other sheet has.
QString TwoCopySlip::name(const char *d403, const char *d405) const
{
    return s(m_model == TwoCopyModel::D403 ? d403 : d405);
}

void TwoCopySlip::ActiveReport_ReportStart()
{
    const bool d403 = m_model == TwoCopyModel::D403;
    // Must come first: it loads the print-form record whose offsets are added below. The maker is
    // called for each slot and again on the next run, so m_work is passed on without being moved
    // from.
    startSheet(
        [this]() -> std::shared_ptr<report::Layout> {
            if (m_model == TwoCopyModel::D403)
                return std::make_shared<rptD403明細>(m_work, m_forms, m_prn, m_settings);
            return std::make_shared<rptD405明細>(m_work, m_forms, m_prn, m_settings);
        },
        d403 ? 1080 : 1040, 400);
    // Tops are worked out from fixed bases, not from the current tops, so a repeated run does not
    // add the offsets twice. A TM1 of 50 puts the first copy at 170 and leaves its title alone,
    // which moves by T1.
    control(name("SubRptD4031", "SubRptD4051")).setTop(120 + m_form.TM1);
    control(name("SubRptD4032", "SubRptD4052")).setTop((d403 ? 6340 : 6320) + m_form.TM2);
    control(name("txt売伝タイトル1", "txtタイトル1")).setTop((d403 ? 240 : 180) + m_form.T1);
    control(name("txt売伝タイトル2", "txtタイトル2")).setTop((d403 ? 6440 : 6380) + m_form.T2);
}

void TwoCopySlip::Detail_Format()
{
    // A title left empty in the print form falls back to the default, which marks the upper copy
    // as the file copy.
    control(name("txt売伝タイトル1", "txtタイトル1"))
        .setText(m_form.タイトル1.isEmpty() ? QStringLiteral("売上伝票(控)") : m_form.タイトル1);
    control(name("txt売伝タイトル2", "txtタイトル2"))
        .setText(m_form.タイトル2.isEmpty() ? QStringLiteral("売上伝票") : m_form.タイトル2);
    // The remark belongs to the sheet, not to the copy layout, so it is written once for each
    // copy.
    control(s("txt備考1")).setText(m_prn.gPrn備考);
    control(s("txt備考2")).setText(m_prn.gPrn備考);
}

} // namespace reports
