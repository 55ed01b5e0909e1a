#pragma once

// What the list screens share around their conditions and grid: the load on
// the first showing (ui::Screen::firstShown), an activation that takes the
// hand-overs each time the screen comes forward again, and period fields
// that fill themselves when a clerk leaves them empty.

#include "platform/ui/screen.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {
class DateField;
class ListField;
class NumberField;
}

namespace core {

// The era or the western style of the date fields of a list's conditions:
// the short and long forms and the calendar's titles.
void stylePeriodFields(std::initializer_list<ui::DateField *> fields, bool era,
                       const QString &shortFormat = QStringLiteral("yy/mm/dd"),
                       const QString &longFormat = QStringLiteral("ggg ee年mm月dd日"),
                       const QString &westernTitle = QStringLiteral("yyyy年 mm月"),
                       const QString &eraTitle = QStringLiteral("ggg ee年 mm月"));

// The places (twips) of a period's two fields and the dash between them
// inside their frame; the era dates need the wider fields.
struct PeriodPlaces
{
    int frameWidth;
    int fieldWidth;
    int dashLeft;
    int endLeft;
    int startGap = 60; // between the start field and the dash
    int dashGap = 30;  // between the dash and the end field
};
// The period most lists show: from–to in a 3930-twip frame, wider for eras.
PeriodPlaces standardPeriodPlaces(bool era);
void placePeriodFields(ui::DateField *start, QWidget *dash, ui::DateField *end, const PeriodPlaces &places);

class ListScreen : public ui::Screen
{
    Q_OBJECT
protected:
    using ui::Screen::Screen;

    // The customers' names in their reading order for a customer condition;
    // the lists differ in which empty names they leave out.
    enum class EmptyNames { Keep, SkipNull, SkipNullAndEmpty };
    static QStringList customerNames(EmptyNames empty);
    // The field's items replaced by names, the text shown kept.
    static void refillKeepingText(ui::ListField *field, const QStringList &names);
    // A total the list shows: right-aligned in format, read-only, never focused.
    static ui::NumberField *totalField(QWidget *parent, const QString &name, const QString &format);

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
