#pragma once

// The bulk deletions of the maintenance screen's tab "データの一括削除".
//
// Each operation runs its statements in one transaction of its own, and the
// rows that chain several operations (一括削除 6 and 7) run them all in one:
// a failure anywhere leaves the data file as it was before the row began, so
// no slip line outlives its header or the other way round. Customer names
// are compared as every name of the data file is (Latin case ignored).
//
// Nothing else follows a deletion: balances are not walked, the settings in
// memory keep their values until the next Load設定, and the screens keep
// what they show.

#include "platform/db/database.h"

#include <QString>

namespace maintenance {

// One customer, its documents whole: every sales slip billed to it (the
// header's or any of its rows' 請求先名) with its header and all its rows,
// every estimate made out to it (the header's 名称 or any line's 顧客名)
// with all its lines, its other ledger rows (opening balances, payments,
// invoice tax) by billing customer, its customer row and its product sales
// history. Slips delivered to it but billed to another stay whole with that
// customer. A billing customer that loses rows of a chosen slip has its
// balances walked again.
db::Error DelSiteiKokyaku(db::Database &data, const QString &name);
// Every ledger row and slip header; the slip counter emptied.
db::Error DelAllUriageList(db::Database &data);
// Every estimate with its lines; the estimate counter emptied.
db::Error DelAllMitumoriList(db::Database &data);
// Every customer; the customer counter emptied.
db::Error DelAllKokyaku(db::Database &data);
db::Error DelAllSyohin(db::Database &data);
// The values of every code slot (the slots stay, empty) and every slip remark.
db::Error DelAllCodeMaster(db::Database &data);
db::Error Del売上実績(db::Database &data);
// The company settings replaced by the default row.
db::Error Delete自社情報(db::Database &data);

// The rows of the tab, 1 to 7, with what each deletes.
struct BulkDeletionRow
{
    int row;
    const char16_t *description;
    const char16_t *subject;  // the confirmation's subject (row 1: after the name)
};
const BulkDeletionRow &bulkDeletionRow(int row);

// Runs the operations of one row (2 to 7) in the row's order, in one
// transaction.
db::Error runBulkDeletion(db::Database &data, int row);

} // namespace maintenance
