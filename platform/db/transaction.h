#pragma once

#include "platform/db/database.h"
#include "platform/db/error.h"

namespace db {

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
