/*
 * Keeps an exact optional value apart from the text that shows it. Gaining focus writes the value
 * in the entry format and remembers that text in m_entryText; losing it parses what was typed,
 * stores it if it is in range and returns to the display format. The validator judges each
 * keystroke and must let half-typed numbers through, so typedValue() checks the range again before
 * a value is taken.
 */
#include "platform/ui/numberfield.h"

#include "platform/base/format.h"
#include "platform/ui/ime.h"

#include <QFocusEvent>
#include <QValidator>

namespace ui {

using base::Currency;

class NumberValidator : public QValidator {
public:
    explicit NumberValidator(NumberField *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &) const override
    {
        QString t = input.trimmed();
        // Only the copy loses its commas, so grouped text such as "1,234" can be edited without
        // the validator rewriting it.
        t.remove(QLatin1Char(','));
        if (t.isEmpty())
            return Acceptable;
        int i = 0;
        if (t[0] == QLatin1Char('-')) {
            if (!m_field->allowsNegative())
                return Invalid;
            i = 1;
        }
        int point = -1;
        for (int j = i; j < t.size(); ++j) {
            if (t[j] == QLatin1Char('.')) {
                if (point >= 0 || m_field->decimals() == 0)
                    return Invalid;
                point = j;
            } else if (!t[j].isDigit() || t[j].unicode() > 127) {
                return Invalid;
            }
        }
        // With two decimals "1.234" is refused: 5 - 1 - 1 = 3 digits follow the point.
        if (point >= 0 && t.size() - point - 1 > m_field->decimals())
            return Invalid;
        if (t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String("-."))
            return Intermediate;
        const auto v = Currency::fromString(t);
        if (!v)
            return Invalid;
        // More digits only move a value further from 0, so one already past
        // the bound on its own side can never come back into the range.
        if (*v > m_field->maximum() && !v->isNegative())
            return Invalid;
        if (*v < m_field->minimum() && v->isNegative())
            return Invalid;
        // With a range of 10 to 99 a typed "1" must pass, because "15" may follow.
        return *v < m_field->minimum() ? Intermediate : Acceptable;
    }

private:
    NumberField *m_field;
};

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    setImeOpen(this, false);
    showValue();
}

// The range is not checked here. During an edit the new text also becomes m_entryText, so it does
// not count as typed.
void NumberField::setValue(std::optional<Currency> value)
{
    m_value = value;
    showValue();
}

std::optional<Currency> NumberField::value() const
{
    // Text that typedValue() refuses falls through to the stored value.
    if (m_editing && text() != m_entryText) {
        if (auto typed = typedValue())
            return *typed;
    }
    return m_value;
}

std::optional<std::optional<Currency>> NumberField::typedValue() const
{
    const QString t = text().trimmed();
    // An outer optional holding an empty inner one: blank text is accepted as Null, where a plain
    // nullopt would mean refused.
    if (t.isEmpty())
        return std::optional<Currency>();
    auto v = base::parseCurrency(t);
    if (!v || *v < m_min || *v > m_max)
        return std::nullopt;
    return std::optional<Currency>(*v);
}

std::optional<qint64> NumberField::intValue() const
{
    const auto v = value();
    return v ? std::optional<qint64>(v->toYen()) : std::nullopt;
}

void NumberField::setIntValue(std::optional<qint64> value)
{
    setValue(value ? std::optional<Currency>(Currency::fromYen(*value)) : std::nullopt);
}

std::optional<double> NumberField::doubleValue() const
{
    const auto v = value();
    return v ? std::optional<double>(v->toDouble()) : std::nullopt;
}

void NumberField::setDoubleValue(std::optional<double> value)
{
    // When tryFromDouble() yields nothing, the field becomes Null.
    setValue(value ? Currency::tryFromDouble(*value) : std::nullopt);
}

void NumberField::clear() { setValue(std::nullopt); }

void NumberField::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    showValue();
}

void NumberField::setEntryFormat(const QString &format)
{
    m_entryFormat = format;
    showValue();
}

void NumberField::setRange(Currency min, Currency max)
{
    // Bounds given in reverse are swapped, so (100, 0) means 0 to 100. The value already held is
    // not checked again.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
}

void NumberField::setDecimals(int decimals) { m_decimals = qBound(0, decimals, 4); }

QString NumberField::textFor(const QString &format) const
{
    if (!m_value)
        return {};
    if (format.isEmpty())
        return m_value->toString();
    return base::formatCurrency(*m_value, format);
}

void NumberField::showValue()
{
    const QString t = textFor(m_editing ? m_entryFormat : m_displayFormat);
    // Set before setText(), whose textChanged signal may lead a slot to call value(), which
    // compares the two.
    if (m_editing)
        m_entryText = t;
    setText(t);
}

void NumberField::focusInEvent(QFocusEvent *event)
{
    // Focus coming back from a popup finds the edit still open and leaves the typed text alone.
    if (!m_editing) {
        m_editing = true;
        // The text is replaced before the base class runs, since setText() would undo the
        // selection QLineEdit makes on entry by Tab.
        showValue();
    }
    QLineEdit::focusInEvent(event);
}

void NumberField::focusOutEvent(QFocusEvent *event)
{
    // Focus lent to a popup or another window is not a leave.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason && m_editing) {
        // The typed text has to be read before showValue() overwrites it, and m_editing cleared in
        // between so that the display format is chosen.
        takeTypedText();
        m_editing = false;
        showValue();
    }
    QLineEdit::focusOutEvent(event);
}

void NumberField::takeTypedText()
{
    if (text() == m_entryText)
        return; // untouched: keep the value exactly (0 under "#,###" shows blank)
    const auto typed = typedValue();
    if (!typed)
        return; // refused: the value before the edit stays
    const std::optional<Currency> v = *typed;
    if (v != m_value) {
        m_value = v;
        emit valueEdited();
    }
}

} // namespace ui
