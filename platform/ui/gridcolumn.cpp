/*
 * Converts cell values between the stored QVariant, the text a cell shows and the text an editor
 * holds. gridDisplayText() makes the shown text, gridEditText() the text an editor starts with,
 * and gridParseText() turns typed text back into a value of the column's kind. Null and empty text
 * stand for each other in both directions. Outside check columns, a value that does not convert to
 * the column's kind is shown as its plain text, so odd data stays visible. The functions share no
 * state; the column passed in selects the rules.
 */
#include "platform/ui/gridcolumn.h"

#include "platform/base/currency.h"
#include "platform/base/format.h"
#include "platform/base/textcut.h"

#include <QDate>
#include <QDateTime>

namespace ui {

GridColumn GridColumn::text(const QString &field, const QString &caption, int widthTwips)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.widthTwips = widthTwips;
    // The other factories leave this flag at its default of false.
    c.imeOpen = true;
    return c;
}

GridColumn GridColumn::number(const QString &field, const QString &caption, Kind kind, const QString &format,
                              int widthTwips)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.kind = kind;
    c.format = format;
    c.widthTwips = widthTwips;
    return c;
}

GridColumn GridColumn::check(const QString &field, const QString &caption, int widthTwips)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.kind = Kind::Check;
    c.widthTwips = widthTwips;
    return c;
}

GridColumn GridColumn::date(const QString &field, const QString &caption, const QString &format, int widthTwips)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.kind = Kind::Date;
    c.format = format;
    c.widthTwips = widthTwips;
    return c;
}

Qt::Alignment GridColumn::effectiveAlignment() const
{
    // An alignment set on the column wins over the kind, so a number column can still be centred.
    if (alignment)
        return *alignment;
    if (isNumeric())
        return Qt::AlignRight | Qt::AlignVCenter;
    if (kind == Kind::Check)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

namespace {

// Whole numbers count as yen, so an int 5 becomes 5 yen. A double or a text may fail to convert,
// and a type not listed, Bool included, gives nullopt; callers then fall back to the plain text.
std::optional<base::Currency> toCurrency(const QVariant &v)
{
    // The type id of a custom type is no compile-time constant and cannot be a case label, hence
    // the test ahead of the switch.
    if (v.metaType() == QMetaType::fromType<base::Currency>())
        return v.value<base::Currency>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return base::Currency::fromYen(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return base::Currency::tryFromDouble(v.toDouble());
    case QMetaType::QString:
        return base::parseCurrency(v.toString());
    default:
        return std::nullopt;
    }
}

std::optional<QDate> toDate(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString:
        return base::parseDate(v.toString());
    default:
        return std::nullopt;
    }
}

} // namespace

// Texts are matched by word before the numeric test, so the number 2 is true but the text "2" is
// false. Null and values that do not convert to a number are false.
bool gridTruth(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("-1")
            || s == QLatin1String("1");
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && d != 0.0;
}

QString gridDisplayText(const GridColumn &column, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (column.kind) {
    case GridColumn::Kind::Check:
        return {};
    case GridColumn::Kind::Integer: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        // toLongLong() succeeds on a double but rounds it, so 2.5 would lose its fraction before
        // formatting. Doubles, and texts that are no plain integer, go through parseNumber()
        // instead and leave the rounding to the format.
        if (!ok || value.typeId() == QMetaType::Double) {
            if (auto d = base::parseNumber(value.toString()))
                return base::formatNumber(*d, column.format);
            return value.toString();
        }
        return base::formatInteger(n, column.format);
    }
    case GridColumn::Kind::Number: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? base::formatNumber(d, column.format) : value.toString();
    }
    case GridColumn::Kind::Currency: {
        if (auto c = toCurrency(value))
            return base::formatCurrency(*c, column.format);
        return value.toString();
    }
    case GridColumn::Kind::Date: {
        if (auto d = toDate(value))
            return base::formatDate(*d, column.format.isEmpty() ? QStringLiteral("yyyy/mm/dd") : column.format);
        return value.toString();
    }
    case GridColumn::Kind::Text:
        break;
    }
    const QString s = value.toString();
    if (column.format.isEmpty())
        return s;
    // Month texts ("2024/04", "R06/04") under a month format included.
    return base::formatText(s, column.format);
}

// Callers must keep three results apart: nullopt for an invalid text, an optional holding a null
// QVariant for an emptied cell, and an optional holding the value. Test the optional first,
// because a null inside it is a valid answer.
std::optional<QVariant> gridParseText(const GridColumn &column, const QString &text)
{
    const QString t = text.trimmed();
    // Text columns use the untrimmed text, so leading and trailing spaces stay in the value. The
    // other kinds read the trimmed text, where blanks alone count as empty.
    if (column.kind == GridColumn::Kind::Text) {
        // A cell stores no control character, whatever way its text came.
        const QString kept = base::withoutControls(text);
        return kept.isEmpty() ? QVariant() : QVariant(kept);
    }
    if (t.isEmpty())
        return QVariant();
    switch (column.kind) {
    case GridColumn::Kind::Integer: {
        // Parsing as currency keeps a fraction exact enough to detect: 12 divides evenly by
        // UnitsPerYen and is taken, while 12.5 leaves a remainder and is refused rather than
        // rounded. It also limits integers to the range Currency can hold.
        auto c = base::parseCurrency(t);
        if (!c || c->units() % base::Currency::UnitsPerYen != 0)
            return std::nullopt;
        return QVariant(qlonglong(c->toYen()));
    }
    case GridColumn::Kind::Number: {
        auto d = base::parseNumber(t);
        return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
    }
    case GridColumn::Kind::Currency: {
        auto c = base::parseCurrency(t);
        return c ? std::optional<QVariant>(QVariant::fromValue(*c)) : std::nullopt;
    }
    case GridColumn::Kind::Date: {
        auto d = base::parseDate(t);
        return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
    }
    case GridColumn::Kind::Check:
        // This kind refuses no text: anything but "true", "1" or "-1" is stored as false, "yes"
        // included.
        return QVariant(gridTruth(QVariant(t)));
    case GridColumn::Kind::Text:
        break;
    }
    return QVariant(text);
}

// Numbers skip the column's format, so a cell showing 1,234 opens as 1234 and a format that blanks
// zero does not hide it from the user. Currency uses its own toString() for the same reason.
QString gridEditText(const GridColumn &column, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (column.kind) {
    case GridColumn::Kind::Currency:
        if (auto c = toCurrency(value))
            return c->toString();
        return value.toString();
    case GridColumn::Kind::Integer:
    case GridColumn::Kind::Number:
        return value.toString();
    // Dates open in the column's format, so that format has to be one parseDate() can read if the
    // text is to be parsed again.
    default:
        return gridDisplayText(column, value);
    }
}

} // namespace ui
