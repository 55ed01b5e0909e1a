#pragma once

// What the invoice builders read from the customer ledger alike: amounts,
// the bounds of a period's days, the balance owed before a period and which
// rows a period's totals count.

#include "core/ledger.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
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
    // Read as a walk, whose statement stays prepared: a batch asks it for
    // every customer.
    db::Value balance;
    error = data.forEachRow(QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 < ? "
                                           "ORDER BY 日付 DESC, 伝票番号 DESC, 伝票区分 DESC, 行番号 DESC "
                                           "LIMIT 1"),
                            {name, from(day)}, [&](const db::Database::Row &row) {
                                balance = row.value(0);
                                return false;
                            });
    return error ? db::Value() : balance;
}

// Which ledger rows count as what in the totals of a period, as SQL
// conditions over one 顧客元帳 row. The batch invoice, the summary invoice
// and the sales list all sum by these, and they follow the balance walk
// (core/balance.cpp) row for row, so that the previous balance plus 期首,
// 売上 and 外税, less 入金 and 値引, is the ledger balance at the period's end.
struct PeriodTerms
{
    QString 期首;        // opening balances: 金額
    QString 売上;        // sales lines, memo lines left out: 金額
    QString 外税;        // tax added to the amount due: 金額
    QString 内税;        // included tax of the slips, shown only: 金額
    QString 請求書内税;  // included tax of an invoice period, shown only: 内税額
    QString 入金;        // payments, slip payments among them: 入金額
    QString 値引;        // payment discounts: 入金額
};

inline const PeriodTerms &periodTerms()
{
    using core::sqlKind, core::sqlKinds;
    static const PeriodTerms terms{
        QStringLiteral("伝票区分 = %1").arg(sqlKind(core::k期首残高)),
        QStringLiteral("(伝票区分 = %1 AND COALESCE(メモ, 0) = 0)").arg(sqlKind(core::k売上明細)),
        QStringLiteral("((伝票区分 = %1 AND 税区分 = '外税') OR (伝票区分 = %2 AND 税区分 IN ('外税', '混在')))")
            .arg(sqlKind(core::k伝票外税), sqlKind(core::k請求書消費税)),
        QStringLiteral("(伝票区分 IN (%1) AND 税区分 = '内税')")
            .arg(sqlKinds({core::k伝票外税, core::k伝票内税, core::k請求書消費税})),
        QStringLiteral("(伝票区分 = %1 OR (伝票区分 = %2 AND 税区分 = '混在'))")
            .arg(sqlKind(core::k請求書内税), sqlKind(core::k請求書消費税)),
        QStringLiteral("伝票区分 IN (%1)").arg(sqlKinds({core::k入金, core::k伝票入金})),
        QStringLiteral("伝票区分 = %1").arg(sqlKind(core::k入金値引)),
    };
    return terms;
}

// "SUM(CASE WHEN term THEN column END) AS alias", one column of a period's sums.
inline QString sumWhen(const QString &term, const QString &column, const QString &alias)
{
    return QStringLiteral("SUM(CASE WHEN %1 THEN %2 END) AS %3").arg(term, column, alias);
}

} // namespace invoicing::ledgerread
