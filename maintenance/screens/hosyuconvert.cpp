/*
 * Runs the conversion tab: choosing an edition and a source path, reading that edition's data into
 * the data file, and filling in customer and product classes. The edition's text decides both the
 * file name and the converter. The two long runs hold a Busy object, which blocks the frame and
 * other conversions, while callbacks write their progress into the panel Cnコンバート. After a read the
 * object is released before the opening-balance tab is asked to recompute.
 */
#include "maintenance/screens/hosyuconvert.h"

#include "conversion/balances.h"
#include "conversion/drivers.h"
#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "maintenance/screens/hosyu.h"
#include "maintenance/screens/hosyuopeningtab.h"
#include "platform/ui/listfield.h"
#include "platform/ui/repaint.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace maintenance {

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// These texts are compared with the edition field as they stand, so they must match its entries
// exactly.
const QString kRu = S("販売管理Ru");
const QString kRumo = S("販売管理Rumo");

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ui::layout::label(parent, S(name), text, left, top, width, align);
}

// The run's guard: the frame takes no click or key meanwhile, and no other
// conversion of the program starts under it.
struct Busy
{
    Hosyu *frame;
    conversion::RunGuard guard;
    // The frame is marked busy only when the guard was obtained; callers must test ok() before
    // they start work.
    explicit Busy(Hosyu *f) : frame(f)
    {
        if (guard.acquired())
            frame->setBusy(true);
    }
    // A refused object leaves the flag alone, since it may belong to the run that holds the guard.
    // The flag is cleared before the guard itself is released, because members are destroyed after
    // this body.
    ~Busy()
    {
        if (guard.acquired())
            frame->setBusy(false);
    }
    bool ok() const { return guard.acquired(); }
};

} // namespace

// The page is the QObject parent, so this object and its connections live as long as the page
// does. The edition and path fields are created by the caller and only used here.
HosyuConvert::HosyuConvert(Hosyu *frame, QWidget *page, ui::ListField *edition, ui::TextField *path)
    : QObject(page), m_frame(frame), m_cmbアプリ名(edition), m_txtSrcPath(path)
{
    label(page, "lblコンバータ見出し", S("Ｒｕシリーズの他のアプリからデータを読み込みする"), 240, 120, 6600);

    auto *browse = new QToolButton(page);
    browse->setObjectName(S("cmdCnv参照"));
    browse->setIcon(page->style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse->setToolTip(S("フォルダを指定して下さい。"));
    browse->setFocusPolicy(Qt::TabFocus);
    ui::placeTwips(browse, 8250, 1020, 450, 330);
    QPushButton *read = ui::makeButton(S("cmdCnv読込"), S("読込"), page);
    ui::placeTwips(read, 8820, 1020, 1100, 330);

    m_Cnコンバート = new QFrame(page);
    m_Cnコンバート->setObjectName(S("Cnコンバート"));
    m_Cnコンバート->setFrameShape(QFrame::StyledPanel);
    m_Cnコンバート->setFrameShadow(QFrame::Raised);
    ui::placeTwips(m_Cnコンバート, 1530, 1500, 8400, 1200);
    m_lblコンバートタイトル = label(m_Cnコンバート, "lblコンバートタイトル", S("データコンバート"), 0, 0, 8400, Qt::AlignCenter);
    m_lblコンバートタイトル->setAutoFillBackground(true);
    m_lblコンバートタイトル->setStyleSheet(S("color: white; background-color: #006400;"));
    m_Lblコンバート = label(m_Cnコンバート, "Lblコンバート", QString(), 120, 420, 8160);
    m_lblコンバート2 = label(m_Cnコンバート, "lblコンバート2", QString(), 120, 780, 8160);
    m_Cnコンバート->hide();

    QPushButton *change = ui::makeButton(S("cmdデータ変換"), S("変換"), page);
    change->setToolTip(S("Ver 2.00 より前の旧形式のA4請求データを変換します。"));
    ui::placeTwips(change, 240, 2940, 1100, 330);
    label(page, "lblデータ変換", S("このバージョンではサポートされていません"), 1530, 2940, 6000);

    QPushButton *classes = ui::makeButton(S("cmd区分追加"), S("実行"), page);
    ui::placeTwips(classes, 4050, 3540, 1100, 330);

    // The activated signal comes from a choice by the user, not from setting the field in code, so
    // a path is overwritten only on such a choice.
    connect(m_cmbアプリ名, &QComboBox::activated, this, [this] { if (!m_frame->isBusy()) cmbアプリ名_Click(); });
    connect(browse, &QToolButton::clicked, this, [this] { if (!m_frame->isBusy()) cmdCnv参照_Click(); });
    connect(read, &QPushButton::clicked, this, [this] { if (!m_frame->isBusy()) cmdCnv読込_Click(); });
    connect(change, &QPushButton::clicked, this, [this] { if (!m_frame->isBusy()) cmdデータ変換_Click(); });
    connect(classes, &QPushButton::clicked, this, [this] { if (!m_frame->isBusy()) cmd区分追加_Click(); });
}

// Puts in the default path of the chosen edition, replacing anything typed or browsed before. An
// unknown edition empties the field.
void HosyuConvert::cmbアプリ名_Click()
{
    const QString e = m_cmbアプリ名->text();
    if (e == kRu)
        m_txtSrcPath->setText(S("c:\\HanbaiRu\\data\\RuData.mdb"));
    else if (e == kRumo)
        m_txtSrcPath->setText(S("c:\\HanbaiRu\\data\\RumoData.mdb"));
    else
        m_txtSrcPath->setText(QString());
}

void HosyuConvert::cmdCnv参照_Click()
{
    const db::Value folder = core::ShowFolderDlg();
    if (folder.isNull())
        return;
    // The file name is appended directly, so the separator is added when missing: D:/old becomes
    // D:/old/ and then D:/old/RuData.mdb. With neither known edition chosen the path stays
    // unchanged.
    QString f = folder.toString();
    if (!f.endsWith(u'/'))
        f += u'/';
    const QString e = m_cmbアプリ名->text();
    if (e == kRu)
        m_txtSrcPath->setText(f + S("RuData.mdb"));
    else if (e == kRumo)
        m_txtSrcPath->setText(f + S("RumoData.mdb"));
}

// Reads the chosen edition's file into the data file; without a known edition it does nothing.
void HosyuConvert::cmdCnv読込_Click()
{
    const QString path = m_txtSrcPath->text();
    const QString edition = m_cmbアプリ名->text();
    if (edition != kRu && edition != kRumo)
        return;
    {
        // The inner block ends the busy state before the recalculation below is started, as
        // actions are refused while the frame is busy.
        Busy busy(m_frame);
        if (!busy.ok())
            return;  // a conversion of the screen データ変換 is under way
        conversion::DriverUi u;
        u.stepCaption = [this](const QString &c) { m_Lblコンバート->setText(c); };
        u.panel = [this](bool on) {
            m_Cnコンバート->setVisible(on);
            if (on)
                m_Cnコンバート->raise();
        };
        u.row.rowText = [this](const QString &t) { m_lblコンバート2->setText(t); };
        // Lets the progress texts be painted during the run while clicks and keys are dropped
        // instead of being queued up for later.
        u.row.yield = &ui::repaintDroppingInput;
        u.message = [](const QString &a, const QString &k, const QString &s) { core::ShowMsg(a, k, s); };
        db::Database &data = core::session().gDataDB;
        if (edition == kRu)
            conversion::ConvertRu(path, data, u);
        else
            conversion::ConvertRumo(path, data, u);
    }
    // Whatever the run did, the balances are offered for recomputing.
    if (Hosyu売掛期首 *opening = m_frame->openingTab())
        opening->cmd残高再計算_Click();
}

void HosyuConvert::cmdデータ変換_Click()
{
    core::showScreen(S("Frmデータ変換"));
}

// Changes the classes after a confirmation. The guard is tested up front to avoid a pointless
// question, but that test reserves nothing, so Busy has to obtain it again afterwards.
void HosyuConvert::cmd区分追加_Click()
{
    if (conversion::RunGuard::busy())
        return;
    if (!core::ShowMsg(S("その他"), S("確認"), S("売上データの顧客区分、商品区分を変更します")))
        return;
    // Declared outside the block, so that the outcome is reported after the panel is hidden and
    // the busy state has ended.
    conversion::ClassFillResult r;
    {
        Busy busy(m_frame);
        if (!busy.ok())
            return;
        m_Cnコンバート->show();
        m_Cnコンバート->raise();
        m_lblコンバートタイトル->setText(S("顧客区分、商品区分の変更"));
        // Paints the panel and its new title before the work begins.
        ui::repaintDroppingInput();
        conversion::Progress p{[this](const QString &t) { m_lblコンバート2->setText(t); }, &ui::repaintDroppingInput};
        r = conversion::ExecAdd区分(core::session().gDataDB, p);
        m_Cnコンバート->hide();
    }
    // A single failure is enough for the failure message; the success message needs a count of 0.
    if (r.failed > 0)
        core::ShowMsg(S("登録"), S("失敗"), S("顧客区分、商品区分"));
    else
        core::ShowMsg(S("その他"), S("メッセージ"), S("変更が終了しました"));
}

} // namespace maintenance
