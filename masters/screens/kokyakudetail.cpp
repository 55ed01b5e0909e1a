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
#include "masters/screens/kokyaku_p.h"
#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "platform/com/zipseek.h"
#include "platform/ui/commandbutton.h"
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

// A maxLength of 0 sets no limit. The two day fields are made this way and are checked by Chk顧客日付
// at registration instead.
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
    auto *b = new ui::CommandButton(caption, parent);
    b->setObjectName(name);
    place(b, left, top, width, height);
    return b;
}

// The name chosen in the customer lookup; empty when the lookup cannot be
// had or nothing was chosen.
QString seek顧客名()
{
    // The lookup is made anew for each call and released on return. The database path is set
    // before the form is shown, and the name is read after SetRetVal.
    com::Ptr<com::ClsPatronSeek2> seek = com::create<com::ClsPatronSeek2>();
    if (!seek)
        return {};
    seek->setPcDataFile(core::session().paths.gDataDBPath);
    seek->FormShow();
    seek->SetRetVal();
    return seek->pc顧客名().toString();
}

} // namespace

// Builds the panel over the same area as the list's grid and leaves it hidden. It has to run
// before load, whose FormInit fills the tax lists made here.
void Kokyaku::buildDetail()
{
    m_Cn顧客詳細 = overlayPanel(this, QStringLiteral("Cn顧客詳細"), QFrame::StyledPanel, 120, 780, 11700, 5700);

    m_SSTab1 = new QTabWidget(m_Cn顧客詳細);
    m_SSTab1->setObjectName(QStringLiteral("SSTab1"));
    place(m_SSTab1, 60, 60, 11580, 4950);
    // The pages need no parent because addTab takes them over. Each field must be a direct child
    // of its page: routeDetailKey and tabInDetail find the page to show from the field's
    // parentWidget.
    auto *page1 = new QWidget;
    auto *page2 = new QWidget;
    m_SSTab1->addTab(page1, QStringLiteral("顧客詳細 １"));
    m_SSTab1->addTab(page2, QStringLiteral("顧客詳細 ２"));

    using Mode = ui::ListField::Mode;
    const int lx = 300, fx = 1700;
    label(page1, QStringLiteral("lbl顧客名"), QStringLiteral("顧客名"), lx, 230, 1300);
    m_txt顧客名 = textField(page1, QStringLiteral("txt顧客名"), 40, fx, 200, 4600);
    m_cmb敬称 = listField(page1, QStringLiteral("cmb敬称"), Mode::Free, 6400, 200, 1500);
    m_cmb敬称->setEnterTakesFirst(true);
    label(page1, QStringLiteral("lbl印刷名"), QStringLiteral("印刷名称"), lx, 630, 1300);
    m_txt印刷名 = textField(page1, QStringLiteral("txt印刷名"), 30, fx, 600, 4600);
    label(page1, QStringLiteral("lbl顧客区分"), QStringLiteral("顧客区分"), lx, 1030, 1300);
    m_cmb顧客区分 = listField(page1, QStringLiteral("cmb顧客区分"), Mode::Free, fx, 1000, 2800);
    label(page1, QStringLiteral("lblクイック"), QStringLiteral("クイック読込"), 4700, 1030, 1400);
    m_cmbクイック = listField(page1, QStringLiteral("cmbクイック"), Mode::PickOnly, 6100, 1000, 1200);
    label(page1, QStringLiteral("lblふりがな"), QStringLiteral("ふりがな"), lx, 1430, 1300);
    m_txtふりがな = textField(page1, QStringLiteral("txtふりがな"), 30, fx, 1400, 4600);
    label(page1, QStringLiteral("lbl電話番号"), QStringLiteral("電話番号"), lx, 1830, 1300);
    m_txt電話番号 = textField(page1, QStringLiteral("txt電話番号"), 14, fx, 1800, 2200);
    label(page1, QStringLiteral("lblFAX"), QStringLiteral("ＦＡＸ番号"), 4100, 1830, 1300);
    m_txtFAX = textField(page1, QStringLiteral("txtFAX"), 14, 5400, 1800, 2200);
    label(page1, QStringLiteral("lbl郵便番号"), QStringLiteral("郵便番号"), lx, 2230, 1300);
    m_txt郵便番号 = textField(page1, QStringLiteral("txt郵便番号"), 14, fx, 2200, 1600, true);
    auto *zip = button(page1, QStringLiteral("cmd郵便番号"), QStringLiteral("〒"), 3400, 2170, 500);
    // With NoFocus a click leaves the cursor in the postal field, so postalLeft does not run
    // before the lookup opens.
    zip->setFocusPolicy(Qt::NoFocus);
    label(page1, QStringLiteral("lbl住所1"), QStringLiteral("住所１"), lx, 2630, 1300);
    m_txt住所1 = textField(page1, QStringLiteral("txt住所1"), 40, fx, 2600, 6400);
    label(page1, QStringLiteral("lbl住所2"), QStringLiteral("住所２"), lx, 3030, 1300);
    m_txt住所2 = textField(page1, QStringLiteral("txt住所2"), 40, fx, 3000, 6400);
    label(page1, QStringLiteral("lblMail"), QStringLiteral("E-Mail"), lx, 3430, 1300);
    m_txtMail = textField(page1, QStringLiteral("txtMail"), 40, fx, 3400, 6400);

    label(page2, QStringLiteral("lbl税処理"), QStringLiteral("税処理"), lx, 230, 1300);
    m_cmb税区分 = listField(page2, QStringLiteral("cmb税区分"), Mode::PickOnly, fx, 200, 1400);
    m_cmb税端数 = listField(page2, QStringLiteral("cmb税端数"), Mode::PickOnly, 3200, 200, 1500);
    m_cmb税処理 = listField(page2, QStringLiteral("cmb税処理"), Mode::PickOnly, 4800, 200, 1400);
    label(page2, QStringLiteral("lbl締日"), QStringLiteral("締　日"), lx, 630, 1300);
    m_txt締日 = textField(page2, QStringLiteral("txt締日"), 0, fx, 600, 800, true);
    label(page2, QStringLiteral("lbl支払月"), QStringLiteral("支払月"), lx, 1030, 1300);
    m_cmb支払月 = listField(page2, QStringLiteral("cmb支払月"), Mode::PickOnly, fx, 1000, 1400);
    m_txt支払日 = textField(page2, QStringLiteral("txt支払日"), 0, 3200, 1000, 800, true);
    label(page2, QStringLiteral("lbl支払日"), QStringLiteral("日"), 4050, 1030, 400);
    label(page2, QStringLiteral("lbl請求先"), QStringLiteral("請求先"), lx, 1430, 1300);
    m_txt請求先 = textField(page2, QStringLiteral("txt請求先"), 30, fx, 1400, 4600);
    auto *billing = button(page2, QStringLiteral("CSCmdBtn3"), QStringLiteral("請求先"), 6400, 1370, 1100);
    billing->setFocusPolicy(Qt::NoFocus);
    label(page2, QStringLiteral("lbl掛率"), QStringLiteral("掛率"), lx, 1830, 1300);
    m_num掛率 = new ui::NumberField(page2);
    m_num掛率->setObjectName(QStringLiteral("num掛率"));
    m_num掛率->setRange(0, 200);
    m_num掛率->setDecimals(0);
    m_num掛率->setFormats(QStringLiteral("##0"));
    place(m_num掛率, fx, 1800, 1000, 330);
    label(page2, QStringLiteral("lbl備考"), QStringLiteral("備考"), lx, 2230, 1300);
    m_txt備考 = textField(page2, QStringLiteral("txt備考"), 0, fx, 2200, 8000);

    // The panel's tab order; the key routes follow it where they say nothing else.
    const QList<QWidget *> page1Order = {m_txt顧客名, m_cmb敬称, m_txt印刷名, m_cmb顧客区分, m_cmbクイック, m_txtふりがな,
                                         m_txt電話番号, m_txtFAX, m_txt郵便番号, m_txt住所1, m_txt住所2, m_txtMail};
    const QList<QWidget *> page2Order = {m_cmb税区分, m_cmb税端数, m_cmb税処理, m_txt締日, m_cmb支払月, m_txt請求先, m_txt支払日, m_num掛率, m_txt備考};
    // Qt's tab order is chained within each page only; crossing to the other page and going round
    // at the ends is tabInDetail's work.
    for (const QList<QWidget *> &order : {page1Order, page2Order}) {
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

    const int by = 5100;
    auto *clear = button(m_Cn顧客詳細, QStringLiteral("cmd顧客詳細クリア"), QStringLiteral("クリア"), 5000, by, 1400, 480);
    auto *close = button(m_Cn顧客詳細, QStringLiteral("cmd詳細閉じる"), QStringLiteral("閉じる"), 6550, by, 1400, 480);
    auto *entry = button(m_Cn顧客詳細, QStringLiteral("cmd登録"), QStringLiteral("登録"), 8100, by, 1400, 480);
    auto *remove = button(m_Cn顧客詳細, QStringLiteral("cmd顧客詳細削除"), QStringLiteral("削除"), 9650, by, 1400, 480);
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

    // The routes hold the field pointers themselves, so this call has to come after the last field
    // is made.
    buildRoutes();
    m_Cn顧客詳細->hide();
}

// Builds the table routeDetailKey follows. First the panel fields form a plain chain, for example
// m_txtふりがな leads on to m_txt電話番号 and back to m_cmbクイック; then exceptions overwrite single entries.
// A page of -1 lets routeDetailKey work the page out from the target.
void Kokyaku::buildRoutes()
{
    const QSet<int> enter{Qt::Key_Return, Qt::Key_Enter};
    const QSet<int> forward = enter + QSet<int>{Qt::Key_Right};
    const QSet<int> back{Qt::Key_Left};
    const QList<QWidget *> order = {m_txt顧客名, m_cmb敬称, m_txt印刷名, m_cmb顧客区分, m_cmbクイック, m_txtふりがな, m_txt電話番号,
                                    m_txtFAX, m_txt郵便番号, m_txt住所1, m_txt住所2, m_txtMail, m_cmb税区分, m_cmb税端数, m_cmb税処理,
                                    m_txt締日, m_cmb支払月, m_txt請求先, m_txt支払日, m_num掛率, m_txt備考};
    m_detailOrder = order;
    for (int i = 0; i < order.size(); ++i) {
        Route r;
        // The ends of the chain have no neighbour. For the first field it stays so, and Left there
        // is used up without moving; the last one is led round to the first further down.
        r.next = i + 1 < order.size() ? order[i + 1] : nullptr;
        r.previous = i > 0 ? order[i - 1] : nullptr;
        r.nextKeys = forward;
        r.previousKeys = back;
        m_routes.insert(order[i], r);
    }
    // The fields asked for below are in the hash already, so this finds their routes; for an
    // unknown widget operator[] would add an empty one.
    auto route = [this](QWidget *w) -> Route & { return m_routes[w]; };
    route(m_cmb敬称).deleteIgnored = true;
    Route &quick = route(m_cmbクイック);
    quick.nextKeys = enter + QSet<int>{Qt::Key_Down};
    quick.previousKeys = {Qt::Key_Up};
    quick.deleteIgnored = true;
    // The values are next, its keys, previous, its keys, next page, previous page and Delete
    // ignored. This is the last field of the first page, so going on turns to page index 1.
    route(m_txtMail) = {m_cmb税区分, forward, m_txt住所2, back, 1, -1, true};
    route(m_cmb税区分) = {m_cmb税端数, forward, m_txtMail, back, -1, 0, true};
    route(m_cmb税端数) = {m_cmb税処理, forward, m_cmb税区分, back, -1, -1, true};
    route(m_cmb税処理) = {m_txt締日, forward, m_cmb税端数, back, 1, -1, true};
    route(m_txt締日) = {m_cmb支払月, forward, m_cmb税処理, back, -1, 1, false};
    route(m_cmb支払月) = {m_txt請求先, forward, m_num掛率, back, -1, -1, true};
    route(m_txt備考) = {m_txt顧客名, forward, m_cmb支払月, back, 0, -1, true};

    // The list's two list fields.
    const QSet<int> down = enter + QSet<int>{Qt::Key_Down};
    // These two lie outside the panel and hand the focus to each other, so there is no page to
    // turn.
    m_routes.insert(m_cmb顧客区分選択, {m_cmb表示順, down, nullptr, {}, -1, -1, false});
    m_routes.insert(m_cmb表示順, {m_cmb顧客区分選択, down + QSet<int>{Qt::Key_Up}, nullptr, {}, -1, -1, true});
}

bool Kokyaku::routeDetailKey(QKeyEvent *event)
{
    // Shift and other modifiers leave the key to the field, for instance Shift+Right to select
    // text. The keypad flag is let through because the keypad's Enter carries it.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    // The focus may sit on a widget inside the field, so the search climbs the parents until one
    // has a route or the screen is reached.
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
    // True uses the key up; a field without deleteIgnored gets its Delete and can erase text with
    // it.
    if (key == Qt::Key_Delete)
        return r.deleteIgnored;
    QWidget *target = nullptr;
    int page = -1;
    if (r.nextKeys.contains(key)) {
        // This has to come before the focus moves, since the move makes listFieldLeft read the
        // text. Right moves on without it.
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
    // The page is turned before the focus is set, since a field on a hidden page cannot take it at
    // once. A page named in the route wins; otherwise the target's own page is shown.
    if (page >= 0)
        m_SSTab1->setCurrentIndex(page);
    else if (target && m_Cn顧客詳細->isAncestorOf(target))
        m_SSTab1->setCurrentIndex(m_SSTab1->indexOf(target->parentWidget()));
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
        // The second remainder is needed because % keeps the sign in C++. With 21 fields,
        // Shift+Tab at index 0 gives (-1 + 21) % 21 = 20, the last field, and Tab at 20 gives 0.
        // With no current field, Tab starts at 0 and Shift+Tab at 20.
        const int i = at < 0 ? (forward ? step - 1 : n - step) : ((at + (forward ? step : -step)) % n + n) % n;
        QWidget *target = m_detailOrder[i];
        if (!target->isEnabled() || target->focusPolicy() == Qt::NoFocus)
            continue;
        m_SSTab1->setCurrentIndex(m_SSTab1->indexOf(target->parentWidget()));
        target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Even when no field can take the focus the key is used up, so Tab does not slip out to the
    // list.
    return true;
}

bool Kokyaku::eventFilter(QObject *watched, QEvent *event)
{
    // The screen watches the whole application: only the focus leaving one
    // of the panel's reading fields matters here.
    if (event->type() == QEvent::FocusOut && !m_reading) {
        // Switching windows or opening a popup also takes the focus, but the user has not left the
        // field. Reacting then would let Read顧客詳細 replace entries not yet registered.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == m_txt顧客名)
                nameLeft();
            else if (watched == m_txt郵便番号)
                postalLeft();
            else if (watched == m_cmb敬称 || watched == m_cmb顧客区分)
                listFieldLeft(static_cast<ui::ListField *>(watched));
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

// The text is emptied along with the items, so a value wanted in the list is set after this call.
void Kokyaku::fillList(ui::ListField *field, const QStringList &items)
{
    field->clearAll();
    field->addItems(items);
    field->setText(QString());
}

// setDetailEntries is the counterpart, field by field. A field added to one belongs in the other
// too, or a customer read and registered again would lose its value. An empty number counts as 0.
顧客詳細 Kokyaku::detailEntries() const
{
    顧客詳細 d;
    d.名称 = m_txt顧客名->text();
    d.敬称 = m_cmb敬称->text();
    d.印刷名 = m_txt印刷名->text();
    d.顧客区分 = m_cmb顧客区分->text();
    d.クイック = m_cmbクイック->text();
    d.ふりがな = m_txtふりがな->text();
    d.電話番号 = m_txt電話番号->text();
    d.FAX = m_txtFAX->text();
    d.郵便番号 = m_txt郵便番号->text();
    d.住所1 = m_txt住所1->text();
    d.住所2 = m_txt住所2->text();
    d.Email = m_txtMail->text();
    d.税区分 = m_cmb税区分->text();
    d.税端数 = m_cmb税端数->text();
    d.税処理 = m_cmb税処理->text();
    d.締日 = m_txt締日->text();
    d.支払月 = m_cmb支払月->text();
    d.支払日 = m_txt支払日->text();
    d.請求先 = m_txt請求先->text();
    d.掛率 = m_num掛率->doubleValue().value_or(0);
    d.備考 = m_txt備考->text();
    return d;
}

void Kokyaku::setDetailEntries(const 顧客詳細 &d)
{
    m_txt顧客名->setText(d.名称);
    m_cmb敬称->setText(d.敬称);
    m_txt印刷名->setText(d.印刷名);
    m_cmb顧客区分->setText(d.顧客区分);
    m_cmbクイック->setText(d.クイック);
    m_txtふりがな->setText(d.ふりがな);
    m_txt電話番号->setText(d.電話番号);
    m_txtFAX->setText(d.FAX);
    m_txt郵便番号->setText(d.郵便番号);
    m_txt住所1->setText(d.住所1);
    m_txt住所2->setText(d.住所2);
    m_txtMail->setText(d.Email);
    m_cmb税区分->setText(d.税区分);
    m_cmb税端数->setText(d.税端数);
    m_cmb税処理->setText(d.税処理);
    m_txt締日->setText(d.締日);
    m_cmb支払月->setText(d.支払月);
    m_txt支払日->setText(d.支払日);
    m_txt請求先->setText(d.請求先);
    m_num掛率->setDoubleValue(d.掛率);
    m_txt備考->setText(d.備考);
}

// Read顧客詳細 passes false to keep the name it is about to look up; the other callers pass true. The
// defaults from the settings are set after the lists are refilled, because refilling empties their
// text.
void Kokyaku::顧客詳細クリア(bool clearName)
{
    const core::Settings &s = core::session().settings;
    if (clearName)
        m_txt顧客名->clear();
    for (ui::TextField *f : {m_txtふりがな, m_txt電話番号, m_txt郵便番号, m_txt住所1, m_txt住所2, m_txtFAX, m_txtMail, m_txt請求先, m_txt印刷名,
                             m_txt締日, m_txt支払日, m_txt備考})
        f->clear();
    m_cmb敬称->setText(QString());
    m_num掛率->setDoubleValue(0);
    fillList(m_cmb税区分, {QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("非課税")});
    fillList(m_cmb税端数, {QStringLiteral("切り捨て"), QStringLiteral("四捨五入"), QStringLiteral("切り上げ")});
    fillList(m_cmb税処理, {QStringLiteral("伝票"), QStringLiteral("請求書")});
    m_cmb税区分->setText(s.g税区分);
    m_cmb税端数->setText(s.g税端数);
    m_cmb税処理->setText(s.g税処理);
    fillList(m_cmb支払月, k支払月);
    fillList(m_cmbクイック, {QStringLiteral("する"), QStringLiteral("しない")});
    m_cmbクイック->setText(s.g顧客クイック);
    SetComb顧客();
}

// All four lists lose their text here, the class filter of the customer list among them, so a
// Read顧客一覧 that follows runs with an empty class.
void Kokyaku::SetComb顧客()
{
    db::Database &data = core::session().gDataDB;
    fillList(m_cmb敬称, Read顧客コード(data, QStringLiteral("敬称")));
    const QStringList classes = Read顧客コード(data, QStringLiteral("顧客区分"));
    fillList(m_cmb顧客区分選択, classes);
    fillList(m_cmb顧客区分, classes);
    fillList(m_cmbタックメッセージ, Read顧客コード(data, QStringLiteral("タックシール")));
}

void Kokyaku::Read顧客区分()
{
    fillList(m_cmb顧客区分, Read顧客コード(core::session().gDataDB, QStringLiteral("顧客区分")));
}

// An empty name leaves the panel as it is. Otherwise the defaults go in before the read, so a name
// not on file, such as a new customer's, shows those and not the entries of the customer before.
void Kokyaku::Read顧客詳細()
{
    const QString name = m_txt顧客名->text();
    if (name.isEmpty())
        return;
    顧客詳細クリア(false);
    const core::Session &s = core::session();
    db::Database data = s.gDataDB;
    if (const std::optional<顧客詳細> d = masters::Read顧客詳細(data, s.settings, name))
        setDetailEntries(*d);
}

// Moves through the name to the honorific, then reads the customer. m_reading keeps eventFilter
// quiet during both focus changes, so leaving the name does not start a read of its own besides
// the one at the end. The first page has to be showing for the focus to arrive.
void Kokyaku::focusThroughName()
{
    m_reading = true;
    m_txt顧客名->setFocus();
    m_cmb敬称->setFocus();
    m_reading = false;
    Read顧客詳細();
}

void Kokyaku::nameLeft() { Read顧客詳細(); }

// Looks the address up only while it is empty, so one typed or read earlier is left alone.
void Kokyaku::postalLeft()
{
    const QString code = m_txt郵便番号->text();
    if (code.isEmpty() || !m_txt住所1->text().isEmpty())
        return;
    m_txt住所1->setText(core::Seek住所with郵便番号(core::session().paths.gYubinDBPath, code));
}

// Enters the text into the code master when its setting allows, then refills the lists. A text
// that fails the check against 40 goes no further.
void Kokyaku::listFieldLeft(ui::ListField *field)
{
    m_reading = true;  // the focus may come back to the field
    const bool fits = core::ChkTextLenB(field, 40);
    m_reading = false;
    if (!fits)
        return;
    const QString text = field->text();
    core::Session &s = core::session();
    const bool isHonorific = field == m_cmb敬称;
    const bool on = isHonorific ? s.settings.g敬称登録 : s.settings.g顧客区分登録;
    if (!on || text.isEmpty())
        return;
    if (!core::AutoEntryコード(s.gDataDB, s.settings, isHonorific ? QStringLiteral("敬称") : QStringLiteral("顧客区分"), text))
        return;
    if (isHonorific)
        SetComb顧客();
    else
        Read顧客区分();
    // The refill has emptied the field, so the text kept from before goes back in.
    field->setText(text);
}

// The panel is shown and its first page chosen before focusThroughName, because the name and the
// honorific stand on that page and a hidden field cannot take the focus.
void Kokyaku::on詳細()
{
    m_frm印刷選択->hide();
    m_Cn顧客詳細->show();
    m_Cn顧客詳細->raise();
    const int row = m_Grid顧客一覧->currentRow();
    // Without a valid row, or with an empty name in it, the name already in the panel stays and is
    // read again.
    if (row >= 0 && row < m_Grid顧客一覧->rowCount()) {
        const QString name = m_Grid顧客一覧->value(row, QStringLiteral("名称")).toString();
        if (!name.isEmpty())
            m_txt顧客名->setText(name);
    }
    setListButtonsEnabled(false);
    m_SSTab1->setCurrentIndex(0);
    focusThroughName();
}

void Kokyaku::on詳細閉じる()
{
    m_Cn顧客詳細->hide();
    setListButtonsEnabled(true);
    m_Grid顧客一覧->setFocus();
}

// FormInit comes first because it empties the tax lists, which 顧客詳細クリア then sets from the
// settings. The name is empty when focusThroughName reads, so that read returns at once.
void Kokyaku::on顧客詳細クリア()
{
    FormInit();
    顧客詳細クリア(true);
    m_SSTab1->setCurrentIndex(0);
    focusThroughName();
}

void Kokyaku::on登録()
{
    const int row = m_Grid顧客一覧->currentRow();
    const int column = m_Grid顧客一覧->currentColumn();
    Entry顧客詳細();
    if (row != -1)
        m_Grid顧客一覧->setCurrentCell(std::min(row, m_Grid顧客一覧->rowCount()), column);
}

// Several steps can stop the registration: an empty name, a day out of range, a no from the user,
// a failed write. The entries stay in each case; only success clears the panel.
void Kokyaku::Entry顧客詳細()
{
    const 顧客詳細 d = detailEntries();
    if (d.名称.isEmpty())
        return;
    // A day the column cannot hold is refused before the question.
    if (const QString field = Chk顧客日付(d); !field.isEmpty()) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), field);
        // Chk顧客日付 names the refused field, and a name other than 締日 is taken as 支払日. Both stand on
        // the second page, so it is turned up before the focus is set.
        ui::TextField *f = field == QStringLiteral("締日") ? m_txt締日 : m_txt支払日;
        m_SSTab1->setCurrentIndex(1);
        f->setFocus();
        f->selectAll();
        return;
    }
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), d.名称))
        return;
    core::Session &s = core::session();
    // Here a true result means failure, the reverse of ShowMsg above.
    if (masters::Entry顧客詳細(s.gDataDB, d)) {
        // The entries stay for another try.
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), d.名称);
        return;
    }
    顧客詳細クリア(true);
}

// Refused and Failed leave the panel filled for the user. NotFound and Deleted both clear it and
// read the list again, but only Deleted is announced.
void Kokyaku::Delete顧客詳細()
{
    const QString name = m_txt顧客名->text();
    if (name.isEmpty())
        return;
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), name))
        return;
    core::Session &s = core::session();
    switch (masters::Del顧客詳細(s.gDataDB, name, m_txt請求先->text())) {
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
    // Read顧客一覧 has put the focus on the grid, so it is brought back to the name, with its page
    // turned up first.
    m_SSTab1->setCurrentIndex(0);
    m_txt顧客名->setFocus();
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
        // Unlike postalLeft, a choice here replaces an address already entered. It is set before
        // the focus moves, so postalLeft finds the address filled and does no lookup of its own.
        m_txt郵便番号->setText(code);
        m_txt住所1->setText(address);
        ui::focusAtEnd(m_txt住所1);
    } else {
        m_txt郵便番号->setFocus();
    }
}

void Kokyaku::on請求先()
{
    const QString name = seek顧客名();
    if (!name.isEmpty())
        m_txt請求先->setText(name);
}

// When nothing is chosen in the lookup, the current row stays where it was.
void Kokyaku::on顧客参照()
{
    const QString name = seek顧客名();
    if (name.isEmpty())
        return;
    SetFocusTargetLine顧客リスト(name);
    if (detailShown())
        focusThroughName();
    else
        m_Grid顧客一覧->setFocus();
}

} // namespace masters
