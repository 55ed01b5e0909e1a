/*
 * Builds the text blocks of the sheets by joining settings or print-header fields with kCrLf and
 * skipping most empty ones. Two conventions for line ends meet here. The address and bank builders
 * end their lines, so their results can be joined directly, while phoneLine begins with the break
 * and leaves its own line open. It therefore fits behind a block whose last line is open, as
 * sheetCustomerBlock leaves it.
 */
#include "reports/reports/invoiceblocks.h"

#include "core/postal.h"
#include "platform/base/format.h"
#include "reports/reports/sheetcommon.h"

namespace reports {

QString addressLines(const QString &postal, const QString &address1, const QString &address2)
{
    QString text;
    if (!postal.isEmpty())
        text += QStringLiteral("〒") + postal + kCrLf;
    if (!address1.isEmpty())
        text += address1 + kCrLf;
    if (!address2.isEmpty())
        text += address2 + kCrLf;
    return text;
}

QString phoneLine(const QString &phone, const QString &fax, const QString &faxAfterPhone, const QString &faxAlone)
{
    // With " FAX " and "FAX " as prefixes, phone 12 and fax 34 give "TEL 12 FAX 34", and the fax
    // alone gives "FAX 34". With neither, not even the break is returned, so the block gains no
    // blank line.
    if (!phone.isEmpty())
        return kCrLf + QStringLiteral("TEL ") + phone + (fax.isEmpty() ? QString() : faxAfterPhone + fax);
    if (!fax.isEmpty())
        return kCrLf + faxAlone + fax;
    return {};
}

QString sheetCustomerBlock(const core::PrintHeader &inv, bool postalAlways, bool withPhone)
{
    QString text;
    if (postalAlways) {
        text = QStringLiteral("〒") + core::Fmt郵便番号(inv.gInv郵便番号);
        if (!inv.gInv住所1.isEmpty())
            text += kCrLf + inv.gInv住所1;
        if (!inv.gInv住所2.isEmpty())
            text += kCrLf + inv.gInv住所2;
    } else {
        // The break before the first address line stands even without a postal code, so the
        // addresses keep to the second and third rows and a telephone line lands on the fourth.
        if (!inv.gInv郵便番号.isEmpty())
            text = QStringLiteral("〒") + core::Fmt郵便番号(inv.gInv郵便番号);
        text += kCrLf + inv.gInv住所1 + kCrLf + inv.gInv住所2;
    }
    if (withPhone)
        text += phoneLine(inv.gInv電話番号, inv.gInvFAX, QStringLiteral(" FAX "), QStringLiteral("FAX "));
    return text;
}

QString companyAddress(const core::Settings &s, CompanyAddressStyle style)
{
    QString text;
    if (!s.g郵便番号.isEmpty())
        text += QStringLiteral("〒") + core::Fmt郵便番号(s.g郵便番号) + kCrLf;
    if (style.addressAlways || !s.g住所1.isEmpty())
        text += s.g住所1 + kCrLf;
    if (!s.g電話番号.isEmpty()) {
        text += QStringLiteral("TEL ") + s.g電話番号;
        // The break waits for the fax, which continues the same line and ends it itself. Without
        // either break, the first bank line in companyBlock would run on behind the number.
        if (style.endPhoneLine && s.gFAX.isEmpty())
            text += kCrLf;
    }
    if (!s.gFAX.isEmpty())
        text += QStringLiteral("  FAX ") + s.gFAX + kCrLf;
    return text;
}

QString companyBanks(const core::Settings &s, const QString &bank2Prefix, const QString &bank3Prefix)
{
    QString text;
    if (!s.g取引銀行1.isEmpty())
        text += QStringLiteral("取引銀行 ") + s.g取引銀行1 + kCrLf;
    if (!s.g取引銀行2.isEmpty())
        text += bank2Prefix + s.g取引銀行2 + kCrLf;
    if (!s.g取引銀行3.isEmpty())
        text += bank3Prefix + s.g取引銀行3 + kCrLf;
    return text;
}

QString companyBlock(const core::Settings &s)
{
    // Plain joining works because the default style has endPhoneLine set, so a non-empty address
    // part ends in a break.
    return companyAddress(s) + companyBanks(s);
}

QString receiptCompanyBlock(const core::Settings &s)
{
    return companyAddress(s, {.endPhoneLine = false, .addressAlways = true});
}

QString periodText(const core::PrintHeader &inv, const QString &年号, QStringView eraFormat,
                   QStringView westernFormat)
{
    if (inv.gInv請求期間開始.isEmpty() || inv.gInv請求期間終了.isEmpty())
        return {};
    const auto day = [&](const QString &text) {
        // A text that dateOf can't read as a date is printed as it stands, so a badly stored day
        // still shows up in the period.
        if (const std::optional<QDate> d = dateOf(text))
            return base::formatDateBySetting(*d, 年号, eraFormat, westernFormat);
        return text;
    };
    return QStringLiteral("[請求期間] ") + day(inv.gInv請求期間開始) + QStringLiteral(" ～ ") + day(inv.gInv請求期間終了);
}

} // namespace reports
