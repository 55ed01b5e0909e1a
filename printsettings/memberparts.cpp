#include "printsettings/memberparts.h"

namespace printsettings::parts {

using Kind = Control::Kind;

Control title(const char16_t *column, const char16_t *caption, const char16_t *text, int row, int col)
{
    Control c;
    c.kind = Kind::Title;
    c.column = QString::fromUtf16(column);
    c.caption = QString::fromUtf16(caption);
    c.title = QString::fromUtf16(text);
    c.row = row;
    c.col = col;
    return c;
}

Control number(const char16_t *column, const char16_t *caption, Control::OnBlank blank, int row, int col)
{
    Control c;
    c.kind = Kind::Number;
    c.column = QString::fromUtf16(column);
    c.caption = QString::fromUtf16(caption);
    c.onBlank = blank;
    c.row = row;
    c.col = col;
    return c;
}

void block(QList<Control> &out, Block b, const QList<int> &sizes, Typing sizeTyping, Typing fontTyping, bool bold,
           int row)
{
    const QString name = blockName(b);
    Control size;
    size.kind = Kind::Size;
    size.column = name + QStringLiteral("サイズ");
    size.caption = name;
    size.block = b;
    size.sizes = sizes;
    size.typing = sizeTyping;
    size.zeroIsNull = true;
    size.row = row;
    size.col = 0;
    out << size;
    Control font;
    font.kind = Kind::Font;
    font.column = name + QStringLiteral("フォント");
    font.block = b;
    font.typing = fontTyping;
    font.row = row;
    font.col = 1;
    out << font;
    if (bold) {
        Control box;
        box.kind = Kind::Bold;
        box.column = name + QStringLiteral("太字");
        box.caption = QStringLiteral("太字");
        box.onNull = Control::OnNull::Keep;
        box.row = row;
        box.col = 2;
        out << box;
    }
}

Control colour(const char16_t *column, const char16_t *caption, int row, int col)
{
    Control c;
    c.kind = Kind::Colour;
    c.column = QString::fromUtf16(column);
    c.caption = QString::fromUtf16(caption);
    c.onNull = Control::OnNull::Keep;
    c.onBlank = Control::OnBlank::Null;
    c.row = row;
    c.col = col;
    return c;
}

Control switchBox(const char16_t *column, bool on, Control::OnNull onNull, bool hidden, int row, int col)
{
    Control c;
    c.kind = Kind::Switch;
    c.column = QString::fromUtf16(column);
    c.caption = QString::fromUtf16(column);
    c.on = on;
    c.onNull = onNull;
    c.hidden = hidden;
    c.row = row;
    c.col = col;
    return c;
}

Marker frame(const char16_t *caption, int x, int y, int w, int h, unsigned back)
{
    return {Marker::Kind::Frame, QString::fromUtf16(caption), QRect(x, y, w, h), back};
}
Marker label(const char16_t *caption, int x, int y, int w)
{
    return {Marker::Kind::Label, QString::fromUtf16(caption), QRect(x, y, w, 240)};
}
Marker line(int y, int length)
{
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
