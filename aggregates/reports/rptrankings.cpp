/*
 * Builds the two ranking reports, which differ in their texts, margins and columns and share the
 * rest of the page. Each constructor fills a RankingLook and passes it to buildRanking, which sets
 * the data source, lays out the page header and the detail section and leaves two handlers behind.
 * The handlers run later, at the report's start and when the page header is formatted, on their
 * own copies of the look and the header data.
 */
#include "aggregates/reports/rptaggregates.h"

#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"

namespace aggregates {

using report::Alignment;
using report::ControlKind;

namespace {

// The two rankings: the same page header over their own columns.
struct RankingColumn
{
    const char16_t *head;
    // Names the work table's column and also the detail control: 金額 becomes txt金額.
    const char16_t *field;
    // The columns have to adjoin, from 0 up to the print width: the box around the heads spans
    // that width, and the separators are placed from `left` alone.
    int left, width;
    double size;
    Alignment alignment;
    const char16_t *format;
};

struct RankingLook
{
    // Copying a look copies these pointers, not the texts, so the texts must outlive the report;
    // the string literals used below do.
    const char16_t *title;
    const char16_t *table;
    int left, top, right, bottom;  // margins
    int width;                     // the print width
    QList<RankingColumn> columns;
};

void buildRanking(report::Layout &layout, db::Database work, const 集計Header &header, const RankingLook &look)
{
    layout.setCaption(QString::fromUtf16(look.title));
    // The query asks for no order, so the rows print as the table yields them; writeRanked inserts
    // them by rank, No 1 first.
    layout.setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from %1")
                                                                           .arg(QString::fromUtf16(look.table))));
    // `look` is captured by value because the constructor's argument is a temporary, gone before
    // the report starts.
    layout.onReportStart([&layout, look] {
        layout.pageSetup().setOrientation(report::Orientation::Portrait);
        layout.pageSetup().setLeftMargin(look.left);
        layout.pageSetup().setTopMargin(look.top);
        layout.pageSetup().setRightMargin(look.right);
        layout.pageSetup().setBottomMargin(look.bottom);
    });
    const QString font = report::kDefaultFace;
    // The height follows the size: from 14 up a control is 360 high, below that 300. So txt合計 at
    // 14.5 gets 360 and the labels at 12 get 300.
    auto text = [&](const char16_t *name, ControlKind kind, int left, int top, int w, double size, const char16_t *caption = u"",
                    Alignment a = Alignment::Left) {
        return report::ControlDef(QString::fromUtf16(name), kind, left, top, w, size >= 14 ? 360 : 300, font, size, a, {}, {},
                                  QString::fromUtf16(caption));
    };
    // Positions counted back from W keep the right-hand controls at one distance from the edge.
    // lbl印刷日 starts at 10100 - 5600 = 4500 for customers and at 5500 for products, both clear of
    // the title, which ends at 3600.
    const int W = look.width;
    report::Section &ph = layout.pageHeader();
    ph.setHeight(1700);
    ph.add({
        {QStringLiteral("lblTitle"), ControlKind::Label, 0, 0, 3600, 420, QStringLiteral("ＭＳ 明朝"), 16, Alignment::Left, {}, {},
         QString::fromUtf16(look.title), true},
        text(u"lbl印刷日", ControlKind::Label, W - 5600, 90, 1200, 12, u"印  刷  日"),
        text(u"txt印刷日", ControlKind::Field, W - 4350, 90, 1700, 11.5),
        text(u"lblPage", ControlKind::Label, W - 2300, 90, 700, 11.5, u"Page  "),
        text(u"txtPage", ControlKind::PageNumber, W - 1600, 90, 550, 11.5, u"", Alignment::Right),
        text(u"lblSlash", ControlKind::Label, W - 1000, 90, 300, 11.5, u"/ ", Alignment::Center),
        text(u"txtPages", ControlKind::PageCount, W - 650, 90, 600, 11.5),
        text(u"lbl期間", ControlKind::Label, 100, 650, 1300, 12, u"期　　　間"),
        text(u"txt開始日付", ControlKind::Field, 1650, 650, 1700, 12),
        text(u"lbl期間から", ControlKind::Label, 3350, 650, 400, 12, u"～", Alignment::Center),
        text(u"txt終了日付", ControlKind::Field, 3800, 650, 1700, 12),
        text(u"lbl合計", ControlKind::Label, W - 4300, 650, 700, 12, u"合計"),
        text(u"txt合計", ControlKind::Field, W - 3500, 620, 3400, 14.5, u"", Alignment::Right),
    });
    ph.addRectangle(QStringLiteral("boxHeads"), 0, 1180, W, 480);
    for (int i = 0; i < look.columns.size(); ++i) {
        const RankingColumn &c = look.columns[i];
        ph.add(report::ControlDef(QStringLiteral("lbl見出し%1").arg(i + 1), ControlKind::Label, c.left, 1240, c.width, 360, font, 14,
                                  Alignment::Center, {}, {}, QString::fromUtf16(c.head)));
        // The first column needs no line, as the box's edge bounds it. The others get one 50 left
        // of their start, from the box's top at 1180 to its bottom at 1180 + 480 = 1660.
        if (i > 0)
            ph.addLine(QStringLiteral("lnHeads%1").arg(i), c.left - 50, 1180, c.left - 50, 1660);
    }
    ph.onFormat([&layout, header] {
        layout.control(QStringLiteral("txt印刷日")).setText(base::formatDateBySetting(header.印刷日, header.年号, u"gee/mm/dd"));
        layout.control(QStringLiteral("txt開始日付")).setText(集計日付(header.開始日付, header.年号, u"gee/mm/dd", u"yyyy/mm/dd"));
        layout.control(QStringLiteral("txt終了日付")).setText(集計日付(header.終了日付, header.年号, u"gee/mm/dd", u"yyyy/mm/dd"));
        // The yen sign itself: the Japanese fonts here draw a backslash as a backslash.
        layout.control(QStringLiteral("txt合計")).setText(QStringLiteral("¥") + header.合計);
    });

    report::Section &d = layout.detail();
    d.setHeight(420);
    for (const RankingColumn &c : look.columns) {
        const bool right = c.alignment == Alignment::Right;
        // Left-aligned text starts 60 inside its column, and right-aligned text ends 100 before
        // the next one: the customers' 金額 spans 5700 to 8200, and 構成比 begins at 8300.
        d.add(report::ControlDef(QStringLiteral("txt") + QString::fromUtf16(c.field), ControlKind::Field, c.left + (right ? 0 : 60), 40,
                                 c.width - 100, 360, font, c.size, c.alignment, QString::fromUtf16(c.format),
                                 QString::fromUtf16(c.field)));
    }
    d.addLine(QStringLiteral("lnDetail"), 0, 410, W, 410);
}

} // namespace

rpt売上順位::rpt売上順位(db::Database work, const 集計Header &header)
{
    // The widths 1000 + 4700 + 2600 + 1800 make up the print width of 10100, so widening one
    // column means moving those after it. With the side margins, 1300 and 500, the page comes to
    // 11900.
    buildRanking(*this, work, header,
                 {u"売上順位", u"w顧客別売上順位", 1300, 1000, 500, 700, 10100,
                  {{u"順位", u"No", 0, 1000, 14, Alignment::Center, u""},
                   {u"顧　客　名", u"名称", 1000, 4700, 12, Alignment::Left, u""},
                   {u"金　　額", u"金額", 5700, 2600, 14.5, Alignment::Right, u"#,##0"},
                   {u"構成比(%)", u"構成比", 8300, 1800, 14, Alignment::Right, u"0.00"}}});
}

rpt売上商品順位::rpt売上商品順位(db::Database work, const 集計Header &header)
{
    // The quantity column takes extra room, so the side margins drop to 700 and 100 and the print
    // width grows to 11100, again 11900 in all.
    buildRanking(*this, work, header,
                 {u"商品売上順位", u"w商品別売上順位", 700, 1000, 100, 700, 11100,
                  {{u"順位", u"No", 0, 900, 12, Alignment::Center, u""},
                   {u"品　　　　名", u"品名", 900, 4700, 12, Alignment::Left, u""},
                   {u"数　　量", u"数量", 5600, 1700, 12, Alignment::Right, u"#,##0"},
                   {u"金　　額", u"金額", 7300, 2200, 12, Alignment::Right, u"#,##0"},
                   {u"構成比(%)", u"構成比", 9500, 1600, 12, Alignment::Right, u"0.00"}}});
}

} // namespace aggregates
