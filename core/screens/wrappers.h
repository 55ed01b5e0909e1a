#pragma once

#include "platform/db/value.h"

#include <QString>
#include <functional>

class QWidget;

namespace core {

// What a screen fills before an open-file or save-file dialog and reads
// afterwards.
struct FileDlgInfo
{
    QString Filter;       // "description|pattern|" pairs, e.g. "MDB ファイル(*.mdb)|*.mdb|"
    qint32 FilterIndex = 0;  // the choice selected at first, from 1
    QString Title;
    QString FileName;     // the name offered at first (save dialog only)
    QString FilePath;     // out: the chosen file's full path
    QString FileTitle;    // out: the chosen file's name alone
    QString InitDir;
};

// The open-file dialog: only an existing file in an existing folder. Not 0
// when a file was chosen. FilePath is set either way (empty after a cancel).
int ShowOpenDlg(QWidget *owner, FileDlgInfo &info);
// The save-file dialog: starts with FileName; an existing file is accepted
// without a question. FilePath keeps FileName after a cancel.
int ShowSaveDlg(QWidget *owner, FileDlgInfo &info);
// The folder picker: the chosen folder's path, or Null when cancelled.
db::Value ShowFolderDlg();
// The colour picker, no colour preselected and sixteen white custom colours
// at every call. The result is red + 256 × green + 65536 × blue
// (0x00BBGGRR), or -1 when cancelled. The given colour is not shown.
qint32 ShowColorDlg(QWidget *owner, qint32 color);

// The input-method switch of one field (best effort on Linux: on enables
// input-method input, off disables it).
void SetImeOpen(QWidget *field, bool open);

// Opens a web page in the default browser; nothing is reported on failure.
void OpenWebPage(QWidget *owner, const QString &url);

// Ends the program's own process at once with exit code 0; nothing when
// window is null. Callers close the databases first.
void EndApp(QWidget *window);

// Ends the process with the given code: the event loop is left and the
// program's main returns the code. Tests install a handler instead.
void endProcess(int exitCode);
using ProcessEndHandler = std::function<void(int exitCode)>;
void setProcessEndHandler(ProcessEndHandler handler);
// Ends the process before any more of the work under way runs (after a
// damaged file was reported). The installed handler, if any, instead.
void endProcessNow(int exitCode);

} // namespace core
