// The customer screen's print panel frm印刷選択: address labels, the
// customer list and the detail sheets of the ticked customers, each printed
// or previewed.

#include "masters/screens/kokyaku.h"

#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "masters/kokyaku.h"
#include "masters/kokyakuprint.h"
#include "masters/screens/kokyaku_p.h"
#include "masters/reports/rptkokyakudetail.h"
#include "masters/reports/rptkokyakulist.h"
#include "masters/reports/rpttack2601.h"
#include "masters/screens/tackform2601.h"
#include "platform/report/output.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/panel.h"

#include <QPushButton>
#include <QRadioButton>

namespace masters {

namespace {

// The order carries meaning for on印刷開始(): the first three entries print and the last three preview
// the same three outputs. Index 4, for example, gives preview = true and 4 % 3 = 1, the customer
// list.
const char16_t *const kOptions[] = {u"タックシール", u"顧客リスト", u"顧客リスト詳細",
                                    u"タックシールプレビュー", u"顧客リストプレビュー", u"詳細プレビュー"};

} // namespace

void Kokyaku::buildPrint()
{
    m_frm印刷選択 = overlayPanel(this, QStringLiteral("frm印刷選択"), QFrame::Box, 3000, 1200, 5400, 4700);
    label(m_frm印刷選択, QStringLiteral("lbl印刷選択"), QStringLiteral("印刷選択"), 200, 120, 2000);

    m_opt印刷種類1 = new ui::OptionGroup(m_frm印刷選択);
    // Rows are 390 twips apart, so the sixth starts at 480 + 5 * 390 = 2430 and ends at 2760, just
    // above the message label at 2940.
    for (int i = 0; i < int(std::size(kOptions)); ++i) {
        auto *option = new QRadioButton(QString::fromUtf16(kOptions[i]), m_frm印刷選択);
        option->setObjectName(QStringLiteral("opt印刷種類1"));
        // The buttons all share one object name, so this property is what tells them apart.
        option->setProperty("index", i);
        place(option, 400, 480 + i * 390, 3000, 330);
        m_opt印刷種類1->add(option);
    }

    label(m_frm印刷選択, QStringLiteral("lblタックメッセージ"), QStringLiteral("メッセージ"), 400, 2940, 1200);
    m_cmbタックメッセージ = new ui::ListField(m_frm印刷選択);
    m_cmbタックメッセージ->setObjectName(QStringLiteral("cmbタックメッセージ"));
    place(m_cmbタックメッセージ, 1600, 2910, 3500, 330);

    auto button = [this](const QString &name, const QString &caption, int left) {
        auto *b = new ui::CommandButton(caption, m_frm印刷選択);
        b->setObjectName(name);
        place(b, left, 3900, 1500, 480);
        return b;
    };
    auto *position = button(QStringLiteral("cmdオプション"), QStringLiteral("位置"), 300);
    auto *start = button(QStringLiteral("cmd印刷開始"), QStringLiteral("印刷"), 1950);
    auto *close = button(QStringLiteral("cmd選択閉じる"), QStringLiteral("閉じる"), 3600);
    connect(position, &QPushButton::clicked, this, [this] { onオプション(); });
    connect(start, &QPushButton::clicked, this, [this] { on印刷開始(); });
    connect(close, &QPushButton::clicked, this, [this] { on選択閉じる(); });
    m_frm印刷選択->hide();
}

void Kokyaku::on印刷()
{
    m_Cn顧客詳細->hide();
    m_frm印刷選択->show();
    m_frm印刷選択->raise();
    m_opt印刷種類1->setCheckedIndex(0);
    // The names must stay those given in buildPrint(): findChild() returns null when nothing
    // matches, and the result is used at once.
    m_frm印刷選択->findChild<QPushButton *>(QStringLiteral("cmdオプション"))->setEnabled(true);
    m_frm印刷選択->findChild<QPushButton *>(QStringLiteral("cmd印刷開始"))->setEnabled(true);
}

void Kokyaku::on印刷開始()
{
    // Writes the row still being edited, so that a tick just made is in the work file when the
    // count below reads it.
    m_Grid顧客一覧->commit();
    if (Count顧客チェック(core::session().gWorkDB) == 0) {
        core::ShowMsg(QStringLiteral("行指定"), QStringLiteral("指定なし"), QString());
        return;
    }
    // An index of -1 would give the remainder -1 in C++ and reach the default branch, which leaves
    // the panel open.
    const int option = m_opt印刷種類1->checkedIndex();
    const bool preview = option >= 3;
    switch (option % 3) {
    case 0:
        ExecTackPrn(preview);
        break;
    case 1:
        Prn顧客一覧(preview);
        break;
    case 2:
        Prn顧客詳細(preview);
        break;
    default:
        return;
    }
    m_frm印刷選択->hide();
}

// Leaves the print panel without output, gives the list's buttons back and puts the focus on the
// sort order field.
void Kokyaku::on選択閉じる()
{
    m_Cn顧客詳細->hide();
    m_frm印刷選択->hide();
    setListButtonsEnabled(true);
    m_cmb表示順->setFocus();
}

void Kokyaku::onオプション()
{
    if (!core::showScreen(QStringLiteral("TackForm2601"))) {
        // Outside the program's registry (tests of this screen alone).
        auto *form = new TackForm2601;
        form->show();
    }
}

// Fills the label table before the layout is built over it. The start position comes from the
// session, while the message is taken from the panel and kept in the session for the layout.
void Kokyaku::ExecTackPrn(bool preview)
{
    core::Session &s = core::session();
    Fillタックシール印刷(s.gWorkDB, s.list.gTack開始位置);
    s.list.gTackMessage = m_cmbタックメッセージ->text();
    rptTack2601 layout(s.gWorkDB, s.list.gTackMessage);
    report::previewOrPrint(layout, preview);
}

// The class text serves only as an argument of the layout; the fill gets no filter and works from
// the work file alone.
void Kokyaku::Prn顧客一覧(bool preview)
{
    core::Session &s = core::session();
    Fill顧客一覧印刷(s.gWorkDB);
    s.list.gList区分 = m_cmb顧客区分選択->text();
    rpt顧客一覧 layout(s.gWorkDB, {s.settings.g年号, s.list.gList区分});
    report::previewOrPrint(layout, preview);
}

// Unlike the customer list, this fill also needs the data file and is itself given the class text.
// The layout is a local object, destroyed when the method returns.
void Kokyaku::Prn顧客詳細(bool preview)
{
    core::Session &s = core::session();
    Fill顧客マスタ印刷(s.gDataDB, s.gWorkDB, m_cmb顧客区分選択->text());
    s.list.gList区分 = m_cmb顧客区分選択->text();
    rpt顧客詳細 layout(s.gWorkDB, {s.settings.g年号, s.list.gList区分});
    report::previewOrPrint(layout, preview);
}

} // namespace masters
