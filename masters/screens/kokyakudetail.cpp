// The customer screen's detail panel Cn顧客詳細: one customer read by name,
// registered as a whole, deleted under the ledger's guard, with the postal
// and customer lookups.

#include "masters/screens/kokyaku.h"

#include "core/codeentry.h"
#include "core/postal.h"
#include "core/screens/showmsg.h"
#include "core/screens/textlen.h"
#include "core/session.h"
#include "masters/kokyaku.h"
#include "masters/screens/kokyakulayout.h"
#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "platform/com/zipseek.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace masters {

namespace {

const QStringList k支払月 = {QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("翌々月"),
                          QStringLiteral("３カ月"), QStringLiteral("６カ月")};

ui::TextField *textField(QWidget *parent, const QString &name, int maxLength, int left, int top, int width,
                         bool digits = false)
{
    auto *f = new ui::TextField(parent);
    f->setObjectName(name);
    if (maxLength > 0)
        f->setMaxLength(maxLength);
    f->setDigitsOnly(digits);
    place(f, left, top, width, 330);
    return f;
}

ui::ListField *listField(QWidget *parent, const QString &name, ui::ListField::Mode mode, int left, int top, int width)
{
    auto *f = new ui::ListField(parent);
    f->setObjectName(name);
    f->setMode(mode);
    place(f, left, top, width, 330);
    return f;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                    int height = 390)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    place(b, left, top, width, height);
    return b;
}

// The name chosen in the customer lookup; empty when the lookup cannot be
// had or nothing was chosen.
QString seek顧客名()
{
    com::Ptr<com::ClsPatronSeek2> seek = com::create<com::ClsPatronSeek2>();
    if (!seek)
        return {};
    seek->setPcDataFile(core::session().paths.gDataDBPath);
    seek->FormShow();
    seek->SetRetVal();
    return seek->pc顧客名().toString();
}

} // namespace

void Kokyaku::buildDetail()
{
    m_detail = overlayPanel(this, QStringLiteral("Cn顧客詳細"), QFrame::StyledPanel, 120, 780, 11700, 5700);

    m_tab = new QTabWidget(m_detail);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    place(m_tab, 60, 60, 11580, 4950);
    auto *page1 = new QWidget;
    auto *page2 = new QWidget;
    m_tab->addTab(page1, QStringLiteral("顧客詳細 １"));
    m_tab->addTab(page2, QStringLiteral("顧客詳細 ２"));

    using Mode = ui::ListField::Mode;
    const int lx = 300, fx = 1700;
    label(page1, QStringLiteral("lbl顧客名"), QStringLiteral("顧客名"), lx, 230, 1300);
    m_顧客名 = textField(page1, QStringLiteral("txt顧客名"), 40, fx, 200, 4600);
    m_敬称 = listField(page1, QStringLiteral("cmb敬称"), Mode::Free, 6400, 200, 1500);
    m_敬称->setEnterTakesFirst(true);
    label(page1, QStringLiteral("lbl印刷名"), QStringLiteral("印刷名称"), lx, 630, 1300);
    m_印刷名 = textField(page1, QStringLiteral("txt印刷名"), 30, fx, 600, 4600);
    label(page1, QStringLiteral("lbl顧客区分"), QStringLiteral("顧客区分"), lx, 1030, 1300);
    m_顧客区分 = listField(page1, QStringLiteral("cmb顧客区分"), Mode::Free, fx, 1000, 2800);
    label(page1, QStringLiteral("lblクイック"), QStringLiteral("クイック読込"), 4700, 1030, 1400);
    m_クイック = listField(page1, QStringLiteral("cmbクイック"), Mode::PickOnly, 6100, 1000, 1200);
    label(page1, QStringLiteral("lblふりがな"), QStringLiteral("ふりがな"), lx, 1430, 1300);
    m_ふりがな = textField(page1, QStringLiteral("txtふりがな"), 30, fx, 1400, 4600);
    label(page1, QStringLiteral("lbl電話番号"), QStringLiteral("電話番号"), lx, 1830, 1300);
    m_電話番号 = textField(page1, QStringLiteral("txt電話番号"), 14, fx, 1800, 2200);
    label(page1, QStringLiteral("lblFAX"), QStringLiteral("ＦＡＸ番号"), 4100, 1830, 1300);
    m_FAX = textField(page1, QStringLiteral("txtFAX"), 14, 5400, 1800, 2200);
    label(page1, QStringLiteral("lbl郵便番号"), QStringLiteral("郵便番号"), lx, 2230, 1300);
    m_郵便番号 = textField(page1, QStringLiteral("txt郵便番号"), 14, fx, 2200, 1600, true);
    auto *zip = button(page1, QStringLiteral("cmd郵便番号"), QStringLiteral("〒"), 3400, 2170, 500);
    zip->setFocusPolicy(Qt::NoFocus);
    label(page1, QStringLiteral("lbl住所1"), QStringLiteral("住所１"), lx, 2630, 1300);
    m_住所1 = textField(page1, QStringLiteral("txt住所1"), 40, fx, 2600, 6400);
    label(page1, QStringLiteral("lbl住所2"), QStringLiteral("住所２"), lx, 3030, 1300);
    m_住所2 = textField(page1, QStringLiteral("txt住所2"), 40, fx, 3000, 6400);
    label(page1, QStringLiteral("lblMail"), QStringLiteral("E-Mail"), lx, 3430, 1300);
    m_Mail = textField(page1, QStringLiteral("txtMail"), 40, fx, 3400, 6400);

    label(page2, QStringLiteral("lbl税処理"), QStringLiteral("税処理"), lx, 230, 1300);
    m_税区分 = listField(page2, QStringLiteral("cmb税区分"), Mode::PickOnly, fx, 200, 1400);
    m_税端数 = listField(page2, QStringLiteral("cmb税端数"), Mode::PickOnly, 3200, 200, 1500);
    m_税処理 = listField(page2, QStringLiteral("cmb税処理"), Mode::PickOnly, 4800, 200, 1400);
    label(page2, QStringLiteral("lbl締日"), QStringLiteral("締　日"), lx, 630, 1300);
    m_締日 = textField(page2, QStringLiteral("txt締日"), 0, fx, 600, 800, true);
    label(page2, QStringLiteral("lbl支払月"), QStringLiteral("支払月"), lx, 1030, 1300);
    m_支払月 = listField(page2, QStringLiteral("cmb支払月"), Mode::PickOnly, fx, 1000, 1400);
    m_支払日 = textField(page2, QStringLiteral("txt支払日"), 0, 3200, 1000, 800, true);
    label(page2, QStringLiteral("lbl支払日"), QStringLiteral("日"), 4050, 1030, 400);
    label(page2, QStringLiteral("lbl請求先"), QStringLiteral("請求先"), lx, 1430, 1300);
    m_請求先 = textField(page2, QStringLiteral("txt請求先"), 30, fx, 1400, 4600);
    auto *billing = button(page2, QStringLiteral("CSCmdBtn3"), QStringLiteral("請求先"), 6400, 1370, 1100);
    billing->setFocusPolicy(Qt::NoFocus);
    label(page2, QStringLiteral("lbl掛率"), QStringLiteral("掛率"), lx, 1830, 1300);
    m_掛率 = new ui::NumberField(page2);
    m_掛率->setObjectName(QStringLiteral("num掛率"));
    m_掛率->setRange(0, 200);
    m_掛率->setDecimals(0);
    m_掛率->setFormats(QStringLiteral("##0"));
    place(m_掛率, fx, 1800, 1000, 330);
    label(page2, QStringLiteral("lbl備考"), QStringLiteral("備考"), lx, 2230, 1300);
    m_備考 = textField(page2, QStringLiteral("txt備考"), 0, fx, 2200, 8000);

    // The panel's tab order; the key routes follow it where they say nothing else.
    const QList<QWidget *> page1Order = {m_顧客名, m_敬称, m_印刷名, m_顧客区分, m_クイック, m_ふりがな,
                                         m_電話番号, m_FAX, m_郵便番号, m_住所1, m_住所2, m_Mail};
    const QList<QWidget *> page2Order = {m_税区分, m_税端数, m_税処理, m_締日, m_支払月, m_請求先, m_支払日, m_掛率, m_備考};
    for (const QList<QWidget *> &order : {page1Order, page2Order}) {
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

    const int by = 5100;
    auto *clear = button(m_detail, QStringLiteral("cmd顧客詳細クリア"), QStringLiteral("クリア"), 5000, by, 1400, 480);
    auto *close = button(m_detail, QStringLiteral("cmd詳細閉じる"), QStringLiteral("閉じる"), 6550, by, 1400, 480);
    auto *entry = button(m_detail, QStringLiteral("cmd登録"), QStringLiteral("登録"), 8100, by, 1400, 480);
    auto *remove = button(m_detail, QStringLiteral("cmd顧客詳細削除"), QStringLiteral("削除"), 9650, by, 1400, 480);
    // A click on a button leaves the focus where it is: the name field reads
    // its customer only when the user leaves it for another field.
    for (QPushButton *b : {clear, close, entry, remove})
        b->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { on顧客詳細クリア(); });
    connect(close, &QPushButton::clicked, this, [this] { on詳細閉じる(); });
    connect(entry, &QPushButton::clicked, this, [this] { on登録(); });
    connect(remove, &QPushButton::clicked, this, [this] { Delete顧客詳細(); });
    connect(zip, &QPushButton::clicked, this, [this] { on郵便番号(); });
    connect(billing, &QPushButton::clicked, this, [this] { on請求先(); });

    buildRoutes();
    m_detail->hide();
}

void Kokyaku::buildRoutes()
{
    const QSet<int> enter{Qt::Key_Return, Qt::Key_Enter};
    const QSet<int> forward = enter + QSet<int>{Qt::Key_Right};
    const QSet<int> back{Qt::Key_Left};
    const QList<QWidget *> order = {m_顧客名, m_敬称, m_印刷名, m_顧客区分, m_クイック, m_ふりがな, m_電話番号,
                                    m_FAX, m_郵便番号, m_住所1, m_住所2, m_Mail, m_税区分, m_税端数, m_税処理,
                                    m_締日, m_支払月, m_請求先, m_支払日, m_掛率, m_備考};
    m_detailOrder = order;
    for (int i = 0; i < order.size(); ++i) {
        Route r;
        r.next = i + 1 < order.size() ? order[i + 1] : nullptr;
        r.previous = i > 0 ? order[i - 1] : nullptr;
        r.nextKeys = forward;
        r.previousKeys = back;
        m_routes.insert(order[i], r);
    }
    auto route = [this](QWidget *w) -> Route & { return m_routes[w]; };
    route(m_敬称).deleteIgnored = true;
    Route &quick = route(m_クイック);
    quick.nextKeys = enter + QSet<int>{Qt::Key_Down};
    quick.previousKeys = {Qt::Key_Up};
    quick.deleteIgnored = true;
    route(m_Mail) = {m_税区分, forward, m_住所2, back, 1, -1, true};
    route(m_税区分) = {m_税端数, forward, m_Mail, back, -1, 0, true};
    route(m_税端数) = {m_税処理, forward, m_税区分, back, -1, -1, true};
    route(m_税処理) = {m_締日, forward, m_税端数, back, 1, -1, true};
    route(m_締日) = {m_支払月, forward, m_税処理, back, -1, 1, false};
    route(m_支払月) = {m_請求先, forward, m_掛率, back, -1, -1, true};
    route(m_備考) = {m_顧客名, forward, m_支払月, back, 0, -1, true};

    // The list's two list fields.
    const QSet<int> down = enter + QSet<int>{Qt::Key_Down};
    m_routes.insert(m_区分選択, {m_表示順, down, nullptr, {}, -1, -1, false});
    m_routes.insert(m_表示順, {m_区分選択, down + QSet<int>{Qt::Key_Up}, nullptr, {}, -1, -1, true});
}

bool Kokyaku::routeDetailKey(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget *focus = QApplication::focusWidget();
    QWidget *field = nullptr;
    for (QWidget *w = focus; w && w != this; w = w->parentWidget()) {
        if (m_routes.contains(w)) {
            field = w;
            break;
        }
    }
    if (!field)
        return false;
    if (auto *list = qobject_cast<ui::ListField *>(field); list && list->view()->isVisible())
        return false;  // the open list takes its keys
    const Route &r = m_routes[field];
    const int key = event->key();
    if (key == Qt::Key_Delete)
        return r.deleteIgnored;
    QWidget *target = nullptr;
    int page = -1;
    if (r.nextKeys.contains(key)) {
        if (auto *list = qobject_cast<ui::ListField *>(field); list && (key == Qt::Key_Return || key == Qt::Key_Enter))
            list->takeFirstIfEmpty();
        target = r.next;
        page = r.nextPage;
    } else if (r.previousKeys.contains(key)) {
        target = r.previous;
        page = r.previousPage;
    } else {
        return false;
    }
    if (page >= 0)
        m_tab->setCurrentIndex(page);
    else if (target && m_detail->isAncestorOf(target))
        m_tab->setCurrentIndex(m_tab->indexOf(target->parentWidget()));
    if (target)
        target->setFocus(Qt::TabFocusReason);
    return true;
}

bool Kokyaku::tabInDetail(bool forward)
{
    // The panel covers the list: Tab keeps to the panel's fields, both pages
    // in turn, and never reaches the list's controls under it.
    int at = -1;
    for (QWidget *w = QApplication::focusWidget(); w && w != this && at < 0; w = w->parentWidget())
        at = int(m_detailOrder.indexOf(w));
    const int n = int(m_detailOrder.size());
    for (int step = 1; step <= n; ++step) {
        const int i = at < 0 ? (forward ? step - 1 : n - step) : ((at + (forward ? step : -step)) % n + n) % n;
        QWidget *target = m_detailOrder[i];
        if (!target->isEnabled() || target->focusPolicy() == Qt::NoFocus)
            continue;
        m_tab->setCurrentIndex(m_tab->indexOf(target->parentWidget()));
        target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return true;
}

bool Kokyaku::eventFilter(QObject *watched, QEvent *event)
{
    // The screen watches the whole application: only the focus leaving one
    // of the panel's reading fields matters here.
    if (event->type() == QEvent::FocusOut && !m_reading) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == m_顧客名)
                nameLeft();
            else if (watched == m_郵便番号)
                postalLeft();
            else if (watched == m_敬称 || watched == m_顧客区分)
                listFieldLeft(static_cast<ui::ListField *>(watched));
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

void Kokyaku::fillList(ui::ListField *field, const QStringList &items)
{
    field->clearAll();
    field->addItems(items);
    field->setText(QString());
}

顧客詳細 Kokyaku::detailEntries() const
{
    顧客詳細 d;
    d.名称 = m_顧客名->text();
    d.敬称 = m_敬称->text();
    d.印刷名 = m_印刷名->text();
    d.顧客区分 = m_顧客区分->text();
    d.クイック = m_クイック->text();
    d.ふりがな = m_ふりがな->text();
    d.電話番号 = m_電話番号->text();
    d.FAX = m_FAX->text();
    d.郵便番号 = m_郵便番号->text();
    d.住所1 = m_住所1->text();
    d.住所2 = m_住所2->text();
    d.Email = m_Mail->text();
    d.税区分 = m_税区分->text();
    d.税端数 = m_税端数->text();
    d.税処理 = m_税処理->text();
    d.締日 = m_締日->text();
    d.支払月 = m_支払月->text();
    d.支払日 = m_支払日->text();
    d.請求先 = m_請求先->text();
    d.掛率 = m_掛率->doubleValue().value_or(0);
    d.備考 = m_備考->text();
    return d;
}

void Kokyaku::setDetailEntries(const 顧客詳細 &d)
{
    m_顧客名->setText(d.名称);
    m_敬称->setText(d.敬称);
    m_印刷名->setText(d.印刷名);
    m_顧客区分->setText(d.顧客区分);
    m_クイック->setText(d.クイック);
    m_ふりがな->setText(d.ふりがな);
    m_電話番号->setText(d.電話番号);
    m_FAX->setText(d.FAX);
    m_郵便番号->setText(d.郵便番号);
    m_住所1->setText(d.住所1);
    m_住所2->setText(d.住所2);
    m_Mail->setText(d.Email);
    m_税区分->setText(d.税区分);
    m_税端数->setText(d.税端数);
    m_税処理->setText(d.税処理);
    m_締日->setText(d.締日);
    m_支払月->setText(d.支払月);
    m_支払日->setText(d.支払日);
    m_請求先->setText(d.請求先);
    m_掛率->setDoubleValue(d.掛率);
    m_備考->setText(d.備考);
}

void Kokyaku::顧客詳細クリア(bool clearName)
{
    const core::Settings &s = core::session().settings;
    if (clearName)
        m_顧客名->clear();
    for (ui::TextField *f : {m_ふりがな, m_電話番号, m_郵便番号, m_住所1, m_住所2, m_FAX, m_Mail, m_請求先, m_印刷名,
                             m_締日, m_支払日, m_備考})
        f->clear();
    m_敬称->setText(QString());
    m_掛率->setDoubleValue(0);
    fillList(m_税区分, {QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("非課税")});
    fillList(m_税端数, {QStringLiteral("切り捨て"), QStringLiteral("四捨五入"), QStringLiteral("切り上げ")});
    fillList(m_税処理, {QStringLiteral("伝票"), QStringLiteral("請求書")});
    m_税区分->setText(s.g税区分);
    m_税端数->setText(s.g税端数);
    m_税処理->setText(s.g税処理);
    fillList(m_支払月, k支払月);
    fillList(m_クイック, {QStringLiteral("する"), QStringLiteral("しない")});
    m_クイック->setText(s.g顧客クイック);
    SetComb顧客();
}

void Kokyaku::SetComb顧客()
{
    db::Database &data = core::session().gDataDB;
    fillList(m_敬称, Read顧客コード(data, QStringLiteral("敬称")));
    const QStringList classes = Read顧客コード(data, QStringLiteral("顧客区分"));
    fillList(m_区分選択, classes);
    fillList(m_顧客区分, classes);
    fillList(m_タックメッセージ, Read顧客コード(data, QStringLiteral("タックシール")));
}

void Kokyaku::Read顧客区分()
{
    fillList(m_顧客区分, Read顧客コード(core::session().gDataDB, QStringLiteral("顧客区分")));
}

void Kokyaku::Read顧客詳細()
{
    const QString name = m_顧客名->text();
    if (name.isEmpty())
        return;
    顧客詳細クリア(false);
    const core::Session &s = core::session();
    db::Database data = s.gDataDB;
    if (const std::optional<顧客詳細> d = masters::Read顧客詳細(data, s.settings, name))
        setDetailEntries(*d);
}

void Kokyaku::focusThroughName()
{
    m_reading = true;
    m_顧客名->setFocus();
    m_敬称->setFocus();
    m_reading = false;
    Read顧客詳細();
}

void Kokyaku::nameLeft() { Read顧客詳細(); }

void Kokyaku::postalLeft()
{
    const QString code = m_郵便番号->text();
    if (code.isEmpty() || !m_住所1->text().isEmpty())
        return;
    m_住所1->setText(core::Seek住所with郵便番号(core::session().paths.gYubinDBPath, code));
}

void Kokyaku::listFieldLeft(ui::ListField *field)
{
    m_reading = true;  // the focus may come back to the field
    const bool fits = core::ChkTextLenB(field, 40);
    m_reading = false;
    if (!fits)
        return;
    const QString text = field->text();
    core::Session &s = core::session();
    const bool isHonorific = field == m_敬称;
    const bool on = isHonorific ? s.settings.g敬称登録 : s.settings.g顧客区分登録;
    if (!on || text.isEmpty())
        return;
    if (!core::AutoEntryコード(s.gDataDB, s.settings, isHonorific ? QStringLiteral("敬称") : QStringLiteral("顧客区分"), text))
        return;
    if (isHonorific)
        SetComb顧客();
    else
        Read顧客区分();
    field->setText(text);
}

void Kokyaku::on詳細()
{
    m_print->hide();
    m_detail->show();
    m_detail->raise();
    const int row = m_grid->currentRow();
    if (row >= 0 && row < m_grid->rowCount()) {
        const QString name = m_grid->value(row, QStringLiteral("名称")).toString();
        if (!name.isEmpty())
            m_顧客名->setText(name);
    }
    setListButtonsEnabled(false);
    m_tab->setCurrentIndex(0);
    focusThroughName();
}

void Kokyaku::on詳細閉じる()
{
    m_detail->hide();
    setListButtonsEnabled(true);
    m_grid->setFocus();
}

void Kokyaku::on顧客詳細クリア()
{
    FormInit();
    顧客詳細クリア(true);
    m_tab->setCurrentIndex(0);
    focusThroughName();
}

void Kokyaku::on登録()
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    Entry顧客詳細();
    if (row != -1)
        m_grid->setCurrentCell(std::min(row, m_grid->rowCount()), column);
}

void Kokyaku::Entry顧客詳細()
{
    const 顧客詳細 d = detailEntries();
    if (d.名称.isEmpty())
        return;
    // A day the column cannot hold is refused before the question.
    if (const QString field = Chk顧客日付(d); !field.isEmpty()) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), field);
        ui::TextField *f = field == QStringLiteral("締日") ? m_締日 : m_支払日;
        m_tab->setCurrentIndex(1);
        f->setFocus();
        f->selectAll();
        return;
    }
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), d.名称))
        return;
    core::Session &s = core::session();
    if (masters::Entry顧客詳細(s.gDataDB, d)) {
        // The entries stay for another try.
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), d.名称);
        return;
    }
    顧客詳細クリア(true);
}

void Kokyaku::Delete顧客詳細()
{
    const QString name = m_顧客名->text();
    if (name.isEmpty())
        return;
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), name))
        return;
    core::Session &s = core::session();
    switch (masters::Del顧客詳細(s.gDataDB, name, m_請求先->text())) {
    case 顧客詳細削除::Refused:
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("削除不可能"), name + QStringLiteral(" は売上伝票発行済みなので"));
        return;
    case 顧客詳細削除::Failed:
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), name);
        return;
    case 顧客詳細削除::NotFound:
        顧客詳細クリア(true);
        Read顧客一覧();
        break;
    case 顧客詳細削除::Deleted:
        顧客詳細クリア(true);
        Read顧客一覧();
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), name + QStringLiteral(" を削除しました"));
        break;
    }
    m_tab->setCurrentIndex(0);
    m_顧客名->setFocus();
}

void Kokyaku::on郵便番号()
{
    const core::Session &s = core::session();
    if (!QFile::exists(s.paths.gYubinDBPath)) {
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("ファイルなし"), QStringLiteral("郵便番号辞書"));
        return;
    }
    com::Ptr<com::ClsZipSeek> zip = com::create<com::ClsZipSeek>();
    if (!zip)
        return;
    zip->setPcData(s.paths.gDataDBPath);
    zip->setPcYubin(s.paths.gYubinDBPath);
    zip->FormShow();
    zip->SetRetVal();
    const QString code = zip->pc郵便番号();
    const QString address = zip->pc住所();
    zip.reset();
    if (!code.isEmpty()) {
        m_郵便番号->setText(code);
        m_住所1->setText(address);
        ui::focusAtEnd(m_住所1);
    } else {
        m_郵便番号->setFocus();
    }
}

void Kokyaku::on請求先()
{
    const QString name = seek顧客名();
    if (!name.isEmpty())
        m_請求先->setText(name);
}

void Kokyaku::on顧客参照()
{
    const QString name = seek顧客名();
    if (name.isEmpty())
        return;
    SetFocusTargetLine顧客リスト(name);
    if (detailShown())
        focusThroughName();
    else
        m_grid->setFocus();
}

} // namespace masters
