/*
 * Builds the detail sheet from the table kLines: the printed pairs are data, and the constructor's
 * loop turns them into label and field controls. The constructor also sets the data source and the
 * page header, while the page setup waits for the start of the report. formatListHeader fills in
 * the date and the class each time the header is formatted. Positions and sizes are in twips.
 */
#include "masters/reports/rptkokyakudetail.h"

#include "platform/report/recordsetrows.h"

namespace masters {

using report::Alignment;
using report::ControlKind;

namespace {

// One label and value pair of a detail line: the label's left edge, the
// value's left edge and width; the column the value shows.
struct Pair
{
    const char16_t *label;
    // Serves as the data column, as the name of the value control and, after "lbl", as the name of
    // the label, so a column should stand in kLines only once.
    const char16_t *column;
    int labelLeft;
    int valueLeft;
    int valueWidth;
};

// Three places across a line: left, middle and right, each a label and its
// value; a label is wide enough for five full-width characters at 12 pt.
constexpr int L = 0, LV = 1300, M = 4900, MV = 6200, R = 8100, RV = 9100;
// The widths end short of the next label: 1300 + 3500 = 4800 before M at 4900, and 6200 + 1800 =
// 8000 before R at 8100. MiddleWide runs to 10400, so a line that uses it has no room for a right
// pair.
constexpr int Left = 3500, Middle = 1800, MiddleWide = 4200, Right = 1300;

// Each inner list is one printed line, from top to bottom. A ninth line would need a taller detail
// section.
const QList<QList<Pair>> kLines = {
    {{u"名称", u"名称", L, LV, Left}, {u"ふりがな", u"ふりがな", M, MV, MiddleWide}},
    {{u"郵便番号", u"郵便番号", L, LV, Left}, {u"住所1", u"住所1", M, MV, MiddleWide}},
    {{u"住所2", u"住所2", M, MV, MiddleWide}},
    {{u"電話番号", u"電話番号", L, LV, Left}, {u"Ｆ　Ａ　Ｘ", u"FAX", M, MV, Middle}, {u"クイック", u"クイック", R, RV, Right}},
    {{u"EMail", u"Email", L, LV, Left}, {u"掛率", u"掛率", M, MV, Middle}},
    {{u"請求先名", u"請求先名", L, LV, Left}, {u"印刷名", u"印刷名", M, MV, MiddleWide}},
    {{u"敬称", u"敬称", L, LV, Left}, {u"税区分", u"税区分", M, MV, Middle}, {u"税端数", u"税端数", R, RV, Right}},
    {{u"税処理", u"税処理", L, LV, Left}, {u"締日", u"締日", M, MV, Middle}, {u"支払月", u"支払月", R, RV, Right}},
};

} // namespace

rpt顧客詳細::rpt顧客詳細(db::Database work, const ListReportHeader &header)
{
    setCaption(QStringLiteral("顧客一覧(詳細)"));
    // rowid settles equal readings, so such customers keep their stored order.
    setDataSource(std::make_shared<report::RecordsetRows>(
        work, QStringLiteral("select * from w顧客マスタ order by japanese_key(ふりがな), rowid")));

    onReportStart([this] {
        pageSetup().setOrientation(report::Orientation::Portrait);
        pageSetup().setLeftMargin(1000);
        pageSetup().setRightMargin(500);
        pageSetup().setBottomMargin(500);
    });

    const QString font = report::kDefaultFace;
    // The A4 width of 11906 twips less the margins of 1000 and 500.
    const int width = 10406;
    pageHeader().setHeight(1020);
    pageHeader().add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 4000, 420, font, 16, Alignment::Left, {}, {}, QStringLiteral("顧客一覧(詳細)")},
        {QStringLiteral("lblPage"), ControlKind::Label, 8500, 0, 600, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("Page")},
        {QStringLiteral("fldPage"), ControlKind::PageNumber, 9100, 0, 500, 270, font, 12, Alignment::Right},
        {QStringLiteral("lblSlash"), ControlKind::Label, 9650, 0, 200, 270, font, 12, Alignment::Center, {}, {}, QStringLiteral("/")},
        {QStringLiteral("fldPages"), ControlKind::PageCount, 9900, 0, 500, 270, font, 12},
        {QStringLiteral("lbl区分"), ControlKind::Label, 0, 600, 600, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("区分")},
        {QStringLiteral("fld区分"), ControlKind::Field, 650, 600, 4500, 270, font, 12},
        {QStringLiteral("lbl印刷日"), ControlKind::Label, 7600, 600, 900, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("印刷日")},
        {QStringLiteral("fld印刷日"), ControlKind::Field, 8500, 600, 1900, 270, font, 12},
    });
    pageHeader().addLine(QStringLiteral("lnHeader"), 0, 960, width, 960);
    formatListHeader(*this, header, QStringLiteral("gee/mm/dd"));

    detail().setHeight(2460);
    for (int line = 0; line < kLines.size(); ++line) {
        // The eighth line starts at 30 + 7 * 295 = 2095 and ends at 2365, above the rule at 2430
        // and within the height of 2460.
        const int top = 30 + line * 295;
        for (const Pair &p : kLines[line]) {
            const QString column = QString::fromUtf16(p.column);
            // The 60 twips keep a label clear of its value: 1300 - 0 - 60 = 1240 at the left edge.
            detail().add({QStringLiteral("lbl") + column, ControlKind::Label, p.labelLeft, top, p.valueLeft - p.labelLeft - 60,
                          270, font, 12, Alignment::Left, {}, {}, QString::fromUtf16(p.label)});
            detail().add({column, ControlKind::Field, p.valueLeft, top, p.valueWidth, 270, font, 12, Alignment::Left, {},
                          column});
        }
    }
    detail().addLine(QStringLiteral("lnDetail"), 0, 2430, width, 2430);
}

} // namespace masters
