#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace core {

struct Session;

// The watch center: the modal notice of an interrupted slip save. It names
// the slip from the watch record and offers 再表示 (reopen the slip screen,
// which restores the slip from the backups), 中止 (discard the backups) and
// 閉じる (decide later). The protocol is in core/watch.h.
class FrmWatchCenter : public QDialog
{
    Q_OBJECT
public:
    explicit FrmWatchCenter(Session &session, QWidget *parent = nullptr);

private:
    void on再表示();
    void onキャンセル();
    void on閉じる();

    Session &m_session;
};

// What a save does when it ends short of its steps, after it has rolled
// back and closed its slip screen: shows the watch center in the normal
// window state, modally, and returns when it has closed.
void ShowFrmWatchCenter(Session &session, QWidget *parent = nullptr);

} // namespace core
