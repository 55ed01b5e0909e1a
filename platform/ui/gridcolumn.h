#pragma once

#include <QString>
#include <QVariant>
#include <Qt>

namespace ui {

class GridDropDown;

// One column of a grid: the field it is bound to and how it shows and takes
// values. The kind fixes the type an edit produces: Text QString, Integer
// qlonglong, Number double, Currency base::Currency, Date QDate, Check bool;
// an emptied cell gives Null (a null QVariant).
struct GridColumn {
    enum class Kind { Text, Integer, Number, Currency, Date, Check };
    enum class CheckToggle { DoubleClick, Click, None };

    QString field;
    QString caption;
    Kind kind = Kind::Text;
    // Display format: a number format ("#,###" shows 0 blank, "Standard"),
    // a date format ("yy/mm/dd", "ggg ee年mm月dd日"); on a text column a
    // format re-formats number or date texts.
    QString format;
    int widthTwips = 1440;
    bool hidden = false;
    bool locked = false; // takes no edits
    std::optional<Qt::Alignment> alignment; // default: numbers right, others left
    bool imeOpen = false; // editors of this column take input-method text
    GridDropDown *dropDown = nullptr; // not owned
    // A pick from the drop-down is taken like typed text: it stays in the
    // editor and the column-update events follow when the edit ends. Off,
    // a pick is written into the cell with no column-update events.
    bool pickAsTyped = false;
    CheckToggle checkToggle = CheckToggle::DoubleClick;

    static GridColumn text(const QString &field, const QString &caption, int widthTwips = 1440);
    static GridColumn number(const QString &field, const QString &caption, Kind kind, const QString &format,
                             int widthTwips = 1440);
    static GridColumn check(const QString &field, const QString &caption, int widthTwips = 400);
    static GridColumn date(const QString &field, const QString &caption, const QString &format,
                           int widthTwips = 1440);

    Qt::Alignment effectiveAlignment() const;
    bool isNumeric() const { return kind == Kind::Integer || kind == Kind::Number || kind == Kind::Currency; }
};

// The display text of a value under a column's kind and format.
QString gridDisplayText(const GridColumn &column, const QVariant &value);
// The value of a typed text under a column's kind; empty text is Null.
// Invalid text gives std::nullopt.
std::optional<QVariant> gridParseText(const GridColumn &column, const QString &text);
// The text an editor starts with: numbers without separators, dates as shown.
QString gridEditText(const GridColumn &column, const QVariant &value);
// A yes/no value read loosely: true, non-zero numbers, "True"/"-1"/"1".
bool gridTruth(const QVariant &value);

} // namespace ui
