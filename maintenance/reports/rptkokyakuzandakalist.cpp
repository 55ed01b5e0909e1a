/*
 * Lays out the printed customer balance list. The constructor does all the work: it binds the rows
 * of w顧客残高一覧, registers the page setup for the report's start, then places the page header and the
 * detail row in twips. Header and detail share the column edge c2, so captions and values stay
 * aligned when it moves.
 */
#include "maintenance/reports/rptkokyakuzandakalist.h"

#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"

namespace maintenance {

using report::Alignment;
using report::ControlKind;

rpt顧客残高一覧::rpt顧客残高一覧(db::Database work, const 顧客残高一覧Header &header)
{
    setCaption(QStringLiteral("顧客残高一覧"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w顧客残高一覧")));

    onReportStart([this] {
        pageSetup().setOrientation(report::Orientation::Portrait);
        pageSetup().setLeftMargin(1000);
        pageSetup().setRightMargin(200);
        pageSetup().setBottomMargin(700);
    });

    // Across the print width of 10706 twips (A4 less the margins): the name
    // on the left, the balance on the right.
    const QString font = report::kDefaultFace;
    // Kept just under the 10706 twips available. The name column runs from 100 to 6700 and the
    // balance from 6900 to 10600, which leaves 100 twips on either side of the rule at c2.
    const int width = 10700;
    const int c2 = 6800;
    auto label = [&](const char16_t *name, const char16_t *caption, int left, int top, int w, Alignment a = Alignment::Left) {
        return report::ControlDef(QString::fromUtf16(name), ControlKind::Label, left, top, w, 270, font, 11.5, a, {}, {},
                                  QString::fromUtf16(caption));
    };
    pageHeader().setHeight(1320);
    pageHeader().add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 3400, 420, QStringLiteral("ＭＳ 明朝"), 16, Alignment::Left, {}, {},
         QStringLiteral("顧客残高一覧")},
        label(u"lbl印刷日", u"印刷日", 4600, 120, 800),
        {QStringLiteral("fld印刷日"), ControlKind::Field, 5400, 120, 2600, 270, font, 11.5},
        label(u"lblPage", u"Page  ", 8700, 120, 700),
        {QStringLiteral("fldPage"), ControlKind::PageNumber, 9400, 120, 500, 270, font, 11.5, Alignment::Right},
        label(u"lblSlash", u"/ ", 9950, 120, 200),
        {QStringLiteral("fldPages"), ControlKind::PageCount, 10150, 120, 550, 270, font, 11.5},
        label(u"lbl区分", u"区分", 0, 540, 600),
        {QStringLiteral("fld区分"), ControlKind::Field, 650, 540, 5000, 270, font, 11.5},
        label(u"lbl名称", u"顧　　客　　名", 100, 960, c2 - 200, Alignment::Center),
        label(u"lbl残高", u"残　　高", c2 + 100, 960, width - c2 - 200, Alignment::Center),
    });
    pageHeader().addRectangle(QStringLiteral("boxCaption"), 0, 900, width, 390);
    pageHeader().addLine(QStringLiteral("lnCaption"), c2, 900, c2, 1290);
    // The header is captured by copy, because the constructor only holds a reference to it and
    // this handler runs later, when a page header is formatted.
    pageHeader().onFormat([this, header] {
        control(QStringLiteral("fld印刷日")).setText(base::formatDateBySetting(header.印刷日, header.年号, u"ggg ee年mm月dd日"));
        control(QStringLiteral("fld区分")).setText(header.区分);
    });

    detail().setHeight(330);
    detail().add({
        {QStringLiteral("名称"), ControlKind::Field, 100, 30, c2 - 200, 270, font, 12, Alignment::Left, {}, QStringLiteral("名称")},
        {QStringLiteral("残高"), ControlKind::Field, c2 + 100, 30, width - c2 - 200, 270, font, 12, Alignment::Right,
         QStringLiteral("#,##0"), QStringLiteral("残高")},
    });
    // The rule at 325 lies below the fields, which end at 300, and inside the section height of
    // 330.
    detail().addLine(QStringLiteral("lnDetail"), 0, 325, width, 325);
}

} // namespace maintenance
