/*
 * Two line edits, for a date and for a time, that keep a stored value apart from the text being
 * typed. When the date field gains the focus it records its text; while the text differs from that
 * record, the date is read from the text, and leaving the field either stores it or refuses it.
 * The calendar popup writes the same stored date, and both ways report through dateEdited, which
 * setDate does not emit. The time field has no such record and refuses nothing: a text it cannot
 * read gives way to the stored time.
 */
#include "platform/ui/datefield.h"

#include "platform/base/format.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

DateField::DateField(QWidget *parent) : QLineEdit(parent)
{
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("calendarButton"));
    connect(open, &QAction::triggered, this, &DateField::showCalendar);

    m_popup = new QFrame(this, Qt::Popup);
    static_cast<QFrame *>(m_popup)->setFrameShape(QFrame::Box);
    auto *lay = new QVBoxLayout(m_popup);
    lay->setContentsMargins(2, 2, 2, 2);
    auto *head = new QHBoxLayout;
    auto *prev = new QToolButton(m_popup);
    prev->setArrowType(Qt::LeftArrow);
    auto *next = new QToolButton(m_popup);
    next->setArrowType(Qt::RightArrow);
    m_title = new QLabel(m_popup);
    m_title->setAlignment(Qt::AlignCenter);
    head->addWidget(prev);
    head->addWidget(m_title, 1);
    head->addWidget(next);
    lay->addLayout(head);
    m_calendar = new QCalendarWidget(m_popup);
    // The header row built above stands in for the calendar's own bar, because updateTitle has to
    // write the month in the era or the Western form.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setDateRange(m_min, m_max);
    lay->addWidget(m_calendar);
    connect(prev, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DateField::updateTitle);
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate d) {
        m_popup->hide();
        const bool changed = m_date != d;
        m_date = d;
        // Set before showDate, which renews m_entryText only while editing. With the focus here
        // the picked date becomes the new starting text and is not taken for typed text later;
        // without it the next focus-in records the text.
        m_editing = hasFocus();
        showDate();
        if (changed)
            emit dateEdited();
    });
    showDate();
}

// The two levels tell three cases apart: no outer value for a text that is refused, an outer value
// holding none for an emptied field, and a date otherwise. Both ends of the range are allowed.
std::optional<std::optional<QDate>> DateField::typedDate() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return std::optional<QDate>();
    auto d = base::parseDate(t);
    // A field that shows a month takes a month text as its first day.
    if (!d && !currentFormat().contains(QLatin1Char('d'), Qt::CaseInsensitive))
        d = base::parseMonth(t);
    if (!d || *d < m_min || *d > m_max)
        return std::nullopt;
    return std::optional<QDate>(*d);
}

namespace {

// One notice serves all date fields. As a static inside the function it is built on first use,
// whatever the order of static initialisation elsewhere.
std::function<void(DateField *)> &refusalNotice()
{
    static std::function<void(DateField *)> notice;
    return notice;
}

} // namespace

void DateField::setRefusalNotice(std::function<void(DateField *)> notice) { refusalNotice() = std::move(notice); }

// Text left as it was on entry is never unreadable, even if the display format gives a text that
// does not parse back.
bool DateField::hasUnreadableText() const { return m_editing && text() != m_entryText && !typedDate(); }

std::optional<QDate> DateField::date() const
{
    if (m_editing && text() != m_entryText) {
        // A text that is no date holds none: the date before the edit is
        // not what the field shows, and a save must not take it.
        const auto typed = typedDate();
        return typed ? *typed : std::nullopt;
    }
    return m_date;
}

void DateField::setDate(std::optional<QDate> date)
{
    // An invalid QDate is stored as no date, so code that finds m_date set can use its year, month
    // and day.
    m_date = date && date->isValid() ? date : std::nullopt;
    showDate();
}

int DateField::toNumber() const
{
    const auto d = date();
    // 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
    return d ? d->year() * 10000 + d->month() * 100 + d->day() : 0;
}

void DateField::setFromNumberText(const QString &yyyymmdd)
{
    setDate(base::parseDate(yyyymmdd.trimmed()));
}

// An empty format leaves the one in use. The text is rewritten from m_date, so anything half typed
// is replaced.
void DateField::setFormats(const QString &eraSetting, const QString &westernFormat, const QString &eraFormat)
{
    m_eraStyle = eraSetting != QStringLiteral("西暦");
    if (!westernFormat.isEmpty())
        m_westernFormat = westernFormat;
    if (!eraFormat.isEmpty())
        m_eraFormat = eraFormat;
    showDate();
    updateTitle();
}

QString DateField::currentFormat() const { return m_eraStyle ? m_eraFormat : m_westernFormat; }

void DateField::setCalendarTitleFormats(const QString &westernTitle, const QString &eraTitle)
{
    m_westernTitle = westernTitle;
    m_eraTitle = eraTitle;
    updateTitle();
}

void DateField::setDateRange(QDate min, QDate max)
{
    m_min = min;
    m_max = max;
    m_calendar->setDateRange(min, max);
}

QString DateField::calendarTitle() const { return m_title->text(); }

void DateField::updateTitle()
{
    // The title is formatted from the first day of the month shown, so in a month where the era
    // changes it follows that day.
    const QDate first(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    m_title->setText(base::formatDate(first, m_eraStyle ? m_eraTitle : m_westernTitle));
}

void DateField::showDate()
{
    const QString t = m_date ? base::formatDate(*m_date, currentFormat()) : QString();
    // The record is renewed before setText, which emits textChanged at once: a handler that calls
    // date() then finds the text unedited and gets m_date.
    if (m_editing)
        m_entryText = t;
    setText(t);
}

void DateField::showCalendar()
{
    // A date typed but not yet stored opens the calendar on its month; an empty or unreadable text
    // opens it on today.
    const QDate d = date().value_or(QDate::currentDate());
    m_calendar->setSelectedDate(d);
    m_calendar->setCurrentPage(d.year(), d.month());
    // currentPageChanged comes only when the month shown changes, so opening on the same month
    // again needs this call.
    updateTitle();
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::focusInEvent(QFocusEvent *event)
{
    // m_editing is still set when the focus comes back from a popup or another window. The first
    // record is kept then, so text typed before the interruption still counts as an edit.
    if (!m_editing) {
        m_editing = true;
        m_entryText = text();
    }
    QLineEdit::focusInEvent(event);
}

bool DateField::refuseUnreadableText()
{
    if (!hasUnreadableText())
        return false;
    if (const auto &notice = refusalNotice())
        notice(this);
    else
        QApplication::beep();
    return true;
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason && m_editing) {
        // Told only once the focus is back, so that the box's coming and
        // going returns the focus here.
        if (hasUnreadableText() && keepFocus() && refuseUnreadableText())
            return;  // the field still has the focus: no focus-out for the line edit
        // An unreadable text gets here only when the field could not keep the focus; takeTypedText
        // leaves m_date alone and showDate brings the old date back. m_editing is cleared in
        // between, so the next focus-in makes a fresh record.
        takeTypedText();
        m_editing = false;
        showDate();
    }
    QLineEdit::focusOutEvent(event);
}

bool DateField::keepFocus()
{
    // A field hidden or disabled under the focus, or in a window no longer
    // active, cannot keep it: it gives the text up.
    if (!isVisible() || !isEnabled() || !window()->isActiveWindow())
        return false;
    // Taken back without focus events: the widget the focus was going to
    // has seen none yet and sees none now, so no screen counts a field as
    // entered or left.
    setFocus(Qt::NoFocusReason);
    return hasFocus();
}

void DateField::takeTypedText()
{
    // Reading back untouched text could change the date: a field showing only the month would turn
    // the 15th into the 1st.
    if (text() == m_entryText)
        return;
    const auto typed = typedDate();
    if (!typed)
        return; // refused: the date before the edit stays
    if (*typed != m_date) {
        m_date = *typed;
        emit dateEdited();
    }
}

TimeField::TimeField(QWidget *parent) : QLineEdit(parent) {}

std::optional<std::optional<QTime>> TimeField::typedTime() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return std::optional<QTime>();
    // Half-width and full-width colons both pass and the seconds are optional, so "9:05" reads as
    // 09:05:00. "25:00" fits the pattern too, but isValid refuses it below.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[:：](\\d{1,2})(?:[:：](\\d{1,2}))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return std::optional<QTime>(time);
}

std::optional<QTime> TimeField::time() const
{
    // An emptied field gives no time, while an unreadable text gives the stored one, unlike
    // DateField::date().
    if (auto typed = typedTime())
        return *typed;
    return m_time;
}

void TimeField::setTime(std::optional<QTime> time)
{
    m_time = time && time->isValid() ? time : std::nullopt;
    setText(m_time ? base::formatTime(*m_time, m_format) : QString());
}

void TimeField::setFormat(const QString &format)
{
    m_format = format;
    setTime(m_time);
}

void TimeField::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        const auto typed = typedTime();
        if (typed && *typed != m_time) {
            m_time = *typed;
            emit timeEdited();
        }
        // Rewrites the text in m_format, and puts the stored time back over a text that could not
        // be read. Coming after timeEdited, it also shows a time set by a handler.
        setTime(m_time);
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace ui
