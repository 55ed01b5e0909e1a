/*
 * Prints the list of estimates, one line per row, under a header with customer, period and day of
 * printing. All the work is done in the constructor: it places the controls and hands small
 * functions to the report's events, which run later, for each page header and each row. The header
 * values come from the structure passed in and the rows from the work table. The era setting in
 * that structure decides how dates are written in both places.
 */
#include "estimates/reports/rptmitumorilist.h"

#include "platform/base/format.h"
#include "platform/report/recordsetrows.h"

namespace estimates {

using report::Alignment;
using report::ControlKind;

namespace {

// A header date: a date text formatted again, an empty one left empty.
QString headerDate(const QString &text, const QString &年号)
{
    // A text of blanks only counts as empty. A text that cannot be read as a date also gives an
    // empty field further down, not the raw text.
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<QDate> d = base::parseDate(text);
    if (!d)
        return QString();
    // 30 April 2019 is written 2019/04/30 under 西暦. With another setting the year is the era's, 31
    // for that date.
    return 年号 == QStringLiteral("西暦") ? base::formatDate(*d, u"yyyy/mm/dd") : base::formatDate(*d, u"gee/mm/dd");
}

} // namespace

rpt見積一覧::rpt見積一覧(db::Database work, const 見積一覧ヘッダ &header)
{
    setCaption(QStringLiteral("見積一覧"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("w見積一覧")));

    // Paper size and top margin are not set here and keep the layout's defaults. On A4 the side
    // margins leave 11906 - 1000 - 500 = 10406 twips, just enough for Shape1 with its 10350, so
    // wider margins need narrower columns.
    onReportStart([this] {
        pageSetup().setOrientation(report::Orientation::Portrait);
        pageSetup().setLeftMargin(1000);
        pageSetup().setRightMargin(500);
        pageSetup().setBottomMargin(700);
    });

    const QString font = report::kDefaultFace;
    pageHeader().setHeight(1455);
    pageHeader().add({
        {QStringLiteral("Label1"), ControlKind::Label, 180, 90, 1530, 360, font, 16, Alignment::Left, {}, {}, QStringLiteral("見積一覧")},
        {QStringLiteral("Label2"), ControlKind::Label, 1980, 90, 810, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("顧客名")},
        {QStringLiteral("txt顧客名"), ControlKind::Field, 2880, 90, 4410, 270, font, 14.5},
        {QStringLiteral("Label7"), ControlKind::Label, 8640, 90, 630, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("Page")},
        {QStringLiteral("Field2"), ControlKind::PageNumber, 9000, 90, 360, 270, font, 12, Alignment::Right},
        {QStringLiteral("Label8"), ControlKind::Label, 9360, 90, 270, 270, font, 12, Alignment::Center, {}, {}, QStringLiteral("/")},
        {QStringLiteral("Field3"), ControlKind::PageCount, 9630, 90, 360, 270, font, 12},
        {QStringLiteral("Label3"), ControlKind::Label, 2250, 450, 540, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("期間")},
        {QStringLiteral("txt開始日付"), ControlKind::Field, 2880, 450, 1260, 270, font, 12},
        {QStringLiteral("Label4"), ControlKind::Label, 4140, 450, 270, 270, font, 12, Alignment::Center, {}, {}, QStringLiteral("～")},
        {QStringLiteral("txt終了日付"), ControlKind::Field, 4410, 450, 1350, 270, font, 12},
        {QStringLiteral("Label10"), ControlKind::Label, 7650, 450, 810, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("印刷日")},
        {QStringLiteral("txt印刷日"), ControlKind::Field, 8460, 450, 1530, 270, font, 12},
    });
    // The box spans 900 to 1305 and frames the column titles at 990. The header's height of 1455
    // leaves a gap of 150 before the first row.
    pageHeader().addRectangle(QStringLiteral("Shape1"), 0, 900, 10350, 405);
    // The column titles, each over its column (the amount's over its right edge).
    pageHeader().add({
        {QStringLiteral("Label6日付"), ControlKind::Label, 0, 990, 1350, 270, font, 12, Alignment::Center, {}, {}, QStringLiteral("日付")},
        {QStringLiteral("Label6伝票番号"), ControlKind::Label, 1410, 990, 1170, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("伝票番号")},
        {QStringLiteral("Label6名称"), ControlKind::Label, 2610, 990, 4140, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("名称")},
        {QStringLiteral("Label6担当"), ControlKind::Label, 6840, 990, 915, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("担当")},
        {QStringLiteral("Label6金額"), ControlKind::Label, 7830, 990, 1530, 270, font, 12, Alignment::Right, {}, {}, QStringLiteral("金額")},
        {QStringLiteral("Label6ランク"), ControlKind::Label, 9450, 990, 720, 270, font, 12, Alignment::Left, {}, {}, QStringLiteral("ランク")},
    });
    // The header is captured by copy, because the function runs when a page is formatted, by which
    // time the caller's object may be gone.
    pageHeader().onFormat([this, header] {
        control(QStringLiteral("txt顧客名")).setText(header.顧客名);
        control(QStringLiteral("txt開始日付")).setText(headerDate(header.開始日付, header.年号));
        control(QStringLiteral("txt終了日付")).setText(headerDate(header.終了日付, header.年号));
        // The day of printing is already a QDate, so it does not pass through headerDate. The
        // choice of format is repeated here and has to stay in step with the one there.
        control(QStringLiteral("txt印刷日")).setText(header.年号 == QStringLiteral("西暦")
                                                     ? base::formatDate(header.印刷日, u"yyyy/mm/dd")
                                                     : base::formatDate(header.印刷日, u"gee/mm/dd"));
    });

    detail().setHeight(300);
    // txt日付 is the one field here with no data field bound to it: the format handler below writes
    // its text, because its format depends on the era setting.
    detail().add({
        {QStringLiteral("txt日付"), ControlKind::Field, 0, 0, 1350, 270, font, 12, Alignment::Center},
        {QStringLiteral("txt伝票番号"), ControlKind::Field, 1410, 0, 1170, 270, font, 12, Alignment::Left, {}, QStringLiteral("伝票番号")},
        {QStringLiteral("txt名称"), ControlKind::Field, 2610, 0, 4140, 270, font, 12, Alignment::Left, {}, QStringLiteral("名称")},
        {QStringLiteral("txt担当者"), ControlKind::Field, 6840, 0, 915, 270, font, 12, Alignment::Left, {}, QStringLiteral("担当者")},
        {QStringLiteral("txt金額"), ControlKind::Field, 7830, 0, 1530, 270, font, 12, Alignment::Right, QStringLiteral("#,##0"), QStringLiteral("金額")},
        {QStringLiteral("txtランク"), ControlKind::Field, 9450, 0, 720, 270, font, 12, Alignment::Left, {}, QStringLiteral("ランク")},
    });
    // Names of people and ranks are longer than their narrow columns now and
    // then: they print smaller rather than lose characters.
    for (const char16_t *name : {u"txt名称", u"txt担当者", u"txtランク"})
        control(QString::fromUtf16(name)).setShrinkToFit(true);
    for (const char16_t *name : {u"txt顧客名", u"txt開始日付", u"txt終了日付"})
        control(QString::fromUtf16(name)).setShrinkToFit(true);
    // The text boxes end at 270 and the row is 300 high, so the rule runs right under the text,
    // with 30 twips left before the next row.
    detail().addLine(QStringLiteral("Line2"), 90, 270, 10260, 270);
    detail().onFormat([this, 年号 = header.年号] {
        // The date is read from the row's field, not from a control. A null or unreadable value
        // gives an invalid QDate, which prints as an empty cell.
        const QDate d = fieldValue(QStringLiteral("日付")).toDate();
        // Rows test for 和暦 while the header tests for 西暦, so one test cannot stand in for the
        // other. Outside 和暦 the year has two digits: 30 April 2019 prints as 19/04/30.
        control(QStringLiteral("txt日付")).setText(
            d.isValid() ? base::formatDate(d, 年号 == QStringLiteral("和暦") ? u"gee/mm/dd" : u"yy/mm/dd") : QString());
    });
}

} // namespace estimates
