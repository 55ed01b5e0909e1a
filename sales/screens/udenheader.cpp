// The header fields of the slip screen: their keys, and what leaving them
// tests, cuts, fills in or registers.

#include "sales/screens/uden.h"

#include "core/codeentry.h"
#include "core/postal.h"
#include "core/records.h"
#include "core/screens/showmsg.h"
#include "core/screens/textlen.h"
#include "core/session.h"
#include "platform/base/cp932.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "sales/lineui/sliplines.h"
#include "sales/remarks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTabWidget>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

// The 40-byte cut of names and addresses; true when the text was cut.
template<class F> bool cut40(F *field)
{
    const QString text = field->text();
    if (base::byteLengthCp932(text) <= 40)
        return false;
    field->setText(base::leftBytesCp932(text, 40));
    return true;
}

} // namespace

void Uden::connectHeader()
{
    const QSet<int> enter{Qt::Key_Return, Qt::Key_Enter};
    // field, Enter and forward key target, backward key target; the keys of
    // the three reading and address fields are ↓ and ↑, the others → and ←.
    struct Route
    {
        QWidget *field;
        QWidget *next;
        QWidget *previous;  // nullptr: the key stays in the field
        bool vertical;
        int nextPage;       // -1: none
        int previousPage;
        bool hasPrevious;
    };
    const Route routes[] = {
        {m_担当, m_顧客名, m_日付, false, -1, -1, true},
        {m_顧客名, m_敬称, m_担当, false, -1, -1, true},
        {m_敬称, m_ふりがな, m_顧客名, false, -1, -1, true},
        {m_ふりがな, m_郵便番号, m_担当, true, -1, -1, true},
        {m_郵便番号, m_住所1, m_電話番号, true, -1, 1, true},
        {m_住所1, m_住所2, m_郵便番号, true, -1, -1, true},
        {m_住所2, m_電話番号, m_住所1, false, 1, -1, true},
        {m_電話番号, m_FAX, nullptr, false, -1, -1, false},
        {m_FAX, m_クイック, nullptr, false, -1, -1, true},
        {m_クイック, m_顧客区分, m_FAX, false, -1, -1, true},
        {m_顧客区分, m_Mail, m_クイック, false, -1, -1, true},
        {m_Mail, m_締日, m_顧客区分, false, -1, -1, true},
        {m_締日, m_掛率, nullptr, false, -1, -1, true},
        {m_掛率, m_請求先, m_締日, false, -1, -1, true},
        {m_請求先, m_印刷名, m_掛率, false, 2, -1, true},
        {m_印刷名, m_備考, m_請求先, false, -1, 1, true},
        {m_税区分, m_税端数, nullptr, false, -1, -1, false},  // ← into the lines, below
        {m_税端数, m_税処理, m_税区分, false, -1, -1, true},
        {m_税処理, m_Mail, m_税端数, false, -1, -1, true},
    };
    for (const Route &r : routes) {
        // Every field's page is shown before the focus goes there.
        auto show = [this, target = r.next](int n) {
            return [this, target, n] {
                if (n >= 0)
                    m_tab->setCurrentIndex(n);
                else if (target && m_tab->isAncestorOf(target))
                    for (int i = 0; i < m_tab->count(); ++i)
                        if (m_tab->widget(i)->isAncestorOf(target))
                            m_tab->setCurrentIndex(i);
            };
        };
        QSet<int> forward = enter;
        forward.insert(r.vertical ? Qt::Key_Down : Qt::Key_Right);
        addKeyRoute(r.field, forward, r.next, show(r.nextPage));
        if (r.hasPrevious) {
            auto back = [this, target = r.previous, n = r.previousPage] {
                if (n >= 0)
                    m_tab->setCurrentIndex(n);
                else if (target && m_tab->isAncestorOf(target))
                    for (int i = 0; i < m_tab->count(); ++i)
                        if (m_tab->widget(i)->isAncestorOf(target))
                            m_tab->setCurrentIndex(i);
            };
            addKeyRoute(r.field, {r.vertical ? Qt::Key_Up : Qt::Key_Left}, r.previous, back);
        }
    }
    addKeyRoute(m_税区分, {Qt::Key_Left}, nullptr, [this] { m_lines->setFocus(Qt::TabFocusReason); });
    for (QWidget *pickOnly : {static_cast<QWidget *>(m_クイック), static_cast<QWidget *>(m_税区分),
                              static_cast<QWidget *>(m_税端数), static_cast<QWidget *>(m_税処理)})
        addKeyRoute(pickOnly, {Qt::Key_Delete}, nullptr);
    m_担当->setEnterTakesFirst(true);
    m_敬称->setEnterTakesFirst(true);
    qApp->installEventFilter(this);
}

bool Uden::eventFilter(QObject *watched, QEvent *event)
{
    watchDateEntry(watched, event);
    if (event->type() == QEvent::FocusOut && loaded() && !m_loading && watched->isWidgetType()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            headerLeft(static_cast<QWidget *>(watched));
    }
    return ui::Screen::eventFilter(watched, event);
}

void Uden::headerLeft(QWidget *w)
{
    if (w == m_顧客名)
        顧客名Left();
    else if (w == m_敬称 || w == m_担当 || w == m_顧客区分 || w == m_但書List)
        codeListLeft(static_cast<ui::ListField *>(w));
    else if (w == m_税区分 || w == m_税端数 || w == m_税処理)
        Calc明細();
    else if (w == m_ふりがな || w == m_住所1 || w == m_住所2 || w == m_請求先)
        cut40(static_cast<ui::TextField *>(w));
    else if (w == m_締日) {
        if (const auto d = m_締日->intValue(); d && (*d < 1 || *d > 31))
            m_締日->clear();
    } else if (w == m_日付) {
        if (m_日付->isNull())
            m_日付->setDate(QDate::currentDate());
        // The rate follows the date: a moved slip must not keep, and save,
        // the tax of its former date.
        if (dateMoved())
            Calc明細();
    } else if (w == m_郵便番号) {
        if (!m_郵便番号->text().isEmpty() && m_住所1->text().isEmpty())
            m_住所1->setText(core::Seek住所with郵便番号(S().paths.gYubinDBPath, m_郵便番号->text()));
    }
}

void Uden::顧客名Left()
{
    cut40(m_顧客名);
    const QString name = m_顧客名->text();
    if (name.isEmpty()) {
        Clear個人情報_売上伝票();
        return;
    }
    const core::Settings &st = S().settings;
    core::CurrentRecords &c = S().current;
    c.gKokyaku名称 = name;
    core::Read顧客マスタ(S().gDataDB, st, c, QStringLiteral("名称"));
    if (!c.gKokyaku名称.isEmpty()) {
        m_ふりがな->setText(c.gKokyakuふりがな);
        m_住所1->setText(c.gKokyaku住所1);
        m_住所2->setText(c.gKokyaku住所2);
        m_電話番号->setText(c.gKokyaku電話番号);
        m_郵便番号->setText(c.gKokyaku郵便番号);
        m_敬称->setText(c.gKokyaku敬称);
        m_顧客区分->setText(c.gKokyaku顧客区分);
        m_税区分->setText(c.gKokyaku税区分);
        m_税端数->setText(c.gKokyaku税端数);
        m_税処理->setText(c.gKokyaku税処理);
        m_Mail->setText(c.gKokyakuEmail);
        m_FAX->setText(c.gKokyakuFAX);
        m_印刷名称->setText(c.gKokyaku印刷名);
        m_クイック->setText(c.gKokyakuクイック);
        m_請求先->setText(c.gKokyaku請求先名);
        // A customer without a rate is priced at 100 %, never at the rate of
        // the customer shown before.
        if (c.gKokyaku掛率 != 0)
            m_掛率->setDoubleValue(c.gKokyaku掛率);
        else
            m_掛率->clear();
        if (c.gKokyaku締日 != 0)
            m_締日->setIntValue(c.gKokyaku締日);
        else
            m_締日->clear();
        // The sheet prints' addressee belongs to the customer shown before.
        if (QString::compare(name, m_loaded顧客名, Qt::CaseInsensitive) != 0)
            m_印刷名->clear();
        m_loaded顧客名 = name;
    }
    if (st.g売上実績 && st.g商品参照リスト == u"実績")
        Read売上実績(name);
}

void Uden::codeListLeft(ui::ListField *field)
{
    if (!core::ChkTextLenB(field, 40))
        return;
    const core::Settings &st = S().settings;
    const QString text = field->text();
    QString kind;
    bool on = true;
    std::function<void()> reread;
    if (field == m_敬称) {
        kind = QStringLiteral("敬称");
        on = st.g敬称登録;
        reread = [this] { Read敬称(); };
    } else if (field == m_担当) {
        kind = QStringLiteral("担当");
        on = st.g担当登録;
        reread = [this] { Read担当(); };
    } else if (field == m_顧客区分) {
        kind = QStringLiteral("顧客区分");
        on = st.g顧客区分登録;
        reread = [this] { Read顧客区分(); };
    } else {
        kind = QStringLiteral("領収書但書");
        reread = [this] { Read但書(); };
    }
    if (!text.isEmpty() && on) {
        db::Error error;
        if (core::AutoEntryコード(S().gDataDB, st, kind, text, &error)) {
            reread();
            field->setText(text);
        } else if (error) {
            core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), text);
        }
    }
    if (field == m_顧客区分 && !text.isEmpty()) {
        const std::optional<base::Currency> rate = m_掛率->value();
        if (!rate || rate->isZero()) {
            // A class without a row gives 0 (full price); one without a rate
            // leaves the field as it is.
            if (const std::optional<double> classRate = core::Read掛率(S().gDataDB, text))
                m_掛率->setDoubleValue(*classRate);
        }
    }
}

void Uden::Entry売伝備考()
{
    const QString remark = m_備考->text();
    if (remark.isEmpty())
        return;
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), QStringLiteral(" 売上伝票の備考")))
        return;
    if (sales::Entry売伝備考(S().gDataDB, remark))
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), QStringLiteral("売上伝票の備考 "));
    else
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了"), QStringLiteral("売上伝票の備考 "));
}

} // namespace sales
