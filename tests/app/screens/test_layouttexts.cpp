// Every registered report layout, run over one sample row in the widest
// forms its columns take in practice: every fixed text and every field of
// the run fits its box (a field that wraps, in its height).
#include "tests/app/screens/screenfixture.h"

#include "platform/report/fonts.h"
#include "platform/report/pagelist.h"
#include "platform/report/registry.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>

namespace screentest {
namespace {

// Sample values by column name; other columns by their type.
QVariant sampleFor(const db::Column &c)
{
    // Built on the first call and shared by every later one. A name listed here wins over the
    // column's type, so 締日 gives 31 whatever its type code, and a column not listed is measured
    // only with the short fallback values further down.
    static const QHash<QString, QVariant> byName = {
        {QStringLiteral("名称"), QStringLiteral("株式会社山田商店　様")},
        {QStringLiteral("ふりがな"), QStringLiteral("かぶしきがいしゃやまだしょうてん")},
        {QStringLiteral("敬称"), QStringLiteral("様")},
        {QStringLiteral("印刷名"), QStringLiteral("株式会社山田商店")},
        {QStringLiteral("請求先名"), QStringLiteral("株式会社山田商店")},
        {QStringLiteral("郵便番号"), QStringLiteral("100-0001")},
        {QStringLiteral("住所1"), QStringLiteral("東京都千代田区千代田1-1")},
        {QStringLiteral("住所2"), QStringLiteral("山田ビル101号室")},
        {QStringLiteral("電話番号"), QStringLiteral("0120-123-4567")},
        {QStringLiteral("FAX"), QStringLiteral("0120-123-4568")},
        {QStringLiteral("Email"), QStringLiteral("yamada@example.co.jp")},
        {QStringLiteral("顧客区分"), QStringLiteral("小売")},
        {QStringLiteral("クイック"), QStringLiteral("YAMADA")},
        {QStringLiteral("税区分"), QStringLiteral("非課税")},
        {QStringLiteral("税端数"), QStringLiteral("四捨五入")},
        {QStringLiteral("税処理"), QStringLiteral("請求書")},
        {QStringLiteral("支払月"), QStringLiteral("翌々月")},
        {QStringLiteral("締日"), 31},
        {QStringLiteral("支払日"), 31},
        {QStringLiteral("掛率"), 100},
        {QStringLiteral("商品区分"), QStringLiteral("事務用品")},
        {QStringLiteral("単位"), QStringLiteral("ダース")},
        {QStringLiteral("単価"), 99999999},
        {QStringLiteral("数量小数部"), QStringLiteral("-50")},
        {QStringLiteral("単価小数部"), QStringLiteral("-50")},
    };
    if (const auto it = byName.constFind(c.name); it != byName.constEnd())
        return *it;
    // Reached only for names the table above does not hold. A type code not listed here falls to
    // the number 99, so a column that needs some other form, or a wider one, must be entered above
    // by its name.
    switch (c.typeCode) {
    case 1: return 1;
    case 10: case 12: return QStringLiteral("サンプル");
    default: return 99;
    }
}

// The ASSERT macros need a void function, and when one fails it leaves only this helper: the
// failure is recorded, but the calling test goes on to run the layout.
void addSampleRow(db::Database &work, const QString &table)
{
    // The columns are read from the table itself, so a column added to a work table gets a sample
    // value without a change here.
    const QList<db::Column> columns = work.columns(table);
    ASSERT_FALSE(columns.isEmpty()) << qPrintable(table);
    QStringList names, marks;
    db::Params values;
    // One pass fills the three lists, which keeps them in step: the values are bound by position.
    // Columns 名称 and 締日 of a table t give INSERT INTO "t" ("名称","締日") VALUES (?,?).
    for (const db::Column &c : columns) {
        names << QLatin1Char('"') + c.name + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << db::Value::fromVariant(sampleFor(c));
    }
    // Table and column names cannot be bound as parameters, so they go into the text in double
    // quotes; only the values are bound.
    const db::Error e = work.exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                      .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                  values);
    ASSERT_FALSE(e.isError()) << qPrintable(table);
}

// Gives one line of text for each item that overflows and an empty list when everything fits.
// Nothing is asserted here, so one run can report all the misfits of a layout together.
QStringList textsOutOfTheirBoxes(const report::PageList &pages)
{
    QStringList out;
    for (qsizetype p = 0; p < pages.count(); ++p) {
        for (const report::PageItem &i : pages.page(p).items()) {
            if (i.kind != report::PageItem::Kind::Text || i.text.isEmpty())
                continue;
            // The font is made in twips, the unit of the boxes, so its metrics compare with the
            // item's width and height without conversion.
            const QFontMetricsF fm(report::twipsFont(i.fontFamily, i.fontSize, i.bold, i.italic));
            // Lines that do not wrap: the widest across, and down to the
            // foot of the last line's em square (the box clips below it).
            QSizeF need;
            if (i.wordWrap) {
                // The width is held to the box and the height left practically open, so the text
                // breaks where the box breaks it and the result tells the height it needs. A
                // single word too long to break still comes out wider than the box.
                need = fm.boundingRect(QRectF(0, 0, i.width, 1e6), Qt::TextWordWrap, i.text).size();
            } else {
                const QStringList lines = i.text.split(QLatin1Char('\n'));
                // A default QSizeF is -1 by -1, so a single line keeps a height of -1 and is
                // judged by its width alone. Three lines at 10 pt need two line spacings plus 10 ×
                // 20 = 200 twips.
                if (lines.size() > 1)
                    need.setHeight(double(lines.size() - 1) * fm.lineSpacing() + i.fontSize * 20);
                for (const QString &line : lines)
                    need.setWidth(std::max(need.width(), fm.horizontalAdvance(line)));
            }
            // One twip of slack lets fractions of the font metrics pass: a need of 1200.6 fits a
            // width of 1200, one of 1201.5 does not.
            if (need.width() > i.width + 1 || need.height() > i.height + 1)
                out << QStringLiteral("%1 \"%2\" at %3 pt needs %4 × %5 twips, has %6 × %7")
                           .arg(i.name, i.text).arg(i.fontSize).arg(need.width(), 0, 'f', 0)
                           .arg(need.height(), 0, 'f', 0).arg(i.width).arg(i.height);
        }
    }
    return out;
}

TEST_F(ProgramScreens, EveryTextOfEveryRegisteredLayoutFitsItsBox)
{
    const QList<report::RegisteredLayout> layouts = report::registeredLayouts();
    // With no layouts registered the loop would not run and the test would pass without measuring
    // anything.
    ASSERT_FALSE(layouts.isEmpty());
    db::Database &work = core::session().gWorkDB;
    for (const report::RegisteredLayout &l : layouts) {
        SCOPED_TRACE(l.name.toStdString());
        // Each table is emptied first, because layouts may share a work table and the rows of the
        // one before would still be there. The rows are in place before the layout is made and
        // run.
        for (const QString &table : l.workTables) {
            ASSERT_FALSE(work.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table)).isError());
            addSampleRow(work, table);
        }
        std::unique_ptr<report::Layout> layout = l.make(work);
        const report::PageList pages = layout->run();
        EXPECT_TRUE(layout->errorString().isEmpty()) << qPrintable(layout->errorString());
        // A run without pages has no texts and so no misfits; it must not count as a pass.
        ASSERT_GE(pages.count(), 1);
        const QStringList faults = textsOutOfTheirBoxes(pages);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        // The title a window and a file name take: a document's, never the layout's own name.
        EXPECT_NE(pages.caption(), l.name);
        // Kept in a variable because begin() and end() must belong to the same string. One
        // character beyond ASCII is enough: 請求書 passes, a title of Latin letters and digits alone
        // fails.
        const QString caption = pages.caption();
        EXPECT_TRUE(std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.unicode() > 0x7f; }))
            << "a title that is no Japanese document title: " << qPrintable(caption);
    }
}

} // namespace
} // namespace screentest
