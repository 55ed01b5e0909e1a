/*
 * Shows the data conversion screen and runs ExecChg97to2000 from its run button. The run happens
 * inside the click handler on the screen's own thread, and its callbacks write the step caption
 * and the row text into two labels. While it lasts, m_running disables both buttons and turns away
 * closing and keys, since the handler still uses the screen.
 */
#include "conversion/screens/frmdatachange.h"

#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/repaint.h"
#include "platform/ui/screenparts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace conversion {

namespace {
// The literals hold Japanese text, so they are decoded as UTF-8 explicitly.
QString S(const char *s) { return QString::fromUtf8(s); }
}

QString FrmDataHenkan::explanation()
{
    return S("アクセス97からアクセス2000へのデータ変換を行います。\n"
             "旧形式のアクセス97のデータはアクセス2000と同じデータフォルダに置いてください。\n"
             "　RumoⅡ Ver 2.00より以前から使用している場合は「実行」ボタンを押してデータ変換を行ってください。\n"
             "　RumoⅡ を新規で使用する場合はデータ変換の必要はありません。");
}

FrmDataHenkan::FrmDataHenkan(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(S("Frmデータ変換"));
    setWindowTitle(S("データ変換"));

    auto *top = new QFrame(this);
    top->setObjectName(S("imContainer3D1"));
    top->setFrameShape(QFrame::StyledPanel);
    m_title = new QLabel(S("データ変換  Access97 →Access2000"), top);
    m_title->setObjectName(S("Label1"));
    QFont f = m_title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_title->setFont(f);
    m_step = new QLabel(top);
    m_step->setObjectName(S("Lbl説明"));
    m_step->setWordWrap(true);
    m_step->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_step->setMinimumSize(560, 110);
    m_row = new QLabel(top);
    m_row->setObjectName(S("lbl説明2"));
    // Reserves one line of text, so the layout does not shift when the row label goes from empty
    // to filled.
    m_row->setMinimumHeight(m_row->fontMetrics().height() + 4);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->addWidget(m_title);
    topLayout->addWidget(m_step, 1);
    topLayout->addWidget(m_row);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(S("imContainer3D2"));
    bottom->setFrameShape(QFrame::StyledPanel);
    m_run = ui::makeButton(S("cmd実行"), S("実　行"), bottom);
    m_close = ui::makeButton(S("cmd閉じる"), S("閉じる"), bottom);
    m_close->setToolTip(S("データ変換フォームを閉じます。"));
    for (QPushButton *b : {m_run, m_close})
        b->setMinimumWidth(110);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top, 1);
    layout->addWidget(bottom);

    connect(m_run, &QPushButton::clicked, this, &FrmDataHenkan::cmd実行_Click);
    connect(m_close, &QPushButton::clicked, this, &FrmDataHenkan::cmd閉じる_Click);

    // The explanation shares its label with the step captions, so the first caption of a run
    // replaces it.
    m_step->setText(explanation());
}

// The flag and the buttons change together. The flag is still needed, because close events and
// keys do not pass through the buttons.
void FrmDataHenkan::setRunning(bool on)
{
    m_running = on;
    m_run->setEnabled(!on);
    m_close->setEnabled(!on);
}

void FrmDataHenkan::cmd実行_Click()
{
    if (m_running)
        return;
    // m_running covers this screen alone, while the guard covers the whole program. It must stay a
    // local of this handler so that it is held until the run has returned.
    RunGuard guard;
    if (!guard.acquired())
        return;  // a conversion of the maintenance screen is under way
    setRunning(true);
    core::Session &s = core::session();
    // The panel callback is left unset; DriverUi::show then only repaints.
    DriverUi u;
    u.stepCaption = [this](const QString &c) { m_step->setText(c); };
    u.row.rowText = [this](const QString &t) { m_row->setText(t); };
    // Repaints only: a click, key or close meant for a screen half converted is dropped.
    u.row.yield = &ui::repaintDroppingInput;
    u.message = [](const QString &a, const QString &k, const QString &subject) { core::ShowMsg(a, k, subject); };
    ExecChg97to2000(s.paths.gDataFolder, s.gDataDB, s.gWorkDB, s.paths.gDataDBPath, u);
    setRunning(false);
}

void FrmDataHenkan::cmd閉じる_Click()
{
    if (m_running)
        return;
    close();
}

void FrmDataHenkan::closeEvent(QCloseEvent *event)
{
    // The run is on the stack of this screen's own handler.
    if (m_running) {
        event->ignore();
        return;
    }
    ui::Screen::closeEvent(event);
}

bool FrmDataHenkan::keyPreview(QKeyEvent *event)
{
    // Returning true here keeps the key from the base class's handling during a run.
    if (m_running)
        return true;
    return ui::Screen::keyPreview(event);
}

QWidget *createFrmデータ変換()
{
    // Created without a parent, so no parent widget will delete it.
    return new FrmDataHenkan;
}

} // namespace conversion
