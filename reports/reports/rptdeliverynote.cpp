/*
 * Prints a sales slip from the work table w売伝明細 as ruled A4 pages with a fixed number of rows. The
 * constructor places the named controls and hooks the report events; the handlers later find those
 * controls by name and fill them from the print header, the settings and the form chosen at the
 * start. The page count is worked out before the first row, rows go on past the data until a page
 * beyond that count has begun, and the end step drops the surplus. The counters m_rows, m_headers
 * and m_pages tie the handlers together, so the start step sets them before anything is formatted.
 */
#include "reports/reports/rptdeliverynote.h"

#include "core/postal.h"
#include "platform/base/cp932.h"
#include "platform/report/recordsetrows.h"
#include "reports/reports/plaina4.h"
#include "reports/reports/rptslipsheet.h"
#include "reports/reports/sheetcommon.h"

namespace reports {

using report::Alignment;
using report::ControlKind;

namespace {

const char *const kDetailFields[] = {"txt商品名", "txt数量", "txt単位", "txt単価", "txt金額", "txtメモ"};
// Drawn in the ruling colour.
const char *const kColouredLabels[] = {"Lblタイトル", "Label3", "Label15", "Label16", "Label17", "Label18",
                                       "Label27", "Label31", "Label32"};

} // namespace

// Boxes are given as left, top, width and height in twips. The handlers look the controls up by
// these names, so a control renamed here has to be renamed there as well.
rpt納品書A401::rpt納品書A401(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                             const core::Settings &settings)
    : PrintFormSheet(forms, prn, settings)
{
    setCaption(QStringLiteral("売上伝票"));
    report::PageSetup &setup = pageSetup();
    setup.setOrientation(report::Orientation::Portrait);
    setup.setMargins(1200, 1440, 200, 1440);
    setup.setPaperSize(report::PaperSize::A4);
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w売伝明細")));
    // Rows keep coming to Detail_Format after the last record, so that empty ruled rows can fill
    // the page; the run therefore has to be stopped there with endRun().
    setFormatsPastData(true);

    const QString f = report::kDefaultFace;
    report::Section &ph = pageHeader();
    ph.setHeight(4275);
    ph.add({
        {s("Lblタイトル"), ControlKind::Label, 7515, 0, 2490, 360, f, 18, Alignment::Center, {}, {}, {}, true},
        {s("txt顧客情報"), ControlKind::Field, 283, 567, 5528, 1205, f, 11.5, Alignment::Left},
        {s("txt顧客名"), ControlKind::Field, 270, 1800, 4770, 540, f, 16, Alignment::Left},
        {s("txt敬称"), ControlKind::Field, 5040, 1800, 720, 360, f, 16, Alignment::Left},
        {s("Label9"), ControlKind::Label, 7200, 615, 630, 270, f, 11.5, Alignment::Left, {}, {}, s("日付")},
        {s("txtCday"), ControlKind::Field, 7920, 615, 2070, 255, f, 11.5, Alignment::Left},
        {s("Label14"), ControlKind::Label, 7200, 900, 630, 270, f, 11.5, Alignment::Left, {}, {}, s("番号")},
        {s("txtNo"), ControlKind::Field, 7920, 900, 1170, 270, f, 11.5, Alignment::Left},
        {s("Label29"), ControlKind::Label, 7200, 1170, 540, 270, f, 11.5, Alignment::Left, {}, {}, s("担当")},
        {s("txt担当"), ControlKind::Field, 7920, 1170, 1440, 270, f, 11.5, Alignment::Left},
        {s("txt自社名"), ControlKind::Field, 5953, 1680, 4393, 330, f, 16, Alignment::Left},
        {s("txt自社名2"), ControlKind::Field, 6024, 2055, 4181, 213, f, 12, Alignment::Center},
        {s("txt自社情報"), ControlKind::Field, 5811, 2339, 4535, 1488, f, 10, Alignment::Left},
    });
    addLineFormCaptions(ph, 3960);
    ph.control(s("txt顧客名")).setWordWrap(true);
    ph.addLine(s("Line1"), 90, 450, 10260, 450, 2);
    ph.addLine(s("Line21"), 270, 2200, 5760, 2200);
    ph.addRoundRectangle(s("Shape1"), 7110, 540, 2970, 900);
    ph.addLine(s("Line18"), 7110, 870, 10080, 870);
    ph.addLine(s("Line19"), 7110, 1155, 10080, 1155);
    ph.addLine(s("Line20"), 7830, 540, 7830, 1440);
    addLineFormHeadingRules(ph, 3870, 4260);

    report::Section &d = detail();
    d.setHeight(275);
    d.add({
        {s("txt商品名"), ControlKind::Field, 195, 0, 4305, 270, f, 12, Alignment::Left, {}, s("商品名")},
        {s("txt数量"), ControlKind::Field, 4620, 0, 1260, 270, f, 12, Alignment::Right, kWhole, s("数量")},
        {s("txt単位"), ControlKind::Field, 6030, 0, 660, 270, f, 12, Alignment::Left, {}, s("単位")},
        {s("txt単価"), ControlKind::Field, 6840, 0, 1530, 270, f, 12, Alignment::Right, kWhole, s("単価")},
        {s("txt金額"), ControlKind::Field, 8550, 0, 1350, 270, f, 12, Alignment::Right, QStringLiteral("#,##0"), s("金額")},
        {s("txtメモ"), ControlKind::Field, 0, 0, 90, 270, f, 9, Alignment::Left, {}, s("メモ")},
    });
    // The flag column stays off the paper; Detail_Format reads メモ through fieldValue() to choose
    // bold type.
    d.control(s("txtメモ")).setVisible(false);
    for (const char *name : {"txt数量", "txt単位", "txt単価", "txt金額"})
        d.control(s(name)).setShrinkToFit(true);
    addLineFormLineRules(d);

    report::Section &pf = pageFooter();
    pf.setHeight(960);
    // PageFooter_BeforePrint finds the page number and the page total under these two names and
    // compares their texts.
    addLineFormPageCount(pf, 180, "Cp", "Tcp");
    pf.add({
        {s("Label27"), ControlKind::Label, 1913, 213, 993, 283, f, 12, Alignment::Center, {}, {}, s("税抜計"), true},
        {s("txt税抜計"), ControlKind::Field, 2835, 210, 1875, 285, f, 14.5, Alignment::Right, QStringLiteral("#,##0"), {}, {}, true},
        {s("Label31"), ControlKind::Label, 4780, 213, 638, 283, f, 12, Alignment::Center, {}, {}, s("税計"), true},
        {s("txt税計"), ControlKind::Field, 5457, 213, 1300, 283, f, 14.5, Alignment::Right, QStringLiteral("#,##0"), {}, {}, true},
        {s("Label32"), ControlKind::Label, 6870, 210, 1035, 285, f, 12, Alignment::Center, {}, {}, s("税込合計"), true},
        {s("txt合計"), ControlKind::Field, 8010, 210, 1800, 285, f, 14.5, Alignment::Right, QStringLiteral("#,##0"), {}, {}, true},
    });
    for (const char *name : {"txt税抜計", "txt税計", "txt合計"})
        pf.control(s(name)).setShrinkToFit(true);
    pf.addRectangle(s("Shape2"), 1913, 71, 8008, 496);
    int n = 25;
    for (int x : {2835, 4748, 5386, 6803, 7937})
        pf.addLine(QStringLiteral("Line%1").arg(n++), x, 70, x, 550);

    onReportStart([this] { ActiveReport_ReportStart(); });
    ph.onFormat([this] { PageHeader_Format(); });
    d.onFormat([this] { Detail_Format(); });
    d.onBeforePrint([this] { Detail_BeforePrint(); });
    pf.onBeforePrint([this] { PageFooter_BeforePrint(); });
    onReportEnd([this] { ActiveReport_ReportEnd(); });
}

void rpt納品書A401::ActiveReport_ReportStart()
{
    m_form = currentPrintForm(m_forms);
    // The counters start afresh here, so that a second run of the same object does not go on from
    // the old counts.
    m_rows = 0;
    m_limit = RowsPerPage;
    const int lines = m_prn.gPrn明細数;
    // The count comes from the line count in the print header, not from the rows read. It decides
    // which page carries the totals and which pages are dropped, so it has to agree with what
    // w売伝明細 holds.
    m_pages = sheetsFor(lines, RowsPerPage);
    // With decimals on, 1234.5 prints as 1,234.50. The format replaces the whole-number one given
    // in the constructor.
    control(s("txt単価")).setFormat(m_settings.g単価小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    control(s("txt数量")).setFormat(m_settings.g数量小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    // These heights make the page break after 31 rows: 16838 twips of A4 less two margins of 1440,
    // the header's 4275 and the footer's 960 leave 8723, where 31 rows take 8525 and a 32nd no
    // longer fits.
    detail().setHeight(275);
    pageHeader().setHeight(4275);
    m_headers = 0;
    // Needs the form picked above, whose colour the ruling takes.
    paintRuling(*this, m_form, {&pageHeader(), &detail(), &pageFooter()}, kColouredLabels);
}

void rpt納品書A401::PageHeader_Format()
{
    const core::Settings &st = m_settings;
    control(s("txtNo")).setText(m_prn.gPrn伝票番号);
    control(s("txtCday")).setText(m_prn.gPrn日付);
    control(s("Lblタイトル")).setText(m_form.タイトル1);

    QString block, name, name2, person;
    // When the form does not print the company details the four strings stay empty and are still
    // set, which blanks the fields.
    if (m_form.自社情報印刷) {
        block = companyBlock(st);
        name = m_prn.gPrn自社名;
        name2 = m_prn.gPrn自社名2;
        person = m_prn.gPrn担当者;
    }
    control(s("txt自社情報")).setText(block);
    control(s("txt自社名")).setText(name);
    control(s("txt自社名2")).setText(name2);
    control(s("txt担当")).setText(person);

    QString customer = addressLines(core::Fmt郵便番号(m_prn.gPrn郵便番号), m_prn.gPrn住所1, m_prn.gPrn住所2);
    // An empty telephone or fax number leaves out its caption too.
    if (!m_prn.gPrn電話番号.isEmpty())
        customer += QStringLiteral(" TEL ") + m_prn.gPrn電話番号;
    if (!m_prn.gPrnFAX.isEmpty())
        customer += QStringLiteral(" FAX ") + m_prn.gPrnFAX + kCrLf;
    control(s("txt顧客情報")).setText(customer);
    // The print name wins; the customer name stands in when it is empty.
    control(s("txt顧客名")).setText(m_prn.gPrn印刷名.isEmpty() ? m_prn.gPrn顧客名 : m_prn.gPrn印刷名);
    control(s("txt敬称")).setText(m_prn.gPrn敬称);

    const core::PrnFormRec &form = m_form;
    // The sizes repeat the constructor's for these two fields, and the tops passed below repeat
    // their designed positions; change them together.
    applyHeaderFonts(*this, form, {.companyBlock = 10, .companyName2 = 12});
    placeCompanyBlock(*this, 2055, 2339);
    ++m_headers;
}

// Sets up one row, with data or empty, and decides whether the run is over. Bold and size are set
// anew for each row because the control keeps what the row before left in it.
void rpt納品書A401::Detail_Format()
{
    m_limit = RowsPerPage - 1;
    report::Control &name = control(s("txt商品名"));
    name.setBold(m_settings.gメモ太字 && fieldValue(s("メモ")).toBool());
    name.setFontSize(12);
    const QString text = name.text();
    // Lengths are CP932 bytes, two to a full-width character: 18 such characters (36 bytes) stay
    // at 12 points, 19 or 20 print whole at 9, and longer names are cut at 40 bytes.
    if (base::byteLengthCp932(text) > 36) {
        name.setText(base::leftBytesCp932(text, 40));
        name.setFontSize(9);
    }
    // m_rows counts the rows already printed, so 30 is met while the 31st is being formatted. For
    // a one-page slip the first time finds one header, which is not above m_pages, and the count
    // restarts; the next time the second page's header has been counted and the run ends.
    if (m_rows >= m_limit) {
        if (m_headers > m_pages) {
            endRun();
            return;
        }
        m_rows = 0;
    }
    printEmptyRuledRow(*this);
}

void rpt納品書A401::Detail_BeforePrint()
{
    ++m_rows;
}

// Prints the totals on the last counted page and blanks them elsewhere. Tcp is filled first
// because the test reads its text back.
void rpt納品書A401::PageFooter_BeforePrint()
{
    control(s("Tcp")).setText(QString::number(m_pages));
    const bool last = control(s("Cp")).text() == control(s("Tcp")).text();
    control(s("txt税抜計")).setText(last ? m_prn.gPrn税抜計 : QString());
    control(s("txt税計")).setText(last ? m_prn.gPrn税計 : QString());
    control(s("txt合計")).setText(last ? m_prn.gPrn合計 : QString());
}

void rpt納品書A401::ActiveReport_ReportEnd()
{
    // Removes the surplus page that had to begin before Detail_Format could end the run.
    dropPagesAfter(*this, m_pages);
}

} // namespace reports
