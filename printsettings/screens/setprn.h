#pragma once

#include "printsettings/member.h"
#include "platform/db/value.h"
#include "platform/ui/screen.h"

#include <QColor>
#include <QHash>

class QAbstractButton;
class QFrame;
class QPlainTextEdit;

namespace printsettings {

// The settings screen of one print layout, built from its Member: one row of
// 印刷フォーム shown over the screen's defaults, saved after a question.
// Besides the controls it keeps what 読込 showed and read for each, so that a
// control left as it was saves the stored value back: a save without edits
// changes no printed page, whatever a Null or 0 of the row prints as. It has
// no Q_OBJECT: moc cannot read the Japanese names of member.h.
class SetPrn : public ui::Screen
{
public:
    explicit SetPrn(const Member &member, QWidget *parent = nullptr);

    const Member &member() const { return m_member; }

    // Every control to its default; the lists refilled.
    void Clear印刷設定();
    // The stored row onto the controls; no row or a failed read changes none.
    void Read印刷設定();
    // Asks, then saves the controls into the row; says whether it worked.
    void Entry印刷設定();

    // The ruling colour a swatch shows (invalid: the layout has none).
    QColor colourShown(const QString &column) const;

private:
    void build();
    QWidget *widgetOf(const Control &c) const { return m_widgets.value(c.column); }
    // A size list whose text is no size: refused, the focus put there.
    bool sizesAreSizes();
    // The colour number and its swatch set to a stored colour.
    void showColour(const QString &column, qint64 value);
    // The colour dialog over the screen; a cancel changes nothing.
    void pickColour(const QString &column);

    Member m_member;
    QHash<QString, QWidget *> m_widgets; // by column
    QHash<QString, QFrame *> m_swatches; // the colour controls' swatches
    QPlainTextEdit *m_help = nullptr;
    // By column: the control as 読込 left it shown, and the stored value.
    QHash<QString, std::pair<QString, db::Value>> m_loaded;
    QString shownOf(const Control &c) const;
};

// Registers every layout screen of members() under its name.
void registerScreens();

} // namespace printsettings
