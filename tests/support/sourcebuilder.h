#pragma once

// Source databases for conversion tests, written from a compact table of
// cases: each table names its columns as "name type" and lists its rows.
// Types: yesno, byte, integer, long, currency, single, double, date,
// text(n) or text, memo. The file is an SQLite file, opened by
// jet::openSource like any other source.

#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testing_support {

struct SourceTable
{
    QString name;
    QStringList columns;             // "名称 text(40)", "単価 currency", ...
    QList<QList<db::Value>> rows;    // one value per column
};

// Writes a new file at path; returns an empty string or what went wrong.
QString writeSourceFile(const QString &path, const QList<SourceTable> &tables);

} // namespace testing_support
