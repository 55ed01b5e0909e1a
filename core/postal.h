#pragma once

#include <QString>

namespace core {

// The address of a postal code from the postal dictionary at yubinDBPath:
// 県漢字, 市町村漢字 and 町名漢字 of the first row of 郵便番号 whose 番号
// equals the code as typed. An empty text when the file is missing, cannot
// be read or lacks the code. The dictionary is opened for this call alone.
QString Seek住所with郵便番号(const QString &yubinDBPath, const QString &postalCode);

// The display form of a postal code: seven characters without "-" become
// "123-4567"; anything else comes back unchanged.
QString Fmt郵便番号(const QString &postalCode);

} // namespace core
