#include "core/screens/listscreen.h"

#include "core/dates.h"
#include "platform/ui/datefield.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

namespace core {

bool ListScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && loaded())
        activate();
    return ui::Screen::event(event);
}

void ListScreen::fillWhenLeftEmpty(ui::DateField *field, std::function<QDate()> fill)
{
    m_filling.insert(field, std::move(fill));
    field->installEventFilter(this);
}

void ListScreen::fillWhenLeftEmpty(ui::DateField *field, bool firstDay)
{
    fillWhenLeftEmpty(field, [firstDay] { return firstDay ? 月初日() : 月末日(); });
}

void ListScreen::focusWithoutFilling(QWidget *target)
{
    const QScopedValueRollback<bool> guard(m_programMove, true);
    target->setFocus();
}

bool ListScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_programMove && m_filling.contains(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *field = static_cast<ui::DateField *>(watched);
        // A text that is no date is the field's own to refuse.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && field->isNull()
            && !field->hasUnreadableText())
            field->setDate(m_filling.value(watched)());
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace core
