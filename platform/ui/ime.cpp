/*
 * Turns input-method handling on or off for one widget through Qt's WA_InputMethodEnabled
 * attribute, and reads the state back from it.
 */
#include "platform/ui/ime.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QWidget>

namespace ui {

void setImeOpen(QWidget *field, bool open)
{
    if (!field)
        return;
    field->setAttribute(Qt::WA_InputMethodEnabled, open);
    if (auto *combo = qobject_cast<QComboBox *>(field)) {
        if (QLineEdit *edit = combo->lineEdit())
            edit->setAttribute(Qt::WA_InputMethodEnabled, open);
    }
    // The input method serves the focused widget, so it is asked to look again only when focus is
    // in this field.
    if (field->hasFocus() || (QApplication::focusWidget() && field->isAncestorOf(QApplication::focusWidget())))
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

bool isImeOpen(const QWidget *field)
{
    return field && field->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace ui
