#pragma once

#include "platform/base/currency.h"

#include <QLineEdit>
#include <optional>

namespace ui {

// A number field whose value may be empty (Null) as distinct from 0. The
// value is exact (base::Currency, four decimals at most). It shows the value
// in its display format when it has no focus and in its entry format while
// the user edits. Typing is limited to what the field can take: digits, one
// point when it has decimals, a minus when negatives are allowed, and no
// value outside the range in the direction the typing grows it. A value left
// below the range (or an unreadable text) is refused on leaving: the field
// goes back to its value before the edit.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    // While the user edits, the value of the text typed so far (when the
    // field can take it), so that a key handled by the screen reads it.
    bool isNull() const { return !value(); }
    std::optional<base::Currency> value() const;
    void setValue(std::optional<base::Currency> value);
    // Whole numbers (fractions cut toward zero).
    std::optional<qint64> intValue() const;
    void setIntValue(std::optional<qint64> value);
    std::optional<double> doubleValue() const;
    void setDoubleValue(std::optional<double> value);
    void clear(); // Null

    // Formats: "#,###" (0 shows blank), "Standard", "##,###,###.##", "####0" …
    void setDisplayFormat(const QString &format);
    QString displayFormat() const { return m_displayFormat; }
    void setEntryFormat(const QString &format); // empty: plain digits
    QString entryFormat() const { return m_entryFormat; }
    void setFormats(const QString &format) { setDisplayFormat(format); setEntryFormat(format); }

    void setRange(base::Currency min, base::Currency max);
    void setRange(qint64 min, qint64 max) { setRange(base::Currency::fromYen(min), base::Currency::fromYen(max)); }
    base::Currency minimum() const { return m_min; }
    base::Currency maximum() const { return m_max; }
    void setDecimals(int decimals); // 0–4
    int decimals() const { return m_decimals; }
    // Negatives allowed follows the range: a minimum below 0.
    bool allowsNegative() const { return m_min.isNegative(); }

signals:
    // The user changed the value and left the field (never for values set by code).
    void valueEdited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class NumberValidator;
    void showValue();
    void takeTypedText();
    // The typed text's value; nullopt outer: refused.
    std::optional<std::optional<base::Currency>> typedValue() const;
    QString textFor(const QString &format) const;
    std::optional<base::Currency> m_value;
    QString m_displayFormat;
    QString m_entryFormat;
    QString m_entryText; // what the edit started with
    base::Currency m_min = base::Currency::fromYen(-999999999999LL);
    base::Currency m_max = base::Currency::fromYen(999999999999LL);
    int m_decimals = 0;
    bool m_editing = false;
};

} // namespace ui
