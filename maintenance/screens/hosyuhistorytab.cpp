#include "maintenance/screens/hosyuhistorytab.h"

#include "maintenance/screens/hosyuhistory.h"

#include "maintenance/screens/hosyu.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace maintenance {

Hosyu商品売上実績::Hosyu商品売上実績(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tab商品売上実績"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_history = new HosyuHistoryPage(this);
    layout->addWidget(m_history, 0, Qt::AlignLeft | Qt::AlignTop);
    // The keys its legend shows act while this tab is shown, as tab 0's do
    // while that one is.
    const std::pair<int, const char *> keys[] = {
        {Qt::Key_F3, "cmd顧客商品実績"}, {Qt::Key_F5, "cmd登録商品実績"}, {Qt::Key_F6, "cmd行削除"}};
    for (const auto &[key, name] : keys)
        if (auto *b = m_history->findChild<QPushButton *>(QString::fromUtf8(name)))
            frame->bindCommandKey(key, b);
}

void Hosyu商品売上実績::load() { m_history->Clear売上実績(); }

void Hosyu商品売上実績::setCustomerNames(const QStringList &names) { m_history->AddCmd顧客名(names); }

} // namespace maintenance
