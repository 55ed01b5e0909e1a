/*
 * Shows the modal notice of an interrupted slip save and carries out the user's choice.
 * ShowFrmWatchCenter builds the dialog and blocks until it closes; the constructor takes its texts
 * from the session's watch record, and each button leads to one slot. The slots work on that same
 * record: one reopens the slip, one discards its backups, one leaves both alone. Once the dialog
 * has closed, the main menu is shown if no other screen would be in view.
 */
#include "core/screens/watchcenter.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "core/watch.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace core {

namespace {

const char *const kHelp =
    "ウォッチセンターについて\n"
    "\n"
    "売上伝票と入金伝票の登録は、段階ごとに監視されています。伝票の登録では、伝票の内容のほか、"
    "顧客・商品のデータと顧客ごとの残高をまとめて書き換えます。途中のどこかで処理が完了しなかった場合、"
    "その登録は取り消され（データは登録前の状態に戻ります）、このウォッチセンターが表示されます。\n"
    "\n"
    "再表示：登録しようとした伝票を、登録を始めたときの内容で画面に表示します。内容を確認し、"
    "もう一度登録してください（削除の途中だった場合は、もう一度削除してください）。不要な伝票であれば、"
    "そのまま閉じてかまいません。\n"
    "中止：登録しようとした伝票の控えを破棄します。伝票は登録されていません。\n"
    "閉じる：控えを残したまま閉じます。控えは、次にその種類の伝票を登録するときに置き換えられます。\n"
    "\n"
    "処理のあとは、売上一覧・入金一覧・残高一覧で、伝票と残高が正しいことを確認してください。\n"
    "\n"
    "新しく登録し直してもこの画面が繰り返し表示される場合は、データファイルが壊れているおそれがあります。"
    "保守画面でデータのコピーを作成したうえで、データベースの修復ツールでデータファイルを修復してください。";

ui::CommandButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new ui::CommandButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them unintended.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The record is read here for the texts and for closing the sales slip screen; the slots read it
// again from m_session, so the session must outlive the dialog. The child widgets belong to the
// dialog through their parent.
FrmWatchCenter::FrmWatchCenter(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("FrmWatchCenter"));
    setWindowTitle(QStringLiteral("ウォッチセンター"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    auto *title = new QLabel(QStringLiteral("システム警告"), this);
    title->setObjectName(QStringLiteral("Label2"));
    QFont big = title->font();
    big.setBold(true);
    // Scaled from the inherited font, so 10 points become 14.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);

    const WatchRecord &w = m_session.watch;
    auto *message = new QLabel(watchTitleMessage(), this);
    message->setObjectName(QStringLiteral("LblTitleMsg"));
    auto *proc = new QLabel(watchProcName(w), this);
    proc->setObjectName(QStringLiteral("LblProcName"));
    proc->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *hint = new QPlainTextEdit(QString::fromUtf8(kHelp), this);
    hint->setObjectName(QStringLiteral("txtHint"));
    hint->setReadOnly(true);

    auto *reopen = button(this, "cmd再表示", "再表示");
    auto *discard = button(this, "cmdキャンセル", "中止");
    auto *close = button(this, "cmd閉じる", "閉じる");
    connect(reopen, &QPushButton::clicked, this, &FrmWatchCenter::on再表示);
    connect(discard, &QPushButton::clicked, this, &FrmWatchCenter::onキャンセル);
    connect(close, &QPushButton::clicked, this, &FrmWatchCenter::on閉じる);

    auto *head = new QHBoxLayout;
    head->addWidget(image);
    head->addWidget(title, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reopen);
    buttons->addWidget(discard);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(message);
    layout->addWidget(proc);
    layout->addWidget(hint, 1);
    layout->addLayout(buttons);
    resize(560, 520);

    // The save has closed its slip screen already; make sure of it.
    if (w.gWatch処理区分 == kWatch売上伝票) {
        if (QWidget *uden = loadedScreen(QStringLiteral("Uden")))
            unloadScreen(uden);
    }
}

// An empty screen name means there is nothing to reopen; the dialog then stays open for another
// choice.
void FrmWatchCenter::on再表示()
{
    const QString screen = ReopenWatchSlip(m_session.watch);
    if (screen.isEmpty())
        return;
    // Accepting first hides the modal dialog before the slip screen appears. showScreen still runs
    // inside this slot, so the screen is up before ShowFrmWatchCenter checks whether one is left.
    accept();
    showScreen(screen);
}

void FrmWatchCenter::onキャンセル()
{
    // Noted before the discard, which is handed the record and may change it.
    const bool payment = m_session.watch.gWatch処理区分 == kWatch入金伝票;
    // When the discard does not succeed, the dialog stays open and the Hint screen is left alone.
    if (!DiscardWatchSlip(m_session.gWorkDB, m_session.watch))
        return;
    if (payment) {
        if (QWidget *hint = loadedScreen(QStringLiteral("Hint")))
            unloadScreen(hint);
    }
    reject();
}

// Leaves the backups and the watch record as they are, and closes the Hint screen whatever kind of
// slip was being saved.
void FrmWatchCenter::on閉じる()
{
    if (QWidget *hint = loadedScreen(QStringLiteral("Hint")))
        unloadScreen(hint);
    reject();
}

void ShowFrmWatchCenter(Session &session, QWidget *parent)
{
    FrmWatchCenter dialog(session, parent);
    dialog.setWindowState(Qt::WindowNoState);
    // Returns when a slot or the user has closed the dialog. Its result is not used, because the
    // slots have done their work by then.
    ui::Modal::exec(&dialog);
    // The save has closed its slip screen: when that was the only screen
    // and no slip screen came back, the menu keeps the program in view.
    if (!isShutdownInProgress() && wouldLeaveNoScreenShown(nullptr))
        showMainMenu();
}

} // namespace core
