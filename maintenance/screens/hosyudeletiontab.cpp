/*
 * Builds two columns of deletion rows and runs the deletion whose button is pressed. Texts and
 * subjects come from bulkDeletionRow, so a row's number ties together its label, its button and
 * the deletion it runs. Row 1 needs a customer name and has its own method; the others share one.
 * Both methods ask first, hold the frame busy only during the deletion itself, and then report
 * success or failure.
 */
#include "maintenance/screens/hosyudeletiontab.h"

#include "core/screens/showmsg.h"
#include "core/session.h"
#include "maintenance/bulkdeletion.h"
#include "maintenance/screens/hosyu.h"
#include "platform/ui/listfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPushButton>

namespace maintenance {

namespace {

// Two columns of rows: rows 1 to 4 on the left, the hint row and rows 5 to 7
// on the right. Row 1 holds the customer list under its description.
constexpr int kTop = 720, kGap = 150, kRowHeight = 600, kFirstRowHeight = 1050;
// The right column starts clear of the left one's buttons: 240 + 4260 for the panel, 60 gap and
// 780 for the button end at 5340, which leaves 180 before 5520.
constexpr int kLeft[2] = {240, 5520};
constexpr int kPanelWidth = 4260, kButtonWidth = 780;

ui::Panel *rowPanel(QWidget *page, int index, const QString &text, int column, int top, int height)
{
    auto *row = new ui::Panel(page);
    row->setObjectName(QStringLiteral("Cn一括削除%1").arg(index));
    row->setGeometryTwips(kLeft[column], top, kPanelWidth, height);
    auto *label = new QLabel(text, row);
    label->setObjectName(QStringLiteral("lbl一括削除%1").arg(index));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on the text is a click on the row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui::placeTwips(label, 120, 135, kPanelWidth - 180, 330);
    return row;
}

QPushButton *runButton(QWidget *page, int index, int column, int top, int height)
{
    auto *run = ui::makeButton(QStringLiteral("cmd一括削除%1").arg(index), QStringLiteral("実行"), page);
    run->setFocusPolicy(Qt::TabFocus);
    // Centres the button on its row: an offset of 285 in the 1050 high first row and 60 in the 600
    // high ones.
    ui::placeTwips(run, kLeft[column] + kPanelWidth + 60, top + (height - 480) / 2, kButtonWidth, 480);
    return run;
}

} // namespace

Hosyu一括削除::Hosyu一括削除(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tab一括削除"))
{
    // The next free top of each column, moved on by addRow. Row 2 therefore starts at 720 + 1050 +
    // 150 = 1920.
    int top[2] = {kTop, kTop};
    auto addRow = [&](int index, const QString &text, int column) {
        const int height = index == 1 ? kFirstRowHeight : kRowHeight;
        ui::Panel *panel = rowPanel(this, index, text, column, top[column], height);
        QPushButton *run = runButton(this, index, column, top[column], height);
        top[column] += height + kGap;
        return std::pair{panel, run};
    };
    for (int row = 1; row <= 7; ++row) {
        // Numbered 8 although it is placed before row 5, so rows 1 to 7 keep the numbers that
        // bulkDeletionRow expects. It takes the top at 720 and pushes row 5 down to 1470.
        if (row == 5) {
            // The hint row heads the right column.
            auto [panel, run] = addRow(8, QStringLiteral("すべてのヒントをオリジナルに戻す"), 1);
            connect(panel, &ui::Panel::clicked, frame, &Hosyu::RestoreHints);
            connect(run, &QPushButton::clicked, frame, &Hosyu::RestoreHints);
        }
        auto [panel, run] = addRow(row, QString::fromUtf16(bulkDeletionRow(row).description), row <= 4 ? 0 : 1);
        if (row == 1) {
            auto *customer = new QLabel(QStringLiteral("顧客名"), panel);
            customer->setObjectName(QStringLiteral("lbl顧客"));
            customer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui::placeTwips(customer, 120, 570, 780, 330);
            m_cmb顧客 = new ui::ListField(panel);
            m_cmb顧客->setObjectName(QStringLiteral("cmb顧客"));
            m_cmb顧客->setMode(ui::ListField::Mode::Free);
            ui::placeTwips(m_cmb顧客, 960, 570, kPanelWidth - 1080, 330);
        }
        // The row is captured by value because the loop variable moves on. For these rows only the
        // button is connected; a click on the panel deletes nothing.
        connect(run, &QPushButton::clicked, this, [this, row] {
            if (this->frame()->isBusy())
                return;
            if (row == 1)
                DelSiteiKokyaku();
            else
                cmd一括削除_Click(row);
        });
    }
    hintButton(QStringLiteral("cmdHint3"), 10440, 180);
}

void Hosyu一括削除::setCustomerNames(const QStringList &names)
{
    // The empty last argument leaves no customer preselected, so a name has to be chosen before
    // row 1 can run.
    ui::fillList(m_cmb顧客, names, QString());
}

void Hosyu一括削除::DelSiteiKokyaku()
{
    const QString name = m_cmb顧客->text();
    if (name.isEmpty()) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("顧客名が"));
        m_cmb顧客->setFocus();
        return;
    }
    const QString subject = name + QString::fromUtf16(bulkDeletionRow(1).subject);
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), subject))
        return;
    frame()->setBusy(true);
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function.
    const db::Error e = maintenance::DelSiteiKokyaku(core::session().gDataDB, name);
    frame()->setBusy(false);
    core::ShowMsg(QStringLiteral("削除"), e ? QStringLiteral("失敗") : QStringLiteral("伝票完了2"), subject);
}

void Hosyu一括削除::cmd一括削除_Click(int row)
{
    const QString subject = QString::fromUtf16(bulkDeletionRow(row).subject);
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), subject))
        return;
    frame()->setBusy(true);
    const db::Error e = runBulkDeletion(core::session().gDataDB, row);
    // Cleared before the report, so the frame is no longer busy while the message is open.
    frame()->setBusy(false);
    core::ShowMsg(QStringLiteral("削除"), e ? QStringLiteral("失敗") : QStringLiteral("伝票完了2"), subject);
}

} // namespace maintenance
