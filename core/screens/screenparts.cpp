/*
 * Short commands built from the navigation and message functions.
 */
#include "core/screens/screenparts.h"

#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"

namespace core {

void closeKeepingHint(QWidget *screen)
{
    if (wouldLeaveNoScreenShown(screen))
        showMainMenu();
    unloadScreen(screen);
}

bool confirmedEntry(const QString &caption, const std::function<db::Error()> &save)
{
    if (!ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), caption))
        return false;
    const db::Error e = save();
    ShowMsg(QStringLiteral("登録"), e ? QStringLiteral("失敗") : QStringLiteral("完了"), caption);
    // True even after a failed save: the result says only that the question was answered with yes.
    return true;
}

void showHint(const QString &formName, const QString &ctlName, const QString &formTitle)
{
    // The keys are set first so that they are in place when the hint screen loads.
    setHintKeys(formName, ctlName, formTitle);
    showScreen(QStringLiteral("Hint"));
}

} // namespace core
