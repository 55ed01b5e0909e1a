/*
 * Drives the text, list, number, date and time fields through real Qt key, paste, input-method and
 * focus events and checks the text they show against the value they hold. The larger tests run
 * tables of cases: a case builds a new field, hands it to a Form that shows and focuses it, puts
 * text in, and mostly leaves to a second field, since range checks, display formats and date
 * refusals act on leaving. Two things outlive a single case: the application's clipboard, and the
 * refusal notice, which is set for the whole DateField class and therefore reset at the end of the
 * tests that use it.
 */
#include "platform/base/format.h"
#include "platform/ui/datefield.h"
#include "platform/ui/ime.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "tests/support/printers.h"

using namespace ui;
using base::Currency;

namespace {

// A window with the field under test and a second field to leave to.
struct Form {
    // Held by value, so the end of a Form destroys the window and, through Qt's parent relation,
    // the field and the second line edit. That is why the tests create fields with new and never
    // delete them, and why a field must not be used after its Form is gone.
    QWidget window;
    QLineEdit *other;
    explicit Form(QWidget *field)
    {
        auto *lay = new QVBoxLayout(&window);
        field->setParent(&window);
        lay->addWidget(field);
        other = new QLineEdit(&window);
        lay->addWidget(other);
        window.show();
        // Qt sends focus events only within the active window. If the window were not shown and
        // activated first, setFocus would merely note the field for later, and nothing that
        // depends on focus coming or going would run.
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }
    // The focus changes within this call, so the field has done its work on leaving, or refused to
    // be left, by the time the next line checks it.
    void leave() { other->setFocus(); }
};

// Counts the focus events a widget gets.
struct FocusCounter : QObject {
    // Belongs to the caller and must outlive the counter, because the filter writes through it
    // whenever a focus event passes.
    int *count;
    FocusCounter(QWidget *w, int *c) : count(c) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            ++*count;
        // Lets the event go on to the widget, so that counting does not change how the focus
        // behaves.
        return false;
    }
};

// Sends the text as one finished input-method commit with no pre-edit part. It is used for kana,
// kanji and emoji, which key clicks cannot produce, and it goes straight to the given widget.
void commitText(QWidget *w, const QString &text)
{
    QInputMethodEvent e(QString(), {});
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

} // namespace

// The limit applies to the start text plus the insertion, and what does not fit is cut from the
// insertion. With "ab", the cursor at 1 and 4 bytes allowed, "ab" uses 2 and あ the other 2, so い
// is dropped and b stays: "aあb".
TEST(TextFieldTest, LengthLimitsInCharactersAndCp932Bytes)
{
    struct Case {
        const char *name;
        int max;
        TextField::LengthUnit unit;
        QString start;
        int cursor;
        QString input;
        bool viaInputMethod;
        QString expected;
    };
    using U = TextField::LengthUnit;
    // The character unit counts UTF-16 units but cuts between whole visible characters. A flag
    // takes 4 units: after "a" with a limit of 7, one flag makes 5, and the 2 units left over
    // would hold half of the next flag, so it is dropped entirely. In the shared-half case "x😀" is
    // 3 units long, leaving room for only the first half of 😁, which equals the first half of 😀;
    // the text must come out unchanged.
    const QList<Case> cases = {
        {"characters cut typing", 5, U::Characters, "", 0, "abcdefg", false, "abcde"},
        {"characters count kanji as one", 3, U::Characters, "", 0, "漢字です", true, "漢字で"},
        {"bytes count kanji as two", 4, U::Cp932Bytes, "", 0, "あいう", true, "あい"},
        {"bytes count half-width kana as one", 4, U::Cp932Bytes, "", 0, "ｱｲｳｴｵ", true, "ｱｲｳｴ"},
        {"bytes never split a character", 5, U::Cp932Bytes, "", 0, "あいう", true, "あい"},
        {"bytes cut the inserted text, not the tail", 4, U::Cp932Bytes, "ab", 1, "あい", true, "aあb"},
        {"bytes refuse typing past the limit", 2, U::Cp932Bytes, "", 0, "abc", false, "ab"},
        {"characters never split a surrogate pair", 3, U::Characters, "", 0, "ab𠮷", true, "ab"},
        {"characters cut the insertion before a flag", 7, U::Characters, "a", 1, "🇯🇵🇯🇵", true, "a🇯🇵"},
        {"characters keep the tail whole", 4, U::Characters, "ab", 1, "😀x", true, "a😀b"},
        {"a pair that shares its high half with the tail", 4, U::Characters, "x😀", 1, "😁", true, "x😀"},
        {"the same pair when it fits", 5, U::Characters, "x😀", 1, "😁", true, "x😁😀"},
        {"bytes never split a flag", 6, U::Cp932Bytes, "", 0, "🇯🇵🇯🇵", true, "🇯🇵"},
    };
    for (const Case &c : cases) {
        auto *f = new TextField;
        Form form(f);
        f->setMaxLength(c.max, c.unit);
        f->setText(c.start);
        // Set after the start text, because the position counts into that text and decides what is
        // the tail behind the insertion.
        f->setCursorPosition(c.cursor);
        if (c.viaInputMethod)
            commitText(f, c.input);
        else
            QTest::keyClicks(f, c.input);
        EXPECT_EQ(f->text(), c.expected) << c.name;
    }
}

// Seven kanji of two bytes each make 14 bytes; the first three fill the limit of 6 exactly. The
// paste goes through Ctrl+V, the way a user's paste reaches the field.
TEST(TextFieldTest, PasteIsCutAtTheByteLimit)
{
    auto *f = new TextField;
    Form form(f);
    f->setMaxLength(6, TextField::LengthUnit::Cp932Bytes);
    QApplication::clipboard()->setText(QStringLiteral("東京都千代田区"));
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("東京都"));
}

namespace {

// Texts a clerk may paste from elsewhere, and what a field keeps of them.
struct Hostile {
    const char *name;
    QString input;
    QString kept;
};
// Only the control characters themselves go; their neighbours close up without a space. From an
// escape sequence just the ESC is dropped, so the printable "[1m" behind it remains, and a line
// break joins its two lines directly.
QList<Hostile> hostileTexts()
{
    return {
        {"NUL", QStringLiteral("甲") + QChar(u'\0') + QStringLiteral("乙"), QStringLiteral("甲乙")},
        {"TAB and NUL", QStringLiteral("特注\t品") + QChar(u'\0') + QStringLiteral("X"), QStringLiteral("特注品X")},
        {"CR/LF", QStringLiteral("東京都\r\n港区\n"), QStringLiteral("東京都港区")},
        {"other C0", QStringLiteral("ベル\a・\x1b[1m太\b\f\v"), QStringLiteral("ベル・[1m太")},
        {"DEL and C1", QStringLiteral("A\x7f") + QChar(0x85) + QChar(0x9f) + QStringLiteral("B"), QStringLiteral("AB")},
        {"controls only", QStringLiteral("\t\r\n"), QString()},
    };
}

// The clipboard counterpart of commitText. It overwrites the clipboard for the whole application,
// so a caller must not count on earlier contents.
void paste(QWidget *w, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

TEST(TextFieldTest, PastedOrCommittedControlCharactersAreDroppedAndTheLimitHolds)
{
    for (const Hostile &h : hostileTexts()) {
        for (const bool viaInputMethod : {false, true}) {
            SCOPED_TRACE(std::string(h.name) + (viaInputMethod ? " by the input method" : " pasted"));
            auto *f = new TextField;
            Form form(f);
            f->setMaxLength(40);
            // The brackets on both sides of the cursor show that the text went in at the cursor
            // and left its surroundings alone. For 甲, NUL, 乙 the result is "[甲乙]" with the cursor
            // at 1 + 2 = 3; for controls alone both text and cursor stay as they were.
            f->setText(QStringLiteral("[]"));
            f->setCursorPosition(1);
            viaInputMethod ? commitText(f, h.input) : paste(f, h.input);
            EXPECT_EQ(f->text(), u'[' + h.kept + u']');
            EXPECT_EQ(f->cursorPosition(), 1 + h.kept.size()) << "the cursor after what was put in";
        }
    }
    // 10,000 characters into a field of 40: it shows what it stores.
    auto *f = new TextField;
    Form form(f);
    f->setMaxLength(40);
    paste(f, QString(5000, u'あ') + QStringLiteral("\t") + QString(5000, u'い'));
    EXPECT_EQ(f->text(), QString(40, u'あ'));
    // Within the byte limit, the controls do not count.
    f->setMaxLength(6, TextField::LengthUnit::Cp932Bytes);
    // The 40 characters still in the field would by themselves exceed the 6 bytes, so the next
    // paste has to start from an empty field.
    f->clear();
    // Without the controls this is 東京都千, 8 bytes, cut to 東京都 at 6. If they counted, TAB, 東, NUL
    // and 京 would already use up the 6 bytes and 都 would be lost.
    paste(f, QStringLiteral("\t東") + QChar(u'\0') + QStringLiteral("京都千"));
    EXPECT_EQ(f->text(), QStringLiteral("東京都"));
}

TEST(ListFieldTest, PastedOrCommittedControlCharactersAreDropped)
{
    for (const Hostile &h : hostileTexts()) {
        for (const bool viaInputMethod : {false, true}) {
            // A commit leaves the list's inline completion to run on what
            // remains: on nothing it offers the first entry, as Qt does.
            if (viaInputMethod && h.kept.isEmpty())
                continue;
            SCOPED_TRACE(std::string(h.name) + (viaInputMethod ? " by the input method" : " pasted"));
            auto *f = new ListField;
            Form form(f);
            f->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
            // Empties the text after the entries are added, so that the result can be compared
            // with the kept text alone.
            f->setText(QString());
            viaInputMethod ? commitText(f->lineEdit(), h.input) : paste(f->lineEdit(), h.input);
            EXPECT_EQ(f->text(), h.kept);
        }
    }
}

TEST(TextFieldTest, DigitsOnlyTakesHalfWidthDigitsAndNoInputMethod)
{
    auto *f = new TextField;
    Form form(f);
    f->setDigitsOnly(true);
    f->setMaxLength(7);
    // Refused characters take up no length: the minus and the letter fall out, the digits
    // 1234567890 remain, and the limit of 7 keeps the first seven.
    QTest::keyClicks(f, QStringLiteral("12-a34567890"));
    commitText(f, QStringLiteral("１２"));
    EXPECT_EQ(f->text(), QStringLiteral("1234567"));
    EXPECT_FALSE(isImeOpen(f));
}

// Some rules work per key and others on leaving. Against a maximum of 200, "2" and "20" pass and
// the "1" that would make 201 is refused, leaving 20. A minimum cannot be judged in the middle of
// typing, so 0 in a 1 to 31 field is accepted at first and gives way to the earlier 15 on leaving.
TEST(NumberFieldTest, FormatsRangesAndEmptyDistinctFromZero)
{
    struct Case {
        const char *name;
        QString format;
        int decimals;
        qint64 min, max;
        // No value means an empty field, which differs from 0. Under "#,###" both show as blank,
        // so each case compares the value as well as the text.
        std::optional<qint64> startYen;
        QString typed; // after select-all
        std::optional<Currency> expected;
        QString shown;
    };
    auto yen = [](qint64 y) { return std::optional<Currency>(Currency::fromYen(y)); };
    const QList<Case> cases = {
        {"thousands", "#,###", 0, -999999999, 999999999, std::nullopt, "1234", yen(1234), "1,234"},
        {"zero shows blank but is not empty", "#,###", 0, -9999, 9999, std::nullopt, "0", yen(0), ""},
        {"emptied is Null", "#,###", 0, -9999, 9999, 5, "", std::nullopt, ""},
        {"separators typed are taken", "#,###", 0, 0, 99999, std::nullopt, "12,345", yen(12345), "12,345"},
        {"past the maximum refused while typing", "###", 0, 0, 200, std::nullopt, "201", yen(20), "20"},
        {"no minus without negatives", "####0", 0, 0, 99999, std::nullopt, "-5", yen(5), "5"},
        {"negatives allowed", "####0", 0, -99999, 99999, std::nullopt, "-123", yen(-123), "-123"},
        {"below the minimum refused on leaving", "##", 0, 1, 31, 15, "0", yen(15), "15"},
        {"decimals cut at two", "Standard", 2, -999999999, 999999999, std::nullopt, "1234.567",
         Currency::fromString(u"1234.56"), "1,234.56"},
        {"no point without decimals", "#,###", 0, 0, 99999, std::nullopt, "12.5", yen(125), "125"},
    };
    for (const Case &c : cases) {
        auto *f = new NumberField;
        f->setFormats(c.format);
        f->setDecimals(c.decimals);
        f->setRange(c.min, c.max);
        f->setIntValue(c.startYen);
        Form form(f);
        f->selectAll();
        QTest::keyClicks(f, c.typed);
        // Typing an empty string sends no keys at all; the selected text has to be deleted to
        // empty the field.
        if (c.typed.isEmpty())
            QTest::keyClick(f, Qt::Key_Delete);
        form.leave();
        EXPECT_EQ(f->value(), c.expected) << c.name;
        EXPECT_EQ(f->text(), c.shown) << c.name;
    }
}

TEST(NumberFieldTest, EntryAndDisplayFormatsAndEditedOnlyByTheUser)
{
    auto *f = new NumberField;
    f->setDisplayFormat(QStringLiteral("##,###,###.##"));
    f->setEntryFormat(QString());
    f->setDecimals(2);
    int edited = 0;
    QObject::connect(f, &NumberField::valueEdited, [&] { ++edited; });
    // Set before the Form focuses the field but after the counter is connected, so the later check
    // for 0 edits covers the value set by code as well as the focus coming and going.
    f->setValue(Currency::fromString(u"1234.5"));
    Form form(f); // focused: the entry form
    EXPECT_EQ(f->text(), QStringLiteral("1234.5"));
    form.leave();
    EXPECT_EQ(edited, 0) << "values set by code and untouched edits are no user edits";
    EXPECT_EQ(f->text(), base::formatCurrency(*Currency::fromString(u"1234.5"), u"##,###,###.##"));
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("99"));
    EXPECT_EQ(f->intValue(), 99) << "the typed value is read while the field has the focus";
    form.leave();
    // Two keystrokes make one reported edit, not one for each key.
    EXPECT_EQ(edited, 1);
    EXPECT_FALSE(isImeOpen(f));
}

// The setting picks which of the two formats displays the date, while entry takes western and era
// texts under either. Two-digit years split at 30: 24 is 2024 and 99 is 1999. The cases for 30
// April and 1 May 2019 lie on both sides of the change from 平成31 to 令和1.
TEST(DateFieldTest, WesternAndEraDisplayAndEntryInBothForms)
{
    struct Case {
        const char *name;
        QString setting;
        QString typed;
        std::optional<QDate> expected;
        QString shown;
    };
    // Differs from every expected date, so a text that was ignored would show up as a failure.
    const QDate start(2020, 1, 2);
    const QList<Case> cases = {
        {"era text", "西暦", "R06.04.01", QDate(2024, 4, 1), "2024/04/01"},
        {"short western year 00–29", "西暦", "24/4/1", QDate(2024, 4, 1), "2024/04/01"},
        {"short western year 30–99", "西暦", "99/1/2", QDate(1999, 1, 2), "1999/01/02"},
        {"eight digits", "和暦", "20190501", QDate(2019, 5, 1), "令和 01年05月01日"},
        {"era name", "和暦", "平成31年4月30日", QDate(2019, 4, 30), "平成 31年04月30日"},
        {"as g ee/mm/dd shows it", "和暦", "R 06/04/02", QDate(2024, 4, 2), "令和 06年04月02日"},
        {"as gggee年mm月dd日 shows it", "和暦", "令和06年04月03日", QDate(2024, 4, 3), "令和 06年04月03日"},
        {"as ggg ee年 mm月 dd日 shows it", "和暦", "令和 06年 04月 04日", QDate(2024, 4, 4), "令和 06年04月04日"},
        {"emptied holds no date", "和暦", "", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        auto *f = new DateField;
        f->setFormats(c.setting, QStringLiteral("yyyy/mm/dd"), QStringLiteral("ggg ee年mm月dd日"));
        f->setDate(start);
        Form form(f);
        f->selectAll();
        if (c.typed.isEmpty())
            QTest::keyClick(f, Qt::Key_Delete);
        else
            commitText(f, c.typed);
        form.leave();
        EXPECT_EQ(f->date(), c.expected) << c.name;
        EXPECT_EQ(f->text(), c.shown) << c.name;
    }
}

// A field whose format shows a month ("yy/mm", "ggg ee年mm月") takes a month
// typed in either form as that month's first day.
TEST(DateFieldTest, MonthFieldTakesMonthTexts)
{
    struct Case {
        const char *name;
        QString setting;
        QString typed;
        QDate expected;
        QString shown;
    };
    const QDate start(2020, 1, 2);
    const QList<Case> cases = {
        {"western month", "西暦", "24/5", QDate(2024, 5, 1), "24/05"},
        {"era month", "和暦", "H31/04", QDate(2019, 4, 1), "平成 31年04月"},
        {"era month in kanji", "和暦", "令和2年3月", QDate(2020, 3, 1), "令和 02年03月"},
        {"six digits", "西暦", "202406", QDate(2024, 6, 1), "24/06"},
        {"a whole date keeps its day", "西暦", "2024/06/15", QDate(2024, 6, 15), "24/06"},
    };
    for (const Case &c : cases) {
        auto *f = new DateField;
        f->setFormats(c.setting, QStringLiteral("yy/mm"), QStringLiteral("ggg ee年mm月"));
        f->setDate(start);
        Form form(f);
        f->selectAll();
        commitText(f, c.typed);
        form.leave();
        // The date is compared as well as the text, since the month format hides the day: both
        // "202406" and "2024/06/15" show "24/06", but they hold the 1st and the 15th.
        EXPECT_EQ(f->date(), c.expected) << c.name;
        EXPECT_EQ(f->text(), c.shown) << c.name;
    }
}

// A text that is no date of the field's range is refused where it is
// left: the notice is given, the text stays for correction and the focus
// stays in the field, without the field it was going to seeing the focus
// come or go. While it shows such a text the field holds no date, so that
// nothing takes the date from before the edit for the one shown.
TEST(DateFieldTest, ALeftTextThatIsNoDateIsRefusedWhereItStands)
{
    struct Case {
        const char *name;
        QString format;
        QString typed;
    };
    const QList<Case> cases = {
        {"impossible day", "yyyy/mm/dd", "2026/02/30"},
        {"unreadable", "yyyy/mm/dd", "2026/2/x"},
        {"before the range", "yyyy/mm/dd", "1868/01/01"},
        {"impossible month in a month field", "yy/mm", "24/13"},
    };
    QList<DateField *> told;
    // The notice captures a local list by reference, so it must be taken away again before this
    // function returns.
    DateField::setRefusalNotice([&](DateField *f) { told << f; });
    for (const Case &c : cases) {
        told.clear();
        auto *f = new DateField;
        f->setFormats(QStringLiteral("西暦"), c.format, QString());
        f->setDate(QDate(2020, 1, 2));
        Form form(f);
        int edited = 0;
        QObject::connect(f, &DateField::dateEdited, [&] { ++edited; });
        int otherFocusEvents = 0;
        FocusCounter counter(form.other, &otherFocusEvents);
        f->selectAll();
        commitText(f, c.typed);
        EXPECT_TRUE(f->hasUnreadableText()) << c.name;
        // Checked before leaving too: the start date is already given up while the unreadable text
        // is being edited, not only once the field refuses to be left.
        EXPECT_EQ(f->date(), std::nullopt) << c.name;
        form.leave();
        EXPECT_EQ(told, QList<DateField *>{f}) << c.name;
        EXPECT_TRUE(f->hasFocus()) << c.name;
        EXPECT_EQ(f->text(), c.typed) << c.name;
        EXPECT_EQ(f->date(), std::nullopt) << c.name;
        // Zero events mean the refusal comes before the focus moves. Moving it and fetching it
        // back would give the other field one focus-in and one focus-out.
        EXPECT_EQ(otherFocusEvents, 0) << c.name;
        QTest::keyClick(f, Qt::Key_Tab);
        EXPECT_EQ(told.size(), 2) << c.name << ": Tab is refused too";
        EXPECT_TRUE(f->hasFocus()) << c.name;

        // Put right, the date is taken as any typed date.
        f->selectAll();
        commitText(f, QStringLiteral("2024/05/06"));
        form.leave();
        EXPECT_EQ(told.size(), 2) << c.name;
        EXPECT_TRUE(form.other->hasFocus()) << c.name;
        EXPECT_EQ(f->date(), QDate(2024, 5, 6)) << c.name;
        // Only the corrected date counts as an edit; the two refused attempts to leave reported
        // none.
        EXPECT_EQ(edited, 1) << c.name;
    }
    DateField::setRefusalNotice(nullptr);
}

// A field that cannot keep the focus (its panel hidden under it) gives the
// text up and the date before the edit comes back, as an empty field leaves
// empty without a word.
TEST(DateFieldTest, AFieldThatCannotKeepTheFocusGivesTheTextUp)
{
    int told = 0;
    DateField::setRefusalNotice([&](DateField *) { ++told; });
    auto *panel = new QWidget;
    auto *f = new DateField(panel);
    f->setFormats(QStringLiteral("西暦"), QStringLiteral("yyyy/mm/dd"), QString());
    f->setDate(QDate(2020, 1, 2));
    Form form(panel);
    // The Form was given the panel and focused that, so the field inside it must take the focus
    // itself.
    f->setFocus();
    f->selectAll();
    commitText(f, QStringLiteral("2026/02/30"));
    // Hiding a parent takes the focus from the field, and a hidden widget cannot get it back, so
    // refusing is no option here and no notice may appear.
    panel->hide();
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(f->hasFocus());
    EXPECT_EQ(f->date(), QDate(2020, 1, 2));
    EXPECT_EQ(f->text(), QStringLiteral("2020/01/02"));

    panel->show();
    f->setFocus();
    f->selectAll();
    // An emptied field is a valid entry for "no date": leaving it keeps it empty instead of
    // bringing back the earlier date.
    QTest::keyClick(f, Qt::Key_Delete);
    form.leave();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(f->date(), std::nullopt);
    DateField::setRefusalNotice(nullptr);
}

TEST(DateFieldTest, CalendarTitleFollowsTheSettingAndAPickSetsTheDate)
{
    auto *f = new DateField;
    f->setFormats(QStringLiteral("和暦"), QStringLiteral("yy/mm/dd"), QStringLiteral("ggg ee年mm月dd日"));
    Form form(f);
    int edited = 0;
    QObject::connect(f, &DateField::dateEdited, [&] { ++edited; });
    f->setDate(QDate(2024, 4, 10));
    QTest::keyClick(f, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(f->calendarPopup()->isVisible());
    EXPECT_EQ(f->calendarTitle(), QStringLiteral("令和 06年 04月"));
    // Stands for the user's choice in the calendar. It closes the popup and counts as an edit,
    // unlike the setDate call before it, so the counter ends at 1.
    emit f->calendar()->activated(QDate(2024, 5, 3));
    EXPECT_FALSE(f->calendarPopup()->isVisible());
    EXPECT_EQ(f->date(), QDate(2024, 5, 3));
    // The number form is year, month and day run together as yyyymmdd; the text form read back
    // further down has the same layout.
    EXPECT_EQ(f->toNumber(), 20240503);
    EXPECT_EQ(edited, 1);
    f->setFormats(QStringLiteral("西暦"), QString(), QString());
    EXPECT_EQ(f->text(), QStringLiteral("24/05/03"));
    f->setFromNumberText(QStringLiteral("20010203"));
    EXPECT_EQ(f->date(), QDate(2001, 2, 3));
}

TEST(TimeFieldTest, TimeOfDayOrEmpty)
{
    auto *f = new TimeField;
    Form form(f);
    // Single digits are taken as hour and minute, and the seconds not typed become 0, giving
    // 09:05:00 on leaving.
    QTest::keyClicks(f, QStringLiteral("9:5"));
    form.leave();
    EXPECT_EQ(f->time(), QTime(9, 5, 0));
    EXPECT_EQ(f->text(), QStringLiteral("09:05:00"));
    f->clear();
    EXPECT_TRUE(f->isNull());
}
