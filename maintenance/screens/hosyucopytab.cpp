/*
 * Copies the data file to and from a file the user picks, and starts the floppy backup and its
 * restore. The disk copies go through pickedFile, which screens the path, then ask before anything
 * is overwritten, run with the frame marked busy, and report the outcome. The floppy runs leave
 * their dialogue to the callbacks made by prompts(). All four show how far they are through
 * showProgress, and their buttons are ignored while the frame is busy.
 */
#include "maintenance/screens/hosyucopytab.h"

#include "core/messages.h"
#include "core/screens/showmsg.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "core/settingsload.h"
#include "maintenance/datafilecopy.h"
#include "maintenance/fddbackup.h"
#include "maintenance/screens/hosyu.h"
#include "platform/ui/listfield.h"
#include "platform/ui/modal.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace maintenance {

namespace {

core::Session &S() { return core::session(); }

const QString kCopyTitle = QStringLiteral("コピー");

void tell(QWidget *owner, const QString &text)
{
    ui::Modal::message(owner, kCopyTitle, text, ui::MsgIcon::Warning, ui::MsgButtons::Ok, ui::MsgDefault::First);
}

// The refusal of a path the copy must not touch; false when none.
bool refused(QWidget *owner, const QString &path)
{
    // Tells the user why a path is refused and returns true, so that a caller only has to stop.
    switch (refusedCopyPath(S().paths, path)) {
    case CopyRefusal::None: return false;
    case CopyRefusal::DataFileInUse:
        tell(owner, path + QStringLiteral(" は使用中のデータファイルです。別のファイルを指定してください。"));
        return true;
    case CopyRefusal::WorkFile:
        tell(owner, path + QStringLiteral(" は作業ファイルです。別のファイルを指定してください。"));
        return true;
    }
    return false;
}

// The file the clerk picks for either copy, in the save or the open dialog
// starting in the user's home folder; empty when the dialog is cancelled or
// the file is one the copy refuses.
QString pickedFile(QWidget *owner, const QString &title, bool save)
{
    core::FileDlgInfo info;
    info.Filter = QStringLiteral("MDB ファイル(*.mdb)|*.mdb|");
    info.FilterIndex = 1;
    info.Title = title;
    info.FileName = QStringLiteral("Rumo2data.mdb");
    info.InitDir = QDir::homePath();
    // An accepted dialog that yields no path is treated like a cancelled one.
    if (!(save ? core::ShowSaveDlg(owner, info) : core::ShowOpenDlg(owner, info)) || info.FilePath.isEmpty())
        return {};
    // Applies to reading as well as saving, so the data file in use can be neither the target of a
    // copy nor the source of a replacement.
    if (refused(owner, info.FilePath))
        return {};
    return info.FilePath;
}

QPushButton *copyRow(QWidget *group, const QString &button, const QString &text, int top)
{
    auto *label = new QLabel(text, group);
    // Drops the three letters "cmd" to name the label after its button: "cmdHD書込" gives "lblHD書込".
    // A button name with another prefix length would give a wrong label name.
    label->setObjectName(QStringLiteral("lbl") + button.mid(3));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The 330 high label is centred on the 480 high button: (480 - 330) / 2 = 75.
    ui::placeTwips(label, 240, top + 75, 6000, 330);
    auto *run = ui::makeButton(button, QStringLiteral("実行"), group);
    run->setFocusPolicy(Qt::TabFocus);
    ui::placeTwips(run, 6360, top, 1000, 480);
    return run;
}

// Marks the screen busy while it lives.
struct BusyRun
{
    explicit BusyRun(Hosyu *f) : frame(f) { frame->setBusy(true); }
    // Clears the flag on every way out of the scope, an early return included, so the buttons
    // cannot stay locked after a run.
    ~BusyRun() { frame->setBusy(false); }
    Hosyu *frame;
};

} // namespace

Hosyuデータコピー::Hosyuデータコピー(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tabデータコピー"))
{
    auto *note = new QLabel(QStringLiteral("データの保存と読込みをします。読込みを行うと現在使用中のデータは上書きされます。注意して使用してください。"), this);
    note->setObjectName(QStringLiteral("lblデータコピー"));
    note->setWordWrap(true);
    ui::placeTwips(note, 240, 240, 9900, 600);

    auto *save = new QGroupBox(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("Fra保存"));
    ui::placeTwips(save, 240, 960, 7700, 1500);
    auto *hdWrite = copyRow(save, QStringLiteral("cmdHD書込"), QStringLiteral("ハードディスク、リムーバブルディスクにコピーする"), 330);
    auto *fdWrite = copyRow(save, QStringLiteral("cmdFD書込"), QStringLiteral("フロッピーディスクにデータをコピーする"), 870);

    auto *read = new QGroupBox(QStringLiteral("読込む"), this);
    read->setObjectName(QStringLiteral("Fra読込む"));
    ui::placeTwips(read, 240, 2640, 7700, 1500);
    auto *hdRead = copyRow(read, QStringLiteral("cmdHD読込"), QStringLiteral("ハードディスク、リムーバブルディスクから読み込む"), 330);
    auto *fdRead = copyRow(read, QStringLiteral("cmdFD読込"), QStringLiteral("フロッピーディスクからデータを読み込む"), 870);

    auto *drive = new QLabel(QStringLiteral("フロッピーディスクドライブ"), this);
    drive->setObjectName(QStringLiteral("lblFDD"));
    drive->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::placeTwips(drive, 240, 4380, 2900, 330);
    m_cmbFDD = ui::makePickList(QStringLiteral("cmbFDD"), this);
    m_cmbFDD->addItems({QStringLiteral("A:"), QStringLiteral("B:"), QStringLiteral("C:"), QStringLiteral("D:"),
                        QStringLiteral("E:"), QStringLiteral("F:"), QStringLiteral("G:")});
    ui::placeTwips(m_cmbFDD, 3240, 4380, 1200, 330);

    m_CnFddMsg = new ui::Panel(this);
    m_CnFddMsg->setObjectName(QStringLiteral("CnFddMsg"));
    m_CnFddMsg->setGeometryTwips(240, 5040, 7700, 480);
    m_FddMsg = new QLabel(m_CnFddMsg);
    m_FddMsg->setObjectName(QStringLiteral("FddMsg"));
    m_FddMsg->setAlignment(Qt::AlignCenter);
    ui::placeTwips(m_FddMsg, 60, 75, 7580, 330);
    m_CnFddMsg->hide();

    hintButton(QStringLiteral("cmdHint2"), 10440, 180);

    // Wraps a handler so that the busy flag is tested at the moment of the click, not when the
    // connection is made. The inner lambda copies fn, since it lives on in the connection after
    // this constructor has returned.
    auto guarded = [this](void (Hosyuデータコピー::*fn)()) {
        return [this, fn] {
            if (!this->frame()->isBusy())
                (this->*fn)();
        };
    };
    connect(hdWrite, &QPushButton::clicked, this, guarded(&Hosyuデータコピー::SaveDataFileToHdd));
    connect(hdRead, &QPushButton::clicked, this, guarded(&Hosyuデータコピー::ReadDataFileFromHdd));
    connect(fdWrite, &QPushButton::clicked, this, guarded(&Hosyuデータコピー::cmdFD書込_Click));
    connect(fdRead, &QPushButton::clicked, this, guarded(&Hosyuデータコピー::cmdFD読込_Click));
}

void Hosyuデータコピー::load()
{
    if (m_cmbFDD->count() > 0)
        m_cmbFDD->setText(m_cmbFDD->itemText(0));
}

// Shows the text in the progress panel, or hides the panel when the text is empty; each run
// therefore ends with an empty call. The repaint is needed because the run is still in progress on
// the same call stack.
void Hosyuデータコピー::showProgress(const QString &text)
{
    m_FddMsg->setText(text);
    m_CnFddMsg->setVisible(!text.isEmpty());
    Hosyu::letRepaint();
}

void Hosyuデータコピー::SaveDataFileToHdd()
{
    const QString path = pickedFile(frame(), QStringLiteral("ファイルの保存..."), true);
    if (path.isEmpty())
        return;
    // Tested before the question about replacing, because exists() is also true for a folder and
    // the user would be asked to replace it.
    if (QFileInfo(path).isDir()) {
        tell(frame(), path + QStringLiteral(" はフォルダです。ファイル名を指定してください。"));
        return;
    }
    if (QFileInfo::exists(path) &&
        !core::ShowMsg(QStringLiteral("その他"), QStringLiteral("確認"), path + QStringLiteral(" は既にあります。置き換えます")))
        return;
    // Declared outside the block so the result outlives the BusyRun, which ends before the message
    // box opens.
    db::Error e;
    {
        BusyRun busy(frame());
        e = SaveDataFileTo(S().gDataDB, path, [this](int percent) {
            // Only %1 is a placeholder and the second percent sign stays as text, so 40 gives
            // "コピー中です･･･ 40%".
            showProgress(QStringLiteral("コピー中です･･･ %1%").arg(percent));
        });
        showProgress(QString());
    }
    if (e)
        tell(frame(), path + QStringLiteral(" にコピーできませんでした。"));
    else
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("コピー完了"), path + QStringLiteral(" に"));
}

void Hosyuデータコピー::ReadDataFileFromHdd()
{
    const QString path = pickedFile(frame(), QStringLiteral("ファイルの読込..."), false);
    if (path.isEmpty())
        return;
    // The path of the data file in use, named in the question and again in the completion message.
    const QString data = S().paths.gDataDBPath;
    if (!core::ShowMsg(QStringLiteral("その他"), QStringLiteral("確認"),
                       // Each path on a line of its own, so that none is broken where the box wraps.
                       QStringLiteral("使用中のデータ\n") + data + QStringLiteral("\nを\n") + path + QStringLiteral("\nで置き換えます")))
        return;
    ReplaceOutcome outcome;
    {
        BusyRun busy(frame());
        outcome = ReadDataFileFrom(S(), path, [this](int percent) {
            showProgress(QStringLiteral("読込中です･･･ %1%").arg(percent));
        });
        showProgress(QString());
    }
    // Success and the two ways to fail each get a message of their own; both failure texts tell
    // the user that the data file is as it was.
    switch (outcome) {
    case ReplaceOutcome::Replaced:
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("読込み完了"), data + QStringLiteral(" に"));
        break;
    case ReplaceOutcome::NotOurs:
        tell(frame(), path + QStringLiteral(" は本プログラムのデータファイルではありません。データファイルは元のままです。"));
        break;
    case ReplaceOutcome::Failed:
        tell(frame(), path + QStringLiteral(" を読み込めませんでした。データファイルは元のままです。"));
        break;
    }
}

// Builds the callbacks through which the floppy routines talk to the user. Both capture this page,
// so they must not be called after it is gone.
FddPrompts Hosyuデータコピー::prompts()
{
    FddPrompts p;
    p.ask = [this](const FddMessage &m) {
        // An icon other than Exclamation or Information is shown as no icon.
        const ui::MsgIcon icon = m.icon == FddIcon::Exclamation ? ui::MsgIcon::Warning
            : m.icon == FddIcon::Information                   ? ui::MsgIcon::Information
                                                               : ui::MsgIcon::None;
        QString text = m.text;
        // The messages may carry Windows line ends; the box is given plain "\n".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const bool okCancel = m.buttons == FddButtons::OkCancel;
        // A message without a title gets the program's name as its title.
        const int answer = ui::Modal::message(frame(), m.title.isEmpty() ? QString::fromUtf16(core::kProgramTitle) : m.title, text, icon,
                                              okCancel ? ui::MsgButtons::OkCancel : ui::MsgButtons::Ok, ui::MsgDefault::First);
        // True only for OK, so Cancel reaches the routine as false.
        return answer == ui::Ok;
    };
    p.progress = [this](const QString &text) { showProgress(text); };
    return p;
}

void Hosyuデータコピー::cmdFD書込_Click()
{
    // The busy mark covers the whole run, including the questions asked between disks, so no
    // second copy can be started from this tab meanwhile.
    BusyRun busy(frame());
    FDDBuckUp(S(), fddDriveFolder(m_cmbFDD->text()), prompts());
    showProgress(QString());
}

void Hosyuデータコピー::cmdFD読込_Click()
{
    {
        BusyRun busy(frame());
        ReadFromFDD(S(), fddDriveFolder(m_cmbFDD->text()), prompts());
        showProgress(QString());
    }
    // The restored file can hold other settings than those in memory, so they are loaded again
    // from the data database. This happens after each run, whatever its outcome.
    core::Load設定(S().gDataDB, S().settings);
}

} // namespace maintenance
