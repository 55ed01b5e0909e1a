#include "platform/ui/textfield.h"

#include <QPointer>
#include <QTimer>

#include "platform/base/cp932.h"
#include "platform/ui/ime.h"

#include <QRegularExpressionValidator>

namespace ui {

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TextField::enforceLimit);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_enforcing
            && (m_max <= 0 || m_unit != LengthUnit::Cp932Bytes || base::byteLengthCp932(t) <= m_max))
            m_accepted = t;
    });
}

void TextField::setMaxLength(int length, LengthUnit unit)
{
    m_max = std::max(0, length);
    m_unit = unit;
    // QLineEdit's own limit counts UTF-16 units; a byte limit is never shorter in units.
    QLineEdit::setMaxLength(m_max > 0 ? m_max : 32767);
    if (m_max > 0 && m_unit == LengthUnit::Cp932Bytes && base::byteLengthCp932(text()) > m_max)
        setText(base::leftBytesCp932(text(), m_max));
}

void TextField::setDigitsOnly(bool on)
{
    m_digitsOnly = on;
    if (on) {
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        setValidator(new QRegularExpressionValidator(digits, this));
    } else {
        setValidator(nullptr);
    }
    setImeOpen(this, !on);
}

void TextField::enforceLimit()
{
    const QString now = text();
    if (m_max <= 0 || m_unit != LengthUnit::Cp932Bytes || base::byteLengthCp932(now) <= m_max) {
        m_accepted = now;
        return;
    }
    // Cut what was inserted, not the text around it.
    const QString &was = m_accepted;
    int prefix = 0;
    while (prefix < was.size() && prefix < now.size() && was[prefix] == now[prefix])
        ++prefix;
    int suffix = 0;
    while (suffix < was.size() - prefix && suffix < now.size() - prefix
           && was[was.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const QString kept = now.left(prefix) + now.right(suffix);
    const QString inserted = now.mid(prefix, now.size() - prefix - suffix);
    const QString fitted = base::leftBytesCp932(inserted, std::max(0, m_max - base::byteLengthCp932(kept)));
    const QString result = now.left(prefix) + fitted + now.right(suffix);
    m_enforcing = true;
    setText(result);
    m_enforcing = false;
    setCursorPosition(prefix + int(fitted.size()));
    m_accepted = result;
}

void focusAtEnd(QLineEdit *field)
{
    if (!field)
        return;
    const auto place = [field] {
        field->deselect();
        field->setCursorPosition(int(field->text().size()));
    };
    field->setFocus(Qt::OtherFocusReason);
    place();
    QTimer::singleShot(0, field, place);
}

} // namespace ui
