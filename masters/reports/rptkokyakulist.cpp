/*
 * Prints a two-line block for each customer under a boxed caption arranged in the same two lines.
 * The constructor declares the whole layout: data source, page setup for the start of the report,
 * header and detail controls. While printing, the detail fields take their values from the columns
 * they name, whereas fld印刷日 and fld区分 name no column and get their text from formatListHeader.
 */
#include "masters/reports/rptkokyakulist.h"

#include "platform/report/recordsetrows.h"

namespace masters {

using report::Alignment;
using report::ControlKind;

rpt顧客一覧::rpt顧客一覧(db::Database work, const ListReportHeader &header)
{
    setCaption(QStringLiteral("顧客一覧"));
    // There is no order by, so the customers print in the order in which the table was filled.
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from w顧客一覧印刷")));

    // These margins are what leaves the print width used below, 11906 - 1000 - 500 = 10406.
    // Changing one of them means placing the controls anew.
    onReportStart([this] {
        pageSetup().setOrientation(report::Orientation::Portrait);
        pageSetup().setLeftMargin(1000);
        pageSetup().setRightMargin(500);
        pageSetup().setBottomMargin(500);
    });

    // Across the print width of 10406 twips (A4 less the margins): three
    // columns of name / address 1, telephone / address 2 and postal code.
    const QString font = report::kDefaultFace;
    const int width = 10406;
    pageHeader().setHeight(1560);
    // formatListHeader looks up fld印刷日 and fld区分 by these exact names, so a renamed control would
    // no longer be found.
    pageHeader().add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 3000, 420, font, 16, Alignment::Left, {}, {}, QStringLiteral("顧客一覧")},
        {QStringLiteral("lbl印刷日"), ControlKind::Label, 5200, 120, 900, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("印刷日")},
        {QStringLiteral("fld印刷日"), ControlKind::Field, 6100, 120, 1800, 270, font, 12},
        {QStringLiteral("lblPage"), ControlKind::Label, 8500, 120, 600, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("Page")},
        {QStringLiteral("fldPage"), ControlKind::PageNumber, 9100, 120, 500, 270, font, 12, Alignment::Right},
        {QStringLiteral("lblSlash"), ControlKind::Label, 9650, 120, 200, 270, font, 12, Alignment::Center, {}, {}, QStringLiteral("/")},
        {QStringLiteral("fldPages"), ControlKind::PageCount, 9900, 120, 500, 270, font, 12},
        {QStringLiteral("lbl区分"), ControlKind::Label, 0, 540, 600, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("区分")},
        {QStringLiteral("fld区分"), ControlKind::Field, 650, 540, 4500, 270, font, 12},
        {QStringLiteral("lbl名称"), ControlKind::Label, 100, 960, 4000, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("名　称")},
        {QStringLiteral("lbl電話番号"), ControlKind::Label, 4600, 960, 3000, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("電話番号")},
        {QStringLiteral("lbl郵便番号"), ControlKind::Label, 8300, 960, 2000, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("郵便番号")},
        {QStringLiteral("lbl住所1"), ControlKind::Label, 100, 1230, 4000, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("住所1")},
        {QStringLiteral("lbl住所2"), ControlKind::Label, 4600, 1230, 3000, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("住所2")},
    });
    // The box runs from 900 to 1530 and encloses both caption lines, the second of which ends at
    // 1230 + 270 = 1500. The header height of 1560 leaves a small gap below it.
    pageHeader().addRectangle(QStringLiteral("boxCaption"), 0, 900, width, 630);
    formatListHeader(*this, header, QStringLiteral("gee/mm/dd"));

    detail().setHeight(570);
    // The two lines end at 270 + 270 = 540, above the rule at 555. 住所2 may run on to 4600 + 5700 =
    // 10300, the right edge of the postal code, because nothing else stands there on the second
    // line.
    detail().add({
        {QStringLiteral("名称"), ControlKind::Field, 100, 0, 4400, 270, font, 12, Alignment::Left, {}, QStringLiteral("名称")},
        {QStringLiteral("電話番号"), ControlKind::Field, 4600, 0, 3600, 270, font, 12, Alignment::Left, {}, QStringLiteral("電話番号")},
        {QStringLiteral("郵便番号"), ControlKind::Field, 8300, 0, 2000, 270, font, 12, Alignment::Left, {}, QStringLiteral("郵便番号")},
        {QStringLiteral("住所1"), ControlKind::Field, 100, 270, 4400, 270, font, 12, Alignment::Left, {}, QStringLiteral("住所1")},
        {QStringLiteral("住所2"), ControlKind::Field, 4600, 270, 5700, 270, font, 12, Alignment::Left, {}, QStringLiteral("住所2")},
    });
    detail().addLine(QStringLiteral("lnDetail"), 0, 555, width, 555);
}

} // namespace masters
