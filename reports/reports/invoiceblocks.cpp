#include "reports/reports/invoiceblocks.h"

#include "core/postal.h"
#include "platform/base/format.h"
#include "reports/reports/sheetcommon.h"

namespace reports {

namespace {
const QString kBreak = QStringLiteral("\r\n");
}

QString sheetCustomerBlock(const core::PrintHeader &inv, bool postalAlways, bool phoneLine)
{
    QString text;
    if (postalAlways) {
        text = QStringLiteral("〒") + core::Fmt郵便番号(inv.gInv郵便番号);
        if (!inv.gInv住所1.isEmpty())
            text += kBreak + inv.gInv住所1;
        if (!inv.gInv住所2.isEmpty())
            text += kBreak + inv.gInv住所2;
    } else {
        if (!inv.gInv郵便番号.isEmpty())
            text = QStringLiteral("〒") + core::Fmt郵便番号(inv.gInv郵便番号);
        text += kBreak + inv.gInv住所1 + kBreak + inv.gInv住所2;
    }
    if (phoneLine) {
        if (!inv.gInv電話番号.isEmpty()) {
            text += kBreak + QStringLiteral("TEL ") + inv.gInv電話番号;
            if (!inv.gInvFAX.isEmpty())
                text += QStringLiteral(" FAX ") + inv.gInvFAX;
        } else if (!inv.gInvFAX.isEmpty()) {
            text += kBreak + QStringLiteral("FAX ") + inv.gInvFAX;
        }
    }
    return text;
}

QString companyBlock(const core::Settings &s)
{
    QString text;
    if (!s.g郵便番号.isEmpty())
        text += QStringLiteral("〒") + core::Fmt郵便番号(s.g郵便番号) + kBreak;
    if (!s.g住所1.isEmpty())
        text += s.g住所1 + kBreak;
    if (!s.g電話番号.isEmpty()) {
        text += QStringLiteral("TEL ") + s.g電話番号;
        if (s.gFAX.isEmpty())
            text += kBreak;
    }
    if (!s.gFAX.isEmpty())
        text += QStringLiteral("  FAX ") + s.gFAX + kBreak;
    if (!s.g取引銀行1.isEmpty())
        text += QStringLiteral("取引銀行 ") + s.g取引銀行1 + kBreak;
    if (!s.g取引銀行2.isEmpty())
        text += QStringLiteral("　　　　 ") + s.g取引銀行2 + kBreak;
    if (!s.g取引銀行3.isEmpty())
        text += QStringLiteral("　　　　 ") + s.g取引銀行3 + kBreak;
    return text;
}

QString receiptCompanyBlock(const core::Settings &s)
{
    QString text;
    if (!s.g郵便番号.isEmpty())
        text += QStringLiteral("〒") + core::Fmt郵便番号(s.g郵便番号) + kBreak;
    text += s.g住所1 + kBreak;
    if (!s.g電話番号.isEmpty())
        text += QStringLiteral("TEL ") + s.g電話番号;
    if (!s.gFAX.isEmpty())
        text += QStringLiteral("  FAX ") + s.gFAX + kBreak;
    return text;
}

QString periodText(const core::PrintHeader &inv, const QString &年号, QStringView eraFormat,
                   QStringView westernFormat)
{
    if (inv.gInv請求期間開始.isEmpty() || inv.gInv請求期間終了.isEmpty())
        return {};
    const auto day = [&](const QString &text) {
        if (const std::optional<QDate> d = dateOf(text))
            return base::formatDateBySetting(*d, 年号, eraFormat, westernFormat);
        return text;
    };
    return QStringLiteral("[請求期間] ") + day(inv.gInv請求期間開始) + QStringLiteral(" ～ ") + day(inv.gInv請求期間終了);
}

} // namespace reports
