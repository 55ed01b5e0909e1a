/*
 * Draws and colours the grid of forms printed on blank paper. The heading and the detail band take
 * their column positions from the same table, so the vertical rules of both meet in one line down
 * the page. The add functions create the controls, and paintRuling then colours what the sections
 * hold at that moment, so it has to run after them. printEmptyRuledRow works later, while the rows
 * are being printed.
 */
#include "reports/reports/plaina4.h"

#include "platform/report/layout.h"
#include "platform/report/section.h"
#include "reports/reports/sheetcommon.h"

#include <QColor>

namespace reports {

using report::Alignment;
using report::ControlKind;

namespace {

// The column lines of the line forms, left edge first.
constexpr int kColumnRules[] = {90, 4590, 5940, 6750, 8460};
// Kept apart from kColumnRules because the heading's right edge may run further down than its
// column rules.
constexpr int kRightEdge = 9900;

} // namespace

void paintRuling(report::Layout &layout, const core::PrnFormRec &form,
                 std::initializer_list<report::Section *> sections, std::span<const char *const> captions)
{
    const int v = form.白紙罫線色;
    // The lowest byte is red, the next green and the third blue: 255 gives pure red, 65280 pure
    // green and 16711680 pure blue.
    const QColor colour(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    for (report::Section *section : sections) {
        for (report::Control *c : section->controls()) {
            if (c->kind() == ControlKind::Line || c->kind() == ControlKind::Rectangle ||
                c->kind() == ControlKind::RoundRectangle)
                c->setLineColor(colour);
        }
    }
    for (const char *name : captions)
        layout.control(s(name)).setForeColor(colour);
}

bool printEmptyRuledRow(report::Layout &layout)
{
    if (!layout.isDataExhausted())
        return false;
    // Emptying goes by the "txt" prefix. Rules and captions keep their content, which is what
    // makes the row a ruled one, and a field named otherwise would keep its text in the empty
    // rows.
    for (report::Control *c : layout.detail().controls()) {
        if (c->name().startsWith(QLatin1String("txt")))
            c->setText(QString());
    }
    layout.printAgain();
    return true;
}

void addLineFormCaptions(report::Section &header, int top)
{
    // Each caption box lies between two entries of the column table. 数量, for example, runs from
    // 4770 to 5760 between the rules at 4590 and 5940, so moving a column means moving its caption
    // too.
    const QString f = report::kDefaultFace;
    const int y = top;
    header.add({
        {s("Label3"), ControlKind::Label, 1080, y, 2340, 270, f, 12, Alignment::Center, {}, {}, s("商　　品　　名"), true},
        {s("Label15"), ControlKind::Label, 4770, y, 990, 270, f, 12, Alignment::Center, {}, {}, s("数　量"), true},
        {s("Label16"), ControlKind::Label, 5940, y, 720, 270, f, 12, Alignment::Center, {}, {}, s("単位"), true},
        {s("Label17"), ControlKind::Label, 7020, y, 1080, 270, f, 12, Alignment::Center, {}, {}, s("単　　価"), true},
        {s("Label18"), ControlKind::Label, 8640, y, 1080, 270, f, 12, Alignment::Center, {}, {}, s("金　  額"), true},
    });
}

void addLineFormHeadingRules(report::Section &header, int top, int rightEdgeBottom)
{
    // With top at 1000 the horizontal rules lie at 1000, 1360 and 1390; the last two form the
    // double rule.
    header.addLine(s("Line6"), 90, top, kRightEdge, top);
    header.addLine(s("Line4"), 90, top + 360, kRightEdge, top + 360);
    header.addLine(s("Line5"), 90, top + 390, kRightEdge, top + 390);
    // The five column rules become Line7 to Line11, which leaves Line12 free for the right edge.
    int n = 7;
    for (int x : kColumnRules)
        header.addLine(QStringLiteral("Line%1").arg(n++), x, top, x, top + 360);
    header.addLine(s("Line12"), kRightEdge, top, kRightEdge, rightEdgeBottom);
}

void addLineFormLineRules(report::Section &detail)
{
    detail.addLine(s("Line2"), 90, 270, kRightEdge, 270);
    // The names pair with kColumnRules by position, left to right. A column added there needs a
    // name here as well, or the loop reads past the end of this array.
    const char *const verticals[] = {"Line13", "Line3", "Line14", "Line15", "Line16"};
    int i = 0;
    for (int x : kColumnRules)
        detail.addLine(s(verticals[i++]), x, 0, x, 270);
    detail.addLine(s("Line17"), kRightEdge, 0, kRightEdge, 270);
}

// The page number is a PageNumber control, but the count is a plain field without a data field or
// text, so its value has to be set by the form that uses it.
void addLineFormPageCount(report::Section &footer, int top, const char *pageNumber, const char *pageCount)
{
    const QString f = report::kDefaultFace;
    footer.add({
        {s("Label19"), ControlKind::Label, 180, top, 680, 270, f, 11.5, Alignment::Left, {}, {}, s("Page  ")},
        {s(pageNumber), ControlKind::PageNumber, 720, top, 270, 270, f, 11.5, Alignment::Right},
        {s("Label20"), ControlKind::Label, 990, top, 200, 270, f, 11.5, Alignment::Left, {}, {}, s("/ ")},
        {s(pageCount), ControlKind::Field, 1170, top, 270, 270, f, 11.5, Alignment::Left},
    });
}

} // namespace reports
