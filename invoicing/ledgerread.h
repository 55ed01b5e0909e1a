#pragma once

// What the invoice builders read from the customer ledger alike: amounts,
// the bounds of a period's days and the balance owed before a period.

#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace invoicing::ledgerread {

// A stored amount; Null, or a value that is no amount, is 0.
inline base::Currency money(const db::Value &v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const base::Currency c = v.toCurrency(&ok);
    return ok ? c : base::Currency();
}

// The first and the last moment of a day, as the ledger stores them.
inline QString from(const QDate &d) { return db::storageDateTime(QDateTime(d, QTime(0, 0, 0))); }
inline QString upTo(const QDate &d) { return db::storageDateTime(QDateTime(d, QTime(23, 59, 59))); }

// The balance of the customer's last ledger row before the day (Null when
// it has none), in the order the balances are walked.
inline db::Value balanceBefore(db::Database &data, const QString &name, const QDate &day, db::Error &error)
{
    return data.scalar(QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 < ? "
                                      "ORDER BY 日付 DESC, 伝票番号 DESC, 伝票区分 DESC, 行番号 DESC "
                                      "LIMIT 1"),
                       {name, from(day)}, &error);
}

} // namespace invoicing::ledgerread
