// The save path of the sales-slip screen: the option panel SelEnt, the
// check of the required fields, and the save of sales/slipsave.h with the
// screen's values; after a failed save the screen closes and the watch
// center offers the slip again.
#include "sales/screens/uden.h"

#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/screens/watchcenter.h"
#include "core/session.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/modal.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "sales/lineui/customerblock.h"
#include "sales/lineui/sliplines.h"
#include "sales/slipsave.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <array>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

void setMoney(ui::NumberField *f, const db::Value &v)
{
    // A Null amount empties the field instead of showing 0, so a slip without a payment reads back
    // as empty.
    f->setValue(v.isNull() ? std::nullopt : std::optional(v.toCurrency()));
}

// The slip's texts that the customer block shows, by their fields.
std::array<std::pair<CustomerBlock::Field, QString *>, 17> customerTexts(売上伝票 &s)
{
    using F = CustomerBlock;
    // The pairs point into s and are good only while s stays in place. One table serves both
    // directions: slipFromScreen writes through the pointers and slipToScreen reads through them.
    // A text added to the block and the slip needs its pair here and a higher count in the return
    // type.
    return {{{F::F顧客名, &s.顧客名},     {F::F請求先, &s.請求先},   {F::F担当, &s.担当},
             {F::F敬称, &s.敬称},         {F::Fふりがな, &s.ふりがな}, {F::F郵便番号, &s.郵便番号},
             {F::F住所1, &s.住所1},       {F::F住所2, &s.住所2},     {F::F電話番号, &s.電話番号},
             {F::FFAX, &s.FAX},           {F::FMail, &s.Mail},       {F::F顧客区分, &s.顧客区分},
             {F::Fクイック, &s.クイック}, {F::F印刷名称, &s.印刷名称}, {F::F税区分, &s.税区分},
             {F::F税処理, &s.税処理},     {F::F税端数, &s.税端数}}};
}

} // namespace

void Uden::buildSaveOptions()
{
    // The position of a caption is the index cmd登録サブ_Click switches on, so moving a caption
    // changes what its button does.
    static const char16_t *const captions[] = {u"登録+印刷", u"印刷", u"登録", u"日付なし印刷", u"ﾌﾟﾚﾋﾞｭｰ", u"閉じる"};
    for (int i = 0; i < 6; ++i) {
        auto *b = new ui::CommandButton(QString::fromUtf16(captions[i]), m_SelEnt);
        b->setObjectName(QStringLiteral("cmd登録サブ_%1").arg(i));
        // A step of 1300 twips with a width of 1260 leaves a gap of 40 between buttons; the one
        // with index 3 starts at 90 + 3900 = 3990.
        b->setGeometry(ui::twipsToPixelsX(90 + i * 1300, b), ui::twipsToPixelsY(600, b), ui::twipsToPixelsX(1260, b),
                       ui::twipsToPixelsY(450, b));
        // i is captured by value, as the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, i] { cmd登録サブ_Click(i); });
        m_登録サブ << b;
    }
}

void Uden::cmd登録_Click()
{
    m_SelEnt->show();
    m_SelEnt->raise();
    // The proviso field is offered for the form D-402 alone; cmd登録サブ_Click hides it again.
    m_但書->setVisible(m_売上伝票用紙->text() == u"D-402");
    m_登録サブ[0]->setFocus();
}

void Uden::cmd登録サブ_Click(int index)
{
    auto confirm = [this] {
        return core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), QStringLiteral(" ") + m_customer->text(CustomerBlock::F顧客名));
    };
    auto check = [this] {
        if (EntryCheck())
            return true;
        // EntryCheck has already put the focus on the faulty field; the panel goes away so that
        // the user can correct it.
        m_SelEnt->hide();
        return false;
    };
    // A failed save closes this screen inside Entry売上伝票. The guarded pointer turns null if the
    // object is destroyed, and the last line then leaves the members alone.
    QPointer<Uden> self(this);
    switch (index) {
    case 0:
    case 3:
        // A refused confirmation leaves the panel open here, so another button can be chosen; case
        // 2 hides it before it asks.
        if (!check() || !confirm())
            return;
        m_SelEnt->hide();
        // Printing has to come before the save, because a successful save clears the slip from the
        // screen. The first argument is true for index 0 and false for index 3, the print without
        // a date.
        Exec納品書印刷(index == 0, false);
        Entry売上伝票();
        break;
    case 1:
        m_SelEnt->hide();
        Exec納品書印刷(true, false);
        break;
    case 2:
        if (!check())
            return;
        m_SelEnt->hide();
        if (!confirm())
            return;
        Entry売上伝票();
        break;
    case 4:
        m_SelEnt->hide();
        Exec納品書印刷(true, true);
        break;
    default:
        m_SelEnt->hide();
        m_伝票番号->setFocus();
        break;
    }
    if (self)
        m_但書->hide();
}

bool Uden::EntryCheck()
{
    // The header fields are checked from the screen's values, the lines from the work table.
    const EntryCheckResult r = sales::EntryCheck(S().gWorkDB, slipFromScreen());
    if (r.ok()) {
        m_lines->setCurrentLine(0);
        return true;
    }
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("チェック"), QString());
    switch (r.missing) {
    case EntryMissing::伝票番号: m_伝票番号->setFocus(); break;
    case EntryMissing::日付: m_日付->setFocus(); break;
    case EntryMissing::顧客名: m_customer->field(CustomerBlock::F顧客名)->setFocus(); break;
    default:
        // What remains is a faulty line. Its row counts from 0 in the order the check read the
        // work table.
        m_lines->setCurrentLine(r.row);
        m_lines->setFocus();
        break;
    }
    return false;
}

void Uden::Entry売上伝票()
{
    sales::売上伝票 slip = slipFromScreen();
    core::Session &s = S();
    SaveContext ctx{s.gDataDB, s.gWorkDB, s.settings, s.watch};
    // The second button, No, is the default, so pressing Enter by reflex does not replace a stored
    // slip.
    ctx.confirmReplace = [this](qint64 number) {
        return ui::Modal::message(this, QStringLiteral("登録の確認"), replaceQuestion(number), ui::MsgIcon::Question,
                                  ui::MsgButtons::YesNo, ui::MsgDefault::Second) == ui::Yes;
    };
    ctx.progress = [this](int percent) { showProgress(percent); };
    const SaveOutcome outcome = sales::Entry売上伝票(ctx, slip);
    m_Pbar->hide();
    switch (outcome) {
    case SaveOutcome::Saved:
        Clear売上伝票(true);
        Set新伝票番号();
        m_customer->showPage(0);
        m_伝票番号->setFocus();
        break;
    case SaveOutcome::Failed:
        // No member is used after the close; s refers to the session, not to this screen, and
        // stays usable.
        core::navigateClose(this);
        core::ShowFrmWatchCenter(s);
        break;
    case SaveOutcome::Declined:
        // The slip stays on the screen as typed, ready to be saved under another number.
        m_伝票番号->setFocus();
        break;
    }
}

sales::売上伝票 Uden::slipFromScreen() const
{
    sales::売上伝票 s;
    s.伝票番号 = m_伝票番号->text().trimmed();
    // An empty field gives a null date, which EntryCheck reports as missing.
    s.日付 = m_日付->date().value_or(QDate());
    // Without a time the text stays empty and the save fills in the present one; a slip read back
    // keeps the time of its first save.
    if (const std::optional<QTime> t = m_Time->time())
        s.時刻 = t->toString(u"hh:mm:ss");
    for (const auto &[field, value] : customerTexts(s))
        *value = m_customer->text(field);
    if (const std::optional<qint64> c = m_customer->closingDay())
        s.締日 = QString::number(*c);
    if (const std::optional<double> r = m_customer->rate())
        s.掛率 = *r;
    s.印刷名 = m_印刷名->text();
    s.備考 = m_備考->text();
    s.税計 = money(m_税計);
    s.税抜計 = money(m_税抜計);
    s.合計 = money(m_合計額);
    s.入金 = money(m_入金);
    s.入金日付 = m_入金日付->date().value_or(QDate());
    s.見積番号 = m_見積番号->text().trimmed();
    // This number has no field on the screen. It is carried along so that saving a corrected slip
    // under its own number asks no replace question.
    s.読込番号 = m_読込番号;
    return s;
}

void Uden::slipToScreen(const sales::売上伝票 &s)
{
    m_伝票番号->setText(s.伝票番号);
    m_日付->setDate(s.日付.isValid() ? std::optional(s.日付) : std::nullopt);
    const QTime t = QTime::fromString(s.時刻, u"hh:mm:ss");
    m_Time->setTime(t.isValid() ? std::optional(t) : std::nullopt);
    // customerTexts needs a slip it may point into for writing, hence the copy of the const one.
    sales::売上伝票 copy = s;
    for (const auto &[field, value] : customerTexts(copy))
        m_customer->setText(field, *value);
    // A closing day that is no whole number empties the field: "20" shows 20, an empty text shows
    // nothing.
    bool ok = false;
    const int c = s.締日.toInt(&ok);
    m_customer->setClosingDay(ok ? std::optional<qint64>(c) : std::nullopt);
    m_customer->setRate(s.掛率.isNull() ? std::nullopt : std::optional(s.掛率.toDouble()));
    m_印刷名->setText(s.印刷名);
    m_備考->setText(s.備考);
    setMoney(m_税計, s.税計);
    setMoney(m_税抜計, s.税抜計);
    setMoney(m_合計額, s.合計);
    setMoney(m_入金, s.入金);
    m_入金日付->setDate(s.入金日付.isValid() ? std::optional(s.入金日付) : std::nullopt);
    m_見積番号->setText(s.見積番号);
    m_読込番号 = s.読込番号;
}

} // namespace sales
