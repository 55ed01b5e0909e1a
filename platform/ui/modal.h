#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QWidget;
class QDialog;
class QPrintDialog;

namespace ui {

enum class MsgIcon { Information, Warning, Question, Critical, None };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgDefault { First, Second };

// Answers of a message box (the values of QMessageBox's standard buttons).
enum MsgResult : int { Ok = 0x00000400, Yes = 0x00004000, No = 0x00010000, Cancel = 0x00400000 };

// One modal interaction as it was asked. kind is one of "message", "dialog",
// "openFile", "saveFile", "folder", "color", "printer".
struct ModalRequest {
    QString kind;
    QString title, text;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    MsgDefault defaultButton = MsgDefault::First;
    // "dialog"/"printer": the real dialog while the handler runs; nullptr in history().
    QWidget *dialog = nullptr;
    QString filter, initialDir, initialName;
    QColor color;
};

// What a handler answers: messages a MsgResult in code, dialogs a QDialog
// result code in code, file and folder pickers a path (empty = cancelled),
// the colour picker a colour (invalid = cancelled).
struct ModalAnswer {
    int code = 0;
    QString path;
    QColor color;

    static ModalAnswer ofCode(int code) { ModalAnswer a; a.code = code; return a; }
    static ModalAnswer ofPath(const QString &path) { ModalAnswer a; a.path = path; return a; }
    static ModalAnswer ofColor(const QColor &color) { ModalAnswer a; a.color = color; return a; }
};

// The one place through which every modal window of the program is shown.
// With a handler installed nothing modal is ever shown: each request goes to
// the handler and is recorded in history().
class Modal {
public:
    using Handler = std::function<ModalAnswer(const ModalRequest &)>;

    // Message box with はい/いいえ, OK, or OK/キャンセル; Esc answers No, Ok or Cancel.
    static int message(QWidget *parent, const QString &title, const QString &text, MsgIcon icon,
                       MsgButtons buttons, MsgDefault defaultButton);
    // A modal dialog of our own; returns the QDialog result code.
    static int exec(QDialog *dialog);
    // filter in Qt's form ("MDB ファイル(*.mdb) (*.mdb);;…"); see filterFromPairs().
    static QString openFile(QWidget *parent, const QString &title, const QString &filter,
                            const QString &initialDir);
    // An existing file is accepted without a question.
    static QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                            const QString &initialDir, const QString &initialName);
    static QString folder(QWidget *parent, const QString &prompt);
    static QColor color(QWidget *parent, const QColor &initial);
    // The printer dialog; its printer() takes the choice when accepted.
    static int printer(QPrintDialog *dialog);

    // "desc|pattern|desc|pattern|" → "desc (pattern);;desc (pattern)".
    static QString filterFromPairs(const QString &pairs);

    static void setHandler(Handler handler);
    static void clearHandler();
    static bool hasHandler();
    static const QList<ModalRequest> &history();
    static void clearHistory();
};

} // namespace ui
