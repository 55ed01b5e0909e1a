#include "platform/ui/modal.h"

#include <QApplication>
#include <QWindow>

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace ui {

namespace {

Modal::Handler &handlerSlot()
{
    static Modal::Handler h;
    return h;
}

QList<ModalRequest> &historyList()
{
    static QList<ModalRequest> list;
    return list;
}

QString describe(const ModalRequest &r)
{
    return QStringLiteral("kind=%1 title=\"%2\" text=\"%3\"").arg(r.kind, r.title, r.text);
}

// A test that reaches a real modal window would hang; under strict mode
// that is a fault of the test, reported at once.
void refuseUnansweredInStrictMode(const ModalRequest &r)
{
    if (qEnvironmentVariable("RUMO_MODAL_STRICT") == QLatin1String("1"))
        qFatal("Modal window without a handler in a test: %s", qPrintable(describe(r)));
}

// Records the request, runs the handler, and leaves the record without the
// dialog pointer. Nested requests made by the handler are recorded in the
// order they are asked.
ModalAnswer answer(ModalRequest r)
{
    auto &list = historyList();
    ModalRequest recorded = r;
    recorded.dialog = nullptr;
    list.append(recorded);
    Modal::Handler h = handlerSlot(); // a copy: the handler may replace itself
    return h(r);
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// Runs a dialog for a handler: the dialog exists and is shown (non-modally)
// when showIt, so its own show-time code runs; the handler may drive it.
int execWithHandler(QDialog *dialog, const QString &kind, bool showIt)
{
    QPointer<QDialog> guard(dialog);
    bool finished = false;
    int finishedCode = 0;
    auto conn = QObject::connect(dialog, &QDialog::finished, dialog, [&](int code) {
        finished = true;
        finishedCode = code;
    });
    ModalRequest r;
    r.kind = kind;
    r.title = dialog->windowTitle();
    r.dialog = dialog;
    if (showIt)
        dialog->show();
    ModalAnswer a = answer(r);
    if (!guard)
        return finished ? finishedCode : a.code;
    QObject::disconnect(conn);
    if (finished)
        return finishedCode;
    dialog->setResult(a.code);
    dialog->hide();
    return a.code;
}

// The box as wide as its title needs in a title bar: Qt sizes a message box
// by its text, so a short text under a long title has the title cut by the
// window manager. The bar's icon, its three buttons and their padding take
// about eight lines' height.
void makeRoomForTitle(QMessageBox &box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int need = fm.horizontalAdvance(box.windowTitle()) + 8 * fm.height();
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || need <= box.sizeHint().width())
        return;
    grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The text as the box shows it: a path (a run of non-blank characters that
// holds a '/') is joined letter to letter, so a line is never broken inside a
// file's name and the box widens to hold it instead.
QString unbrokenPaths(const QString &text)
{
    static const QRegularExpression path(QStringLiteral("[^\\s]*/[^\\s]*"));
    QString out;
    qsizetype done = 0;
    for (auto it = path.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(done, m.capturedStart() - done);
        const QString word = m.captured();
        for (qsizetype i = 0; i < word.size(); ++i) {
            out += word[i];
            if (i + 1 < word.size() && !word[i].isHighSurrogate())
                out += QChar(0x2060);  // WORD JOINER
        }
        done = m.capturedEnd();
    }
    return out + text.mid(done);
}

} // namespace

int Modal::message(QWidget *parent, const QString &title, const QString &text, MsgIcon icon,
                   MsgButtons buttons, MsgDefault defaultButton)
{
    ModalRequest r;
    r.kind = QStringLiteral("message");
    r.title = title;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    if (hasHandler()) {
        const int code = answer(r).code;
        if (buttons == MsgButtons::Ok)
            return Ok;
        if (buttons == MsgButtons::OkCancel)
            return code == Cancel ? Cancel : Ok;
        return code == Yes ? Yes : No;
    }
    refuseUnansweredInStrictMode(r);

    QMessageBox box(qtIcon(icon), title, unbrokenPaths(text), QMessageBox::NoButton, parent);
    if (buttons == MsgButtons::YesNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        yes->setText(QStringLiteral("はい"));
        no->setText(QStringLiteral("いいえ"));
        box.setDefaultButton(defaultButton == MsgDefault::First ? yes : no);
        box.setEscapeButton(no);
    } else if (buttons == MsgButtons::OkCancel) {
        QPushButton *ok = box.addButton(QMessageBox::Ok);
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        ok->setText(QStringLiteral("OK"));
        cancel->setText(QStringLiteral("キャンセル"));
        box.setDefaultButton(defaultButton == MsgDefault::First ? ok : cancel);
        box.setEscapeButton(cancel);
    } else {
        QPushButton *ok = box.addButton(QMessageBox::Ok);
        ok->setText(QStringLiteral("OK"));
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    makeRoomForTitle(box);
    box.exec();
    if (buttons == MsgButtons::Ok)
        return Ok;
    if (buttons == MsgButtons::OkCancel)
        return box.clickedButton() == box.button(QMessageBox::Ok) ? Ok : Cancel;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Yes : No;
}

namespace {

// A real modal window. One without a parent (the lookup libraries make their
// own) stays over the window that opened it instead of falling behind it.
int execShown(QDialog *dialog, const QString &kind)
{
    ModalRequest r;
    r.kind = kind;
    r.title = dialog->windowTitle();
    refuseUnansweredInStrictMode(r);
    if (!dialog->parentWidget()) {
        if (QWidget *owner = QApplication::activeWindow(); owner && owner != dialog) {
            dialog->winId();
            if (dialog->windowHandle() && owner->windowHandle())
                dialog->windowHandle()->setTransientParent(owner->windowHandle());
        }
    }
    return dialog->exec();
}

} // namespace

int Modal::exec(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    if (hasHandler())
        return execWithHandler(dialog, QStringLiteral("dialog"), true);
    return execShown(dialog, QStringLiteral("dialog"));
}

QString Modal::openFile(QWidget *parent, const QString &title, const QString &filter,
                        const QString &initialDir)
{
    ModalRequest r;
    r.kind = QStringLiteral("openFile");
    r.title = title;
    r.filter = filter;
    r.initialDir = initialDir;
    if (hasHandler())
        return answer(r).path;
    refuseUnansweredInStrictMode(r);
    // Qt's open dialog admits only existing files in existing folders.
    return QFileDialog::getOpenFileName(parent, title, initialDir, filter);
}

QString Modal::saveFile(QWidget *parent, const QString &title, const QString &filter,
                        const QString &initialDir, const QString &initialName)
{
    ModalRequest r;
    r.kind = QStringLiteral("saveFile");
    r.title = title;
    r.filter = filter;
    r.initialDir = initialDir;
    r.initialName = initialName;
    if (hasHandler())
        return answer(r).path;
    refuseUnansweredInStrictMode(r);
    QString start = initialDir;
    if (!initialName.isEmpty())
        start = initialDir.isEmpty() ? initialName : QDir(initialDir).filePath(initialName);
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString Modal::folder(QWidget *parent, const QString &prompt)
{
    ModalRequest r;
    r.kind = QStringLiteral("folder");
    r.title = prompt;
    if (hasHandler())
        return answer(r).path;
    refuseUnansweredInStrictMode(r);
    return QFileDialog::getExistingDirectory(parent, prompt);
}

QColor Modal::color(QWidget *parent, const QColor &initial)
{
    ModalRequest r;
    r.kind = QStringLiteral("color");
    r.color = initial;
    if (hasHandler())
        return answer(r).color;
    refuseUnansweredInStrictMode(r);
    // Every call starts with sixteen white custom colours; none are kept.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));
    return QColorDialog::getColor(initial, parent);
}

int Modal::printer(QPrintDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    // Not shown under a handler: showing it would query the print system.
    if (hasHandler())
        return execWithHandler(dialog, QStringLiteral("printer"), false);
    return execShown(dialog, QStringLiteral("printer"));
}

QString Modal::filterFromPairs(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            continue;
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return out.join(QStringLiteral(";;"));
}

void Modal::setHandler(Handler handler) { handlerSlot() = std::move(handler); }
void Modal::clearHandler() { handlerSlot() = nullptr; }
bool Modal::hasHandler() { return static_cast<bool>(handlerSlot()); }
const QList<ModalRequest> &Modal::history() { return historyList(); }
void Modal::clearHistory() { historyList().clear(); }

} // namespace ui
