#pragma once

#include "tests/support/testfiles.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

// A logic test over fresh data and work files, both open, with the plain
// verbs every subsystem's fixture builds its business verbs on.
struct DataFilesTest : ::testing::Test
{
    TestFiles files;
    db::Database data = files.openData();
    db::Database work = files.openWork();

    // A statement that must succeed.
    void run(db::Database &db, const QString &sql, const db::Params &p = {})
    {
        const db::Error e = db.exec(sql, p);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    // The first column of every row, "<null>" for no value.
    QStringList column(db::Database &db, const QString &sql, const db::Params &p = {})
    {
        QStringList out;
        db::Recordset rs = db.query(sql, p);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
        return out;
    }
    qint64 count(db::Database &db, const QString &sql, const db::Params &p = {})
    {
        return db.scalar(sql, p).toLongLong();
    }
};

} // namespace testing_support
