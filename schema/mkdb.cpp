// Builds a template database file from the prepared DDL and rows.
//   rumo_mkdb --out <file> [--catalog-from <data file>] <script.sql>...
// The file is written beside the target and renamed into place, so a failed
// build never leaves a half-made template. With --catalog-from, the field
// catalogue is filled from that file's own tables and columns.
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

static int fail(const QString &what)
{
    std::fprintf(stderr, "rumo_mkdb: %s\n", qPrintable(what));
    return 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString out, catalogFrom;
    QStringList scripts;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == QLatin1String("--catalog-from") && i + 1 < args.size())
            catalogFrom = args[++i];
        else
            scripts << args[i];
    }
    if (out.isEmpty())
        return fail(QStringLiteral("no --out given"));
    scripts.sort();  // numbered files run in order, whatever the shell gave
    const QString part = out + QStringLiteral(".part");
    QFile::remove(part);
    db::Error e;
    {
        db::Database d = db::Database::create(part, &e);
        if (!d.isOpen())
            return fail(e.text());
        for (const QString &s : scripts) {
            QFile f(s);
            if (!f.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("cannot read %1").arg(s));
            if (db::Error se = d.execScript(QString::fromUtf8(f.readAll())))
                return fail(QStringLiteral("%1: %2").arg(QFileInfo(s).fileName(), se.text()));
        }
        if (!catalogFrom.isEmpty()) {
            db::Database src = db::Database::open(catalogFrom, &e);
            if (!src.isOpen())
                return fail(e.text());
            db::Transaction t(d);
            for (const QString &table : src.tables()) {
                for (const db::Column &c : src.columns(table)) {
                    if (db::Error ie = d.exec(QStringLiteral("INSERT INTO \"テーブル更新情報\" (\"テーブル名\", \"フィールド名\", \"型\", \"長さ\", \"存在\") VALUES (?, ?, ?, ?, 0)"),
                                              {table, c.name, db::Value::int16(c.typeCode), c.size}))
                        return fail(ie.text());
                }
            }
            if (db::Error ce = t.commit())
                return fail(ce.text());
        }
        if (db::Error ve = d.exec(QStringLiteral("VACUUM")))
            return fail(ve.text());
    }
    QFile::remove(out);
    if (!QFile::rename(part, out))
        return fail(QStringLiteral("cannot rename %1").arg(part));
    return 0;
}
