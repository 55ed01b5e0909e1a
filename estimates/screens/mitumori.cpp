#include "estimates/screens/mitumori.h"

#include "core/codeentry.h"
#include "core/postal.h"
#include "core/records.h"
#include "core/screens/lookups.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/screens/textlen.h"
#include "core/session.h"
#include "estimates/estimatelines.h"
#include "estimates/estimatetables.h"
#include "platform/ui/datefield.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "sales/lineui/customerblock.h"
#include "sales/worktables.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace estimates {

namespace {

core::Session &S() { return core::session(); }
core::明細行設定 &lineSetting() { return S().settings.g明細行[1]; }

using F = sales::CustomerBlock;

// The conditions' lists keep what they hold while their kind has no entry.
void fillConditionList(ui::ListField *field, const QString &kind)
{
    const QStringList values = core::Readコードリスト(S().gDataDB, kind);
    if (!values.isEmpty())
        sales::SlipScreen::refill(field, values);
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

Mitumori::Mitumori(QWidget *parent) : sales::SlipScreen(parent)
{
    setObjectName(QStringLiteral("Mitumori"));
    setWindowTitle(QStringLiteral("見積書"));
    QSet<int> keys = defaultPreviewKeys();
    keys.unite({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right,
                Qt::Key_Delete});
    setPreviewKeys(keys);
    static constexpr ui::KeyedCommand kOwnKeys[] = {
        {u"F1", u"cmdメニュー", u"ﾒﾆｭｰ"},       {u"F3", u"cmdメモ", u"メモ"},           {u"F4", u"cmd顧客参照", u"顧客"},
        {u"F7", u"cmd見積一覧", u"見積一覧"}, {u"F8", u"cmd売上伝票", u"売上伝票"}, {u"F10", u"cmd転記", u"転記"},
    };
    build(7890, kOwnKeys);
    resizeFor(6);
}

Mitumori::~Mitumori() = default;

QWidget *createMitumori() { return new Mitumori; }

// --- Loading and activation -------------------------------------------------

void Mitumori::load()
{
    FormInit();
    if (S().handover.gOpen見積番号.isEmpty()) {
        Clear見積書(true);
        propose番号();
        m_伝票番号->setFocus();
    }
    // With a number handed over, the activation that follows reads it.
}

void Mitumori::activate()
{
    core::HandOver &h = S().handover;
    if (h.gOpen見積番号.isEmpty())
        return;
    // Taken first: a notice of the read activates the screen again.
    const QString number = h.gOpen見積番号;
    h.gOpen見積番号.clear();
    m_伝票番号->setText(number);
    Read見積書();
    letRepaint();
    m_伝票番号->setFocus();
}

// --- FormInit and clearing ---------------------------------------------------

void Mitumori::FormInit()
{
    core::Settings &st = S().settings;
    db::Database &work = S().gWorkDB;

    // 1. Data sources, bound once to the work file's tables.
    m_lines->bind(work);

    // 2. Dates by the era setting; the frames beside them follow the width.
    // The fields are wider than the design by their calendar button, so
    // that the whole date shows beside it.
    const bool western = st.g年号 == u"西暦";
    constexpr int button = kDateButtonTwips;
    for (ui::DateField *d : {m_日付, m_納期}) {
        d->setFormats(st.g年号, QStringLiteral("yyyy/mm/dd"), QStringLiteral("ggg ee年mm月dd日"));
        d->setCalendarTitleFormats(QStringLiteral("yyyy年 mm月"), QStringLiteral("ggg ee年 mm月"));
        d->resize(ui::twipsToPixelsX((western ? 1335 : 2340) + button, d), d->height());
    }
    m_frame担当->move(ui::twipsToPixelsX(western ? 5700 : 6720, m_frame担当), m_frame担当->y());
    m_frame日付->resize(ui::twipsToPixelsX((western ? 2055 : 3075) + button, m_frame日付), m_frame日付->height());
    m_frame納期->resize(ui::twipsToPixelsX((western ? 2625 : 3590) + button, m_frame納期), m_frame納期->height());

    // 3. Quantities and prices with or without decimals.
    m_lines->applyFormats(st);

    // 4. The tax fields only while tax is computed.
    m_税panel->setVisible(st.g税計算);
    m_税抜計panel->setVisible(st.g税計算);
    m_税処理panel->setVisible(st.g税計算);

    // 5. The paper list, showing the company's choice.
    refill(m_見積書用紙, {QStringLiteral("E-401"), QStringLiteral("A4白紙")}, st.g見積書用紙);

    // 6. The line setting.
    core::明細行設定 &line = lineSetting();
    line.最大行数 = 15;
    line.最小行数 = 6;
    line.行高 = 315;
    line.切替記号 = st.g見積書明細行数 == line.最大行数 ? QStringLiteral("-") : QStringLiteral("+");
    if (line.行数 < line.最小行数 || line.行数 > line.最大行数)
        line.行数 = st.g見積書明細行数 >= 6 && st.g見積書明細行数 <= 15 ? st.g見積書明細行数 : 6;

    // 7. The size for that many lines.
    resizeFor(line.行数);
}

void Mitumori::Clear見積書(bool full)
{
    const core::Settings &st = S().settings;
    FormInit();
    m_読込番号.reset();
    if (full)
        m_伝票番号->clear();
    // A new estimate starts with these tax settings, whatever the company's defaults.
    m_customer->clear(QStringLiteral("外税"), QStringLiteral("切り捨て"));
    m_日付->setDate(QDate::currentDate());
    m_売上伝票番号->clear();
    Clear商品参照();
    Clear見積明細();
    m_合計->clear();
    m_税計->clear();
    m_税抜計->clear();
    m_納期->clear();
    if (st.g商品参照リスト == u"すべて" || st.g商品参照リスト == u"クイック")
        Read商品名in見積(st.g商品参照リスト);
    if (full) {
        AddCmd顧客名in見積();
        Read顧客区分();
        Read担当in見積();
        Read敬称in見積();
        Readランクin見積();
        Read支払条件();
        Read受渡場所();
        Read有効期限();
        Read単位in見積();
        Read商品区分();
    }
    for (ui::ListField *l : {m_支払条件, m_受渡場所, m_有効期限})
        if (l->count() > 0)
            l->setText(l->itemText(0));
    m_件名->clear();
    m_見積条件->hide();
    m_customer->showPage(0);
}

void Mitumori::Clear個人情報_見積() { m_customer->clearCustomer(); }

void Mitumori::Clear商品参照()
{
    sales::Clear商品参照(S().gWorkDB, k見積商品);
    m_lines->refreshProducts();
}

void Mitumori::Clear見積明細()
{
    estimates::Clear見積明細(S().gWorkDB);
    m_lines->refresh();
}

// --- Lists -------------------------------------------------------------------

void Mitumori::AddCmd顧客名in見積()
{
    // Every customer, by reading; none leaves the list as it is.
    db::Recordset rs = S().gDataDB.query(
        QStringLiteral("SELECT 名称 FROM 顧客マスタ ORDER BY japanese_key(ふりがな), rowid"));
    if (!rs.isValid() || rs.isEmpty())
        return;
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (const db::Value v = rs.value(0); !v.isNull())
            names << v.toString();
    m_customer->refillNames(names);
}

void Mitumori::Read顧客区分() { m_customer->Read顧客区分(); }
void Mitumori::Read担当in見積() { m_customer->Read担当(); }
void Mitumori::Read敬称in見積() { m_customer->Read敬称(); }
void Mitumori::Readランクin見積() { sales::fillCodeList(m_ランク, QStringLiteral("見積ランク")); }
void Mitumori::Read支払条件() { fillConditionList(m_支払条件, QStringLiteral("支払条件")); }
void Mitumori::Read受渡場所() { fillConditionList(m_受渡場所, QStringLiteral("受渡場所")); }
void Mitumori::Read有効期限() { fillConditionList(m_有効期限, QStringLiteral("有効期限")); }

void Mitumori::Read単位in見積()
{
    sales::Read参照リスト(S().gDataDB, S().gWorkDB, QStringLiteral("単位"), k見積単位参照);
    m_lines->refreshUnits();
}

void Mitumori::Read商品区分()
{
    sales::Read参照リスト(S().gDataDB, S().gWorkDB, QStringLiteral("商品区分"), k見積商品区分);
    m_lines->refreshCategories();
}

void Mitumori::Read商品名in見積(const QString &mode)
{
    sales::Read商品名(S().gDataDB, S().gWorkDB, mode, k見積商品);
    m_lines->refreshProducts();
}

void Mitumori::Read売上実績(const QString &顧客名)
{
    sales::Read売上実績(S().gDataDB, S().gWorkDB, 顧客名, k見積商品);
    m_lines->refreshProducts();
}

// --- The totals ------------------------------------------------------------------

void Mitumori::Calc明細() { m_lines->Calc明細(); }

sales::伝票合計 Mitumori::estimateTotals(const sales::明細合計 &sums) const
{
    const std::optional<QDate> date = m_日付->date();
    return Calc見積合計(sums, {m_customer->text(F::F税区分), m_customer->text(F::F税端数)},
                        date ? db::Value(*date) : db::Value(), S().settings);
}

void Mitumori::showTotals(const sales::伝票合計 &r)
{
    m_税抜計->setValue(r.税抜計);
    m_税計->setValue(r.税計);
    m_合計->setValue(r.合計);
}

// --- Number stepping ----------------------------------------------------------------

void Mitumori::cmdMonBef_Click()
{
    const std::optional<qint32> n = 見積番号Of(m_伝票番号->text());
    if (!n || *n <= 1)
        return;
    m_伝票番号->setText(QString::number(*n - 1));
    Read見積書();
    m_日付->setFocus();
}

void Mitumori::cmdMonNext_Click()
{
    const std::optional<qint32> n = 見積番号Of(m_伝票番号->text());
    if (!n || !見積番号Of(QString::number(qint64(*n) + 1)))
        return;
    m_伝票番号->setText(QString::number(*n + 1));
    Read見積書();
    m_日付->setFocus();
}

// --- Buttons ---------------------------------------------------------------------------

void Mitumori::cmdクリア_Click()
{
    Clear見積書(true);
    propose番号();
    m_伝票番号->setFocus();
}

void Mitumori::cmdメニュー_Click()
{
    core::navigateMenu(this);
}

void Mitumori::cmd戻る_Click()
{
    core::navigateBack(this);
}

void Mitumori::cmd閉じる_Click()
{
    S().settings.g見積書明細行数 = lineSetting().行数;
    core::navigateClose(this);
}

void Mitumori::cmd見積一覧_Click()
{
    core::HandOver &h = S().handover;
    if (const QString name = m_customer->text(F::F顧客名); !name.isEmpty())
        h.gOpen顧客名 = name;
    if (m_日付->date())
        h.gOpen日付 = *m_日付->date();
    // Until the list screen is in the program the button changes nothing.
    if (!core::isScreenRegistered(QStringLiteral("MitumoriList")))
        return;
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(QStringLiteral("MitumoriList"));
}

void Mitumori::cmd売上伝票_Click()
{
    core::FormStack(QStringLiteral("PUSH"), this);
    S().handover.gOpen売伝番号 = m_売上伝票番号->text();
    core::showScreen(QStringLiteral("Uden"));
}

void Mitumori::cmdHint_Click()
{
    core::showHint(objectName(), QStringLiteral("cmdHint"), windowTitle());
}

void Mitumori::cmd支払条件_Click()
{
    m_見積条件->show();
    m_見積条件->raise();
    m_納期->setFocus();
}

void Mitumori::cmd確定_Click()
{
    m_見積条件->hide();
    m_日付->setFocus();
}

// --- Lookups ------------------------------------------------------------------------

void Mitumori::cmd顧客参照_Click()
{
    const QString name = core::askCustomer();
    QWidget *field = m_customer->field(F::F顧客名);
    if (name.isEmpty()) {
        field->setFocus();
        return;
    }
    m_customer->setText(F::F顧客名, name);
    // Leaving the name for the grid takes the customer in, as typing it
    // would; run here once, since the window may not be active yet to see
    // the focus move.
    const QScopedValueRollback<bool> guard(m_leaving, true);
    field->setFocus();
    m_customer->takeCustomer();
    m_lines->setFocus();
}

void Mitumori::cmd郵便番号_Click() { m_customer->takePostal(); }

void Mitumori::cmdメモ_Click() { m_lines->writeMemo(core::askMemo()); }

// --- Leaving header fields ------------------------------------------------------------

bool Mitumori::eventFilter(QObject *watched, QEvent *event)
{
    watchDateEntry(watched, event);
    // The screen filters the application's events (its key preview), so the
    // fields' focus losses arrive here too. Only a move within this screen
    // counts: a message box or another window taking the focus is no leave.
    if (event->type() == QEvent::FocusOut && !m_leaving) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leave(w);
    }
    return ui::Screen::eventFilter(watched, event);
}

bool Mitumori::leave(QWidget *field)
{
    // A leave handler may beep, give the focus back or open a notice: the
    // focus moves it makes are no leaves of their own.
    const QScopedValueRollback<bool> guard(m_leaving, true);
    if (field == m_伝票番号)
        txt伝票番号_LostFocus();
    else if (m_customer->leave(field))
        return true;
    else if (field == m_日付 && !m_日付->hasUnreadableText() && dateMoved())
        Calc明細();  // the rate follows the date; a text that is no date the field refuses
    else if (auto *l = qobject_cast<ui::ListField *>(field); l && m_codeKinds.contains(l))
        leaveCodeList(l);
    else
        return false;
    return true;
}

void Mitumori::propose番号()
{
    m_伝票番号->setText(Get新見積番号(S().gDataDB));
    m_番号 = m_伝票番号->text();
}

void Mitumori::txt伝票番号_LostFocus()
{
    const QString text = m_伝票番号->text();
    // Only a changed number is read: leaving the field as it was keeps
    // what the screen holds.
    if (text == m_番号 && !text.isEmpty())
        return;
    if (text.isEmpty()) {
        propose番号();
        return;
    }
    if (見積番号Of(text)) {
        Read見積書();
        return;
    }
    // Only estimate numbers 1 to 2,147,483,647 are taken.
    core::Msg登録(QStringLiteral("チェック"), QString());
    m_伝票番号->setFocus();
    m_伝票番号->selectAll();
}

void Mitumori::leaveCodeList(ui::ListField *field)
{
    const QHash<ui::ListField *, void (Mitumori::*)()> reread = {
        {m_支払条件, &Mitumori::Read支払条件}, {m_受渡場所, &Mitumori::Read受渡場所}, {m_有効期限, &Mitumori::Read有効期限}};
    sales::leaveCodeList(field, m_codeKinds.value(field), true, [this, f = reread.value(field)] { (this->*f)(); });
}

// --- Keys ---------------------------------------------------------------------------------

void Mitumori::finishBuild()
{
    // The conditions' lists; the customer block keeps the rules of its own.
    m_codeKinds = {{m_支払条件, QStringLiteral("支払条件")},
                   {m_受渡場所, QStringLiteral("受渡場所")},
                   {m_有効期限, QStringLiteral("有効期限")}};
    const auto c = [this](F::Field f) { return m_customer->field(f); };

    auto lr = [](QWidget *enter, QWidget *left) { return Moves{enter, enter, left, nullptr, nullptr, -1}; };
    // The frame of the lines stands for the lines: a move there gives them the focus.
    m_moves = {
        {c(F::F担当), lr(c(F::F顧客名), m_日付)},
        {c(F::F顧客名), lr(c(F::F敬称), c(F::F担当))},
        {c(F::F敬称), lr(c(F::Fふりがな), c(F::F顧客名))},
        {c(F::F住所2), Moves{c(F::F電話番号), nullptr, nullptr, nullptr, nullptr, 1}},
        {c(F::F顧客区分), lr(c(F::F掛率), c(F::FFAX))},
        {m_ランク, lr(c(F::Fクイック), c(F::F掛率))},
        {c(F::Fクイック), lr(c(F::FMail), m_ランク)},
        {c(F::FMail), Moves{m_明細, nullptr, nullptr, nullptr, nullptr, 0}},
        {c(F::F税区分), lr(c(F::F税端数), m_明細)},
        {c(F::F税端数), lr(c(F::F税区分), c(F::F税区分))},
        {m_納期, Moves{m_有効期限, nullptr, nullptr, m_有効期限, m_受渡場所, -1}},
        {m_有効期限, lr(m_支払条件, m_納期)},
        {m_支払条件, lr(m_受渡場所, m_有効期限)},
        {m_受渡場所, lr(m_納期, m_支払条件)},
    };
    // The tab order of the header; the text, number and date fields move
    // along it by Enter or Down and back by Up.
    m_tabOrder = {m_伝票番号,        m_日付,           c(F::F担当),     c(F::F顧客名), c(F::F敬称),
                  c(F::Fふりがな),   c(F::F郵便番号),  c(F::F住所1),    c(F::F住所2),  c(F::F税区分),
                  c(F::F税処理),     m_納期,           m_件名,          m_有効期限,    c(F::F電話番号),
                  c(F::FFAX),        c(F::F顧客区分),  c(F::F掛率),     c(F::F締日),   m_ランク,
                  c(F::Fクイック),   c(F::FMail),      m_支払条件,      m_受渡場所,    c(F::F税端数)};
    for (int i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
}

bool Mitumori::moveByKey(QWidget *from, int key)
{
    auto go = [this](QWidget *to, int tab) {
        if (tab >= 0)
            m_customer->showPage(tab);
        if (to == m_明細)
            m_lines->setFocus(Qt::TabFocusReason);
        else if (to)
            to->setFocus(Qt::TabFocusReason);
        return true;
    };
    if (const auto it = m_moves.constFind(from); it != m_moves.constEnd()) {
        const Moves &m = *it;
        QWidget *to = isEnter(key)                ? m.enter
                      : key == Qt::Key_Right      ? m.right
                      : key == Qt::Key_Left       ? m.left
                      : key == Qt::Key_Down       ? m.down
                      : key == Qt::Key_Up         ? m.up
                                                  : nullptr;
        if (!to)
            return false;
        if (isEnter(key))
            if (auto *l = qobject_cast<ui::ListField *>(from); l && l->enterTakesFirst())
                l->takeFirstIfEmpty();
        return go(to, isEnter(key) ? m.tab : -1);
    }
    // The other text, number and date fields (the print name excepted).
    if (qobject_cast<ui::ListField *>(from) || from == m_customer->field(F::F印刷名称))
        return false;
    const int at = m_tabOrder.indexOf(from);
    if (at < 0)
        return false;
    const int step = isEnter(key) || key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    if (step == 0)
        return false;
    for (int i = at + step; i >= 0 && i < m_tabOrder.size(); i += step) {
        QWidget *to = m_tabOrder[i];
        if (to->isVisibleTo(this) && to->isEnabled() && to->focusPolicy() != Qt::NoFocus) {
            if (!to->isVisible())
                m_customer->showPageOf(to);
            return go(to, -1);
        }
    }
    return true;
}

bool Mitumori::keyPreview(QKeyEvent *event)
{
    if (pressFunctionKey(event))
        return true;
    const int k = event->key();
    if (k == Qt::Key_Escape) {
        if (!hideOpenPanel({m_SelEnt}))
            core::unloadScreen(this);
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return false;
    if (k == Qt::Key_Delete)
        return focus == m_見積書用紙 || focus == m_customer->field(F::F税区分)
               || focus == m_customer->field(F::F税端数);
    // An open list takes its own keys.
    if (auto *l = qobject_cast<ui::ListField *>(focus); l && l->view()->isVisible())
        return false;
    return moveByKey(focus, k);
}

} // namespace estimates
