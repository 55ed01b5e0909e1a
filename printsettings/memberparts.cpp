/*
 * Turns the literals of a layout into Control and Marker values. The control builders go through
 * control() for the common fields and then set what differs, leaving the rest at the defaults of
 * the struct. block() and receiptBlocks() append to the caller's list, whose order columns()
 * follows; the other builders return one value for the caller to place.
 */
#include "printsettings/memberparts.h"

namespace printsettings::parts {

using Kind = Control::Kind;

namespace {

// A control of the kind, for a column, with its caption, at its row and column.
Control control(Kind kind, const QString &column, const QString &caption, int row, int col)
{
    Control c;
    c.kind = kind;
    c.column = column;
    c.caption = caption;
    c.row = row;
    c.col = col;
    return c;
}

} // namespace

Control title(const char16_t *column, const char16_t *caption, const char16_t *text, int row, int col)
{
    // nullTitle stays unset, so `text` also serves for a Null column.
    Control c = control(Kind::Title, QString::fromUtf16(column), QString::fromUtf16(caption), row, col);
    c.title = QString::fromUtf16(text);
    return c;
}

Control number(const char16_t *column, const char16_t *caption, Control::OnBlank blank, int row, int col)
{
    Control c = control(Kind::Number, QString::fromUtf16(column), QString::fromUtf16(caption), row, col);
    c.onBlank = blank;
    return c;
}

void block(QList<Control> &out, Block b, const QList<int> &sizes, Typing sizeTyping, Typing fontTyping, bool bold,
           int row)
{
    // The name is the prefix of two or three columns: 顧客名 gives 顧客名サイズ, 顧客名フォント and, when bold is
    // set, 顧客名太字. They share one grid row, in columns 0 to 2.
    const QString name = blockName(b);
    Control size = control(Kind::Size, name + QStringLiteral("サイズ"), name, row, 0);
    size.block = b;
    size.sizes = sizes;
    size.typing = sizeTyping;
    size.zeroIsNull = true;
    out << size;
    // No caption of its own, as the size list's caption already names the row.
    Control font = control(Kind::Font, name + QStringLiteral("フォント"), QString(), row, 1);
    font.block = b;
    font.typing = fontTyping;
    out << font;
    if (bold) {
        Control box = control(Kind::Bold, name + QStringLiteral("太字"), QStringLiteral("太字"), row, 2);
        box.onNull = Control::OnNull::Keep;
        out << box;
    }
}

void receiptBlocks(QList<Control> &out, int row)
{
    // 11 and 12, then 14 to 32 by twos. The four blocks take rows row to row + 3, none with a bold
    // box.
    const QList<int> names = QList<int>{11, 12} << sizeRange(14, 32, 2);
    block(out, Block::領収書自社名, names, Typing::Free, Typing::Free, false, row);
    block(out, Block::領収書自社情報, sizeRange(8, 14) << 16 << 18 << 20, Typing::Free, Typing::Free, false, row + 1);
    block(out, Block::領収書顧客名, names, Typing::Free, Typing::Free, false, row + 2);
    block(out, Block::領収書金額, sizeRange(14, 38, 2), Typing::Free, Typing::Free, false, row + 3);
}

Control colour(const char16_t *column, const char16_t *caption, int row, int col)
{
    Control c = control(Kind::Colour, QString::fromUtf16(column), QString::fromUtf16(caption), row, col);
    c.onNull = Control::OnNull::Keep;
    c.onBlank = Control::OnBlank::Null;
    return c;
}

Control switchBox(const char16_t *column, bool on, Control::OnNull onNull, bool hidden, int row, int col)
{
    // The column name doubles as the caption, so renaming the column changes the words on the
    // screen too.
    Control c = control(Kind::Switch, QString::fromUtf16(column), QString::fromUtf16(column), row, col);
    c.on = on;
    c.onNull = onNull;
    c.hidden = hidden;
    return c;
}

Marker frame(const char16_t *caption, int x, int y, int w, int h, unsigned back)
{
    // QRect takes a width and height here, not a second corner.
    return {Marker::Kind::Frame, QString::fromUtf16(caption), QRect(x, y, w, h), back};
}
Marker label(const char16_t *caption, int x, int y, int w)
{
    // The height is fixed at 240; callers placing a label above a line have to allow for it.
    return {Marker::Kind::Label, QString::fromUtf16(caption), QRect(x, y, w, 240)};
}
Marker line(int y, int length)
{
    // A height of 0 marks the line as running across; drop() gives a width of 0 to run down.
    return {Marker::Kind::Line, QString(), QRect(0, y, length, 0)};
}
Marker drop(int x, int y, int length)
{
    return {Marker::Kind::Line, QString(), QRect(x, y, 0, length)};
}
Marker rule(int x, int y, int w, int h)
{
    return {Marker::Kind::Ruling, QString(), QRect(x, y, w, h)};
}
Marker printed(const char16_t *text, int x, int y, int w, int h)
{
    return {Marker::Kind::Printed, QString::fromUtf16(text), QRect(x, y, w, h)};
}

} // namespace printsettings::parts
