#include "platform/db/transaction.h"

namespace db {

UnsyncedWrites::UnsyncedWrites(Database &db) : m_db(db)
{
    bool ok = false;
    const int level = db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(&ok);
    if (ok && level != 0 && !db.exec(QStringLiteral("PRAGMA synchronous = OFF")))
        m_previous = level;
}

UnsyncedWrites::~UnsyncedWrites()
{
    if (m_previous >= 0 && m_db.isOpen())
        m_db.exec(QStringLiteral("PRAGMA synchronous = %1").arg(m_previous));
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_error = m_db.begin();
    if (m_error)
        m_done = true;
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

Error Transaction::commit()
{
    if (m_done)
        return m_error ? m_error : Error(Error::Kind::Transaction, QStringLiteral("transaction already ended"));
    m_done = true;
    m_error = m_db.commit();
    return m_error;
}

void Transaction::rollback()
{
    if (!m_done) {
        m_done = true;
        m_db.rollback();
    }
}

} // namespace db
