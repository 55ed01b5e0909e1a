/*
 * Shows one customer's product sales history in a grid for editing and writes it back. Reading
 * copies the history from the data database into the work table w商品売上実績, which the grid displays;
 * entering writes the work rows back under the name in the customer field. Deleting removes the
 * ticked work rows and then enters what remains. Because the grid can hold an edit the work table
 * does not have yet, that edit is dropped before a read and committed before an entry or a
 * deletion.
 */
#include "maintenance/screens/hosyuhistory.h"

#include "core/screens/lookups.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "maintenance/hosyuhistory.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace maintenance {

namespace {

core::Session &S() { return core::session(); }

const QString kCaption = QStringLiteral("商品売上実績");

constexpr int kPageWidth = 10200;
constexpr int kGridTop = 600;
constexpr int kGridRows = 13;
constexpr int kRowHeight = 300;
constexpr int kButtonWidth = 1000;

constexpr auto place = ui::placeTwips;

} // namespace

HosyuHistoryPage::HosyuHistoryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HosyuHistoryPage"));
    // The order matters: FormInit works on the grid that build() creates.
    build();
    FormInit();
}

HosyuHistoryPage::~HosyuHistoryPage() = default;

// With a parent, Qt deletes the page together with it; without one, the caller has to.
QWidget *createHosyuHistoryPage(QWidget *parent) { return new HosyuHistoryPage(parent); }

void HosyuHistoryPage::build()
{
    auto *caption = new QLabel(QStringLiteral("顧客名"), this);
    caption->setObjectName(QStringLiteral("lbl顧客売上実績"));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(caption, 120, 150, 800, 330);
    m_cmb顧客売上実績 = new ui::ListField(this);
    m_cmb顧客売上実績->setObjectName(QStringLiteral("cmb顧客売上実績"));
    m_cmb顧客売上実績->setMode(ui::ListField::Mode::Free);
    place(m_cmb顧客売上実績, 1000, 150, 3600, 330);
    // Lets eventFilter see the field lose the focus, which triggers the read.
    m_cmb顧客売上実績->installEventFilter(this);
    QPushButton *read = ui::makeButton(QStringLiteral("cmd読込"), QStringLiteral("読込"), this);
    read->setFocusPolicy(Qt::TabFocus);
    read->setAutoDefault(true);  // Enter on it reads
    place(read, 4750, 120, kButtonWidth, 390);
    // Kept under the object name, by which the connections below find the buttons again. A name
    // changed in the table below must be changed there too, or the lookup yields null.
    m_buttons.insert(read->objectName(), read);
    auto *hint = new QToolButton(this);
    hint->setObjectName(QStringLiteral("cmdHint4"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, kPageWidth - 570, 120, 450, 390);

    m_Grid商品売上実績 = new ui::Grid(this);
    m_Grid商品売上実績->setObjectName(QStringLiteral("Grid商品売上実績"));
    m_Grid商品売上実績->setRowHeightTwips(kRowHeight);
    m_Grid商品売上実績->setVisibleRows(kGridRows);
    // One row more than the visible 13 for the heading, plus 60 spare: 300 * 14 + 60 = 4260. The
    // key legends then start at 600 + 4260 + 90 = 4950.
    const int gridHeight = kRowHeight * (kGridRows + 1) + 60;
    place(m_Grid商品売上実績, 120, kGridTop, kPageWidth - 240, gridHeight);

    // The three buttons under the legend the page shows; the keys belong to
    // the hosting screen's key map.
    const int legendTop = kGridTop + gridHeight + 90;
    struct Keyed
    {
        const char16_t *key, *name, *caption;
    };
    const Keyed keyed[] = {
        {u"F3", u"cmd顧客商品実績", u"顧客"}, {u"F5", u"cmd登録商品実績", u"登録"}, {u"F6", u"cmd行削除", u"行削除"}};
    int left = 120;
    for (const Keyed &k : keyed) {
        auto *legend = new QLabel(QString::fromUtf16(k.key), this);
        legend->setObjectName(QStringLiteral("lblKey_") + QString::fromUtf16(k.name));
        legend->setAlignment(Qt::AlignCenter);
        place(legend, left, legendTop, kButtonWidth, 270);
        ui::CommandButton *b = ui::makeButton(QString::fromUtf16(k.name), QString::fromUtf16(k.caption), this);
        b->setFocusPolicy(Qt::TabFocus);
        place(b, left, legendTop + 270, kButtonWidth, 450);
        m_buttons.insert(b->objectName(), b);
        left += kButtonWidth + 60;
    }

    connect(read, &QPushButton::clicked, this, [this] { Read売上実績(); });
    connect(m_buttons.value(QStringLiteral("cmd顧客商品実績")), &QPushButton::clicked, this,
            &HosyuHistoryPage::cmd顧客商品実績_Click);
    // Pressed by the user, so it asks first; Delete商品売上実績 passes false.
    connect(m_buttons.value(QStringLiteral("cmd登録商品実績")), &QPushButton::clicked, this, [this] { Entry商品売上実績(true); });
    connect(m_buttons.value(QStringLiteral("cmd行削除")), &QPushButton::clicked, this, &HosyuHistoryPage::cmd行削除_Click);
    connect(hint, &QToolButton::clicked, this, &HosyuHistoryPage::cmdHint4_Click);

    setMinimumSize(ui::twipsToPixelsX(kPageWidth, this), ui::twipsToPixelsY(legendTop + 270 + 450 + 120, this));
}

void HosyuHistoryPage::FormInit()
{
    db::Database &work = S().gWorkDB;
    // Does nothing when the grid already has a source. With the work database closed the grid is
    // left without source and columns.
    if (m_Grid商品売上実績->source() || !work.isOpen())
        return;
    m_Grid商品売上実績->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w商品売上実績")));
    // Must stay the first column, since Delete商品売上実績 reads the ticks from column 0.
    ui::GridColumn tick = ui::GridColumn::check(QStringLiteral("チェック"), QString(), 400);
    tick.checkToggle = ui::GridColumn::CheckToggle::Click;
    ui::GridColumn exempt = ui::GridColumn::check(QStringLiteral("非課税"), QStringLiteral("非課税"), 750);
    exempt.checkToggle = ui::GridColumn::CheckToggle::Click;
    auto text = [](const char16_t *field, const char16_t *caption, int width) {
        ui::GridColumn c = ui::GridColumn::text(QString::fromUtf16(field), QString::fromUtf16(caption), width);
        c.imeOpen = true;
        return c;
    };
    m_Grid商品売上実績->setColumns({
        tick,
        ui::GridColumn::number(QStringLiteral("code"), QStringLiteral("code"), ui::GridColumn::Kind::Integer, QString(), 800),
        text(u"名称", u"名        称", 3200),
        text(u"商品区分", u"商品区分", 1500),
        text(u"単位", u"単位", 800),
        ui::GridColumn::number(QStringLiteral("単価"), QStringLiteral("単  価"), ui::GridColumn::Kind::Currency,
                               QStringLiteral("Standard"), 1350),
        exempt,
        ui::GridColumn::number(QStringLiteral("回数"), QStringLiteral("回  数"), ui::GridColumn::Kind::Integer,
                               QStringLiteral("#,###"), 900),
    });
}

void HosyuHistoryPage::AddCmd顧客名(const QStringList &names)
{
    if (names.isEmpty())
        return;
    // Passing the field's present text keeps the customer already entered when the list is
    // refilled.
    ui::fillList(m_cmb顧客売上実績, names, m_cmb顧客売上実績->text());
}

void HosyuHistoryPage::Clear売上実績()
{
    m_cmb顧客売上実績->setText(QString());
    // The qualifier picks the free function that works on the table; the plain name would call
    // this method again. The same holds for the read and entry calls below.
    maintenance::Clear売上実績(S().gWorkDB);
    m_Grid商品売上実績->refresh();
}

void HosyuHistoryPage::Read売上実績()
{
    const QString name = m_cmb顧客売上実績->text();
    if (name.isEmpty())
        return;
    // An edit still open belongs to the rows about to be replaced, so it is dropped before the new
    // history arrives. With an empty name the method has already returned and the grid stays as it
    // is.
    m_Grid商品売上実績->cancelPending();
    maintenance::Read売上実績(S().gDataDB, S().gWorkDB, name);
    m_Grid商品売上実績->refresh();
}

void HosyuHistoryPage::Entry商品売上実績(bool confirm)
{
    const QString name = m_cmb顧客売上実績->text();
    if (name.isEmpty())
        return;
    if (confirm && !core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), kCaption))
        return;
    // Brings the open edit into the work table, from which the entry takes its rows. It comes
    // after the question, so a refusal leaves the edit open.
    m_Grid商品売上実績->commit();
    const db::Error e = maintenance::Entry商品売上実績(S().gDataDB, S().gWorkDB, name);
    core::ShowMsg(QStringLiteral("登録"), e ? QStringLiteral("失敗") : QStringLiteral("完了"), kCaption);
}

void HosyuHistoryPage::Delete商品売上実績()
{
    // The ticks as the grid shows them, its pending edit included.
    bool ticked = false;
    // Stops at the first tick found; one is enough to go on to the question.
    for (int row = 0; row < m_Grid商品売上実績->rowCount() && !ticked; ++row)
        ticked = ui::gridTruth(m_Grid商品売上実績->value(row, 0));
    m_Grid商品売上実績->moveFirst();
    if (!ticked)
        return;
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), QStringLiteral("指定されたデータ")))
        return;
    m_Grid商品売上実績->commit();
    // A true result is an error. The method then stops before the entry, so the customer's stored
    // history is not rewritten after a failed deletion.
    if (maintenance::DeleteChecked売上実績(S().gWorkDB)) {
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), QStringLiteral("指定されたデータ"));
        m_Grid商品売上実績->refresh();
        return;
    }
    // The deletion was already confirmed, so no second question is asked. The entry shows its own
    // message on success or failure.
    Entry商品売上実績(false);
    m_Grid商品売上実績->refresh();
}

void HosyuHistoryPage::cmd顧客商品実績_Click()
{
    const QString name = core::askCustomer();
    if (name.isEmpty())
        return;
    m_cmb顧客売上実績->setText(name);
    // The history is not read here. With the focus in the field, it is read when the user moves on
    // or presses 読込.
    m_cmb顧客売上実績->setFocus();
}

void HosyuHistoryPage::cmd行削除_Click()
{
    // Nothing to delete when the grid shows no history.
    ui::Grid *g = m_Grid商品売上実績;
    const int row = g->currentRow();
    // A current row without a code counts as an empty grid only if it is also the top visible row.
    // Beyond this check the current row plays no part, as the ticks decide what is deleted.
    if (row < 0 || row >= g->rowCount()
        || (row == g->firstVisibleRow() && g->value(row, QStringLiteral("code")).isNull()))
        return;
    Delete商品売上実績();
    g->setFocus();
}

void HosyuHistoryPage::cmdHint4_Click()
{
    // The hint is looked up under the name of the top-level window, not of this page, and is shown
    // with that window's title.
    QWidget *screen = window();
    core::showHint(screen->objectName(), QStringLiteral("cmdHint4"), screen->windowTitle());
}

bool HosyuHistoryPage::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the customer field reads that customer's history; a switch to
    // another window or the field's own list is no leaving.
    if (watched == m_cmb顧客売上実績 && event->type() == QEvent::FocusOut) {
        // The cast is valid because the event type was checked just above.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Read売上実績();
    }
    // The event is passed on after the read too, so the field still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

} // namespace maintenance
