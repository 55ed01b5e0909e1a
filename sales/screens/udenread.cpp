// A saved slip read back onto the slip screen, an estimate taken over, and
// the deletion of the slip shown.
#include "sales/screens/uden.h"

#include "core/records.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/listfield.h"
#include "platform/ui/textfield.h"
#include "sales/lineui/customerblock.h"
#include "sales/lineui/sliplines.h"
#include "sales/slipdelete.h"
#include "sales/slipnumber.h"
#include "sales/slipread.h"

#include <QProgressBar>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

// The subject of the refusal: "登録されていない伝票は削除できません。"
constexpr const char16_t *k未登録Subject = u"登録されていない伝票は";

} // namespace

// repaint() draws at once. The caller is still busy reading and does not return to the event loop,
// where an ordinary update would wait until the work was over.
void Uden::showProgress(int percent)
{
    m_Pbar->setValue(percent);
    m_Pbar->show();
    m_Pbar->repaint();
}

// Loads the slip whose number stands in the number field, filling the work tables first and the
// screen from them.
void Uden::Read売上伝票()
{
    Clear売上伝票(false);
    // Read after the clear, so Clear売上伝票(false) has to leave the number field alone. Text that is
    // not a slip number ends the load with the screen already cleared.
    const std::optional<qint64> number = 売上伝票番号Of(m_伝票番号->text());
    if (!number)
        return;
    core::Session &s = S();
    sales::売上伝票 slip = slipFromScreen();
    if (!sales::Read売上伝票(s.gDataDB, s.gWorkDB, s.settings, *number, slip,
                             [this](int percent) { showProgress(percent); }))
        return;
    slipToScreen(slip);
    m_loaded顧客名 = slip.顧客名;
    // The grid has to take up the newly filled lines before Calc明細() adds them up.
    m_lines->refresh();
    Calc明細();
    const QString name = m_customer->text(CustomerBlock::F顧客名);
    if (!name.isEmpty()) {
        if (s.settings.g売上実績 && s.settings.g商品参照リスト == u"実績")
            Read売上実績(name);
        // The name is set first because it is the key by which Read顧客マスタ() looks the customer up.
        s.current.gKokyaku名称 = name;
        core::Read顧客マスタ(s.gDataDB, s.settings, s.current, QStringLiteral("名称"));
    }
    m_Pbar->setValue(100);
    m_Pbar->hide();
}

void Uden::Read見積転記()
{
    core::Session &s = S();
    // No clear runs on this load: the tax and quick lists get their entries
    // here, so that the slip taken over can be changed like any other.
    Clear個人情報_売上伝票();
    // Taken from the screen after the clear, so whatever the reading does not fill keeps the state
    // of an empty slip.
    sales::売上伝票 slip = slipFromScreen();
    sales::Read見積転記(s.gWorkDB, s.settings, s.handover.g見積転記売伝番号, s.handover.g見積転記見積番号, slip,
                       QDate::currentDate());
    slipToScreen(slip);
    m_lines->refresh();
    Calc明細();
}

// Checks in the order that spares the user needless questions: a blank number is ignored, an
// invalid one is reported, an unsaved slip is refused, and only then is confirmation asked for.
void Uden::DeleteUden()
{
    const QString text = m_伝票番号->text().trimmed();
    if (text.isEmpty())
        return;
    const std::optional<qint64> number = 売上伝票番号Of(text);
    if (!number) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QString::fromUtf16(k伝票番号Subject));
        m_伝票番号->setFocus();
        return;
    }
    core::Session &s = S();
    const QString subject = QString::number(*number);
    if (!is保存済み(s.gDataDB, *number)) {
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("削除不可能"), QString::fromUtf16(k未登録Subject));
        return;
    }
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認"), subject))
        return;
    switch (sales::DeleteUden(s.gDataDB, s.settings, *number, slipFromScreen())) {
    case DeleteOutcome::Deleted:
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("完了"), subject);
        // The old slip is cleared before the new number is set, leaving the screen ready for the
        // next entry. The other outcomes keep the slip on show.
        Clear売上伝票(true);
        Set新伝票番号();
        m_伝票番号->setFocus();
        break;
    // Still possible after the check above, for instance when the slip disappears while the
    // confirmation is open.
    case DeleteOutcome::NotSaved:
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("削除不可能"), QString::fromUtf16(k未登録Subject));
        break;
    case DeleteOutcome::Failed:
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), subject);
        break;
    }
}

} // namespace sales
