/*
 * Builds the printed payment list from the rows already in the work table w入金一覧. The constructor
 * does all the set-up: it names the data source, places the controls of the page header and the
 * detail band, and leaves handlers that the report runs later. The header handler writes the
 * conditions and the total it was given, and the detail handler restyles the date of the row being
 * printed. The conditions are printed text and do not filter the rows.
 */
#include "payments/reports/rptnyukinlist.h"

#include "core/listreport.h"
#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"

namespace payments {

using report::Alignment;
using report::ControlKind;

rpt入金一覧::rpt入金一覧(db::Database work, const 入金一覧Header &header)
{
    setCaption(QStringLiteral("入金一覧"));
    // No condition here: the screen has already put the rows it wants listed into the work table.
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from w入金一覧")));

    onReportStart([this] {
        pageSetup().setOrientation(report::Orientation::Portrait);
        // Left 1300 and right 500 with the print width of 10106 make 11906 twips, the width of A4,
        // so a wider margin must be matched by narrower controls.
        pageSetup().setLeftMargin(1300);
        pageSetup().setRightMargin(500);
        pageSetup().setBottomMargin(700);
    });

    // Across the print width of 10106 twips (A4 less the margins).
    const QString font = report::kDefaultFace;
    const int width = 10100;
    const core::ListReportControls controls(270, 11);
    auto text = [&](const char16_t *name, const char16_t *caption, int left, int top, int w, Alignment a = Alignment::Left) {
        return controls.text(name, caption, left, top, w, a);
    };
    auto field = [&](const char16_t *name, int left, int top, int w, Alignment a = Alignment::Left) {
        return controls.field(name, left, top, w, a);
    };
    pageHeader().setHeight(1980);
    pageHeader().add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 3000, 420, font, 16, Alignment::Left, {}, {}, QStringLiteral("入金一覧")},
    });
    controls.addPageCorner(pageHeader(), {.top = 120, .dateLabel = 5600, .dateLabelWidth = 800, .date = 6400, .dateWidth = 1500,
                                          .page = 8300, .number = 8900, .numberWidth = 500, .slash = 9450, .count = 9700,
                                          .countWidth = 400});
    pageHeader().add({
        text(u"lbl顧客名", u"顧客名", 100, 600, 1200),
        field(u"txt顧客名", 1350, 600, 5000),
        text(u"lbl期間", u"期　　　間", 100, 930, 1200),
        field(u"txt開始日付", 1350, 930, 1500),
        text(u"lbl期間から", u"～", 2900, 930, 300, Alignment::Center),
        field(u"txt終了日付", 3250, 930, 1500),
        text(u"lbl入金合計", u"入金合計", 6400, 930, 1100),
        field(u"txt合計", 7500, 930, 2500, Alignment::Right),
        text(u"lbl日付", u"日　付", 100, 1560, 1300),
        text(u"lbl名称", u"名　　　　称", 1500, 1560, 4500),
        text(u"lbl金額", u"金　　額", 6100, 1560, 1900, Alignment::Right),
        text(u"lbl伝票区分", u"伝票区分", 8300, 1560, 1600),
    });
    // The box runs from 540 to 1260 and so encloses both condition lines, the lower of which
    // starts at 930.
    pageHeader().addRectangle(QStringLiteral("boxConditions"), 0, 540, width, 720);
    pageHeader().addLine(QStringLiteral("lnHeading"), 0, 1890, width, 1890);
    // The header is captured by value, because the handler runs after the constructor has returned
    // and its reference may be gone by then.
    pageHeader().onFormat([this, header] {
        control(QStringLiteral("txt顧客名")).setText(header.顧客名);
        control(QStringLiteral("txt開始日付")).setText(core::listHeaderDate(header.開始日付, header.年号, u"gee/mm/dd"));
        control(QStringLiteral("txt終了日付")).setText(core::listHeaderDate(header.終了日付, header.年号, u"gee/mm/dd"));
        control(QStringLiteral("txt印刷日")).setText(base::formatDateBySetting(header.印刷日, header.年号, u"gee/mm/dd"));
        // The yen sign itself: the Japanese fonts here draw a backslash as a backslash.
        control(QStringLiteral("txt合計")).setText(QStringLiteral("¥") + header.合計);
    });

    detail().setHeight(360);
    detail().add({
        {QStringLiteral("txt日付"), ControlKind::Field, 100, 45, 1300, 270, font, 11, Alignment::Left, {}, QStringLiteral("日付")},
        {QStringLiteral("txt名称"), ControlKind::Field, 1500, 45, 4500, 270, font, 11, Alignment::Left, {}, QStringLiteral("名称")},
        {QStringLiteral("txt入金額"), ControlKind::Field, 6100, 45, 1900, 270, font, 11, Alignment::Right, QStringLiteral("#,##0"),
         QStringLiteral("入金額")},
        {QStringLiteral("txt伝票区分"), ControlKind::Field, 8300, 45, 1600, 270, font, 11, Alignment::Left, {}, QStringLiteral("伝票区分")},
    });
    detail().addLine(QStringLiteral("lnDetail"), 0, 350, width, 350);
    const bool era = header.年号 == u"和暦";
    // The date arrives as text such as "2007/03/05" and is parsed before it is styled. Text that
    // does not parse keeps what the bound field shows.
    detail().onFormat([this, era] {
        report::Control &c = control(QStringLiteral("txt日付"));
        const QDate d = QDate::fromString(fieldValue(QStringLiteral("日付")).toString(), u"yyyy/MM/dd");
        if (d.isValid())
            c.setText(base::formatDate(d, era ? u"gee/mm/dd" : u"yy/mm/dd"));
    });
}

} // namespace payments
