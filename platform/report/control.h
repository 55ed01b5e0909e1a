#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

namespace report {

class Layout;

enum class ControlKind {
    Label,          // fixed text (its caption)
    Field,          // text bound to a data field or set by code
    PageNumber,     // the running page number of the run
    PageCount,      // the number of pages of the run, known after the layout pass
    Line,
    Rectangle,
    RoundRectangle,
    Picture,
    SubReport,      // holds a layout whose bands grow the control
};

enum class Alignment { Left, Center, Right };

// The face of a control that names none; the program's sheets and lists are
// designed in it.
inline const QString kDefaultFace = QStringLiteral("ＭＳ Ｐ明朝");

// One row of a layout's control table: the designed state of a text control
// or a shape. Lengths in twips from the top left of the section, font size
// in points.
struct ControlDef
{
    ControlDef(QString name, ControlKind kind, int left, int top, int width, int height,
               QString fontName = {}, double fontSize = 0, Alignment alignment = Alignment::Left,
               QString format = {}, QString dataField = {}, QString text = {}, bool bold = false)
        : name(std::move(name)), kind(kind), left(left), top(top), width(width), height(height),
          fontName(std::move(fontName)), fontSize(fontSize), alignment(alignment),
          format(std::move(format)), dataField(std::move(dataField)), text(std::move(text)),
          bold(bold)
    {
    }

    QString name;
    ControlKind kind;
    int left, top, width, height;
    QString fontName;       // empty: kDefaultFace
    double fontSize;        // 0: 10 points
    Alignment alignment;
    QString format;
    QString dataField;
    QString text;
    bool bold;
};

// A control of a section. Layout code changes it in its event handlers; what
// it holds when its section is laid out and printed is what the page shows.
// Nothing is reset between runs: a layout sets again what it needs.
class Control
{
public:
    explicit Control(const ControlDef &def);

    const QString &name() const { return m_name; }
    ControlKind kind() const { return m_kind; }
    bool isText() const;

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips) { m_left = twips; }
    void setTop(int twips) { m_top = twips; }
    void setWidth(int twips) { m_width = twips; }
    void setHeight(int twips) { m_height = twips; }
    void setGeometry(int left, int top, int width, int height);

    // A line runs from (x1, y1) to (x2, y2); left/top are its first end.
    int x1() const { return m_left; }
    int y1() const { return m_top; }
    int x2() const { return m_left + m_width; }
    int y2() const { return m_top + m_height; }
    void setLine(int x1, int y1, int x2, int y2);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The text as set or bound, before the display format.
    QString text() const;
    // Text set by code counts as the value too, so a format reads it as text.
    void setText(const QString &text);
    // The value as bound or set; text() becomes its plain form.
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    // Bound to the column of this name of the current row; empty = unbound.
    const QString &dataField() const { return m_dataField; }
    void setDataField(const QString &field) { m_dataField = field; }
    // The display format ("#,##0", "yyyy/mm/dd", …); empty prints the text.
    const QString &format() const { return m_format; }
    void setFormat(const QString &format) { m_format = format; }
    // The text as it prints: the value under the display format.
    QString displayText() const;

    // The face as designed ("ＭＳ Ｐ明朝"); it prints in its substitute.
    const QString &fontName() const { return m_fontName; }
    // The face the page prints in for fontName() (substituteFontFamily).
    const QString &printedFontFamily() const { return m_printedFamily; }
    // False, and the face stays, when the face is not installed.
    bool setFontName(const QString &name);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool isBold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool isItalic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }
    // Breaks lines at the width of the box; line breaks (CR LF) always break.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    // A text that needs more height than the box, or a sub-report taller than
    // its control, grows the control and pushes the controls below it down.
    // Text fields do not grow unless asked; sub-reports do.
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool grow) { m_canGrow = grow; }
    // A one-line text wider than its box prints smaller, by half points down
    // to 5 points, rather than lose characters at its edge (a clipped amount
    // would read as another figure). Needs a QGuiApplication to measure.
    bool shrinksToFit() const { return m_shrinkToFit; }
    void setShrinkToFit(bool shrink) { m_shrinkToFit = shrink; }

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    // Lines, rectangles and round rectangles.
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    double lineWeight() const { return m_lineWeight; }
    void setLineWeight(double weight) { m_lineWeight = weight; }

    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }

    std::shared_ptr<Layout> subReport() const { return m_subReport; }
    void setSubReport(std::shared_ptr<Layout> layout) { m_subReport = std::move(layout); }

private:
    QString m_name;
    ControlKind m_kind;
    int m_left, m_top, m_width, m_height;
    bool m_visible = true;
    // A bound value's plain text is made when it is first read: a field
    // printed under a format, or hidden, never needs it.
    mutable QString m_text;
    mutable bool m_textPending = false;
    QVariant m_value;
    QString m_dataField;
    QString m_format;
    QString m_fontName;
    QString m_printedFamily;
    double m_fontSize;
    bool m_bold;
    bool m_italic = false;
    Alignment m_alignment;
    bool m_wordWrap = false;
    bool m_canGrow;
    bool m_shrinkToFit = false;
    QColor m_foreColor = Qt::black;
    QColor m_lineColor = Qt::black;
    double m_lineWeight = 1;
    QImage m_picture;
    std::shared_ptr<Layout> m_subReport;
};

// The plain text of a value, as a bound field shows it without a format:
// dates as "yyyy/mm/dd", money and numbers without separators.
QString plainText(const QVariant &value);

// A value under a display format; a value given as text is formatted when it
// reads as a number or a date, and prints unchanged otherwise.
QString formatValue(const QVariant &value, const QString &format);

} // namespace report
