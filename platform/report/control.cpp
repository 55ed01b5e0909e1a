/*
 * Holds the state of one report control and turns its value into the text that prints. A value
 * arrives through setValue() or setText(); displayText() then sends it through formatValue() when
 * a display format is set, and through text() and plainText() when none is. The plain text is made
 * on first reading and kept, with m_textPending telling whether m_text still lags behind m_value.
 */
#include "platform/report/control.h"

#include "platform/base/currency.h"
#include "platform/base/format.h"
#include "platform/report/fonts.h"

#include <QDate>
#include <QDateTime>

namespace report {

namespace {

constexpr double defaultFontSize = 10;

bool growsByDefault(ControlKind kind)
{
    return kind == ControlKind::SubReport;
}

} // namespace

// m_printedFamily is computed from m_fontName, so the class must go on declaring m_fontName first.
// Without a designed text m_value stays invalid, which prints as nothing.
Control::Control(const ControlDef &def)
    : m_name(def.name),
      m_kind(def.kind),
      m_left(def.left),
      m_top(def.top),
      m_width(def.width),
      m_height(def.height),
      m_dataField(def.dataField),
      m_format(def.format),
      m_fontName(def.fontName.isEmpty() ? kDefaultFace : def.fontName),
      m_printedFamily(substituteFontFamily(m_fontName)),
      m_fontSize(def.fontSize > 0 ? def.fontSize : defaultFontSize),
      m_bold(def.bold),
      m_alignment(def.alignment),
      m_canGrow(growsByDefault(def.kind))
{
    if (!def.text.isEmpty())
        setText(def.text);
}

bool Control::isText() const
{
    return m_kind == ControlKind::Label || m_kind == ControlKind::Field
        || m_kind == ControlKind::PageNumber || m_kind == ControlKind::PageCount;
}

void Control::setGeometry(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void Control::setLine(int x1, int y1, int x2, int y2)
{
    // Width and height hold signed differences, so a line from (100, 50) to (40, 50) stores a
    // width of -60 and x2() still gives 40.
    setGeometry(x1, y1, x2 - x1, y2 - y1);
}

QString Control::text() const
{
    // Fills the mutable cache, so this const call can write to the control.
    if (m_textPending) {
        m_text = plainText(m_value);
        m_textPending = false;
    }
    return m_text;
}

void Control::setText(const QString &text)
{
    m_text = text;
    m_textPending = false;
    m_value = text;
}

void Control::setValue(const QVariant &value)
{
    m_value = value;
    // m_text is out of date from here until text() is called, so read it through text() alone.
    m_textPending = true;
}

QString Control::displayText() const
{
    if (m_format.isEmpty())
        return text();
    return formatValue(m_value, m_format);
}

bool Control::setFontName(const QString &name)
{
    // Checked before anything changes, so the designed face and its printed substitute stay a
    // matching pair on failure.
    if (!isFontInstalled(name))
        return false;
    m_fontName = name;
    m_printedFamily = substituteFontFamily(name);
    return true;
}

QString plainText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Currency is tested apart because a custom type's id is only known at run time and cannot be
    // a case label.
    if (value.metaType() == QMetaType::fromType<base::Currency>())
        return value.value<base::Currency>().toString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight counts as a date without a time: 2024/05/01 00:00:00 gives
        // 2024/05/01.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy/MM/dd"));
        return dt.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return base::formatNumber(value.toDouble(), u"");
    default:
        return value.toString();
    }
}

// The type held by the value picks the formatter, so the number 5 and the text "5" take different
// paths. A null value gives an empty string whatever the format says.
QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<base::Currency>())
        return base::formatCurrency(value.value<base::Currency>(), format);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return base::formatDate(value.toDate(), format);
    case QMetaType::QDateTime:
        return base::formatDateTime(value.toDateTime(), format);
    case QMetaType::Double:
    case QMetaType::Float:
        return base::formatNumber(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return base::formatInteger(value.toLongLong(), format);
    case QMetaType::QString:
        return base::formatText(value.toString(), format);
    // Types not listed, such as Bool, are made plain first, so true reaches formatText() as
    // "True".
    default:
        return base::formatText(plainText(value), format);
    }
}

} // namespace report
