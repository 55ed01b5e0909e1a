#pragma once

// What the template tools (rumo_mkdb, rumo_jpostal) share: their command
// line, running the prepared scripts and putting the finished file in place.
// Each tool builds its file beside the target under the name "<out>.part".

#include "platform/db/database.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace schema_tool {

struct CommandLine
{
    QHash<QString, QString> options;  // "--name" → value
    QStringList scripts;              // sorted: numbered files run in order, whatever the shell gave
};

// Each of valueOptions takes the argument after it; every other argument is
// a script (so is an option given last, without its value).
inline CommandLine parseCommandLine(const QStringList &args, const QStringList &valueOptions)
{
    CommandLine c;
    for (int i = 0; i < args.size(); ++i) {
        if (valueOptions.contains(args[i]) && i + 1 < args.size()) {
            c.options.insert(args[i], args[i + 1]);
            ++i;
        } else {
            c.scripts << args[i];
        }
    }
    c.scripts.sort();
    return c;
}

// Runs the scripts in order; the first failure as its message, else empty.
inline QString runScripts(db::Database &d, const QStringList &scripts)
{
    for (const QString &s : scripts) {
        QFile f(s);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1").arg(s);
        if (db::Error se = d.execScript(QString::fromUtf8(f.readAll())))
            return QStringLiteral("%1: %2").arg(QFileInfo(s).fileName(), se.text());
    }
    return {};
}

// A new database file at path with the scripts run on it in order; closed,
// with the failure's message in *error, when either step fails.
inline db::Database createWithScripts(const QString &path, const QStringList &scripts, QString *error)
{
    db::Error e;
    db::Database d = db::Database::create(path, &e);
    if (!d.isOpen()) {
        *error = e.text();
        return {};
    }
    *error = runScripts(d, scripts);
    if (!error->isEmpty())
        return {};
    return d;
}

// Replaces out by the finished part file; the failure as its message, else
// empty.
inline QString moveIntoPlace(const QString &part, const QString &out)
{
    QFile::remove(out);
    if (!QFile::rename(part, out))
        return QStringLiteral("cannot rename %1").arg(part);
    return {};
}

} // namespace schema_tool
