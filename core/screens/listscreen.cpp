/*
 * Gives list screens their shared condition fields, customer names and activation handling. A
 * derived screen registers a date field with fillWhenLeftEmpty, which stores a function for it and
 * installs the screen as its event filter; when the focus leaves the field, eventFilter calls that
 * function if the field is empty. A flag held during focusWithoutFilling keeps program-made focus
 * moves out of this.
 */
#include "core/screens/listscreen.h"

#include "core/dates.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/twips.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

namespace core {

void stylePeriodFields(std::initializer_list<ui::DateField *> fields, bool era, const QString &shortFormat,
                       const QString &longFormat, const QString &westernTitle, const QString &eraTitle)
{
    for (ui::DateField *d : fields) {
        d->setFormats(era ? QStringLiteral("和暦") : QStringLiteral("西暦"), shortFormat, longFormat);
        d->setCalendarTitleFormats(westernTitle, eraTitle);
    }
}

PeriodPlaces standardPeriodPlaces(bool era)
{
    if (era)
        return {.frameWidth = 5880, .fieldWidth = 2370, .dashLeft = 3150, .endLeft = 3420};
    return {.frameWidth = 3930, .fieldWidth = 1320, .dashLeft = 2160, .endLeft = 2505};
}

// Works outward from the dash. With the western places the start field begins at 2160 - 1320 - 60
// = 780 and the dash is 2505 - 2160 - 30 = 315 wide; with the era places these are 720 and 240.
void placePeriodFields(ui::DateField *start, QWidget *dash, ui::DateField *end, const PeriodPlaces &p)
{
    ui::placeTwips(start, p.dashLeft - p.fieldWidth - p.startGap, 60, p.fieldWidth, 330);
    ui::placeTwips(dash, p.dashLeft, 60, p.endLeft - p.dashLeft - p.dashGap, 330);
    ui::placeTwips(end, p.endLeft, 60, p.fieldWidth, 330);
}

// Equal readings fall back on rowid, which keeps their order stable. SkipNull still lets an empty
// string through; duplicate names are all kept.
QStringList ListScreen::customerNames(EmptyNames empty)
{
    QStringList names;
    session().gDataDB.forEach(QStringLiteral("SELECT \"名称\" FROM \"顧客マスタ\" ORDER BY japanese_key(\"ふりがな\"), rowid"), {},
                              [&](const QList<db::Value> &row) {
                                  if (empty != EmptyNames::Keep && row[0].isNull())
                                      return true;
                                  if (empty == EmptyNames::SkipNullAndEmpty && row[0].toString().isEmpty())
                                      return true;
                                  names << row[0].toString();
                                  return true;
                              });
    return names;
}

// The text is read before the list is emptied and set again last, even when names no longer holds
// it.
void ListScreen::refillKeepingText(ui::ListField *field, const QStringList &names)
{
    const QString shown = field->text();
    field->clearAll();
    field->addItems(names);
    field->setText(shown);
}

ui::NumberField *ListScreen::totalField(QWidget *parent, const QString &name, const QString &format)
{
    auto *f = new ui::NumberField(parent);
    f->setObjectName(name);
    f->setFormats(format);
    f->setRange(-999999999999999LL, 999999999999999LL);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::NoFocus);
    return f;
}

// An activation that comes before the load has finished is passed over, so activate() may rely on
// a loaded screen.
bool ListScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && loaded())
        activate();
    return ui::Screen::event(event);
}

// Registering a field again replaces its earlier function, and Qt does not install the same filter
// twice.
void ListScreen::fillWhenLeftEmpty(ui::DateField *field, std::function<QDate()> fill)
{
    m_filling.insert(field, std::move(fill));
    field->installEventFilter(this);
}

void ListScreen::fillWhenLeftEmpty(ui::DateField *field, bool firstDay)
{
    // The day is worked out when the field is left, not now, so a screen open past a month's end
    // takes the new month.
    fillWhenLeftEmpty(field, [firstDay] { return firstDay ? 月初日() : 月末日(); });
}

void ListScreen::focusWithoutFilling(QWidget *target)
{
    // The old field's focus-out arrives inside setFocus(), while the flag is set; the guard then
    // restores the former value.
    const QScopedValueRollback<bool> guard(m_programMove, true);
    target->setFocus();
}

bool ListScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only date fields are put into m_filling, which is what makes the cast to DateField below
    // valid.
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
