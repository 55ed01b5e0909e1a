#include "core/screens/wrappers.h"

#include "platform/ui/ime.h"
#include "platform/ui/modal.h"

#include <QColor>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace core {

namespace {

ProcessEndHandler &endHandler()
{
    static ProcessEndHandler h;
    return h;
}

// A test's handler takes the end in place of the process; otherwise the
// output is flushed first, and false tells the caller to end.
bool handedToEndHandler(int exitCode)
{
    if (endHandler()) {
        endHandler()(exitCode);
        return true;
    }
    std::fflush(nullptr);
    return false;
}

// The dialog shows its choices in order; the one FilterIndex names is put
// first so that it is the one selected when the dialog opens.
QString dialogFilter(const FileDlgInfo &info)
{
    const QString qtFilter = ui::Modal::filterFromPairs(info.Filter);
    QStringList choices = qtFilter.isEmpty() ? QStringList() : qtFilter.split(QStringLiteral(";;"));
    const int index = info.FilterIndex - 1;
    if (index > 0 && index < choices.size())
        choices.move(index, 0);
    return choices.join(QStringLiteral(";;"));
}

} // namespace

int ShowOpenDlg(QWidget *owner, FileDlgInfo &info)
{
    const QString path = ui::Modal::openFile(owner, info.Title, dialogFilter(info), info.InitDir);
    info.FilePath = path;
    info.FileTitle = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    return path.isEmpty() ? 0 : 1;
}

int ShowSaveDlg(QWidget *owner, FileDlgInfo &info)
{
    const QString path = ui::Modal::saveFile(owner, info.Title, dialogFilter(info), info.InitDir,
                                             info.FileName);
    if (path.isEmpty()) {
        info.FilePath = info.FileName;
        info.FileTitle.clear();
        return 0;
    }
    info.FilePath = path;
    info.FileTitle = QFileInfo(path).fileName();
    return 1;
}

db::Value ShowFolderDlg()
{
    const QString path = ui::Modal::folder(nullptr, QStringLiteral("フォルダを指定して下さい。"));
    if (path.isEmpty())
        return db::Value();
    return db::Value(path);
}

qint32 ShowColorDlg(QWidget *owner, qint32 color)
{
    Q_UNUSED(color);
    // The dialog starts on black, as it does when no colour is preselected.
    const QColor chosen = ui::Modal::color(owner, QColor(Qt::black));
    if (!chosen.isValid())
        return -1;
    return qint32(chosen.red()) + 256 * qint32(chosen.green()) + 65536 * qint32(chosen.blue());
}

void SetImeOpen(QWidget *field, bool open)
{
    ui::setImeOpen(field, open);
}

void OpenWebPage(QWidget *owner, const QString &url)
{
    Q_UNUSED(owner);
    const QUrl u(url);
    if (u.isValid() && !u.isEmpty())
        QDesktopServices::openUrl(u);
}

void EndApp(QWidget *window)
{
    if (!window)
        return;
    endProcess(0);
}

void endProcess(int exitCode)
{
    if (!handedToEndHandler(exitCode))
        QCoreApplication::exit(exitCode);
}

void endProcessNow(int exitCode)
{
    if (!handedToEndHandler(exitCode))
        std::_Exit(exitCode);
}

void setProcessEndHandler(ProcessEndHandler handler)
{
    endHandler() = std::move(handler);
}

} // namespace core
