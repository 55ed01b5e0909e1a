#pragma once

// Commands the screens share that go through the core: closing, saving one
// thing after asking, the hint screen.

#include "platform/db/error.h"

#include <QString>
#include <functional>

class QWidget;

namespace core {

// 閉じる of a screen that leaves the hint screen and the history alone: the
// menu first when the screen would be the only one left, then the unload.
void closeKeepingHint(QWidget *screen);

// 登録 of a screen that saves one thing: asks first, then saves and says
// whether the save worked. False when the answer was no.
bool confirmedEntry(const QString &caption, const std::function<db::Error()> &save);

// Sets the hint keys and shows the hint screen.
void showHint(const QString &formName, const QString &ctlName, const QString &formTitle);

} // namespace core
