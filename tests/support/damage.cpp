/*
 * Damages a table on purpose: SQLite itself says which pages hold it, and those pages are then
 * overwritten as plain bytes.
 */
#include "tests/support/damage.h"

#include "platform/db/database.h"

#include <QFile>
#include <QList>

namespace testing_support {

int damageTable(const QString &path, const QString &table)
{
    QList<qint64> pages;
    int pageSize = 0;
    {
        // Scoped so that the database handle is gone before the raw write below.
        db::Database d = db::Database::open(path);
        if (!d.isOpen())
            return 0;
        pageSize = d.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        db::Recordset rs = d.query(
            QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno"), {table});
        // Counts from 0 and takes the odd rows: leaves 3, 5, 8, 9 give 5 and 9. A single leaf
        // gives none.
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (i++ % 2 == 1)
                pages << rs.value(0).toLongLong();
    }
    QFile f(path);
    if (pageSize <= 0 || !f.open(QIODevice::ReadWrite))
        return 0;
    const QByteArray noise(pageSize, char(0xA5));
    for (qint64 page : pages) {
        // SQLite numbers pages from 1, so page 3 of 4096 bytes starts at 8192.
        f.seek((page - 1) * pageSize);
        f.write(noise);
    }
    return int(pages.size());
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testing_support
