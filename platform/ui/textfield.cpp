#include "platform/ui/textfield.h"

#include <QPointer>
#include <QTimer>

#include "platform/base/cp932.h"
#include "platform/base/textcut.h"
#include "platform/ui/ime.h"

#include <QRegularExpressionValidator>

namespace ui {

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TextField::enforceLimit);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_enforcing && fits(t))
            m_accepted = t;
    });
}

void TextField::setMaxLength(int length, LengthUnit unit)
{
    m_max = std::max(0, length);
    m_unit = unit;
    // QLineEdit's own limit would cut between the halves of a surrogate pair,
    // so the limit is kept here in both units.
    QLineEdit::setMaxLength(32767);
    if (!fits(text()))
        setText(cut(text(), m_max));
}

int TextField::lengthOf(QStringView t) const
{
    return m_unit == LengthUnit::Cp932Bytes ? base::byteLengthCp932(t) : int(t.size());
}

bool TextField::fits(QStringView t) const
{
    return m_max <= 0 || lengthOf(t) <= m_max;
}

QString TextField::cut(QStringView t, int room) const
{
    return m_unit == LengthUnit::Cp932Bytes ? base::leftBytesCp932(t, room) : base::leftGraphemes(t, room);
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
    m_enforcing = true;  // m_accepted stays the text before this edit
    dropControls(this);
    m_enforcing = false;
    const QString now = text();
    if (fits(now)) {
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
    // Unit by unit the two ends may stop inside a character (a pair sharing
    // its high half with the one inserted): both go back to its start.
    prefix = int(base::graphemeCut(now, prefix));
    suffix = int(now.size() - std::max<qsizetype>(prefix, base::graphemeCut(now, now.size() - suffix)));
    const QString kept = now.left(prefix) + now.right(suffix);
    const QString inserted = now.mid(prefix, now.size() - prefix - suffix);
    const QString fitted = cut(inserted, std::max(0, m_max - lengthOf(kept)));
    const QString result = now.left(prefix) + fitted + now.right(suffix);
    m_enforcing = true;
    setText(result);
    m_enforcing = false;
    setCursorPosition(prefix + int(fitted.size()));
    m_accepted = result;
}

bool dropControls(QLineEdit *edit)
{
    const QString now = edit->text();
    if (!base::hasControls(now))
        return false;
    const int cursor = int(base::withoutControls(QStringView(now).left(edit->cursorPosition())).size());
    edit->setText(base::withoutControls(now));
    edit->setCursorPosition(cursor);
    return true;
}

void dropControlsOnEdit(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { dropControls(edit); });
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
