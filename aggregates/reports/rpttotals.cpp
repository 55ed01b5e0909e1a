/*
 * Builds the monthly and the daily totals reports and holds the date formatting that the ranking
 * reports use too. Both constructors describe their differences in a TotalsLook and leave the page
 * to buildTotals, which binds the detail fields to the work table's columns. The page header's
 * fields are bound to no column; a handler fills them from a copy of the header data when the
 * header is formatted. The shares and running totals are printed as stored, so the work table must
 * be complete before the report runs.
 */
#include "aggregates/reports/rptaggregates.h"

#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"

namespace aggregates {

using report::Alignment;
using report::ControlKind;

QString 集計日付(const QString &text, const QString &年号, QStringView eraFormat, QStringView westernFormat)
{
    // Parsing first makes the result independent of the form the text came in; a text that gives
    // no date ends as an empty string, which leaves the field blank.
    const std::optional<QDate> d = base::parseDate(text);
    return d ? base::formatDateBySetting(*d, 年号, eraFormat, westernFormat) : QString();
}

namespace {

// The monthly and the daily report: the same page, one over months, one
// over days. The left margin and the print width (A4 less the margins).
constexpr int kWidth = 10100;

struct TotalsLook
{
    const char16_t *title;
    const char16_t *table;
    const char16_t *labelColumn;   // 月 or 日
    const char16_t *labelHead;
    // Used when 年号 is exactly "西暦"; any other setting takes eraLabel.
    const char16_t *westernLabel;  // how a row's month or day prints
    const char16_t *eraLabel;
    const char16_t *shareFormat;
};

void buildTotals(report::Layout &layout, db::Database work, const 集計Header &header, const TotalsLook &look)
{
    layout.setCaption(QString::fromUtf16(look.title));
    // No order is asked for: fillTotals inserts the rows from the earliest span to the latest, and
    // the running total reads properly only in that order.
    layout.setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from %1")
                                                                           .arg(QString::fromUtf16(look.table))));
    layout.onReportStart([&layout] {
        layout.pageSetup().setOrientation(report::Orientation::Portrait);
        // The side margins and kWidth belong together: 1300 + 10100 + 500 = 11900. Changing one
        // calls for a change in another.
        layout.pageSetup().setLeftMargin(1300);
        layout.pageSetup().setTopMargin(1000);
        layout.pageSetup().setRightMargin(500);
        layout.pageSetup().setBottomMargin(700);
    });
    const QString font = report::kDefaultFace;
    auto label = [&](const char16_t *name, const char16_t *caption, int left, int top, int w, Alignment a = Alignment::Left) {
        return report::ControlDef(QString::fromUtf16(name), ControlKind::Label, left, top, w, 300, font, 12, a, {}, {},
                                  QString::fromUtf16(caption));
    };
    auto field = [&](const char16_t *name, int left, int top, int w, Alignment a = Alignment::Left) {
        return report::ControlDef(QString::fromUtf16(name), ControlKind::Field, left, top, w, 300, font, 12, a);
    };
    // Column heads and the rows under them.
    const int col[] = {100, 2000, 5000, 7000};
    // Each column ends 200 before the next begins (2000 + 2800 = 4800, then 5000), and the last
    // ends at 9900, inside kWidth.
    const int colWidth[] = {1700, 2800, 1800, 2900};
    report::Section &ph = layout.pageHeader();
    ph.setHeight(1900);
    ph.add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 4000, 480, QStringLiteral("ＭＳ 明朝"), 18, Alignment::Left, {}, {},
         QString::fromUtf16(look.title), true},
        label(u"lbl印刷日", u"印  刷  日", 6200, 120, 1300),
        field(u"txt印刷日", 7600, 120, 2400),
        label(u"lbl開始年月", u"開始年月", 100, 700, 1300),
        field(u"txt開始年月", 1500, 700, 1800),
        label(u"lbl合計", u"合計", 5200, 700, 800),
        {QStringLiteral("txt合計"), ControlKind::Field, 6000, 670, 4000, 360, font, 14, Alignment::Right},
        label(u"lbl見出し1", look.labelHead, col[0], 1420, colWidth[0], Alignment::Center),
        label(u"lbl見出し2", u"金　　額", col[1], 1420, colWidth[1], Alignment::Center),
        label(u"lbl見出し3", u"構成比(%)", col[2], 1420, colWidth[2], Alignment::Center),
        label(u"lbl見出し4", u"累　　計", col[3], 1420, colWidth[3], Alignment::Center),
    });
    ph.addLine(QStringLiteral("lnConditions"), 0, 1090, kWidth, 1090);
    ph.addRectangle(QStringLiteral("boxHeads"), 0, 1350, kWidth, 450);
    // The separators stand 50 left of the second to fourth columns, at 1950, 4950 and 6950, and
    // run over the box's height, 1350 to 1350 + 450.
    for (int i = 1; i < 4; ++i)
        ph.addLine(QStringLiteral("lnHeads%1").arg(i), col[i] - 50, 1350, col[i] - 50, 1800);
    // Decided while building, because the row label's format is part of its control's definition;
    // the header's dates are formatted later, in the handler.
    const bool western = header.年号 == u"西暦";
    // The header is copied, since the handler runs after the constructor that received the
    // reference has returned.
    ph.onFormat([&layout, header] {
        layout.control(QStringLiteral("txt印刷日")).setText(base::formatDateBySetting(header.印刷日, header.年号, u"gee/mm/dd"));
        layout.control(QStringLiteral("txt開始年月")).setText(集計日付(header.開始日付, header.年号, u"gee/mm", u"yy/mm"));
        // The yen sign itself: the Japanese fonts here draw a backslash as a backslash.
        layout.control(QStringLiteral("txt合計")).setText(QStringLiteral("¥") + header.合計);
    });

    report::Section &d = layout.detail();
    d.setHeight(380);
    const QString labelFormat = QString::fromUtf16(western ? look.westernLabel : look.eraLabel);
    // The last argument of each field names the column it shows. Right-aligned fields are 100
    // narrower than their column, so that figures stay off the separator.
    d.add({
        {QStringLiteral("txt見出し"), ControlKind::Field, col[0], 40, colWidth[0], 300, font, 12, Alignment::Center, labelFormat,
         QString::fromUtf16(look.labelColumn)},
        {QStringLiteral("txt金額"), ControlKind::Field, col[1], 40, colWidth[1] - 100, 300, font, 12, Alignment::Right,
         QStringLiteral("#,##0"), QStringLiteral("金額")},
        {QStringLiteral("txt構成比"), ControlKind::Field, col[2], 40, colWidth[2] - 100, 300, font, 12, Alignment::Right,
         QString::fromUtf16(look.shareFormat), QStringLiteral("構成比")},
        {QStringLiteral("txt累計"), ControlKind::Field, col[3], 40, colWidth[3] - 100, 300, font, 12, Alignment::Right,
         QStringLiteral("#,##0"), QStringLiteral("累計")},
    });
    d.addLine(QStringLiteral("lnDetail"), 0, 370, kWidth, 370);
}

} // namespace

rpt月別集計::rpt月別集計(db::Database work, const 集計Header &header)
{
    buildTotals(*this, work, header, {u"月別売上", u"w月別集計", u"月", u"月", u"yy/mm", u"gee/mm", u"0.00"});
}

rpt売上日計::rpt売上日計(db::Database work, const 集計Header &header)
{
    // Differs from the monthly share format by the thousands separator alone: 12.5 prints as 12.50
    // in both.
    buildTotals(*this, work, header, {u"売上日計", u"w日別集計", u"日", u"日", u"yy/mm/dd", u"gee/mm/dd", u"#,##0.00"});
}

} // namespace aggregates
