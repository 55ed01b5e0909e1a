// The header fields of the slip screen: their keys, and what leaving the
// slip's own fields does; the customer block keeps the rules of its fields
// (sales/lineui/customerblock.h).

#include "sales/screens/uden.h"

#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "sales/lineui/customerblock.h"
#include "sales/lineui/sliplines.h"
#include "sales/remarks.h"

#include <QApplication>
#include <QFocusEvent>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

} // namespace

void Uden::connectHeader()
{
    using F = CustomerBlock;
    const auto c = [this](F::Field f) { return m_customer->field(f); };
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
        {c(F::F担当), c(F::F顧客名), m_日付, false, -1, -1, true},
        {c(F::F顧客名), c(F::F敬称), c(F::F担当), false, -1, -1, true},
        {c(F::F敬称), c(F::Fふりがな), c(F::F顧客名), false, -1, -1, true},
        {c(F::Fふりがな), c(F::F郵便番号), c(F::F担当), true, -1, -1, true},
        {c(F::F郵便番号), c(F::F住所1), c(F::F電話番号), true, -1, 1, true},
        {c(F::F住所1), c(F::F住所2), c(F::F郵便番号), true, -1, -1, true},
        {c(F::F住所2), c(F::F電話番号), c(F::F住所1), false, 1, -1, true},
        {c(F::F電話番号), c(F::FFAX), nullptr, false, -1, -1, false},
        {c(F::FFAX), c(F::Fクイック), nullptr, false, -1, -1, true},
        {c(F::Fクイック), c(F::F顧客区分), c(F::FFAX), false, -1, -1, true},
        {c(F::F顧客区分), c(F::FMail), c(F::Fクイック), false, -1, -1, true},
        {c(F::FMail), c(F::F締日), c(F::F顧客区分), false, -1, -1, true},
        {c(F::F締日), c(F::F掛率), nullptr, false, -1, -1, true},
        {c(F::F掛率), c(F::F請求先), c(F::F締日), false, -1, -1, true},
        {c(F::F請求先), m_印刷名, c(F::F掛率), false, 2, -1, true},
        {m_印刷名, m_備考, c(F::F請求先), false, -1, 1, true},
        {c(F::F税区分), c(F::F税端数), nullptr, false, -1, -1, false},  // ← into the lines, below
        {c(F::F税端数), c(F::F税処理), c(F::F税区分), false, -1, -1, true},
        {c(F::F税処理), c(F::FMail), c(F::F税端数), false, -1, -1, true},
    };
    for (const Route &r : routes) {
        // Every field's page is shown before the focus goes there.
        auto show = [this](QWidget *target, int n) {
            return [this, target, n] {
                if (n >= 0)
                    m_customer->showPage(n);
                else
                    m_customer->showPageOf(target);
            };
        };
        QSet<int> forward = enter;
        forward.insert(r.vertical ? Qt::Key_Down : Qt::Key_Right);
        addKeyRoute(r.field, forward, r.next, show(r.next, r.nextPage));
        if (r.hasPrevious)
            addKeyRoute(r.field, {r.vertical ? Qt::Key_Up : Qt::Key_Left}, r.previous, show(r.previous, r.previousPage));
    }
    // Enter leaves the date as it leaves the other header fields: that leave
    // re-taxes a moved slip, so the totals shown are the ones the save takes.
    addKeyRoute(m_日付, enter, c(F::F担当));
    addKeyRoute(c(F::F税区分), {Qt::Key_Left}, nullptr, [this] { m_lines->setFocus(Qt::TabFocusReason); });
    for (F::Field pickOnly : {F::Fクイック, F::F税区分, F::F税端数, F::F税処理})
        addKeyRoute(c(pickOnly), {Qt::Key_Delete}, nullptr);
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
    if (m_customer->leave(w))
        return;
    if (w == m_但書List) {
        leaveCodeList(m_但書List, QStringLiteral("領収書但書"), true, [this] { Read但書(); });
    } else if (w == m_日付) {
        if (m_日付->hasUnreadableText())
            return;  // the field refuses it and keeps the focus
        if (m_日付->isNull())
            m_日付->setDate(QDate::currentDate());
        // The rate follows the date: a moved slip must not keep, and save,
        // the tax of its former date.
        if (dateMoved())
            Calc明細();
    }
}

void Uden::customerLoaded(const QString &name)
{
    if (QString::compare(name, m_loaded顧客名, Qt::CaseInsensitive) != 0)
        m_印刷名->clear();
    m_loaded顧客名 = name;
}

void Uden::customerCleared()
{
    m_見積番号->clear();
    m_印刷名->clear();
    m_入金->clear();
    m_loaded顧客名.clear();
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
