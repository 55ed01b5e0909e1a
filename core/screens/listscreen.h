#pragma once

// What the list screens share around their conditions and grid: the load on
// the first showing (ui::Screen::firstShown), an activation that takes the
// hand-overs each time the screen comes forward again, and period fields
// that fill themselves when a clerk leaves them empty.

#include "platform/ui/screen.h"

#include <QDate>
#include <QHash>

#include <functional>

namespace ui {
class DateField;
}

namespace core {

class ListScreen : public ui::Screen
{
    Q_OBJECT
protected:
    using ui::Screen::Screen;

    // Each time the loaded screen is activated: the hand-overs taken.
    virtual void activate() {}
    bool event(QEvent *event) override;

    // The date an empty field takes when a clerk leaves it (not when the
    // window loses the focus); fill may look at the other conditions.
    void fillWhenLeftEmpty(ui::DateField *field, std::function<QDate()> fill);
    // With the first (firstDay) or the last day of today's month.
    void fillWhenLeftEmpty(ui::DateField *field, bool firstDay);
    // The focus moved by the program (after a clear, say): a period field it
    // leaves is no field a clerk left, and takes no date.
    void focusWithoutFilling(QWidget *target);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, std::function<QDate()>> m_filling;
    bool m_programMove = false;
};

} // namespace core
