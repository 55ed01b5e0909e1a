/*
 * Prints the estimate's texts into the boxes of a pre-printed sheet, so almost nothing is drawn
 * here besides text. The constructor places the controls and ties three handlers to the report's
 * events. The start handler takes the print form, sets margins and heights and puts m_headers back
 * to 1. The page header handler then uses that counter to fill the estimate's own box on the first
 * sheet and leave it blank on later ones. The row handler tidies the decimal parts and fits the
 * product name.
 */
#include "estimates/reports/rptestimatesheet.h"

#include "estimates/reports/estimateblocks.h"
#include "reports/reports/invoiceblocks.h"
#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"
#include "reports/reports/sheetcommon.h"

namespace estimates {

using report::Alignment;
using report::ControlKind;
using reports::kWhole;
using reports::s;

namespace {

// The estimate's own box, printed on the first sheet only.
const char *const kFirstSheetOnly[] = {"txt有効期限", "txt支払条件", "txt受渡場所", "txt件名", "txt納期",
                                       "txt印鑑1",    "txt印鑑2",    "txt印鑑3",    "txt印鑑4", "txt合計金額"};

} // namespace

rpt見積書401::rpt見積書401(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                           const core::Settings &settings)
    : PrintFormSheet(forms, prn, settings)
{
    setCaption(QStringLiteral("見積書"));
    // Only the table's name is given, with no sort order, so the rows print in the order the
    // record set delivers them.
    setDataSource(std::make_shared<report::RecordsetRows>(std::move(work), QStringLiteral("w見積書明細印刷")));

    const QString f = report::kDefaultFace;
    report::Section &ph = pageHeader();
    ph.add({
        {s("lblタイトル"), ControlKind::Label, 425, 170, 2551, 354, f, 14.5, Alignment::Center},
        {s("txtcday"), ControlKind::Field, 7512, 680, 2764, 283, f, 12, Alignment::Left},
        {s("txtNo"), ControlKind::Field, 7512, 1063, 1842, 283, f, 12, Alignment::Center},
        // "Page" needs a little more than its designed 496 twips in the
        // program's face; the box runs up to the page number.
        {s("Label1"), ControlKind::Label, 9213, 71, 560, 283, f, 11.5, Alignment::Left, {}, {}, s("Page")},
        {s("Field4"), ControlKind::PageNumber, 9780, 71, 354, 283, f, 11.5, Alignment::Right},
        {s("Field5"), ControlKind::PageCount, 10417, 71, 355, 283, f, 11.5, Alignment::Left},
        {s("txt顧客情報"), ControlKind::Field, 425, 638, 5173, 779, f, 10, Alignment::Left},
        {s("txt顧客名"), ControlKind::Field, 425, 1417, 5740, 426, f, 14.5, Alignment::Left},
        {s("txt自社名"), ControlKind::Field, 6375, 1630, 4365, 495, f, 12, Alignment::Left},
        {s("txt自社名2"), ControlKind::Field, 6375, 2130, 4440, 285, f, 11, Alignment::Center},
        {s("txt自社情報"), ControlKind::Field, 6450, 2415, 4365, 1050, f, 10, Alignment::Left},
        {s("txt件名"), ControlKind::Field, 1417, 2197, 4465, 283, f, 11.5, Alignment::Left},
        {s("txt有効期限"), ControlKind::Field, 1417, 2551, 4465, 284, f, 11.5, Alignment::Left},
        {s("txt支払条件"), ControlKind::Field, 1417, 2906, 4465, 212, f, 11.5, Alignment::Left},
        {s("txt受渡場所"), ControlKind::Field, 1417, 3210, 4465, 283, f, 11.5, Alignment::Left},
        {s("txt納期"), ControlKind::Field, 1417, 3580, 4465, 284, f, 11.5, Alignment::Left},
        {s("txt印鑑1"), ControlKind::Field, 7299, 3555, 709, 213, f, 10, Alignment::Center},
        {s("txt印鑑2"), ControlKind::Field, 8079, 3555, 779, 213, f, 10, Alignment::Center},
        {s("txt印鑑3"), ControlKind::Field, 8929, 3555, 709, 213, f, 10, Alignment::Center},
        {s("txt印鑑4"), ControlKind::Field, 9780, 3555, 708, 213, f, 10, Alignment::Center},
        // The handler puts the yen sign and the formatted total in as text;
        // 380 twips high (354 designed), so that the foot of its 18 points shows.
        {s("txt合計金額"), ControlKind::Field, 3189, 3969, 2693, 380, f, 18, Alignment::Right},
    });
    ph.addLine(s("Line1"), 10346, 71, 10205, 283);
    // A large total prints smaller rather than lose a digit.
    ph.control(s("txt合計金額")).setShrinkToFit(true);

    report::Section &d = detail();
    // Quantity and unit price are each split over two fields: the whole part is right-aligned and
    // the decimals left-aligned beside it. The quantity's whole part ends at 4310 + 850 = 5160 and
    // its decimals start at 5173, so moving one field means moving its partner.
    d.add({
        {s("txt商品名"), ControlKind::Field, 425, 0, 3898, 283, f, 11.5, Alignment::Left, {}, s("商品名")},
        {s("txt数量"), ControlKind::Field, 4310, 0, 850, 283, f, 11.5, Alignment::Right, kWhole, s("数量")},
        {s("txt数量小数部"), ControlKind::Field, 5173, 0, 284, 283, f, 11.5, Alignment::Left, {}, s("数量小数部")},
        {s("txt単位"), ControlKind::Field, 5480, 0, 540, 283, f, 11.5, Alignment::Center, {}, s("単位")},
        {s("txt単価"), ControlKind::Field, 6024, 0, 1100, 283, f, 11.5, Alignment::Right, kWhole, s("単価")},
        {s("txt単価小数部"), ControlKind::Field, 7120, 0, 284, 283, f, 11.5, Alignment::Left, {}, s("単価小数部")},
        {s("txt金額"), ControlKind::Field, 7583, 0, 1346, 283, f, 11.5, Alignment::Right, kWhole, s("金額")},
    });
    // The boxes of the sheet are narrow and fixed, so long figures shrink instead of running into
    // the next box.
    for (const char *name : {"txt数量", "txt数量小数部", "txt単位", "txt単価", "txt単価小数部", "txt金額"})
        d.control(s(name)).setShrinkToFit(true);

    onReportStart([this] { ActiveReport_ReportStart(); });
    ph.onFormat([this] { PageHeader_Format(); });
    d.onFormat([this] { Detail_Format(); });
}

void rpt見積書401::ActiveReport_ReportStart()
{
    m_form = reports::currentPrintForm(m_forms);
    report::PageSetup &setup = pageSetup();
    setup.setPaperSize(report::PaperSize::A4);
    setup.setOrientation(report::Orientation::Portrait);
    // LM and TM shift the print in twips to meet the sheet's boxes. With TM at 0, A4's 16838 less
    // margins of 740, the header's 4880 and the footer's 240 leaves 10978, which holds 38 rows of
    // 282 with 262 to spare. A TM above 262 therefore costs a row per sheet.
    setup.setMargins(780 + m_form.LM, 440 + m_form.TM, 10, 300);
    pageHeader().setHeight(4880);
    detail().setHeight(282);
    pageFooter().setHeight(240);
    // Set at each start, so that a second run of the same report prints the first sheet's box
    // again.
    m_headers = 1;
}

void rpt見積書401::PageHeader_Format()
{
    const core::PrnFormRec &form = m_form;
    const core::Settings &st = m_settings;

    control(s("txtNo")).setText(m_prn.gPrn伝票番号);
    control(s("txtcday")).setText(m_prn.gPrn日付);
    // Worked out from the designed top of 170 each time, not from the current position, so that T1
    // does not add up from sheet to sheet.
    control(s("lblタイトル")).setTop(170 + form.T1);
    control(s("txt自社名")).setTop(1630);
    control(s("lblタイトル")).setText(form.タイトル1.isEmpty() ? QStringLiteral("お見積書") : form.タイトル1);

    QString block, name, name2;
    if (form.自社情報印刷) {
        block = reports::companyAddress(st);
        // The person in charge has no field of its own on this sheet and is appended to the
        // address block, so it disappears with the block when company printing is off.
        if (!m_prn.gPrn担当者.isEmpty())
            block += QStringLiteral("   　　　　　　担当  ") + m_prn.gPrn担当者;
        name = st.g自社名;
        name2 = st.g自社名2;
    }
    control(s("txt自社情報")).setText(block);
    control(s("txt自社名")).setText(name);
    control(s("txt自社名2")).setText(name2);

    control(s("txt顧客情報")).setText(estimateCustomerBlock(m_prn));
    control(s("txt顧客名")).setText(m_prn.gPrn顧客名 + QLatin1Char(' ') + m_prn.gPrn敬称);

    // Everything is emptied first and filled again only for the first header. A field added to the
    // block below also has to be listed in kFirstSheetOnly, or its text would stay on the second
    // and later sheets.
    for (const char *n : kFirstSheetOnly)
        control(s(n)).setText(QString());
    if (m_headers == 1) {
        control(s("txt有効期限")).setText(m_prn.gPrn有効期限);
        control(s("txt支払条件")).setText(m_prn.gPrn支払条件);
        control(s("txt受渡場所")).setText(m_prn.gPrn受渡場所);
        control(s("txt件名")).setText(m_prn.gPrn件名);
        control(s("txt納期")).setText(m_prn.gPrn納期.toString());
        const QString seals[] = {form.印鑑タイトル1, form.印鑑タイトル2, form.印鑑タイトル3, form.印鑑タイトル4};
        for (int i = 0; i < 4; ++i)
            control(QStringLiteral("txt印鑑%1").arg(i + 1)).setText(seals[i]);
        control(s("txt合計金額")).setText(yenTotal(m_prn.gPrn合計));
    }

    reports::applyHeaderFonts(*this, form);
    reports::placeCompanyBlock(*this, 2130, 2415);
    // Counted up last, so that the test above sees 1 on the first sheet and 2 on the next. This
    // relies on the header being formatted once per sheet.
    ++m_headers;
}

void rpt見積書401::Detail_Format()
{
    // Each decimal field is paired with the setting that switches it on. A switched-off or empty
    // part is blanked; otherwise the pattern 00 pads it to two digits, so that a part of 5 prints
    // as 05 and is not read as five tenths.
    for (const auto &[on, name] : {std::pair{m_settings.g単価小数, "txt単価小数部"},
                                   std::pair{m_settings.g数量小数, "txt数量小数部"}}) {
        report::Control &c = control(s(name));
        const QString digits = c.text();
        c.setText(on && !digits.isEmpty() ? base::formatText(digits, u"00") : QString());
    }
    report::Control &name = control(s("txt商品名"));
    // The weight is settled before fitText, so that the name is fitted as it will print.
    name.setBold(false);
    reports::fitText(name, 68, 0, m_fit);
}

} // namespace estimates
