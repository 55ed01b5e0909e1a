/*
 * Sets up the tests of the print layout screens: it registers a SetPrn factory for every member,
 * replaces the font source with a counted list, and offers helpers to open a screen, read its
 * controls and read the stored row. Screens are opened through core::showScreen, so they take the
 * same path as in the program. Reads of the row open the data file anew and so show what was
 * saved, not what a screen holds. Overrides of SetUp and TearDown need to call these, since the
 * font source refers to the test object.
 */
#pragma once

#include "tests/settings/screens/settingsfixture.h"

#include "core/printform.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "printsettings/member.h"
#include "printsettings/screens/fonts.h"
#include "printsettings/screens/setprn.h"

#include <QCheckBox>
#include <QLineEdit>

namespace setprntest {

using printsettings::Control;
using printsettings::Member;
using printsettings::SetPrn;

// The layout screens on a fresh program folder, their font lists filled
// from a list of the test's own unless a test asks for the installed faces.
class SetPrnTest : public settingstest::SettingsScreenTest
{
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // Each factory keeps a reference into this list, so its members have to live as long as
        // screens are opened from it.
        for (const Member &m : printsettings::members())
            add(m.screen.toUtf8().constData(), [&m] { return new SetPrn(m); });
        printsettings::setFontSource([this] {
            ++enumerations;
            return faces;
        });
    }
    void TearDown() override
    {
        // The source captured this test object, so it is removed before the object is destroyed.
        printsettings::setFontSource(nullptr);
        SettingsScreenTest::TearDown();
    }

    SetPrn *open(const Member &m)
    {
        // The cast holds because the factory registered for this name in SetUp creates a SetPrn.
        auto *s = static_cast<SetPrn *>(core::showScreen(m.screen));
        EXPECT_TRUE(s);
        return s;
    }
    // The name has to be that of a member's screen, as the lookup result is dereferenced.
    SetPrn *open(const char *screen) { return open(*printsettings::member(QString::fromUtf8(screen))); }
    void close(SetPrn *s)
    {
        if (s)
            core::unloadScreen(s);
        shelltest::settle();
    }

    static QWidget *widget(SetPrn *s, const Control &c) { return s->findChild<QWidget *>(c.name()); }
    template<class T> static T *field(SetPrn *s, const char *name) { return s->findChild<T *>(QString::fromUtf8(name)); }

    // What a control shows: its text, or "on"/"off" for a box.
    static QString shown(QWidget *w)
    {
        if (auto *b = qobject_cast<QCheckBox *>(w))
            return b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        if (auto *l = qobject_cast<ui::ListField *>(w))
            return l->text();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        // Also reached for a null widget, because qobject_cast of null gives null. A missing
        // control then shows as a wrong text and not as a crash.
        return QStringLiteral("?");
    }
    // One column=text entry per control, in the member's order, so a whole screen can be compared
    // at once.
    QStringList shownAll(SetPrn *s)
    {
        QStringList out;
        for (const Control &c : s->member().controls)
            out << c.column + QLatin1Char('=') + shown(widget(s, c));
        return out;
    }

    db::Value stored(const QString &key, const QString &column)
    {
        db::Database d = files.openData();
        return d.scalar(QStringLiteral("SELECT \"%1\" FROM 印刷フォーム WHERE 型番 = ?").arg(column), {key});
    }
    // Booleans become 1 or 0 and a Null is spelt out, so that it cannot be mistaken for a stored
    // empty text.
    static QString textOf(const db::Value &v)
    {
        if (v.kind() == db::Value::Kind::Bool)
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return v.isNull() ? QStringLiteral("Null") : v.toString();
    }
    void execData(const QString &sql, const db::Params &p = {})
    {
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec(sql, p)) << qPrintable(sql);
    }

    // Face A is given twice, so a test can tell whether a font list drops duplicates.
    QStringList faces{QStringLiteral("Face A"), QStringLiteral("Face B"), QStringLiteral("Face A")};
    int enumerations = 0; // of the faces, since the test set it to 0
};

} // namespace setprntest
