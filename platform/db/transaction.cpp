/*
 * Scope guards over an SQLite connection: each changes something in its constructor and undoes it
 * in its destructor, in most cases after noting whether the change took. They hold a reference to
 * the Database, which must outlive them. ReadSnapshot begins a transaction and makes a first read
 * to gain the lock, and only then has markOf() read the file's header and times.
 */
#include "platform/db/transaction.h"

#include <QFile>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace db {

namespace {

// The header of the connection's main file, read through the engine's own
// handle: a second descriptor of ours, once closed, would drop the engine's
// locks on the file.
std::optional<FileMark> markOf(Database &db)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return std::nullopt;
    unsigned char header[100];
    // A file shorter than the 100-byte header gives a short-read code instead of SQLITE_OK, so a
    // database not yet written has no mark.
    if (file->pMethods->xRead(file, header, int(sizeof header), 0) != SQLITE_OK)
        return std::nullopt;
    if (std::memcmp(header, "SQLite format 3", 16) != 0 || header[18] == 2 || header[19] == 2)
        return std::nullopt;  // not ours to read, or WAL
    struct stat st;
    if (::stat(QFile::encodeName(db.path()).constData(), &st) != 0)
        return std::nullopt;
    FileMark m;
    m.device = quint64(st.st_dev);
    m.inode = quint64(st.st_ino);
    m.size = qint64(st.st_size);
    m.writtenNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // The counter is stored high byte first: bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
    m.changes = quint32(header[24]) << 24 | quint32(header[25]) << 16 | quint32(header[26]) << 8 | quint32(header[27]);
    return m;
}

} // namespace

ReadSnapshot::ReadSnapshot(Database &db) : m_db(db)
{
    if (!db.isOpen() || db.transactionDepth() > 0 || !sqlite3_get_autocommit(db.handle()))
        return;
    if (db.begin())
        return;
    m_began = true;
    // The first read takes the lock that holds writers off until the end.
    Error e;
    db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &e);
    if (!e)
        m_mark = markOf(db);
}

ReadSnapshot::~ReadSnapshot()
{
    if (m_began)
        m_db.commit();
}

UnsyncedWrites::UnsyncedWrites(Database &db) : m_db(db)
{
    bool ok = false;
    const int level = db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(&ok);
    // m_previous is set only once the change succeeded; left at -1, it tells the destructor to
    // touch nothing.
    if (ok && level != 0 && !db.exec(QStringLiteral("PRAGMA synchronous = OFF")))
        m_previous = level;
}

UnsyncedWrites::~UnsyncedWrites()
{
    if (m_previous >= 0 && m_db.isOpen())
        m_db.exec(QStringLiteral("PRAGMA synchronous = %1").arg(m_previous));
}

SmallPageCache::SmallPageCache(Database &db) : m_db(db)
{
    bool ok = false;
    const qint64 size = db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(&ok);
    // A positive size counts pages, a negative one KiB.
    const qint64 kib = size > 0 ? size * db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong() / 1024 : -size;
    // 5000 pages of 4096 bytes are 20000 KiB and are cut to 2000; a setting of -1500 is 1500 KiB
    // and stays. The raw size is remembered, sign included, so it goes back in its own unit.
    if (ok && kib > SizeKiB && !db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(SizeKiB)))
        m_previous = size;
}

SmallPageCache::~SmallPageCache()
{
    if (m_previous && m_db.isOpen())
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(*m_previous));
}

StreamCacheHold::StreamCacheHold(Database &db) : m_db(db)
{
    m_db.holdStreamCache();
}

StreamCacheHold::~StreamCacheHold()
{
    m_db.releaseStreamCache();
}

HeldLock::HeldLock(Database &db) : m_db(db)
{
    // A connection already in exclusive mode is left alone, so an inner hold does not end an outer
    // one.
    const Value mode = db.scalar(QStringLiteral("PRAGMA locking_mode"));
    if (mode.toString().compare(QLatin1String("normal"), Qt::CaseInsensitive) == 0)
        m_held = !db.scalar(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")).isNull();
}

HeldLock::~HeldLock()
{
    if (!m_held || !m_db.isOpen())
        return;
    m_db.scalar(QStringLiteral("PRAGMA locking_mode = NORMAL"));
    // The engine lets the lock go at the next access of the file.
    m_db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_error = m_db.begin();
    // Nothing was begun, so the destructor must not roll back.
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
    // Set before the outcome is known: the destructor does not roll back after a failed commit,
    // and a second commit() returns the stored error.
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
