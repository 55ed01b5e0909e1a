#pragma once

// Long customer ledgers for the balance benchmarks, and the yardstick of the
// walks: the reference walk on the SQLite C API.

#include "platform/db/database.h"

#include <QString>

namespace bench_support {

// rowsPerCustomer ledger rows for each of customers billing customers
// 顧客0…: sales lines (外税), a slip tax every tenth row and a slip payment
// every tenth, spread over `years` years ending with 2007, in one
// transaction; each customer with a master row and a slip header. Balances
// are left empty.
void fillLedger(db::Database &data, int customers, int rowsPerCustomer, int years = 1);

// The reference walk over every row of the ledger in the file at path, on
// its own connection with the program's page cache: one read in ledger order
// through the index, each customer's balance from 0, the balances kept in
// memory and written back by one UPDATE through an application-defined
// function, each customer's last balance into the master, one transaction.
// Its time in ms, below 0 when a step failed.
double referenceWalk(const QString &path);

// The floor of a walk that finds every balance holding: every ledger row
// read once on the SQLite C API in the order of the index that holds the
// ledger order (請求先名, 日付, 伝票番号, 伝票区分, 行番号), with each
// column the walk needs (rowid, 伝票区分, 金額, 入金額, 税区分, メモ, 残高)
// fetched in its storage class; nothing written. On its own connection
// with the program's page cache. Its time in ms, below 0 on failure.
double readInLedgerOrder(const QString &path);

// The C rewrite of a back-dated save's later rows: every row of the billing
// customer dated after `after` moved by delta in one UPDATE, in one
// transaction, on its own connection. Its time in ms, below 0 on failure.
// A delta of 0 writes nothing (the engine leaves a row whose bytes stay).
double shiftLaterRows(const QString &path, const QString &billing, const QString &after, qint64 delta);

// A fingerprint of every stored balance (ledger and master), to tell that
// two walks left the same.
QString balanceFingerprint(db::Database &data);

} // namespace bench_support
