#include "reports/reports/rptsummaryinvoice.h"

#include "platform/report/recordsetrows.h"
#include "reports/reports/sheetcommon.h"

#include <algorithm>
#include <optional>

namespace reports {

using report::Alignment;
using report::ControlKind;

namespace {

constexpr int BandHeight = 5400;

// The designed tops of the controls; each record moves them by its part's offset.
struct Top
{
    const char *name;
    int top;
};
constexpr Top kTops[] = {
    {"txt印刷日", 200}, {"txt顧客情報", 580}, {"txt顧客名", 1430}, {"txt自社名", 709},
    {"txt自社名2", 1134}, {"txt自社情報", 1417}, {"txt請求期間", 3260}, {"lbl税名称", 3660},
    {"txt前回請求額", 4060}, {"txt入金額", 4060}, {"txt繰越額", 4060}, {"txt税抜額", 4060},
    {"txt税額", 4060}, {"txt合計金額", 4000},
};

} // namespace

rpt合計請求書B601::rpt合計請求書B601(db::Database work, const core::PrintFormCache &forms,
                                     const core::Settings &settings)
    : m_forms(forms), m_settings(settings)
{
    setCaption(QStringLiteral("合計請求書"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w合計請求書印刷")));

    const QString face = report::kDefaultFace;
    const QString money = QStringLiteral("#,##0");
    detail().setHeight(BandHeight);
    detail().add({
        {QStringLiteral("txt印刷日"), ControlKind::Field, 7087, 200, 3330, 283, face, 12, Alignment::Right},
        {QStringLiteral("txt顧客情報"), ControlKind::Field, 354, 580, 5103, 779, face, 11, Alignment::Left, {}, QStringLiteral("顧客情報")},
        {QStringLiteral("txt顧客名"), ControlKind::Field, 354, 1430, 5103, 1276, face, 16, Alignment::Left, {}, QStringLiteral("顧客名")},
        {QStringLiteral("txt自社名"), ControlKind::Field, 5805, 709, 4575, 420, face, 16, Alignment::Left, {}, QStringLiteral("自社名")},
        {QStringLiteral("txt自社名2"), ControlKind::Field, 6024, 1134, 4393, 260, face, 11, Alignment::Center, {}, QStringLiteral("自社名2")},
        {QStringLiteral("txt自社情報"), ControlKind::Field, 6024, 1417, 4393, 1985, face, 11, Alignment::Left, {}, QStringLiteral("自社情報")},
        {QStringLiteral("txt請求期間"), ControlKind::Field, 300, 3260, 5599, 283, face, 12, Alignment::Left, {}, QStringLiteral("請求期間")},
        {QStringLiteral("lbl税名称"), ControlKind::Label, 7512, 3660, 1205, 284, face, 12, Alignment::Center, {}, {}, QStringLiteral("消費税")},
        {QStringLiteral("txt前回請求額"), ControlKind::Field, 142, 4060, 1417, 284, face, 12, Alignment::Right, money, QStringLiteral("前回請求額")},
        {QStringLiteral("txt入金額"), ControlKind::Field, 1559, 4060, 1417, 284, face, 12, Alignment::Right, money, QStringLiteral("入金額")},
        {QStringLiteral("txt繰越額"), ControlKind::Field, 4181, 4060, 1630, 283, face, 12, Alignment::Right, money, QStringLiteral("繰越額")},
        {QStringLiteral("txt税抜額"), ControlKind::Field, 5811, 4060, 1417, 283, face, 12, Alignment::Right, money, QStringLiteral("税抜額")},
        {QStringLiteral("txt税額"), ControlKind::Field, 7228, 4060, 1347, 283, face, 12, Alignment::Right, money, QStringLiteral("税額")},
        {QStringLiteral("txt合計金額"), ControlKind::Field, 8717, 4000, 1700, 283, face, 14.5, Alignment::Right, money, QStringLiteral("合計金額")},
    });

    // A long customer name goes on to its next line; amounts too wide for
    // their boxes print smaller rather than lose a digit.
    detail().control(QStringLiteral("txt顧客名")).setWordWrap(true);
    // Postal code, two address lines and the telephone take more than the
    // block's height: they print smaller rather than lose the telephone.
    detail().control(QStringLiteral("txt顧客情報")).setShrinkToFit(true);
    for (const char *name : {"txt前回請求額", "txt入金額", "txt繰越額", "txt税抜額", "txt税額", "txt合計金額"})
        detail().control(QString::fromUtf8(name)).setShrinkToFit(true);

    onReportStart([this] { ActiveReport_ReportStart(); });
    detail().onFormat([this] { Detail_Format(); });
}

void rpt合計請求書B601::ActiveReport_ReportStart()
{
    m_form = currentPrintForm(m_forms);

    report::PageSetup &setup = pageSetup();
    setup.setPaperSize(report::PaperSize::A4);
    setup.setOrientation(report::Orientation::Portrait);
    // Acts on a user-defined paper only: the sheet stays A4.
    setup.setPaperHeight(25000);
    setup.setMargins(880 + m_form.LM, 460 + m_form.TM, 100, 0);

    pageHeader().setVisible(false);
    pageFooter().setVisible(false);
    detail().setHeight(BandHeight);
    m_record = 0;
}

void rpt合計請求書B601::Detail_Format()
{
    const int part = m_record % RecordsPerSheet;
    // Three records to a sheet, whatever room the margins leave.
    if (part == 0 && m_record > 0)
        newPageBefore();
    const int offset = part == 0 ? m_form.TM1 : part == 1 ? m_form.TM2 + 200 : m_form.TM3 + 400;

    for (const Top &t : kTops)
        control(QString::fromUtf8(t.name)).setTop(t.top + offset);
    // Without a second name line the company block moves up into its place.
    if (control(QStringLiteral("txt自社名2")).text().isEmpty())
        control(QStringLiteral("txt自社情報")).setTop(1134 + offset);

    control(QStringLiteral("txt印刷日"))
        .setText(QStringLiteral("日付 ") + dateTextBySetting(fieldValue(QStringLiteral("印刷日")), m_settings.g年号,
                                                           QStringLiteral("gggee年mm月dd日")));

    // The sheet has no box for a payment discount, yet the carry-over and
    // the amount due subtract it: it prints among the payments, so that
    // 前回 − 入金 is the carry-over and the carry-over plus sales and tax
    // the amount due.
    if (const std::optional<base::Currency> discount = amountOf(fieldValue(QStringLiteral("入金値引き")));
        discount && !discount->isZero()) {
        const base::Currency paid = amountOf(fieldValue(QStringLiteral("入金額"))).value_or(base::Currency());
        control(QStringLiteral("txt入金額")).setValue(QVariant::fromValue(paid + *discount));
    }

    applyHeaderFonts(*this, m_form);

    // The third part ends at its last box: the sheet's foot below it is
    // paper edge, and a top offset must not push the part onto a new sheet.
    int height = BandHeight;
    if (part == RecordsPerSheet - 1) {
        height = 0;
        for (const report::Control *c : detail().controls())
            height = std::max(height, c->top() + c->height());
    }
    detail().setHeight(height);

    ++m_record;
}

} // namespace reports
