/*
 * Turns an entry of the message catalogue into a modal box and a yes/no answer. The per-action
 * functions and ShowMsg all go through show(), which looks the entry up, derives icon, buttons and
 * default button from its style, and waits for the answer. installDateCaution routes the refusals
 * of date fields into the same path, so their wording comes from the catalogue too.
 */
#include "core/screens/showmsg.h"

#include "core/messages.h"
#include "platform/ui/datefield.h"
#include "platform/ui/modal.h"

#include <QApplication>

namespace core {

namespace {

bool show(const QString &action, const QString &kind, const QString &subject)
{
    const std::optional<Message> m = lookupMessage(action, kind, subject);
    // A pair without an entry gives the same false as a question answered No, so callers cannot
    // tell the two apart.
    if (!m)
        return false;
    // These starting values are already a complete Notice; each case below changes just what
    // differs, Caution for instance the icon alone.
    ui::MsgIcon icon = ui::MsgIcon::Information;
    ui::MsgButtons buttons = ui::MsgButtons::Ok;
    ui::MsgDefault dflt = ui::MsgDefault::First;
    switch (m->style) {
    case MessageStyle::QuestionNoDefault:
        icon = ui::MsgIcon::Question;
        buttons = ui::MsgButtons::YesNo;
        // The second of the Yes/No buttons is No, so confirming the box without choosing does not
        // start the action asked about.
        dflt = ui::MsgDefault::Second;
        break;
    case MessageStyle::QuestionYesDefault:
        icon = ui::MsgIcon::Question;
        buttons = ui::MsgButtons::YesNo;
        break;
    case MessageStyle::Notice:
        break;
    case MessageStyle::Caution:
        icon = ui::MsgIcon::Warning;
        break;
    }
    // The box belongs to the window the user is working in. An entry without
    // a title of its own carries the program's, never the system's name for it.
    const QString title = m->title.isEmpty() ? QString::fromUtf16(kProgramTitle) : m->title;
    const int answer = ui::Modal::message(QApplication::activeWindow(), title, m->text, icon,
                                          buttons, dflt);
    // A box with just an OK button answers false however it is closed.
    return m->isQuestion() && answer == ui::Yes;
}

} // namespace

bool Msg登録(const QString &kind, const QString &subject) { return show(QStringLiteral("登録"), kind, subject); }
bool Msg転記(const QString &kind, const QString &subject) { return show(QStringLiteral("転記"), kind, subject); }
bool Msg削除(const QString &kind, const QString &subject) { return show(QStringLiteral("削除"), kind, subject); }
bool Msg入力(const QString &kind, const QString &subject) { return show(QStringLiteral("入力"), kind, subject); }
bool Msg行指定(const QString &kind, const QString &subject) { return show(QStringLiteral("行指定"), kind, subject); }
bool Msg印刷(const QString &kind, const QString &subject) { return show(QStringLiteral("印刷"), kind, subject); }
bool Msgその他(const QString &kind, const QString &subject) { return show(QStringLiteral("その他"), kind, subject); }

bool ShowMsg(const QString &action, const QString &kind, const QString &subject)
{
    // The catalogue holds exactly the seven actions, so one look-up serves.
    return show(action, kind, subject);
}

void installDateCaution()
{
    // The notice needs neither the field nor the answer, so both are dropped.
    ui::DateField::setRefusalNotice(
        [](ui::DateField *) { ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QStringLiteral("日付")); });
}

} // namespace core
