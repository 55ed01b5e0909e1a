/*
 * Lays out the invoice list on portrait A4. The constructor binds the rows and places the controls
 * once, in twips, and registers callbacks for the rest: one sets up the page when the report
 * starts, the other writes the period and print date into the page header. Row values need no
 * callback, because each detail control names its column.
 */
#include "invoicing/reports/rptseikyulist.h"

#include "core/listreport.h"
#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"

namespace invoicing {

using report::Alignment;
using report::ControlKind;

rpt請求一覧::rpt請求一覧(db::Database work, const 請求一覧Header &header)
{
    setCaption(QStringLiteral("請求一覧"));
    // Without the order by, SQL promises no row order at all.
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from w請求一覧 order by rowid")));

    onReportStart([this] {
        pageSetup().setOrientation(report::Orientation::Portrait);
        pageSetup().setLeftMargin(900);
        pageSetup().setTopMargin(600);
        pageSetup().setRightMargin(0);
        pageSetup().setBottomMargin(400);
    });

    // Across the print width of A4 less the margins, 11006 twips.
    const QString font = report::kDefaultFace;
    // A4 is 11906 twips wide, and the margins take 900 and 0. The last column ends at 8900 + 1880
    // = 10780 and the page count at 10350 + 450 = 10800, so nothing can move further right without
    // raising this width.
    const int width = 10800;
    const core::ListReportControls controls(300, 12);
    auto text = [&](const char16_t *name, const char16_t *caption, int left, int top, int w, Alignment a = Alignment::Left) {
        return controls.text(name, caption, left, top, w, a);
    };
    auto field = [&](const char16_t *name, int left, int top, int w, Alignment a = Alignment::Left) {
        return controls.field(name, left, top, w, a);
    };
    pageHeader().setHeight(1500);
    pageHeader().add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 3000, 450, font, 16, Alignment::Left, {}, {},
         QStringLiteral("請求一覧"), true},
        text(u"lbl期間", u"期間", 0, 600, 600),
        field(u"txt期間", 650, 600, 5200),
    });
    // The format callback below looks up txt印刷日, which neither add list here holds, so it has to
    // come from this call.
    controls.addPageCorner(pageHeader(), {.top = 600, .dateLabel = 6000, .dateLabelWidth = 900, .date = 6900, .dateWidth = 2100,
                                          .page = 9100, .number = 9700, .numberWidth = 450, .slash = 10150, .count = 10350,
                                          .countWidth = 450});
    pageHeader().add({
        text(u"lbl名称", u"名　　　　　称", 100, 1110, 3000),
        text(u"lbl金額", u"金　　額", 3200, 1110, 1500, Alignment::Right),
        text(u"lbl住所", u"住　　　　　所", 4850, 1110, 3900),
        text(u"lbl電話番号", u"電話番号", 8900, 1110, 1880),
    });
    // The frame runs from 1020 to 1470, around the captions at 1110 and inside the section height
    // of 1500.
    pageHeader().addRectangle(QStringLiteral("boxHeading"), 0, 1020, width, 450);
    // The header is captured by value, because the callback runs after the constructor has
    // returned and its reference argument may be gone.
    pageHeader().onFormat([this, header] {
        // An empty period prints the dash alone.
        control(QStringLiteral("txt期間"))
            .setText(core::listHeaderDate(header.開始日付, header.年号, u"gggee年mm月dd日") + QStringLiteral("～") + core::listHeaderDate(header.終了日付, header.年号, u"gggee年mm月dd日"));
        control(QStringLiteral("txt印刷日")).setText(base::formatDateBySetting(header.印刷日, header.年号, u"gggee年mm月dd日"));
    });

    // Fields end at 50 + 300 = 350 and the rule lies at 390, so it clears the text and still falls
    // inside the row's 400.
    detail().setHeight(400);
    detail().add({
        {QStringLiteral("txt名称"), ControlKind::Field, 100, 50, 3000, 300, font, 12, Alignment::Left, {}, QStringLiteral("名称")},
        {QStringLiteral("txt金額"), ControlKind::Field, 3200, 50, 1500, 300, font, 12, Alignment::Right, QStringLiteral("#,##0"),
         QStringLiteral("金額")},
        {QStringLiteral("txt住所1"), ControlKind::Field, 4850, 50, 3900, 300, font, 12, Alignment::Left, {}, QStringLiteral("住所1")},
        {QStringLiteral("txt電話番号"), ControlKind::Field, 8900, 50, 1880, 300, font, 12, Alignment::Left, {},
         QStringLiteral("電話番号")},
    });
    detail().addLine(QStringLiteral("lnDetail"), 0, 390, width, 390);
}

} // namespace invoicing
