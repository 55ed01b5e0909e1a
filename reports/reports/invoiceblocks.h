#pragma once

// The text blocks of the invoices: the customer's address block, the
// company block, the receipt's company lines and the billing period.

#include "core/settings.h"
#include "core/state.h"

#include <QString>
#include <QStringView>

namespace reports {

// The customer block of an invoice sheet. Without postalAlways the postal
// line comes only with a code and both address lines always follow (an
// empty one as an empty line); with it "〒" always starts the block and an
// address line comes only when set. phoneLine adds the telephone and fax.
QString sheetCustomerBlock(const core::PrintHeader &inv, bool postalAlways, bool phoneLine);

// The company block: postal code, address, telephone and fax on one line,
// the three bank lines; each part only when set, every line ended.
QString companyBlock(const core::Settings &s);

// The company lines of a receipt: postal code when set, the address line
// always, then telephone and fax.
QString receiptCompanyBlock(const core::Settings &s);

// "[請求期間] " with the first and last day in the date style of the 年号
// setting; empty when either end is missing.
QString periodText(const core::PrintHeader &inv, const QString &年号, QStringView eraFormat,
                   QStringView westernFormat);

} // namespace reports
