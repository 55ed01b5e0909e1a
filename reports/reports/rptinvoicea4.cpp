/*
 * Prints one customer's invoice on A4 with 33 ruled rows to a page. The constructor places the
 * header, summary and row controls and hooks the events; the start step picks the form, sets the
 * margins and heights and works out the page total. Each page header then fills the customer,
 * company and summary fields, using m_headers to tell the first page from later ones. Rows from
 * w請求明細 pass through Detail_Format, which breaks pages by m_rows, fills up with empty rows and
 * ends the run on the last page.
 */
#include "reports/reports/rptinvoicea4.h"

#include "core/postal.h"
#include "platform/base/cp932.h"
#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"
#include "reports/reports/invoiceblocks.h"
#include "reports/reports/plaina4.h"
#include "reports/reports/sheetcommon.h"

#include <algorithm>

namespace reports {

using report::Alignment;
using report::ControlDef;
using report::ControlKind;

namespace {

// The closing 0 makes a zero amount print as 0 instead of nothing.
const QString kMoney = QStringLiteral("##,###,###,##0");
// The amounts that are blanked after the first page; the constructor also lets each of them shrink
// to its box.
const char *const kSummaryValues[] = {"txt前回請求額", "txt入金計", "txt入金値引", "txt繰越", "txt売上計", "txt税計", "txt残高計"};
// Handed to paintRuling() with the sections, so a new caption that should follow the form's colour
// has to be added here.
const char *const kRuleLabels[] = {"Lblタイトル", "Label36", "Label37", "Label38", "Label39", "Label40", "Label41",
                                   "lbl入金値引", "Label42", "Label43", "Label44", "Label6"};

// Shortens the control lists below: the format and data field are left empty, as a caption has
// fixed text.
ControlDef label(const char *name, int l, int t, int w, int h, double size, bool bold, Alignment a, const QString &text,
                 const QString &face = report::kDefaultFace)
{
    return ControlDef(QString::fromUtf8(name), ControlKind::Label, l, t, w, h, face, size, a, {}, {}, text, bold);
}

// A field without a data field takes its text from the handlers; one with a data field is filled
// from that column of the row.
ControlDef field(const char *name, int l, int t, int w, int h, double size, Alignment a, const QString &format = {},
                 const QString &dataField = {})
{
    return ControlDef(QString::fromUtf8(name), ControlKind::Field, l, t, w, h, report::kDefaultFace, size, a, format, dataField);
}

} // namespace

rpt請求書::rpt請求書(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
                   const core::Settings &settings)
    : PrintFormSheet(forms, inv, settings)
{
    setCaption(QStringLiteral("請求書"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w請求明細")));
    // Detail_Format is also called once the records are used up, which gives the empty rows;
    // endRun() in it brings the run to its end.
    setFormatsPastData(true);

    report::Section &h = pageHeader();
    h.add({
        label("Lblタイトル", 8745, 0, 1260, 360, 18, true, Alignment::Left, QStringLiteral("請求書"), kGothic),
        label("Label19", 5670, 450, 540, 270, 11.5, false, Alignment::Left, QStringLiteral("Page  ")),
        ControlDef(QStringLiteral("Field1"), ControlKind::PageNumber, 6210, 450, 270, 270, report::kDefaultFace, 11.5,
                   Alignment::Right),
        label("Label20", 6480, 450, 180, 270, 11.5, false, Alignment::Left, QStringLiteral("/ ")),
        field("tcp", 6660, 450, 270, 270, 11.5, Alignment::Left),
        label("lbl印刷日付", 7560, 450, 630, 270, 11.5, false, Alignment::Left, QStringLiteral("日付")),
        field("txtCday", 8280, 450, 2250, 270, 11.5, Alignment::Left),
        field("txt顧客情報", 285, 570, 4605, 1005, 12, Alignment::Left),
        field("txt顧客名", 270, 1620, 4860, 540, 16, Alignment::Left),
        field("txt敬称", 5130, 1620, 720, 360, 16, Alignment::Left),
        field("txt請求期間", 270, 2160, 5580, 270, 11.5, Alignment::Left),
        field("txt自社名", 6307, 760, 4252, 354, 14, Alignment::Left),
        field("txt自社名2", 6300, 1140, 4230, 250, 12, Alignment::Center),
        field("txt自社情報", 5953, 1417, 4677, 1276, 10, Alignment::Left),
        // The summary row: captions on every page, amounts on the first.
        label("Label36", 160, 2880, 1530, 270, 11.5, true, Alignment::Center, QStringLiteral("前回御請求額")),
        label("Label37", 1890, 2880, 1080, 270, 11.5, true, Alignment::Center, QStringLiteral("御入金額")),
        label("lbl入金値引", 3240, 2880, 1260, 270, 11.5, true, Alignment::Center, QStringLiteral("入金値引額")),
        label("Label38", 4590, 2880, 1440, 270, 11.5, true, Alignment::Center, QStringLiteral("繰越金額")),
        label("Label39", 6030, 2880, 1440, 270, 11.5, true, Alignment::Center, QStringLiteral("御買上額")),
        label("Label40", 7470, 2880, 1440, 270, 11.5, true, Alignment::Center, QStringLiteral("消費税")),
        label("Label41", 9090, 2880, 1530, 270, 11.5, true, Alignment::Center, QStringLiteral("今回御請求額")),
        field("txt前回請求額", 270, 3240, 1350, 270, 12, Alignment::Right),
        field("txt入金計", 1710, 3240, 1350, 270, 12, Alignment::Right),
        field("txt入金値引", 3240, 3240, 1260, 270, 12, Alignment::Right),
        field("txt繰越", 4590, 3240, 1350, 270, 12, Alignment::Right),
        field("txt売上計", 6030, 3240, 1350, 270, 12, Alignment::Right),
        field("txt税計", 7470, 3240, 1350, 270, 12, Alignment::Right),
        field("txt残高計", 9090, 3240, 1440, 270, 12, Alignment::Right),
        // The column headings.
        label("Label43", 270, 3870, 720, 255, 12, true, Alignment::Center, QStringLiteral("日　付")),
        label("Label42", 1140, 3870, 1080, 255, 11.5, true, Alignment::Center, QStringLiteral("伝票番号")),
        label("Label44", 3060, 3870, 1710, 255, 12, true, Alignment::Center, QStringLiteral("商　品　名")),
        label("Label6", 5740, 3860, 4890, 283, 12, true, Alignment::Left,
              QStringLiteral("　数　量    単位　   　単　価　 　　 　金　 額　")),
    });
    h.addLine(QStringLiteral("Line1"), 80, 400, 10620, 400, 3);
    h.addLine(QStringLiteral("Line19"), 270, 2020, 5850, 2020);
    h.addRoundRectangle(QStringLiteral("Shape3"), 71, 2764, 8858, 851);
    h.addLine(QStringLiteral("Line42"), 71, 3150, 8910, 3150);
    // The names do not follow the positions here, so each rule carries its own pair.
    const std::pair<const char *, int> summaryRules[] = {
        {"Line44", 1710}, {"Line41", 3150}, {"Line40", 4590}, {"Line22", 6030}, {"Line24", 7470}};
    for (const auto &[name, x] : summaryRules)
        h.addLine(QString::fromUtf8(name), x, 2790, x, 3600);
    h.addRoundRectangle(QStringLiteral("Shape4"), 9071, 2764, 1559, 850);
    h.addLine(QStringLiteral("Line43"), 9090, 3150, 10620, 3150);
    h.addRectangle(QStringLiteral("Shape2"), 90, 3780, 10485, 360);
    // These become Line34 to Line39, while the rows use Line25 to Line33. A rule added to either
    // list moves the numbers up and could meet a name already taken.
    const int headingRules[] = {1170, 2160, 5670, 6840, 7470, 9030};
    for (int i = 0; i < 6; ++i)
        h.addLine(QStringLiteral("Line%1").arg(34 + i), headingRules[i], 3780, headingRules[i], 4140);
    // A long amount prints smaller instead of running out of its box.
    for (const char *name : kSummaryValues)
        h.control(QString::fromUtf8(name)).setShrinkToFit(true);
    h.control(QStringLiteral("txt顧客名")).setShrinkToFit(true);
    // Captions a shade wide for their boxes in the substitute face.
    for (const char *name : {"Label19", "Label20", "Label6"})
        h.control(QString::fromUtf8(name)).setShrinkToFit(true);

    report::Section &d = detail();
    d.add({
        field("txt日付", 120, 20, 1080, 255, 12, Alignment::Left, {}, QStringLiteral("日付")),
        field("txt伝票番号", 1245, 20, 900, 255, 12, Alignment::Left, {}, QStringLiteral("伝票番号")),
        field("txt商品名", 2160, 20, 3510, 255, 11.5, Alignment::Left, {}, QStringLiteral("商品名")),
        field("txt数量", 5670, 20, 1170, 255, 12, Alignment::Right, kWhole, QStringLiteral("数量")),
        field("txt単位", 6840, 20, 645, 255, 12, Alignment::Center, {}, QStringLiteral("単位")),
        field("txt単価", 7470, 20, 1530, 255, 12, Alignment::Right, kWhole, QStringLiteral("単価")),
        field("txt金額", 9000, 20, 1530, 255, 12, Alignment::Right, QStringLiteral("#,##0"), QStringLiteral("金額")),
    });
    d.addLine(QStringLiteral("Line25"), 90, 315, 10565, 315);
    // The column rules run the full 320 of the row height, so those of one row meet those of the
    // next without a gap. Changing the height in the start step means changing these ends too.
    const int columnRules[] = {90, 1170, 2160, 5670, 6840, 7470, 9030};
    for (int i = 0; i < 7; ++i)
        d.addLine(QStringLiteral("Line%1").arg(26 + i), columnRules[i], 0, columnRules[i], 320);
    d.addLine(QStringLiteral("Line33"), 10560, 0, 10560, 315);
    for (const char *name : {"txt日付", "txt伝票番号", "txt数量", "txt単価", "txt金額"})
        d.control(QString::fromUtf8(name)).setShrinkToFit(true);

    onReportStart([this] { ActiveReport_ReportStart(); });
    pageHeader().onFormat([this] { PageHeader_Format(); });
    detail().onFormat([this] { Detail_Format(); });
    // Empty ruled rows are counted like rows with data, which is what lets a short last page reach
    // 33.
    detail().onBeforePrint([this] { ++m_rows; });
}

void rpt請求書::ActiveReport_ReportStart()
{
    m_form = currentPrintForm(m_forms);

    report::PageSetup &setup = pageSetup();
    setup.setPaperSize(report::PaperSize::A4);
    setup.setOrientation(report::Orientation::Portrait);
    // The form's offsets move the whole print right and down, so the form has to be picked before
    // this line.
    setup.setMargins(900 + m_form.LM, 1000 + m_form.TM, 0, 200);

    // No rows: one page of empty ruled rows, with the summary row.
    m_pages = std::max(1, sheetsFor(m_prn.gInvページ行数, RowsPerPage));

    control(QStringLiteral("txt数量")).setFormat(m_settings.g数量小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    control(QStringLiteral("txt単価")).setFormat(m_settings.g単価小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    // A4 is 16838 twips high; less margins of 1000 and 200 and this header, 11503 are left. The 33
    // rows take 10560, so the page breaks by count and not by height, with 943 to spare for a top
    // offset.
    pageHeader().setHeight(4135);
    detail().setHeight(320);
    pageFooter().setHeight(0);
    // Both counters have to be zero before the first header, since m_headers decides where the
    // amounts print.
    m_rows = 0;
    m_headers = 0;
}

void rpt請求書::PageHeader_Format()
{
    const core::PrintHeader &inv = m_prn;
    const QString &年号 = m_settings.g年号;

    control(QStringLiteral("Lblタイトル")).setText(m_form.タイトル1.isEmpty() ? QStringLiteral("請求書") : m_form.タイトル1);
    control(QStringLiteral("txt顧客名")).setText(inv.gInv名称);
    // An empty invoice date hides the caption as well. Text that does not parse as a date is
    // printed as it stands.
    control(QStringLiteral("lbl印刷日付")).setVisible(!inv.gInv請求日.isEmpty());
    QString day;
    if (const std::optional<QDate> d = dateOf(inv.gInv請求日))
        day = base::formatDateBySetting(*d, 年号, u"ggg ee年mm月dd日", u"yyyy/mm/dd");
    else
        day = inv.gInv請求日;
    control(QStringLiteral("txtCday")).setText(day);

    control(QStringLiteral("txt顧客情報"))
        .setText(addressLines(core::Fmt郵便番号(inv.gInv郵便番号), inv.gInv住所1, inv.gInv住所2));
    control(QStringLiteral("txt敬称")).setText(inv.gInv敬称);

    const auto set = [this](const char *name, const QString &text) { control(QString::fromUtf8(name)).setText(text); };
    const auto money = [](base::Currency v) { return base::formatCurrency(v, kMoney); };
    // First page of the run: m_headers is raised further down, after this test. The carried-over
    // amount is worked out here, so 100,000 billed before, 60,000 paid and 5,000 discount give
    // 35,000.
    if (m_headers == 0) {
        set("txt前回請求額", money(inv.gInv前回請求額));
        set("txt入金計", money(inv.gInv入金計));
        // Without a discount both caption and amount disappear. The caption's visibility is not
        // touched on later pages and stays as set here.
        const bool discount = !inv.gInv入金値引.isZero();
        control(QStringLiteral("lbl入金値引")).setVisible(discount);
        set("txt入金値引", discount ? money(inv.gInv入金値引) : QString());
        set("txt繰越", money(inv.gInv前回請求額 - inv.gInv入金計 - inv.gInv入金値引));
        set("txt売上計", money(inv.gInv売上計));
        set("txt税計", money(inv.gInv税計));
        set("txt残高計", money(inv.gInv合計金額));
        set("txt請求期間", periodText(inv, 年号, u"gggee年mm月dd日", u"yyyy年mm月dd日"));
    } else {
        // The controls keep their text from page to page, so the first page's amounts have to be
        // cleared.
        for (const char *name : kSummaryValues)
            set(name, QString());
        set("txt請求期間", QString());
    }

    set("txt自社情報", QString());
    set("txt自社名", QString());
    set("txt自社名2", QString());
    // The three fields were cleared just before, so a form that does not print the company details
    // leaves them empty.
    if (m_form.自社情報印刷) {
        set("txt自社情報", companyBlock(m_settings));
        set("txt自社名", m_settings.g自社名);
        set("txt自社名2", m_settings.g自社名2);
    }
    set("tcp", QString::number(m_pages));
    ++m_headers;

    // The sizes match those given to the four fields in the constructor, and the two tops below
    // match the designed places of txt自社名2 and txt自社情報.
    applyHeaderFonts(*this, m_form, {.customerBlock = 12, .companyName = 14, .companyBlock = 10, .companyName2 = 12});
    placeCompanyBlock(*this, 1140, 1417);

    paintRuling(*this, m_form, {&pageHeader(), &detail()}, kRuleLabels);
}

// Formats one row, or an empty one after the data. The test for a full page comes first, so that
// neither kind can become a 34th row.
void rpt請求書::Detail_Format()
{
    // With 40 rows and two pages, the 34th call finds 33 rows printed and moves to page 2. Seven
    // rows and 26 empty ones fill that page, and the next call ends the run.
    if (m_rows >= RowsPerPage) {
        // The page is full: the run ends with its last page, or goes on.
        if (pageNumber() >= m_pages) {
            endRun();
            return;
        }
        // The count restarts together with the page; otherwise every following row would ask for a
        // new page.
        m_rows = 0;
        newPageBefore();
    }
    // Empty ruled rows to the foot of the last page.
    if (printEmptyRuledRow(*this))
        return;

    // The bound text is replaced by a date with a two-digit year; a value that is no date keeps
    // the text it has.
    report::Control &date = control(QStringLiteral("txt日付"));
    if (const std::optional<QDate> d = dateOf(fieldValue(QStringLiteral("日付"))))
        date.setText(base::formatDateBySetting(*d, m_settings.g年号, u"ee/mm/dd", u"yy/mm/dd"));

    // 60 is the width to fit and 0 the line setting; m_fit is the state shared by the calls.
    fitText(control(QStringLiteral("txt商品名")), 60, 0, m_fit);

    report::Control &unit = control(QStringLiteral("txt単位"));
    // Four CP932 bytes are two full-width characters, so ケース (six bytes) prints as ケー.
    if (base::byteLengthCp932(unit.text()) > 4)
        unit.setText(base::leftBytesCp932(unit.text(), 4));
}

} // namespace reports
