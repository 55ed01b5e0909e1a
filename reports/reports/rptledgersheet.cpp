/*
 * Prints a customer ledger on pre-printed sheets for two models that share their code and differ
 * in a geometry table. The constructor builds the controls and binds most line fields to w売上一覧印刷.
 * At run time ActiveReport_ReportStart copies the print-form record and sets margins and heights,
 * PageHeader_Format fills the heading, and Detail_Format shapes each row. Two counters tie the
 * events together: m_page tells the header whether it is on the first sheet, and m_linesOnPage
 * tells the detail when a sheet is full. ReportStart must run before the header, which takes the
 * title from m_form.
 */
#include "reports/reports/rptledgersheet.h"

#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"
#include "reports/reports/sheetcommon.h"

#include <optional>

namespace reports {

using report::Alignment;
using report::ControlKind;
using report::ControlDef;

namespace {

// The sheet's lines and the boxes that differ between the two models.
struct SheetGeometry
{
    // The offset LM of the print-form record is added to this at each start.
    int leftMargin;
    int headerHeight;
    // Height and line count belong together. Header, lines and footer come to 1800 + 30 × 455 +
    // 720 = 16170 for LG401 and 1780 + 25 × 547 + 720 = 16175 for LG402, so a taller line needs a
    // smaller count.
    int detailHeight;
    int lines;
    // When true, Detail_Format runs the product name through fitText; otherwise the name keeps its
    // size and only wraps.
    bool fitsNames;
    QRect 年, 月, 日, lbl伝票番号, lbl品名, lbl金額, lbl入金額;
    QRect 日付, 伝票番号, 商品名, 数量, 単価, 単位, 金額, 入金額, 残高;
    Alignment 日付Alignment, 伝票番号Alignment;
};

// The tables are filled by position, so their values must follow the member order of
// SheetGeometry: a rectangle added in the middle of the struct shifts each one after it. They are
// static, so the returned reference stays valid after the call.
const SheetGeometry &geometryOf(LedgerSheet::Model model)
{
    static const SheetGeometry lg401{
        960, 1800, 455, 30, false,
        {7680, 920, 708, 284}, {8880, 920, 425, 284}, {9820, 920, 426, 284},
        {820, 1360, 496, 426}, {2360, 1460, 1488, 284}, {6580, 1460, 1063, 284}, {7980, 1460, 921, 284},
        {0, 0, 638, 496}, {680, 0, 708, 496}, {1417, 0, 3189, 496}, {4606, 0, 1063, 240},
        {4606, 240, 1063, 240}, {5700, 190, 540, 283}, {6310, 180, 1340, 283}, {7724, 180, 1340, 283},
        {9080, 180, 1400, 283},
        Alignment::Left, Alignment::Left};
    static const SheetGeometry lg402{
        920, 1780, 547, 25, true,
        {7500, 900, 708, 284}, {8690, 900, 425, 284}, {9640, 900, 426, 284},
        {720, 1320, 496, 426}, {2320, 1400, 1488, 284}, {6380, 1400, 1063, 284}, {7780, 1400, 921, 284},
        {0, 0, 600, 496}, {660, 0, 640, 496}, {1340, 0, 3100, 496}, {4510, 0, 930, 240},
        {4510, 250, 930, 240}, {5460, 190, 600, 283}, {6090, 180, 1340, 283}, {7500, 180, 1340, 283},
        {8860, 180, 1400, 283},
        Alignment::Center, Alignment::Right};
    return model == LedgerSheet::Model::LG401 ? lg401 : lg402;
}

// Turns a rectangle of the geometry table into a control in the default face. Text comes last,
// after format and field, which is why the labels pass two empty arguments before their caption.
ControlDef def(const QString &name, ControlKind kind, const QRect &r, double size, Alignment alignment,
               const QString &format = {}, const QString &field = {}, const QString &text = {})
{
    return ControlDef(name, kind, r.x(), r.y(), r.width(), r.height(), report::kDefaultFace, size, alignment, format,
                      field, text);
}

// The amount of a field as bound or set; nothing when it is no number.
std::optional<base::Currency> amountOf(const report::Control &c)
{
    // The qualified name is needed: a plain call would stop at this one-argument function and not
    // reach the two-argument one.
    return reports::amountOf(c.value(), c.text());
}

// A field whose text is not empty and whose value is 0 prints nothing.
void blankZero(report::Control &c)
{
    // Text that is no number gives no amount and stays as it is. The test is on the amount and not
    // on the text, so "0.00" is dropped just like "0".
    if (c.text().isEmpty())
        return;
    const std::optional<base::Currency> v = amountOf(c);
    if (v && v->isZero())
        c.setText(QString());
}

} // namespace

LedgerSheet::LedgerSheet(Model model, db::Database work, const core::PrintFormCache &forms,
                         const core::ListHeader &list, const core::Settings &settings)
    : m_model(model), m_forms(forms), m_list(list), m_settings(settings)
{
    // The form cache, list header and settings are kept by reference, so they must outlive the
    // sheet; only the print-form record is copied, at each start.
    const SheetGeometry &g = geometryOf(model);
    setCaption(QStringLiteral("顧客元帳"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w売上一覧印刷")));

    pageHeader().add({
        def(QStringLiteral("txt売上一覧タイトル"), ControlKind::Field, {3780, 213, 2551, 354}, 14.5, Alignment::Center),
        def(QStringLiteral("txt顧客名"), ControlKind::Field, {283, 921, 5882, 355}, 12, Alignment::Left),
        def(QStringLiteral("txt年"), ControlKind::Field, g.年, 12, Alignment::Left),
        def(QStringLiteral("txt月"), ControlKind::Field, g.月, 12, Alignment::Left),
        def(QStringLiteral("txt日"), ControlKind::Field, g.日, 12, Alignment::Left),
        def(QStringLiteral("lbl伝票番号"), ControlKind::Label, g.lbl伝票番号, 10, Alignment::Left, {}, {}, QStringLiteral("伝票番号")),
        def(QStringLiteral("lbl品名"), ControlKind::Label, g.lbl品名, 12, Alignment::Left, {}, {}, QStringLiteral("品　　名")),
        def(QStringLiteral("lbl金額"), ControlKind::Label, g.lbl金額, 12, Alignment::Left, {}, {}, QStringLiteral("金　額")),
        def(QStringLiteral("lbl入金額"), ControlKind::Label, g.lbl入金額, 12, Alignment::Left, {}, {}, QStringLiteral("入金額")),
    });
    // "伝票" over "番号": the box is made tall enough for both lines.
    report::Control &slipLabel = pageHeader().control(QStringLiteral("lbl伝票番号"));
    // At 10 points a full-width character takes about 200 twips, so the 496-wide box holds two in
    // a line and the four characters break in the middle. The table's height of 426 is replaced
    // for this.
    slipLabel.setWordWrap(true);
    slipLabel.setHeight(450);

    // Amounts print as digits without thousands separators: 12345 stays 12345.
    const QString plain = QStringLiteral("0");
    // The date box has no bound field because Detail_Format reads the row's 日付 and writes it as
    // month and day.
    detail().add({
        def(QStringLiteral("txt日付"), ControlKind::Field, g.日付, 10, g.日付Alignment),
        def(QStringLiteral("txt伝票番号"), ControlKind::Field, g.伝票番号, 10, g.伝票番号Alignment, {}, QStringLiteral("伝票番号")),
        def(QStringLiteral("txt商品名"), ControlKind::Field, g.商品名, 11.5, Alignment::Left, {}, QStringLiteral("商品名")),
        def(QStringLiteral("txt数量"), ControlKind::Field, g.数量, 10, Alignment::Right, {}, QStringLiteral("数量")),
        def(QStringLiteral("txt単価"), ControlKind::Field, g.単価, 10, Alignment::Right, {}, QStringLiteral("単価")),
        def(QStringLiteral("txt単位"), ControlKind::Field, g.単位, 11.5, Alignment::Center, {}, QStringLiteral("単位")),
        def(QStringLiteral("txt金額"), ControlKind::Field, g.金額, 12, Alignment::Right, plain, QStringLiteral("金額")),
        def(QStringLiteral("txt入金額"), ControlKind::Field, g.入金額, 12, Alignment::Right, plain, QStringLiteral("入金額")),
        def(QStringLiteral("txt残高"), ControlKind::Field, g.残高, 12, Alignment::Right, plain, QStringLiteral("残高")),
        ControlDef(QStringLiteral("txt伝票区分"), ControlKind::Field, 71, 142, 212, 283, kGothicP, 9,
                   Alignment::Left, {}, QStringLiteral("伝票区分")),
    });
    // The product field holds two lines; numbers and units too wide for
    // their boxes print smaller rather than lose a digit.
    detail().control(QStringLiteral("txt商品名")).setWordWrap(true);
    for (const char *name : {"txt伝票番号", "txt数量", "txt単価", "txt単位", "txt金額", "txt入金額", "txt残高"})
        detail().control(QString::fromUtf8(name)).setShrinkToFit(true);
    // The line kind only steers the payment column.
    detail().control(QStringLiteral("txt伝票区分")).setVisible(false);

    // The handlers capture this, so the sheet must stay at the same address as long as it can run.
    onReportStart([this] { ActiveReport_ReportStart(); });
    pageHeader().onFormat([this] { PageHeader_Format(); });
    detail().onFormat([this] { Detail_Format(); });
    pageFooter().onFormat([this] { PageFooter_Format(); });
    // The count goes up after a line is printed, not while it is formatted. A line that
    // Detail_Format sends to a new page is therefore counted there, after the page start has set
    // the count back to 0.
    onPageStart([this] { m_linesOnPage = 0; });
    detail().onAfterPrint([this] { ++m_linesOnPage; });
}

int LedgerSheet::linesPerSheet() const
{
    return geometryOf(m_model).lines;
}

void LedgerSheet::ActiveReport_ReportStart()
{
    const SheetGeometry &g = geometryOf(m_model);
    // Copied once per run, so the margins and the title of one run come from the same record.
    m_form = currentPrintForm(m_forms);

    report::PageSetup &setup = pageSetup();
    setup.setPaperSize(report::PaperSize::A4);
    setup.setOrientation(report::Orientation::Portrait);
    setup.setMargins(g.leftMargin + m_form.LM, 380 + m_form.TM, 50, 10);

    pageHeader().setHeight(g.headerHeight);
    detail().setHeight(g.detailHeight);
    // The footer has no controls of its own here, but its format event advances m_page.
    pageFooter().setHeight(720);

    // The date boxes are filled by the header only; a new run starts them empty.
    for (const char *box : {"txt年", "txt月", "txt日"})
        control(QString::fromUtf8(box)).setText(QString());
    // The same object can be run again, and without this the second run would not recognise its
    // first sheet.
    m_page = 1;
}

// Chooses between a blank heading and a full one. With a start line of "5" page 1 gets no heading
// and page 2 gets all of it; with "1" page 1 is filled too.
void LedgerSheet::PageHeader_Format()
{
    // Any text other than a number counts as a fresh sheet.
    const std::optional<double> start = base::parseNumber(m_list.gList印刷開始行);
    const bool fresh = !start || *start == 1;
    // The date boxes need no clearing here, since ReportStart emptied them and nothing has filled
    // them by page 1.
    if (!fresh && m_page == 1) {
        // The sheet's header was printed with its earlier lines.
        for (const char *name : {"txt売上一覧タイトル", "txt顧客名", "lbl伝票番号", "lbl品名", "lbl金額", "lbl入金額"})
            control(QString::fromUtf8(name)).setText(QString());
        return;
    }

    control(QStringLiteral("txt売上一覧タイトル"))
        .setText(m_form.タイトル1.isEmpty() ? QStringLiteral("顧客元帳") : m_form.タイトル1);
    control(QStringLiteral("txt顧客名")).setText(m_list.gList顧客名);
    // The captions are written again although the constructor gave them, because a part-used first
    // sheet has cleared them.
    control(QStringLiteral("lbl伝票番号")).setText(QStringLiteral("伝票番号"));
    control(QStringLiteral("lbl品名")).setText(QStringLiteral("品　　名"));
    control(QStringLiteral("lbl金額")).setText(QStringLiteral("金　額"));
    control(QStringLiteral("lbl入金額")).setText(QStringLiteral("入金額"));

    // A date that is not there leaves the boxes as they are.
    if (!m_list.gList日付.isValid())
        return;
    QString year, month, day;
    if (m_settings.g年号 != QStringLiteral("西暦")) {
        // Any setting other than 西暦 takes the era year. The cuts rely on fixed widths: "R06/05/03"
        // gives "R06", "05" and "03".
        const QString text = base::formatDate(m_list.gList日付, u"gee/mm/dd");
        year = text.left(3);
        month = text.mid(4, 2);
        day = text.right(2);
    } else {
        // With a four-digit year the month starts one place later: "2024/05/03" gives "2024", "05"
        // and "03".
        const QString text = base::formatDate(m_list.gList日付, u"yyyy/mm/dd");
        year = text.left(4);
        month = text.mid(5, 2);
        day = text.right(2);
    }
    control(QStringLiteral("txt年")).setText(year);
    control(QStringLiteral("txt月")).setText(month);
    control(QStringLiteral("txt日")).setText(day);
}

// Shapes one row just before it prints. On LG401 the 31st row finds 30 lines counted and moves to
// a new page, even if the paper had room for it.
void LedgerSheet::Detail_Format()
{
    // A sheet holds its lines whatever room the top offset leaves, so that a
    // print started part-way down lands on the sheet's own lines.
    if (m_linesOnPage >= linesPerSheet())
        newPageBefore();

    if (geometryOf(m_model).fitsNames)
        fitText(control(QStringLiteral("txt商品名")), 50, 2, m_fit);

    report::Control &date = control(QStringLiteral("txt日付"));
    const QVariant day = fieldValue(QStringLiteral("日付"));
    // A value that is no date is printed as plain text instead of being dropped.
    if (const std::optional<QDate> d = dateOf(day))
        date.setText(base::formatDate(*d, u"mm/dd"));
    else
        date.setText(report::plainText(day));

    report::Control &quantity = control(QStringLiteral("txt数量"));
    report::Control &price = control(QStringLiteral("txt単価"));
    // Set on each line from the current settings. With decimals on, a quantity of 0 would print as
    // "0.00", which blankZero then removes.
    quantity.setFormat(m_settings.g数量小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    price.setFormat(m_settings.g単価小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    blankZero(quantity);
    blankZero(price);

    report::Control &amount = control(QStringLiteral("txt金額"));
    report::Control &payment = control(QStringLiteral("txt入金額"));
    // An amount of -5000 with kind 21 leaves its own column empty and prints 5000 as a payment,
    // replacing the bound 入金額. Other kinds keep both bound values. The sign is turned, not
    // dropped, so the rule depends on payments being stored negative.
    if (!amount.text().isEmpty()) {
        const std::optional<base::Currency> value = amountOf(amount);
        const int kind = control(QStringLiteral("txt伝票区分")).value().toInt();
        if (value && value->isZero()) {
            amount.setText(QString());
        } else if (value && (kind == 21 || kind == 7)) {
            // Payments are stored negative and print positive in their own column.
            payment.setText((-*value).toString());
            amount.setText(QString());
        }
    }
    // Runs after the move above, so it judges what the payment column will really show.
    blankZero(payment);
    blankZero(control(QStringLiteral("txt残高")));
}

void LedgerSheet::PageFooter_Format()
{
    // Raised at the foot of each page, so the next header sees 2 or more and prints in full.
    ++m_page;
}

} // namespace reports
