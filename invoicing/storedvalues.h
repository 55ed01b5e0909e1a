#pragma once

// The stored values a copy between tables passes on undecoded: those the
// decoder would read back unchanged, as the ledger holds them (a whole
// number, whole yen within money's range, a real, UTF-8 text). Any other
// storage (a fraction or a text in a number column, a blob, text that is no
// UTF-8 or begins with a byte-order mark, which the decoder drops) is
// decoded as before. The sales list and the batch invoices' refills copy
// every line of theirs through these.

#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <limits>

namespace invoicing::stored {

using Raw = db::Database::RawValue;

inline bool isWhole(const Raw &v) { return v.type == Raw::Type::Integer; }

inline bool isYen(const Raw &v)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max() / base::Currency::UnitsPerYen;
    return v.type == Raw::Type::Integer && v.integer >= -most && v.integer <= most;
}

inline bool isReal(const Raw &v) { return v.type == Raw::Type::Float; }

inline bool isPlainText(const Raw &v)
{
    return v.type == Raw::Type::Text && !v.bytes.startsWith("\xEF\xBB\xBF") && !v.bytes.startsWith("\xEF\xBF\xBE")
        && v.bytes.isValidUtf8();
}

inline bool isZero(const Raw &v) { return v.type == Raw::Type::Integer ? v.integer == 0 : v.real == 0; }

inline Raw rawText(QByteArrayView bytes) { return {Raw::Type::Text, 0, 0, bytes}; }

inline Raw whole(qint64 v) { return {Raw::Type::Integer, v, 0, {}}; }

// Column `from` of a read row as parameter `to`: as stored where it is Null
// or `plain` takes it, else decoded.
inline void passOn(db::Database::Prepared &insert, const db::Database::Row &row, int from, int to,
                   bool (*plain)(const Raw &))
{
    const Raw v = row.raw(from);
    if (v.type == Raw::Type::Null || plain(v))
        insert.bindRaw(to, v);
    else
        insert.bind(to, row.value(from));
}

} // namespace invoicing::stored
