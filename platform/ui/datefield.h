#pragma once

#include <QDate>
#include <QLineEdit>
#include <QTime>
#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;

namespace ui {

// A date field that may hold no date. It shows its date in the Western
// format or in the era format, chosen by the era setting ("西暦" gives the
// Western format, any other value the era format). Entry takes both forms
// (and eight digits yyyymmdd); two-digit Western years widen 00–29 → 20xx,
// 30–99 → 19xx. A text that is no date, or a date outside the range, is
// refused where the user leaves it: the refusal notice is given, the text
// stays and so does the focus. Only a field that cannot keep the focus
// (hidden or disabled under it) gives the text up, and the date before the
// edit comes back. An emptied field holds no date. Alt+Down or
// F4 (or the button in the field) opens a calendar whose title follows the
// same setting.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    bool isNull() const { return !date(); }
    // While the user edits, the date typed so far when it reads as one.
    std::optional<QDate> date() const;
    // The text typed since the field took the focus is neither empty nor a
    // date of the range.
    bool hasUnreadableText() const;
    // For a key that acts on the field where it stands (an Enter that reads):
    // a text that is no date is refused as leaving refuses it, the notice
    // given and the text and the focus kept. True when it was refused.
    bool refuseUnreadableText();
    // How a refused text is told to the user; without a notice the field
    // beeps. The program installs its message catalogue's caution.
    static void setRefusalNotice(std::function<void(DateField *)> notice);
    void setDate(std::optional<QDate> date);
    void clear() { setDate(std::nullopt); }
    // The date as the number yyyymmdd (0 when empty), and from such a text.
    int toNumber() const;
    void setFromNumberText(const QString &yyyymmdd);

    // eraSetting: "西暦" or "和暦".
    void setFormats(const QString &eraSetting, const QString &westernFormat, const QString &eraFormat);
    QString currentFormat() const;
    bool isEraStyle() const { return m_eraStyle; }
    void setCalendarTitleFormats(const QString &westernTitle, const QString &eraTitle);

    void setDateRange(QDate min, QDate max);

    void showCalendar();
    QCalendarWidget *calendar() const { return m_calendar; }
    QWidget *calendarPopup() const { return m_popup; }
    QString calendarTitle() const;

signals:
    // The user changed the date (typed and left, or picked from the calendar).
    void dateEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showDate();
    void takeTypedText();
    bool keepFocus();
    void updateTitle();
    std::optional<std::optional<QDate>> typedDate() const;
    std::optional<QDate> m_date;
    bool m_eraStyle = false;
    QString m_westernFormat = QStringLiteral("yyyy/mm/dd");
    QString m_eraFormat = QStringLiteral("ggg ee年mm月dd日");
    QString m_westernTitle = QStringLiteral("yyyy年 mm月");
    QString m_eraTitle = QStringLiteral("ggg ee年 mm月");
    QDate m_min{1868, 9, 8};
    QDate m_max{2099, 12, 31};
    QString m_entryText;
    bool m_editing = false;
    QWidget *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_title = nullptr;
};

// A time-of-day field that may be empty, shown as "hh:mm:ss".
class TimeField : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeField(QWidget *parent = nullptr);
    bool isNull() const { return !time(); }
    std::optional<QTime> time() const;
    void setTime(std::optional<QTime> time);
    void clear() { setTime(std::nullopt); }
    void setFormat(const QString &format);

signals:
    void timeEdited();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::optional<std::optional<QTime>> typedTime() const;
    std::optional<QTime> m_time;
    QString m_format = QStringLiteral("hh:mm:ss");
};

} // namespace ui
