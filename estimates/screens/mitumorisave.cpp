// The estimate screen's save, read, delete and transfer: the save-and-print
// panel SelEnt, the checks, and estimates/estimatesave.h with the screen's
// values.
#include "estimates/screens/mitumori.h"

#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "estimates/estimatesave.h"
#include "estimates/estimatetables.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/modal.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "sales/lineui/customerblock.h"
#include "sales/slipnumber.h"

#include <QPushButton>
#include <QTabWidget>

namespace estimates {

namespace {

core::Session &S() { return core::session(); }

using F = sales::CustomerBlock;

// Null and the empty string count alike as nothing stored.
bool isEmpty(const db::Value &v)
{
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

// A snapshot of the header and the totals as shown. The lines are not in it: the check and the
// save take them from the work database.
見積書 Mitumori::estimateFromScreen() const
{
    const sales::CustomerBlock &c = *m_customer;
    見積書 e;
    e.伝票番号 = m_伝票番号->text();
    // A field without a date gives an invalid QDate, as 納期 does below.
    e.日付 = m_日付->date().value_or(QDate());
    e.名称 = c.text(F::F顧客名);
    e.ふりがな = c.text(F::Fふりがな);
    e.担当者 = c.text(F::F担当);
    e.郵便番号 = c.text(F::F郵便番号);
    e.住所1 = c.text(F::F住所1);
    e.住所2 = c.text(F::F住所2);
    e.税区分 = c.text(F::F税区分);
    e.税端数 = c.text(F::F税端数);
    e.電話番号 = c.text(F::F電話番号);
    e.敬称 = c.text(F::F敬称);
    e.件名 = m_件名->text();
    e.ランク = m_ランク->text();
    e.消費税 = money(m_税計);
    e.税抜計 = money(m_税抜計);
    e.金額 = money(m_合計);
    e.納期 = m_納期->date().value_or(QDate());
    e.締日 = db::Value::from(c.closingDay());
    e.売上伝票番号 = m_売上伝票番号->text();
    e.FAX = c.text(F::FFAX);
    e.掛率 = db::Value::from(c.rate());
    e.Email = c.text(F::FMail);
    e.顧客区分 = c.text(F::F顧客区分);
    e.クイック = c.text(F::Fクイック);
    e.支払条件 = m_支払条件->text();
    e.受渡場所 = m_受渡場所->text();
    e.有効期限 = m_有効期限->text();
    e.税処理 = c.text(F::F税処理);
    // The number last read or saved here goes along, so that a save can tell the estimate being
    // edited from another one stored under the same number.
    e.読込番号 = m_読込番号;
    return e;
}

// --- The save-and-print panel ------------------------------------------------

void Mitumori::cmd登録_Click()
{
    m_SelEnt->show();
    m_SelEnt->raise();
    m_登録サブ[0]->setFocus();
}

// Button 0 prints and saves, 1 saves, 2 previews, 3 prints without saving and 4 only closes the
// panel. Just the two saving buttons run the entry check.
void Mitumori::cmd登録サブ_Click(int index)
{
    switch (index) {
    case 0: {
        // The check has already moved the focus to what is missing, so the panel gives way to it.
        if (!見積書EntryCheck()) {
            m_SelEnt->hide();
            return;
        }
        // A No here leaves the panel open for another choice.
        if (!core::Msg登録(QStringLiteral("確認"), m_customer->text(F::F顧客名) + QStringLiteral(" ")))
            return;
        m_SelEnt->hide();
        // Asked before the print, so that a No prints nothing either.
        const 見積書 e = estimateFromScreen();
        // The snapshot is taken after the check, which has committed the lines.
        const bool replace = replacesUnread(S().gDataDB, e);
        if (replace
            && ui::Modal::message(this, QStringLiteral("登録の確認"), replaceQuestion(*見積番号Of(e.伝票番号)),
                                  ui::MsgIcon::Question, ui::MsgButtons::YesNo, ui::MsgDefault::Second) != ui::Yes) {
            m_日付->setFocus();
            return;
        }
        letRepaint();
        // Printed before the save, because a finished save clears the fields the print reads.
        Exec見積印刷(false);
        // Hands on the answer given above, so the question is not put a second time after the
        // print. With replace false the save can still ask.
        Entry見積書(true, replace);
        break;
    }
    case 1:
        if (!見積書EntryCheck()) {
            m_SelEnt->hide();
            return;
        }
        m_SelEnt->hide();
        letRepaint();
        // Nothing is asked beforehand here; the save puts the replace question itself when it
        // needs to.
        Entry見積書(true);
        break;
    case 2:
    case 3:
        m_SelEnt->hide();
        letRepaint();
        Exec見積印刷(index == 2);
        break;
    case 4:
        m_SelEnt->hide();
        break;
    default:
        break;
    }
}

// On a failed check this shows the notice, puts the focus where the entry is missing and returns
// false, so callers only have to stop.
bool Mitumori::見積書EntryCheck()
{
    // The check reads the lines from the work database, so an edit still open in them is committed
    // first.
    m_lines->commit();
    const QString topName = m_lines->toTopShownLine();
    const EntryCheckResult r = Check見積書(S().gWorkDB, estimateFromScreen(), topName, true);
    if (r.ok())
        return true;
    core::Msg登録(r.missing == EntryMissing::商品 ? QStringLiteral("商品未登録") : QStringLiteral("チェック"), QString());
    switch (r.missing) {
    case EntryMissing::伝票番号: m_伝票番号->setFocus(); break;
    case EntryMissing::日付: m_日付->setFocus(); break;
    case EntryMissing::顧客名: m_customer->field(F::F顧客名)->setFocus(); break;
    case EntryMissing::明細:
        // For a faulty line the check gives its row, which becomes the current one before the
        // focus moves there.
        m_lines->setCurrentLine(r.row);
        m_lines->setFocus();
        break;
    default: m_lines->setFocus(); break;
    }
    return false;
}

// For callers that have not asked yet: the replace question comes up during the save if it is
// needed.
void Mitumori::Entry見積書(bool finish)
{
    Entry見積書(finish, false);
}

// With finish the saved estimate is cleared away and a new number proposed; without it the
// estimate stays on the screen. A failed or declined save clears nothing in either case.
void Mitumori::Entry見積書(bool finish, bool replaceConfirmed)
{
    m_lines->commit();
    core::Session &s = S();
    const 見積書 e = estimateFromScreen();
    SaveContext ctx{s.gDataDB, s.gWorkDB, s.settings, {}};
    // Called back by the save with the number it would replace. A Yes given earlier answers at
    // once; otherwise the dialog opens with No as its default button.
    ctx.confirmReplace = [this, replaceConfirmed](qint32 number) {
        return replaceConfirmed
               || ui::Modal::message(this, QStringLiteral("登録の確認"), replaceQuestion(number), ui::MsgIcon::Question,
                                     ui::MsgButtons::YesNo, ui::MsgDefault::Second) == ui::Yes;
    };
    const QString subject = e.名称 + QStringLiteral(" ");
    switch (estimates::Entry見積書(ctx, e)) {
    case SaveOutcome::Saved:
        // Once saved, the estimate counts as read: after saving 120 without finish, 120 is the
        // number the next save carries as its own.
        m_読込番号 = 見積番号Of(e.伝票番号);
        if (finish) {
            core::Msg登録(QStringLiteral("完了"), subject);
            Clear見積書(true);
            propose番号();
        }
        m_伝票番号->setFocus();
        break;
    case SaveOutcome::Failed:
        // Nothing was written; the lines went back to what the screen shows.
        m_lines->refresh();
        core::Msg登録(QStringLiteral("失敗"), subject);
        m_日付->setFocus();
        break;
    case SaveOutcome::Declined:
        // The number field is left alone: leaving it would read the stored
        // estimate over the one shown.
        m_日付->setFocus();
        break;
    }
}

// --- Reading and deleting -------------------------------------------------------

void Mitumori::Read見積書()
{
    m_番号 = m_伝票番号->text();
    Clear見積書(false);
    // Taken after the clear, so Clear見積書(false) must leave the number field as it is.
    const std::optional<qint32> number = 見積番号Of(m_伝票番号->text());
    // Without a usable number or a stored header the screen stays cleared, and no number is marked
    // as read here.
    if (!number || !Read見積書ヘッダ())
        return;
    core::Session &s = S();
    db::Error error;
    const 見積明細Read r = Read見積書明細(s.gDataDB, s.gWorkDB, *number, s.settings, &error);
    // The date and the tax total come with the lines, not with the header; a null leaves what the
    // field held.
    if (!r.日付.isNull())
        m_日付->setDate(r.日付.toDate());
    if (!r.税計.isNull())
        m_税計->setValue(r.税計.toCurrency());
    m_lines->refresh();
    Calc明細();
    // Lines that could not be read are no estimate read: saving over the
    // stored one asks first.
    if (!error)
        m_読込番号 = number;
}

// Fills the header fields from the stored row. False means that the number is unusable or no row
// came back, and then no field has been touched.
bool Mitumori::Read見積書ヘッダ()
{
    const std::optional<qint32> number = 見積番号Of(m_伝票番号->text());
    if (!number)
        return false;
    const std::optional<見積書ヘッダRow> row = estimates::Read見積書ヘッダ(S().gDataDB, *number);
    if (!row)
        return false;
    auto v = [&](const char16_t *column) { return row->value(QString::fromUtf16(column)); };
    // Left as cleared when the column is empty.
    const std::pair<const char16_t *, F::Field> kept[] = {
        {u"名称", F::F顧客名},       {u"敬称", F::F敬称},   {u"ふりがな", F::Fふりがな}, {u"担当者", F::F担当},
        {u"郵便番号", F::F郵便番号}, {u"住所1", F::F住所1}, {u"住所2", F::F住所2},       {u"税区分", F::F税区分},
        {u"税端数", F::F税端数},     {u"電話番号", F::F電話番号}, {u"FAX", F::FFAX},     {u"Email", F::FMail},
        {u"顧客区分", F::F顧客区分}};
    for (const auto &[column, field] : kept)
        if (const db::Value value = v(column); !isEmpty(value))
            m_customer->setText(field, value.toString());
    if (const db::Value rank = v(u"ランク"); !isEmpty(rank))
        m_ランク->setText(rank.toString());
    const db::Value due = v(u"納期");
    // Unlike the columns above, a null due date empties the field.
    m_納期->setDate(due.isNull() ? std::nullopt : std::optional(due.toDate()));
    // The first entry of its list when empty.
    for (const auto &[column, field] : {std::pair{u"支払条件", m_支払条件}, std::pair{u"受渡場所", m_受渡場所},
                                        std::pair{u"有効期限", m_有効期限}}) {
        const db::Value value = v(column);
        // With a list of A and B, an empty column shows A; with an empty list the field becomes
        // blank.
        field->setText(!isEmpty(value) ? value.toString() : field->count() > 0 ? field->itemText(0) : QString());
    }
    m_件名->setText(v(u"件名").toString());
    m_売上伝票番号->setText(v(u"売上伝票番号").toString());
    const db::Value rate = v(u"掛率");
    // A null rate is passed on as no rate, which keeps it apart from a stored 0.
    m_customer->setRate(rate.isNull() ? std::nullopt : std::optional(rate.toDouble()));
    const db::Value quick = v(u"クイック");
    m_customer->setText(F::Fクイック, isEmpty(quick) ? QStringLiteral("しない") : quick.toString());
    if (const db::Value day = v(u"締日"); !day.isNull())
        m_customer->setClosingDay(day.toLongLong());
    return true;
}

void Mitumori::cmd削除_Click()
{
    Delete見積書();
}

// Deletes by the number in the field, after a confirmation. The screen is cleared only once the
// delete has succeeded.
void Mitumori::Delete見積書()
{
    const QString text = m_伝票番号->text();
    const std::optional<qint32> number = 見積番号Of(text);
    if (!number) {
        core::Msg登録(QStringLiteral("チェック"), QString());
        m_伝票番号->setFocus();
        return;
    }
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), text + QStringLiteral(" ")))
        return;
    // The call returns an error, so this branch is the failure; the estimate stays on the screen.
    if (estimates::Delete見積書(S().gDataDB, *number)) {
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), text + QStringLiteral(" "));
        m_日付->setFocus();
        return;
    }
    Clear見積書(true);
    propose番号();
    m_伝票番号->setFocus();
}

// --- The transfer into a sales slip ------------------------------------------------

void Mitumori::cmd転記_Click()
{
    Trans売上伝票();
}

// The save's check with its last argument false. It commits nothing itself, so Trans売上伝票 does that
// first, and a faulty line only brings the focus to the lines without being selected.
bool Mitumori::Check見積転記()
{
    const QString topName = m_lines->toTopShownLine();
    const EntryCheckResult r = Check見積書(S().gWorkDB, estimateFromScreen(), topName, false);
    if (r.ok())
        return true;
    core::Msg登録(r.missing == EntryMissing::商品 ? QStringLiteral("商品未登録") : QStringLiteral("チェック"), QString());
    switch (r.missing) {
    case EntryMissing::伝票番号: m_伝票番号->setFocus(); break;
    case EntryMissing::日付: m_日付->setFocus(); break;
    case EntryMissing::顧客名: m_customer->field(F::F顧客名)->setFocus(); break;
    default: m_lines->setFocus(); break;
    }
    return false;
}

void Mitumori::Trans売上伝票()
{
    m_lines->commit();
    if (!Check見積転記())
        return;
    if (!core::ShowMsg(QStringLiteral("転記"), QStringLiteral("確認"), QStringLiteral("見積書を売上伝票")))
        return;
    core::Session &s = S();
    const 見積書 e = estimateFromScreen();
    // May come back empty; the transfer then still goes on and hands over an empty slip number.
    const std::optional<qint64> slip = sales::Get新売上伝票番号(s.gDataDB);
    // The hand-over row first: when it cannot be written the slip screen
    // stays as it is, instead of opening with an earlier transfer's header.
    if (Write見積転記ヘッダ(s.gWorkDB, slip, e)) {
        core::Msg登録(QStringLiteral("失敗"), e.名称 + QStringLiteral(" "));
        return;
    }
    // A slip screen already loaded is unloaded, so that the show below loads it anew.
    if (QWidget *uden = core::loadedScreen(QStringLiteral("Uden")))
        core::unloadScreen(uden);
    core::HandOver &h = s.handover;
    // Filled in before the slip screen is shown, so the values are there from the moment it loads.
    h.g見積転記 = true;
    h.g見積転記売伝番号 = slip ? QString::number(*slip) : QString();
    h.g見積転記見積番号 = e.伝票番号;
    core::showScreen(QStringLiteral("Uden"));
}

} // namespace estimates
