#pragma once

// Sales-slip numbers. Two numbers mark other documents in the ledger: 0 the
// opening balances and 9999999 the payments of a day; neither is ever a
// sales slip's number, however it reaches the slip (typed, stepped, handed
// over or proposed by the counter).

#include "platform/db/database.h"

#include <QString>

#include <optional>

namespace sales {

inline constexpr qint64 k期首伝票番号 = 0;
inline constexpr qint64 k入金伝票番号 = 9999999;

// A number a sales slip may carry: 1 up to the 32-bit limit of the ledger's
// number column, the marker 9999999 excepted.
bool is売上伝票番号(qint64 number);

// The number of a slip-number field's text (digits); nullopt for an empty
// text or one that is no number of a sales slip.
std::optional<qint64> 売上伝票番号Of(const QString &text);

// The number a new slip is offered: the counter's next number, which is not
// reserved. Nullopt when that number cannot be a sales slip's (the numbers
// are used up).
std::optional<qint64> Get新売上伝票番号(db::Database &data);

// The notice for a refused number, and for numbers used up.
inline constexpr const char16_t *k伝票番号Subject = u"伝票番号";
inline constexpr const char16_t *k番号切れText = u"売上伝票の番号をすべて使いました。新しい伝票番号はありません。";

} // namespace sales
