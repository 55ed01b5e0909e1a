/*
 * Prints the products as a four-column table, with a boxed caption in the page header and one
 * ruled line for each row. Captions, dividers and fields are all placed from the column edges c1
 * to c4 and the print width, which keeps header and detail aligned. formatListHeader supplies the
 * date and the class, here with a longer era format than the customer layouts use.
 */
#include "masters/reports/rptsyohinlist.h"

#include "platform/report/recordsetrows.h"

namespace masters {

using report::Alignment;
using report::ControlKind;

rpt商品リスト::rpt商品リスト(db::Database work, const ListReportHeader &header)
{
    setCaption(QStringLiteral("商品情報"));
    // Without an order by, the rows come in the order in which the table was filled.
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from w商品マスタ")));

    onReportStart([this] {
        // Only the left and the bottom margin are set here; 11906 - 1400 - 9066 leaves 1440 twips
        // on the right.
        pageSetup().setPaperSize(report::PaperSize::A4);
        pageSetup().setOrientation(report::Orientation::Portrait);
        pageSetup().setLeftMargin(1400);
        pageSetup().setBottomMargin(300);
    });

    // Print width 9066 twips (A4 less the margins), in four columns.
    const QString font = report::kDefaultFace;
    const int width = 9066;
    // Left edges of the name, class, unit and price columns. Moving one shifts its caption,
    // divider and field together; the price column takes the rest of the width, 9066 - 7500 =
    // 1566.
    const int c1 = 0, c2 = 4300, c3 = 6500, c4 = 7500;
    pageHeader().setHeight(1320);
    // The captions are inset by 100 on each side, or by 50 in the narrow unit column: the name
    // caption is 4300 - 200 = 4100 wide, the unit caption 1000 - 100 = 900.
    pageHeader().add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 3000, 420, QStringLiteral("ＭＳ 明朝"), 16, Alignment::Left, {}, {},
         QStringLiteral("商品情報")},
        {QStringLiteral("lbl印刷日"), ControlKind::Label, 3600, 120, 800, 270, font, 11.5, Alignment::Left, {}, {}, QStringLiteral("印刷日")},
        {QStringLiteral("fld印刷日"), ControlKind::Field, 4400, 120, 2500, 270, font, 11.5},
        {QStringLiteral("lblPage"), ControlKind::Label, 7300, 120, 700, 270, font, 11.5, Alignment::Left, {}, {}, QStringLiteral("Page  ")},
        {QStringLiteral("fldPage"), ControlKind::PageNumber, 8000, 120, 450, 270, font, 11.5, Alignment::Right},
        {QStringLiteral("lblSlash"), ControlKind::Label, 8500, 120, 200, 270, font, 11.5, Alignment::Left, {}, {}, QStringLiteral("/ ")},
        {QStringLiteral("fldPages"), ControlKind::PageCount, 8700, 120, 366, 270, font, 11.5},
        {QStringLiteral("lbl区分"), ControlKind::Label, 0, 540, 600, 270, font, 11.5, Alignment::Left, {}, {}, QStringLiteral("区分")},
        {QStringLiteral("fld区分"), ControlKind::Field, 650, 540, 4500, 270, font, 11.5},
        {QStringLiteral("lbl名称"), ControlKind::Label, c1 + 100, 960, c2 - c1 - 200, 270, font, 12, Alignment::Center, {}, {},
         QStringLiteral("商　品　名")},
        {QStringLiteral("lbl商品区分"), ControlKind::Label, c2 + 100, 960, c3 - c2 - 200, 270, font, 12, Alignment::Center, {}, {},
         QStringLiteral("商品区分")},
        {QStringLiteral("lbl単位"), ControlKind::Label, c3 + 50, 960, c4 - c3 - 100, 270, font, 12, Alignment::Center, {}, {},
         QStringLiteral("単位")},
        {QStringLiteral("lbl単価"), ControlKind::Label, c4 + 100, 960, width - c4 - 200, 270, font, 12, Alignment::Center, {}, {},
         QStringLiteral("単　　価")},
    });
    // The box ends at 900 + 390 = 1290, where the three dividers end too, so these figures change
    // together.
    pageHeader().addRectangle(QStringLiteral("boxCaption"), 0, 900, width, 390);
    pageHeader().addLine(QStringLiteral("lnCaption1"), c2, 900, c2, 1290);
    pageHeader().addLine(QStringLiteral("lnCaption2"), c3, 900, c3, 1290);
    pageHeader().addLine(QStringLiteral("lnCaption3"), c4, 900, c4, 1290);
    formatListHeader(*this, header, QStringLiteral("ggg ee年mm月dd日"));

    detail().setHeight(300);
    // The insets repeat those of the captions, so that the values sit under them. The price is
    // right-aligned with grouped thousands: 1234567 prints as 1,234,567. A line ends at 15 + 270 =
    // 285, just above the rule at 295.
    detail().add({
        {QStringLiteral("名称"), ControlKind::Field, c1 + 100, 15, c2 - c1 - 200, 270, font, 12, Alignment::Left, {}, QStringLiteral("名称")},
        {QStringLiteral("商品区分"), ControlKind::Field, c2 + 100, 15, c3 - c2 - 200, 270, font, 12, Alignment::Left, {},
         QStringLiteral("商品区分")},
        {QStringLiteral("単位"), ControlKind::Field, c3 + 50, 15, c4 - c3 - 100, 270, font, 12, Alignment::Left, {}, QStringLiteral("単位")},
        {QStringLiteral("単価"), ControlKind::Field, c4 + 100, 15, width - c4 - 200, 270, font, 12, Alignment::Right,
         QStringLiteral("#,##0"), QStringLiteral("単価")},
    });
    detail().addLine(QStringLiteral("lnDetail"), 0, 295, width, 295);
}

} // namespace masters
