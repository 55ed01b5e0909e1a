/*
 * Lays out the sales list on landscape A4. The constructor places the controls once and fixes the
 * number formats from the header's settings; callbacks do the rest during printing. The page
 * header callback writes the conditions and totals from a copy of the header, while the detail
 * callback reformats the date and picks the size of the product name for each row. Callbacks find
 * their controls by name, so a renamed control must be renamed there too.
 */
#include "invoicing/reports/rpturiagelist.h"

#include "core/listreport.h"
#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"

#include <QDateTime>

namespace invoicing {

using report::Alignment;
using report::ControlKind;

namespace {

// Gets a calendar day from whichever type the column delivers: a date, a date-time with its time
// dropped, or text, trimmed and then parsed. Null, invalid and blank values and other types give
// nullopt, and the detail callback then leaves the date control as it is.
std::optional<QDate> dayOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
        return base::parseDate(v.toString().trimmed());
    return std::nullopt;
}

// A box's text printed again in "#,##0"; an empty box prints nothing.
QString boxText(const QString &text) { return text.isEmpty() ? QString() : base::formatText(text, u"#,##0"); }

} // namespace

rpt売上一覧::rpt売上一覧(db::Database work, const 売上一覧PrintHeader &header)
{
    setCaption(QStringLiteral("売上一覧"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from w売上一覧")));

    onReportStart([this] {
        pageSetup().setOrientation(report::Orientation::Landscape);
        pageSetup().setLeftMargin(1200);
        pageSetup().setTopMargin(300);
        pageSetup().setRightMargin(50);
        pageSetup().setBottomMargin(200);
    });

    // Across the print width of A4 landscape less the margins (15588 twips).
    const QString font = report::kDefaultFace;
    // A4 landscape is 16838 twips wide; less the margins of 1200 and 50 that leaves 15588. The
    // last column ends at 14000 + 1450 = 15450, so there is hardly any room to widen one without
    // narrowing another.
    const int width = 15500;
    const core::ListReportControls controls(270, 11);
    auto text = [&](const char16_t *name, const char16_t *caption, int left, int top, int w, Alignment a = Alignment::Left) {
        return controls.text(name, caption, left, top, w, a);
    };
    auto field = [&](const char16_t *name, int left, int top, int w, Alignment a = Alignment::Left) {
        return controls.field(name, left, top, w, a);
    };
    pageHeader().setHeight(2160);
    pageHeader().add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 3000, 420, font, 16, Alignment::Left, {}, {}, QStringLiteral("売上一覧")},
    });
    controls.addPageCorner(pageHeader(), {.top = 120, .dateLabel = 10600, .dateLabelWidth = 800, .date = 11400, .dateWidth = 1500,
                                          .page = 13300, .number = 13900, .numberWidth = 600, .slash = 14550, .count = 14800,
                                          .countWidth = 600});
    // The six totals stand 1480 apart, from 6600 to 14000, each 1450 wide, which leaves a gap of
    // 30. A caption at 660 and its value at 1020 share left and width, so move them as a pair. The
    // captions at 1700 head the detail columns.
    pageHeader().add({
        text(u"lbl顧客名", u"顧客名", 100, 660, 900),
        field(u"txt顧客名", 1050, 660, 5200),
        text(u"lbl期間", u"期　間", 100, 1020, 900),
        field(u"txt開始日付", 1050, 1020, 1500),
        text(u"lbl期間から", u"～", 2600, 1020, 300, Alignment::Center),
        field(u"txt終了日付", 2950, 1020, 1500),
        text(u"lbl繰越", u"繰越", 6600, 660, 1450, Alignment::Center),
        text(u"lbl売上計", u"売上計", 8080, 660, 1450, Alignment::Center),
        text(u"lbl税計", u"税計", 9560, 660, 1450, Alignment::Center),
        text(u"lbl入金計", u"入金計", 11040, 660, 1450, Alignment::Center),
        text(u"lbl残高", u"残高", 12520, 660, 1450, Alignment::Center),
        text(u"lbl伝票枚数", u"伝票枚数", 14000, 660, 1450, Alignment::Center),
        field(u"txt繰越", 6600, 1020, 1450, Alignment::Right),
        field(u"txt合計", 8080, 1020, 1450, Alignment::Right),
        field(u"txt税計", 9560, 1020, 1450, Alignment::Right),
        field(u"txt入金計", 11040, 1020, 1450, Alignment::Right),
        field(u"txt残高計", 12520, 1020, 1450, Alignment::Right),
        field(u"txt伝票枚数", 14000, 1020, 1450, Alignment::Right),
        text(u"lbl日付", u"日　付", 100, 1700, 1200, Alignment::Center),
        text(u"lbl伝票番号", u"伝票番号", 1400, 1700, 1100, Alignment::Center),
        text(u"lbl商品名", u"商　品　名", 2600, 1700, 5600),
        text(u"lbl単位", u"単位", 8300, 1700, 800, Alignment::Center),
        text(u"lbl数量", u"数　量", 9200, 1700, 1400, Alignment::Right),
        text(u"lbl単価", u"単　価", 10700, 1700, 1600, Alignment::Right),
        text(u"lbl金額", u"金　額", 12400, 1700, 1500, Alignment::Right),
        text(u"lbl残高明細", u"残　高", 14000, 1700, 1450, Alignment::Right),
    });
    // The frame runs from 1620 to 2050, around the column captions at 1700 and within the section
    // height of 2160.
    pageHeader().addRectangle(QStringLiteral("boxHeading"), 0, 1620, width, 430);

    // The callback works on its own copy of the header, since the constructor's argument may be
    // gone by the time a page is formatted. The totals are the screen's texts, not sums over the
    // rows.
    pageHeader().onFormat([this, header] {
        control(QStringLiteral("txt顧客名")).setText(header.顧客名);
        control(QStringLiteral("txt開始日付")).setText(core::listHeaderDate(header.開始日付, header.年号, u"gee/mm/dd"));
        control(QStringLiteral("txt終了日付")).setText(core::listHeaderDate(header.終了日付, header.年号, u"gee/mm/dd"));
        control(QStringLiteral("txt印刷日")).setText(base::formatDateBySetting(header.印刷日, header.年号, u"gee/mm/dd"));
        control(QStringLiteral("txt繰越")).setText(boxText(header.繰越));
        control(QStringLiteral("txt合計")).setText(boxText(header.合計));
        control(QStringLiteral("txt税計")).setText(boxText(header.税計));
        control(QStringLiteral("txt入金計")).setText(boxText(header.入金計));
        control(QStringLiteral("txt残高計")).setText(boxText(header.残高計));
        control(QStringLiteral("txt伝票枚数")).setText(boxText(header.伝票枚数));
    });

    // The two patterns differ at zero as well as in decimals: "#,##0.00" shows 0.00, while "#,###"
    // has no digit that must print, so a zero leaves the cell blank.
    const QString quantity = header.数量小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###");
    const QString price = header.単価小数 ? QStringLiteral("#,##0.00") : QStringLiteral("#,###");
    // Top 45 and height 270 are fixed here, which keeps the columns of a row on one line. Only
    // left, width, alignment, format and size vary.
    auto column = [&](const char16_t *name, const char16_t *data, int left, int w, Alignment a, const QString &format = {},
                      double size = 11) {
        return report::ControlDef(QString::fromUtf16(name), ControlKind::Field, left, 45, w, 270, font, size, a, format,
                                  QString::fromUtf16(data));
    };
    // Each left and width repeats that of its caption in the page header, so a column changed here
    // must be changed there as well.
    detail().setHeight(360);
    detail().add({
        column(u"txt日付", u"日付", 100, 1200, Alignment::Center),
        column(u"txt伝票番号", u"伝票番号", 1400, 1100, Alignment::Center),
        column(u"txt商品名", u"商品名", 2600, 5600, Alignment::Left, {}, 12),
        column(u"txt単位", u"単位", 8300, 800, Alignment::Center),
        column(u"txt数量", u"数量", 9200, 1400, Alignment::Right, quantity),
        column(u"txt単価", u"単価", 10700, 1600, Alignment::Right, price),
        column(u"txt金額", u"金額", 12400, 1500, Alignment::Right, QStringLiteral("#,##0")),
        column(u"txt残高", u"残高", 14000, 1450, Alignment::Right, QStringLiteral("#,##0")),
    });
    // The fields end at 45 + 270 = 315; the rule at 350 clears them and stays inside the row's
    // 360.
    detail().addLine(QStringLiteral("lnDetail"), 0, 350, width, 350);
    // Worked out once, so that the row callback carries a bool and not the whole header.
    const bool era = header.年号 == u"和暦";
    detail().onFormat([this, era] {
        report::Control &date = control(QStringLiteral("txt日付"));
        // Replaces the column's own text, which may hold a time or a four-digit year. Without the
        // era, 2007/06/21 prints as 07/06/21.
        if (const std::optional<QDate> d = dayOf(fieldValue(QStringLiteral("日付"))))
            date.setText(base::formatDate(*d, era ? u"gee/mm/dd" : u"yy/mm/dd"));
        // Long names, their indentation counted, print a size smaller.
        const QString name = fieldValue(QStringLiteral("商品名")).toString();
        // The length is in UTF-16 units: 20 still print at 12 points, 21 drop to 11. Both cases
        // set a size, so a short name after a long one gets its 12 points back.
        control(QStringLiteral("txt商品名")).setFontSize(name.size() >= 21 ? 11 : 12);
    });
}

} // namespace invoicing
