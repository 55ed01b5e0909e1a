#pragma once

#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QtGlobal>
#include <optional>

namespace db {

// What a file holds as last committed: the file (device, inode, size, time
// of its last write) and the change counter in its header, which every
// commit raises, whichever connection or process made it. Equal marks, equal
// content; another file put in its place (a restored copy, a compacted one)
// differs in its time of writing at least.
struct FileMark
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 writtenNs = 0;
    quint32 changes = 0;
    bool operator==(const FileMark &) const = default;
};

// Several reads of one state of the file: while it lives the connection holds
// a read lock, so no connection can commit to the file, and mark() names the
// state read. For lists kept in memory beside a file, which must know whether
// the file changed since they were read.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(Database &db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    // Unset where no mark tells the state: the connection was already in a
    // transaction (its own uncommitted writes are in no mark), the file is
    // in WAL mode (which keeps no change counter), or the lock was refused.
    const std::optional<FileMark> &mark() const { return m_mark; }

private:
    Database &m_db;
    bool m_began = false;
    std::optional<FileMark> m_mark;
};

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

// A small page cache for the main file while it lives: for a run that reads
// each page of a large file once (a batch over every customer's rows),
// where the cache kept for the lookups' scans would hold every page read
// and grow with the file. Pages beyond the small size are let go at once;
// the cache gets its size back at the end.
class SmallPageCache
{
public:
    explicit SmallPageCache(Database &db);
    ~SmallPageCache();
    SmallPageCache(const SmallPageCache &) = delete;
    SmallPageCache &operator=(const SmallPageCache &) = delete;

    static constexpr int SizeKiB = 2000;  // the engine's default

private:
    Database &m_db;
    std::optional<qint64> m_previous;
};

// The file's lock kept from one transaction to the next while it lives
// (the engine's exclusive locking mode), and let go at its end: for a run of
// many small transactions on a file no one else uses meanwhile (the scratch
// tables of one invoice after another), where taking the lock, checking for
// a journal left behind and making and removing the journal for each took
// longer than the writes. No other connection can read the file while it
// lives.
class HeldLock
{
public:
    explicit HeldLock(Database &db);
    ~HeldLock();
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    Database &m_db;
    bool m_held = false;
};

// The page caches held small while it lives, as a streamed set holds them
// while it reads (Database::stream): for a run that opens one small streamed
// set after another (a batch laying out invoice after invoice), where each
// opening surveyed the file's caches and set them, and each end set them
// back, which took longer than reading the set's rows.
class StreamCacheHold
{
public:
    explicit StreamCacheHold(Database &db);
    ~StreamCacheHold();
    StreamCacheHold(const StreamCacheHold &) = delete;
    StreamCacheHold &operator=(const StreamCacheHold &) = delete;

private:
    Database &m_db;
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
