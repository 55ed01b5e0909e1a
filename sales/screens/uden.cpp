#include "sales/screens/uden.h"

#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "core/smallhelpers.h"
#include "platform/base/currency.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "reports/screens/slipinvoiceoutput.h"
#include "reports/screens/slipoutput.h"
#include "sales/lineui/customerblock.h"
#include "sales/lineui/sliplines.h"
#include "sales/recovery.h"
#include "sales/slipnumber.h"
#include "sales/worktables.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

namespace sales {

namespace {

core::Session &S() { return core::session(); }
core::明細行設定 &lineSetting() { return S().settings.g明細行[0]; }

// An amount of the slip as its "#,###" field shows it; empty for none.
std::optional<base::Currency> amountOf(const db::Value &v)
{
    return v.isNull() ? std::nullopt : std::optional(v.toCurrency());
}

// What the slip print and the slip's invoice both take from the slip the
// save takes; the date the caller gives as each wants it.
template<class Fields> Fields addressed(const 売上伝票 &slip, const decltype(Fields::日付) &date)
{
    Fields f;
    f.伝票番号 = slip.伝票番号;
    f.日付 = date;
    f.郵便番号 = slip.郵便番号;
    f.住所1 = slip.住所1;
    f.住所2 = slip.住所2;
    f.電話番号 = slip.電話番号;
    f.顧客名 = slip.顧客名;
    f.敬称 = slip.敬称;
    f.税抜計 = amountOf(slip.税抜計);
    f.税計 = amountOf(slip.税計);
    f.合計 = amountOf(slip.合計);
    return f;
}

} // namespace

Uden::Uden(QWidget *parent) : SlipScreen(parent)
{
    setObjectName(QStringLiteral("Uden"));
    setWindowTitle(QStringLiteral("売上伝票"));
    QSet<int> keys = defaultPreviewKeys();
    keys.unite({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down});
    setPreviewKeys(keys);
    // The slip's own function keys; Esc, which has no button, closes the
    // open option panel.
    static constexpr ui::KeyedCommand kOwnKeys[] = {
        {u"F1", u"cmdメニュー", u"メニュー"}, {u"F3", u"cmd顧客参照", u"顧客"}, {u"F4", u"cmdメモ", u"メモ"},
        {u"F7", u"cmd元帳", u"売上一覧"},     {u"F8", u"cmd請求書", u"請求書"}, {u"F10", u"cmd見積", u"見積書"},
    };
    build(7980, kOwnKeys);
    resizeFor(6, false);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Uden::noteFocusWindow);
    connect(m_売上伝票用紙, &QComboBox::currentTextChanged, this, &Uden::cmb売上伝票用紙_Change);
}

Uden::~Uden() = default;

QWidget *createUden() { return new Uden; }

// --- Loading and activation -------------------------------------------------

bool Uden::takesActivation() const
{
    // Coming back from a message box or a lookup dialog over this screen is
    // no activation: the clerk never left the slip; nor is one during the load.
    return !m_loading && !m_lastOtherWasModal;
}

void Uden::noteFocusWindow(QWindow *window)
{
    // The window the focus was in before this screen got it back, whichever
    // of the two the system reports first.
    if (window && window != windowHandle())
        m_lastOtherWasModal = QApplication::activeModalWidget() != nullptr;
}

void Uden::load()
{
    core::HandOver &h = S().handover;
    m_loading = true;
    // Bound first: an estimate taken in by the activation fills the lines
    // and their totals before FormInit runs.
    m_lines->bind(S().gWorkDB);
    activate();
    FormInit();
    if (h.gOpen売伝番号 == u"0")
        h.gOpen売伝番号.clear();
    letRepaint();
    if (S().watch.gWatch売上再表示) {
        Restore売上伝票();
        S().watch.gWatch売上再表示 = false;
    } else if (h.gOpen売伝番号.isEmpty() && !h.g見積転記) {
        Clear売上伝票(true);
        Set新伝票番号();
        m_伝票番号->setFocus();
    }
    h.gOpen売伝番号.clear();
    core::Clear売伝引数(h);
    m_loading = false;
}

void Uden::activate()
{
    core::HandOver &h = S().handover;
    if (!h.gOpen売伝番号.isEmpty()) {
        if (!売上伝票番号Of(h.gOpen売伝番号)) {
            // A marker number is no slip of this screen; "0" on a fresh load
            // means none. Taken before the notice, whose closing activates
            // the screen again.
            const bool none = m_loading && h.gOpen売伝番号 == u"0";
            h.gOpen売伝番号.clear();
            if (!none)
                core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QString::fromUtf16(k伝票番号Subject));
        } else {
            m_伝票番号->setText(h.gOpen売伝番号);
            Clear売上伝票(false);
            Read売上伝票();
            if (!m_loading)
                h.gOpen売伝番号.clear();
        }
    }
    if (h.g見積転記) {
        Read見積転記();
        m_customer->field(CustomerBlock::F担当)->setFocus();
        // Taken once: the load empties it at its end, a later activation here.
        if (!m_loading)
            core::Clear売伝引数(h);
    }
    m_customer->showPage(0);
}

// --- FormInit and clearing ---------------------------------------------------

void Uden::FormInit()
{
    core::Settings &st = S().settings;
    db::Database &work = S().gWorkDB;

    // 1. Data sources, bound once to the work file's tables.
    m_lines->bind(work);

    // 2. The option panels where they stand.
    m_SelEnt->moveTwips(2340, 4020);
    m_Sel請求書->moveTwips(4290, 3915);
    m_商品詳細->moveTwips(1380, 780);

    // 3. Dates by the era setting.
    const bool western = st.g年号 == u"西暦";
    m_日付->setFormats(st.g年号, QStringLiteral("yy/mm/dd"), QStringLiteral("ggg ee年mm月dd日"));
    m_日付->setCalendarTitleFormats(QStringLiteral("yyyy年 mm月"), QStringLiteral("ggg ee年 mm月"));
    m_日付->resize(ui::twipsToPixelsX(western ? 1335 : 2340, m_日付), m_日付->height());
    m_frame日付->move(ui::twipsToPixelsX(western ? 5720 : 6660, m_frame日付), m_frame日付->y());
    m_入金日付->setFormats(st.g年号, QStringLiteral("yyyy/mm/dd"), QStringLiteral("g ee/mm/dd"));
    m_入金日付->setCalendarTitleFormats(QStringLiteral("yyyy年 mm月"), QStringLiteral("ggg ee年 mm月"));
    m_入金日付->resize(ui::twipsToPixelsX(western ? 1700 : 1400, m_入金日付), m_入金日付->height());
    m_frame入金日付->resize(ui::twipsToPixelsX(western ? 2115 : 3075, m_frame入金日付), m_frame入金日付->height());

    // 4. Quantities and prices with or without decimals.
    m_lines->applyFormats(st);
    m_単価->setFormats(st.g単価小数 ? QStringLiteral("##,###,###.00") : QStringLiteral("##,###,###"));
    m_単価->setDecimals(st.g単価小数 ? 2 : 0);

    // 5. The paper lists, showing the company's choice.
    refill(m_売上伝票用紙,
           {QStringLiteral("D-401"), QStringLiteral("D-402"), QStringLiteral("D-403"), QStringLiteral("D-404"),
            QStringLiteral("D-405"), QStringLiteral("A4白紙")},
           st.g売上伝票用紙);
    refill(m_請求明細用紙, {QStringLiteral("A4白紙"), QStringLiteral("B-401"), QStringLiteral("B-402")}, st.g請求書用紙);

    // 6. The line setting.
    core::明細行設定 &line = lineSetting();
    line.行数 = st.g売伝明細行数 >= 6 && st.g売伝明細行数 <= 15 ? st.g売伝明細行数 : 6;
    line.最大行数 = 15;
    line.最小行数 = 6;
    line.行高 = 315;
    line.切替記号 = line.最大行数 != line.行数 ? QStringLiteral("+") : QStringLiteral("-");

    // 7. The size for that many lines.
    resizeFor(line.行数, false);
}

void Uden::Clear売上伝票(bool newSlip)
{
    FormInit();
    m_読込番号.reset();
    if (newSlip)
        m_伝票番号->clear();
    m_日付->setDate(QDate::currentDate());
    m_入金日付->clear();
    Clear伝票明細();
    Clear商品参照();
    Clear個人情報_売上伝票();
    m_税計->clear();
    m_税抜計->clear();
    m_合計額->clear();
    m_Time->clear();
    m_見積番号->clear();
    m_備考->clear();
    const QString mode = S().settings.g商品参照リスト;
    if (mode == u"すべて" || mode == u"クイック")
        Read商品名(mode);
    if (newSlip) {
        AddCmd顧客名();
        Read担当();
        Read敬称();
        Read顧客区分();
        Read但書();
        Read単位();
        Read商品区分();
    }
}

void Uden::Clear個人情報_売上伝票()
{
    // The slip's own fields of the block go with it (customerCleared).
    m_customer->clearCustomer();
}

void Uden::Clear商品参照()
{
    sales::Clear商品参照(S().gWorkDB);
    m_lines->refreshProducts();
}

void Uden::Clear伝票明細()
{
    sales::Clear伝票明細(S().gWorkDB);
    m_lines->refresh();
}

// --- Lists -------------------------------------------------------------------

void Uden::AddCmd顧客名()
{
    // Only the customers on the quick list; none leaves the list as it is.
    if (const std::optional<QStringList> names = sales::AddCmd顧客名(S().gDataDB))
        m_customer->refillNames(*names);
}

void Uden::Read担当() { m_customer->Read担当(); }
void Uden::Read敬称() { m_customer->Read敬称(); }
void Uden::Read顧客区分() { m_customer->Read顧客区分(); }
void Uden::Read但書() { fillCodeList(m_但書List, QStringLiteral("領収書但書"), true, [] { letRepaint(); }); }

void Uden::Read単位()
{
    const QStringList names = Read参照リスト(S().gDataDB, S().gWorkDB, QStringLiteral("単位"),
                                             QStringLiteral("w売伝単位参照"));
    refill(m_単位List, names);
    m_lines->refreshUnits();
}

void Uden::Read商品区分()
{
    const QStringList names = Read参照リスト(S().gDataDB, S().gWorkDB, QStringLiteral("商品区分"),
                                             QStringLiteral("w売伝商品区分"));
    refill(m_商品区分List, names);
    m_lines->refreshCategories();
}

void Uden::Read商品名(const QString &mode)
{
    sales::Read商品名(S().gDataDB, S().gWorkDB, mode);
    m_lines->refreshProducts();
}

void Uden::Read売上実績(const QString &顧客名)
{
    if (顧客名.isEmpty())
        return;
    sales::Read売上実績(S().gDataDB, S().gWorkDB, 顧客名);
    m_lines->refreshProducts();
}

// --- Slips read, taken over and restored ----------------------------------------

// Read売上伝票, Read見積転記 and DeleteUden: udenread.cpp.

void Uden::Restore売上伝票()
{
    sales::売上伝票 slip = slipFromScreen();
    sales::Restore売上伝票(S().gWorkDB, slip);
    slipToScreen(slip);
    m_lines->refresh();
}

// --- The slip number ------------------------------------------------------------

void Uden::Set新伝票番号()
{
    if (const std::optional<qint64> n = Get新売上伝票番号(S().gDataDB)) {
        m_伝票番号->setText(QString::number(*n));
        return;
    }
    m_伝票番号->clear();
    core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), QString::fromUtf16(k番号切れText));
}

void Uden::step伝票番号(qint64 delta)
{
    bool ok = false;
    const qint64 n = m_伝票番号->text().toLongLong(&ok) + delta;
    if (!ok)
        return;
    if (!is売上伝票番号(n)) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QString::fromUtf16(k伝票番号Subject));
        return;
    }
    m_伝票番号->setText(QString::number(n));
    Read売上伝票();
}

void Uden::cmdMonBef_Click()
{
    if (m_伝票番号->text().isEmpty())
        return;
    if (m_伝票番号->text().toLongLong() > 1)
        step伝票番号(-1);
    else
        m_伝票番号->setText(QStringLiteral("1"));
    m_日付->setFocus();
}

void Uden::cmdMonNext_Click()
{
    if (m_伝票番号->text().isEmpty())
        return;
    step伝票番号(+1);
    m_日付->setFocus();
}

bool Uden::txt伝票番号_KeyDown(QKeyEvent *event)
{
    const int k = event->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Down)
        return false;
    if (m_伝票番号->text().isEmpty()) {
        Set新伝票番号();
    } else if (!売上伝票番号Of(m_伝票番号->text())) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QString::fromUtf16(k伝票番号Subject));
        m_伝票番号->setFocus();
        m_伝票番号->selectAll();
        return true;
    } else {
        Read売上伝票();
    }
    m_日付->setFocus();
    return true;
}

// --- Keys and buttons --------------------------------------------------------------

bool Uden::keyPreview(QKeyEvent *event)
{
    if (pressFunctionKey(event))
        return true;
    const int k = event->key();
    if (k == Qt::Key_Escape)
        return hideOpenPanel({m_SelEnt, m_Sel請求書});
    if (QApplication::focusWidget() == m_伝票番号)
        return txt伝票番号_KeyDown(event);
    return false;
}

void Uden::cmdクリア_Click()
{
    Clear売上伝票(true);
    Set新伝票番号();
    m_customer->showPage(0);
    m_伝票番号->setFocus();
}

void Uden::cmdメニュー_Click()
{
    core::navigateMenu(this);
}

void Uden::cmd閉じる_Click()
{
    core::Settings &st = S().settings;
    st.g売伝明細行数 = lineSetting().行数;
    S().handover.gOpen日付 = QDate();
    S().handover.gOpen顧客名.clear();
    core::navigateClose(this);
}

void Uden::cmd戻る_Click()
{
    core::navigateBack(this);
}

void Uden::cmdHint_Click()
{
    core::showHint(objectName(), QStringLiteral("cmdHint"), windowTitle());
}

void Uden::cmd請求書_Click()
{
    m_Sel請求書->show();
    m_Sel請求書->raise();
    button(QStringLiteral("cmdPrn請求書0"))->setFocus();
}

void Uden::cmdPrn請求書_Click(int index)
{
    // 印刷, 日付なし印刷, ﾌﾟﾚﾋﾞｭｰ: with dates, preview.
    static constexpr bool kWithDates[] = {true, false, true};
    static constexpr bool kPreview[] = {false, false, true};
    if (index >= 0 && index < 3)
        Exec請求書印刷(kWithDates[index], kPreview[index]);
    m_Sel請求書->hide();
    m_伝票番号->setFocus();
}

void Uden::Exec請求書印刷(bool withDates, bool preview)
{
    const auto f = addressed<reports::SlipInvoiceFields>(slipFromScreen(), m_日付->date());

    core::Session &s = core::session();
    reports::SlipPrintContext context{s.gDataDB, s.gWorkDB, s.prnForm, s.prn, s.settings};
    reports::Exec請求書印刷(m_請求明細用紙->text(), f, withDates, preview, QDate::currentDate(), context, this);
}

void Uden::cmd見積_Click()
{
    core::FormStack(QStringLiteral("PUSH"), this);
    // Handed over rather than written into the estimate's number field: the
    // estimate screen reads it as soon as it comes forward, so that nothing
    // it held before can be saved under this number.
    if (!m_見積番号->text().isEmpty())
        S().handover.gOpen見積番号 = m_見積番号->text();
    core::showScreen(QStringLiteral("Mitumori"));
}

void Uden::cmb売上伝票用紙_Change()
{
    m_但書->setVisible(m_売上伝票用紙->text() == u"D-402");
}

void Uden::Exec納品書印刷(bool withDate, bool preview)
{
    const 売上伝票 slip = slipFromScreen();
    auto f = addressed<reports::SlipFields>(slip, m_日付->text());
    f.FAX = slip.FAX;
    f.担当 = slip.担当;
    f.印刷名 = slip.印刷名;
    f.印刷名称 = slip.印刷名称;
    f.入金 = amountOf(slip.入金);
    f.入金日付 = m_入金日付->date();
    f.備考 = slip.備考;
    f.但書 = m_但書List->text();

    core::Session &s = core::session();
    reports::SlipPrintContext context{s.gDataDB, s.gWorkDB, s.prnForm, s.prn, s.settings};
    reports::Exec納品書印刷(m_売上伝票用紙->text(), f, withDate, preview, context, this);
}

} // namespace sales
