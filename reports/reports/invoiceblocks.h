#pragma once

// The text blocks of the sheets: the customer's address lines and the
// invoice's customer block, the company block in its parts, the receipt's
// company lines and the billing period.

#include "core/settings.h"
#include "core/state.h"

#include <QString>
#include <QStringView>

namespace reports {

// The postal code after "〒" and the two address lines, each only when set
// and each ended; the caller formats the postal code or not.
QString addressLines(const QString &postal, const QString &address1, const QString &address2);

// A customer block's telephone line on a line of its own: "TEL " and the
// number, the fax behind faxAfterPhone; a fax alone behind faxAlone;
// nothing without either.
QString phoneLine(const QString &phone, const QString &fax, const QString &faxAfterPhone, const QString &faxAlone);

// The customer block of an invoice sheet. Without postalAlways the postal
// line comes only with a code and both address lines always follow (an
// empty one as an empty line); with it "〒" always starts the block and an
// address line comes only when set. withPhone adds the telephone and fax.
QString sheetCustomerBlock(const core::PrintHeader &inv, bool postalAlways, bool withPhone);

// The indent of the second and third bank lines under "取引銀行 ".
inline const QString kBankIndent = QStringLiteral("　　　　 ");

// How the company's address lines end: a sheet ends the telephone line of
// a company without fax; a receipt leaves it open, and the invoice's
// receipt gives the address its line even when there is none.
struct CompanyAddressStyle
{
    bool endPhoneLine = true;
    bool addressAlways = false;
};

// The company's postal code, address, then telephone and fax on one line;
// each part only when set (the address as the style says), each line ended
// (the telephone line as the style says).
QString companyAddress(const core::Settings &s, CompanyAddressStyle style = {});

// The bank lines: "取引銀行 " before the first bank, the prefixes before the
// second and third; each only when set, each ended.
QString companyBanks(const core::Settings &s, const QString &bank2Prefix = kBankIndent,
                     const QString &bank3Prefix = kBankIndent);

// The company block of a sheet: the address lines and the bank lines.
QString companyBlock(const core::Settings &s);

// The company lines of a receipt: postal code when set, the address line
// always, then telephone and fax.
QString receiptCompanyBlock(const core::Settings &s);

// "[請求期間] " with the first and last day in the date style of the 年号
// setting; empty when either end is missing.
QString periodText(const core::PrintHeader &inv, const QString &年号, QStringView eraFormat,
                   QStringView westernFormat);

} // namespace reports
