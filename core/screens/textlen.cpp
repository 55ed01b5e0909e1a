/*
 * Applies the two-bytes-per-character limit to whatever widget holds the text. ChkTextLenB reads
 * the text through textOf, leaves the counting and cutting to the QString overload, and writes a
 * shortened text back through setTextOf.
 */
#include "core/screens/textlen.h"

#include "core/smallhelpers.h"
#include "platform/ui/listfield.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace core {

namespace {

QString textOf(const QWidget *w)
{
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<const QLineEdit *>(w))
        return l->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    // A widget without this property yields an empty text, which fits every limit from 0 up.
    return w->property("text").toString();
}

void setTextOf(QWidget *w, const QString &text)
{
    // Tested first, so that a ListField gets its own setText even if it also matches a Qt class
    // below.
    if (auto *f = qobject_cast<ui::ListField *>(w)) {
        f->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentText(text);
    } else if (auto *l = qobject_cast<QLineEdit *>(w)) {
        l->setText(text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
    } else {
        w->setProperty("text", text);
    }
}

} // namespace

bool ChkTextLenB(QWidget *field, int limit)
{
    // No field means nothing to check, so the caller may go on.
    if (!field)
        return true;
    QString text = textOf(field);
    // On failure this call has already cut text in place: with limit 20, eleven characters count
    // as 22 and at most ten remain to be written back.
    if (ChkTextLenB(text, limit))
        return true;
    QApplication::beep();
    setTextOf(field, text);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace core
