// Builds a template database file from the prepared DDL and rows.
//   rumo_mkdb --out <file> [--catalog-from <data file>] <script.sql>...
// The file is written beside the target and renamed into place, so a failed
// build never leaves a half-made template. With --catalog-from, the field
// catalogue is filled from that file's own tables and columns.
// The finished file carries its own template stamp (core/templatestamp.h).
#include "core/templatestamp.h"
#include "schema/templatetool.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

static int fail(const QString &what)
{
    std::fprintf(stderr, "rumo_mkdb: %s\n", qPrintable(what));
    return 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const schema_tool::CommandLine cl = schema_tool::parseCommandLine(
        app.arguments().mid(1), {QStringLiteral("--out"), QStringLiteral("--catalog-from")});
    const QString out = cl.options.value(QStringLiteral("--out"));
    const QString catalogFrom = cl.options.value(QStringLiteral("--catalog-from"));
    if (out.isEmpty())
        return fail(QStringLiteral("no --out given"));
    const QString part = out + QStringLiteral(".part");
    QFile::remove(part);
    {
        QString error;
        db::Database d = schema_tool::createWithScripts(part, cl.scripts, &error);
        if (!d.isOpen())
            return fail(error);
        if (!catalogFrom.isEmpty()) {
            db::Error e;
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
    // Stamped as up to date with itself: a fresh copy has nothing to bring up.
    {
        QFile f(part);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(part));
        const int stamp = core::templateStamp(f.readAll());
        f.close();
        db::Database d = db::Database::open(part);
        if (!d.isOpen())
            return fail(QStringLiteral("cannot open %1").arg(part));
        if (db::Error se = d.exec(QStringLiteral("PRAGMA user_version = %1").arg(stamp)))
            return fail(se.text());
    }
    if (const QString me = schema_tool::moveIntoPlace(part, out); !me.isEmpty())
        return fail(me);
    return 0;
}
