#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace ui {
class CommandButton;
}

namespace core {

struct Session;

// The hint screen: shows, edits, saves, empties and deletes the hint of one
// screen and hint button. It takes the keys gHintFormName, gHintCtlName and
// gHintFormTitle once, when it loads; a hint button pressed while it is open
// only brings it to the front.
class Hint : public QWidget
{
    Q_OBJECT
public:
    explicit Hint(Session &session, QWidget *parent = nullptr);

    void ReadHint();
    // False when the write failed.
    bool EntryHint();
    bool Deleteヒント();

private:
    void on登録();
    void on削除();
    void onクリア();
    void on編集();

    Session &m_session;
    QLabel *m_lblFormName;
    QLabel *m_lblFormTitle;
    QLabel *m_lblCtlName;
    QPlainTextEdit *m_txtContents;
    ui::CommandButton *m_cmd編集;
};

// The screen registry's factory.
QWidget *createHint();

} // namespace core
