/*
 * Derives a slip's ledger moment and closing day from its texts, falling back to midnight and to
 * Null.
 */
#include "sales/slip.h"

namespace sales {

QDateTime 売上伝票::日時() const
{
    QTime t = QTime::fromString(時刻, u"hh:mm:ss");
    if (!t.isValid())
        t = QTime(0, 0);
    return QDateTime(日付, t);
}

db::Value 売上伝票::締日Value() const
{
    bool ok = false;
    const int c = 締日.trimmed().toInt(&ok);
    return ok ? db::Value::int16(c) : db::Value();
}

} // namespace sales
