#pragma once

#include "platform/db/database.h"
#include "platform/db/error.h"

namespace db {

// Writes that do not wait for the disk while it lives: for scratch tables
// that are emptied and filled again on every search, where a lost write
// costs nothing but the next rebuild. The journal still makes each
// transaction whole; only the flush to the disk is left to the system.
// Made inside a transaction it changes nothing (the engine refuses there):
// make it before the transaction.
class UnsyncedWrites
{
public:
    explicit UnsyncedWrites(Database &db);
    ~UnsyncedWrites();
    UnsyncedWrites(const UnsyncedWrites &) = delete;
    UnsyncedWrites &operator=(const UnsyncedWrites &) = delete;

private:
    Database &m_db;
    int m_previous = -1;
};

// A transaction guard: commit() or roll back in the destructor. An inner
// guard leaves the commit to the outer one; a rollback anywhere rolls back
// the whole transaction.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    const Error &error() const { return m_error; }
    Error commit();
    void rollback();

private:
    Database &m_db;
    Error m_error;
    bool m_done = false;
};

} // namespace db
