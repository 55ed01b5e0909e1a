#pragma once

// A data and work file pair with a source file beside them, written from a
// table of cases and opened as the conversion opens any source.

#include "conversion/converters.h"
#include "tests/support/datafiles.h"
#include "tests/support/printers.h"
#include "tests/support/sourcebuilder.h"

namespace conversion_tests {

inline QString S(const char *s) { return QString::fromUtf8(s); }

struct ConversionTest : testing_support::DataFilesTest
{
    QString sourcePath = files.folder() + QStringLiteral("/RumoData.mdb");
    QStringList labels;
    int yields = 0;
    conversion::Progress progress{[this](const QString &t) { labels << t; }, [this] { ++yields; }};

    jet::SourceDatabase source(const QList<testing_support::SourceTable> &tables)
    {
        QFile::remove(sourcePath);
        const QString e = testing_support::writeSourceFile(sourcePath, tables);
        EXPECT_TRUE(e.isEmpty()) << qPrintable(e);
        jet::OpenResult r = jet::openSource(sourcePath);
        EXPECT_EQ(r.status, jet::OpenResult::Status::Opened) << qPrintable(r.detail);
        return r.source;
    }
    // Every row of a table, all columns, in stored order.
    QStringList dump(const QString &table)
    {
        return joinedRows(data, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoteName(table)));
    }
};

} // namespace conversion_tests
