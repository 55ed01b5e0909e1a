#pragma once

// The maintenance screen's balance recalculation, through the program's one
// balance walk (core::Calc残高_売掛期首 for each customer): for one billing customer from a start, and
// for every billing customer that has a sales-slip header from 1990/01/01.
//
// Each customer is walked whole in a transaction (the full recalculation
// commits a group of customers at a time): an interrupted run leaves the
// customers committed so far recomputed and the rest as they were, and
// running it again repairs them. The cached balance 顧客マスタ.残高 is
// stored in the customer's own row; no customer row is added.

#include "platform/db/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace maintenance {

// The first moment of the full recalculation.
QDateTime recalcStart();

// Recomputes every balance of the billing customer, from its first row.
db::Error recalcWhole(db::Database &data, const QString &billingName);

// The billing customers of the full recalculation: the distinct 請求先名 of
// 顧客元帳ヘッダ (Latin case ignored, as the data file compares), with the
// number of ledger rows each has from recalcStart() on. Empty names are left
// out: a slip always has a billing customer.
struct RecalcTarget
{
    QString name;
    qint64 rows = 0;
};
QList<RecalcTarget> recalcTargets(db::Database &data, db::Error *error = nullptr);

// How far the full recalculation has come, before each customer: the name,
// the rows walked so far and the rows in all.
using RecalcProgress = std::function<void(const QString &name, qint64 rowsDone, qint64 rowsTotal)>;

// The full recalculation. Goes on past a customer that fails; the names of
// those that failed (empty when every one was walked). A failed read of the
// names gives that error and walks nobody.
struct RecalcResult
{
    db::Error error;
    QStringList failed;
    int walked = 0;
    bool ok() const { return !error && failed.isEmpty(); }
};
RecalcResult Recalc残高(db::Database &data, const RecalcProgress &progress = {});

} // namespace maintenance
