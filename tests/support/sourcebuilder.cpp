/*
 * Turns in-memory table descriptions into a database file: each "name type" column becomes a
 * quoted name and a declared type in CREATE TABLE, then the rows go in through one INSERT with a
 * placeholder per column. Tables are handled in list order, and the first failure ends the work
 * with its text as the result.
 */
#include "tests/support/sourcebuilder.h"

#include "platform/db/database.h"

#include <QRegularExpression>

namespace testing_support {

namespace {

// The declared type of a column written "name type".
QString declType(const QString &type)
{
    // Anchored at both ends, so "text(40)" gives length 40 and plain "text" gives 255, while
    // "text(x)" matches nothing and ends up as an unknown type.
    static const QRegularExpression text(QStringLiteral("^text(?:\\((\\d+)\\))?$"));
    const QString t = type.toLower();
    if (const auto m = text.match(t); m.hasMatch())
        return db::declTypeFor(10, m.captured(1).isEmpty() ? 255 : m.captured(1).toInt());
    static const QList<std::pair<QString, int>> codes{
        {QStringLiteral("yesno"), 1},  {QStringLiteral("byte"), 2},   {QStringLiteral("integer"), 3},
        {QStringLiteral("long"), 4},   {QStringLiteral("currency"), 5}, {QStringLiteral("single"), 6},
        {QStringLiteral("double"), 7}, {QStringLiteral("date"), 8},   {QStringLiteral("memo"), 12}};
    for (const auto &[name, code] : codes)
        if (name == t)
            return db::declTypeFor(code, 0);
    // Empty means an unknown type; writeSourceFile turns it into an error naming the column.
    return {};
}

} // namespace

QString writeSourceFile(const QString &path, const QList<SourceTable> &tables)
{
    db::Error error;
    db::Database out = db::Database::create(path, &error);
    if (!out.isOpen())
        return error.text();
    for (const SourceTable &t : tables) {
        QStringList defs, marks;
        for (const QString &c : t.columns) {
            // Splitting at the last space lets names contain spaces: "unit price currency" gives
            // "unit price" and "currency". A result of -1 (no space) or 0 (no name) is rejected
            // below.
            const qsizetype space = c.lastIndexOf(QLatin1Char(' '));
            const QString decl = space > 0 ? declType(c.mid(space + 1)) : QString();
            if (decl.isEmpty())
                return QStringLiteral("column \"%1\" of %2 has no known type").arg(c, t.name);
            defs << db::Database::quoteName(c.left(space)) + QLatin1Char(' ') + decl;
            marks << QStringLiteral("?");
        }
        if (db::Error e = out.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                                       .arg(db::Database::quoteName(t.name), defs.join(QStringLiteral(", ")))))
            return e.text();
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                   .arg(db::Database::quoteName(t.name), marks.join(QStringLiteral(", ")));
        for (const auto &row : t.rows) {
            // Checked row by row, so the rows before a mismatched one have already been inserted.
            if (row.size() != t.columns.size())
                return QStringLiteral("a row of %1 has %2 values for %3 columns")
                    .arg(t.name).arg(row.size()).arg(t.columns.size());
            if (db::Error e = out.exec(insert, row))
                return e.text();
        }
    }
    return {};
}

} // namespace testing_support
