/*
 * Queries the postal dictionary and the company data for the search dialog. Searches for the grid
 * go through load, which filters, sorts and limits the rows; the city and town lists go through
 * rebuild, which also writes the names to a scratch table. The type-ahead look-ups for cities and
 * towns read those scratch tables, so read市町村 or read町名 must have run for the current choice
 * first. A failed search comes back as an error value, a failed type-ahead look-up as an empty
 * text.
 */
#include "lookup/zipseek/postalsearch.h"

#include "lookup/kana.h"

namespace lookup::zipseek {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT \"番号\", \"県かな\", \"市町村かな\", \"町名かな\", \"県漢字\", \"市町村漢字\", \"町名漢字\" FROM \"郵便番号\" ");

// Loads the rows whose key column is not Null; more than the limit fails.
PostalResult load(db::Database &yubin, const QString &where, const QString &orderBy, const db::Params &params,
                  const QString &keyColumn)
{
    PostalResult r;
    // The parentheses keep the Null test applied to the whole condition, should it hold an OR. One
    // arg call fills in the three texts, so a percent sign inside the condition is not taken for a
    // marker.
    const QString sql = kSelect + QStringLiteral("WHERE (%1) AND %2 IS NOT NULL ORDER BY %3")
                                      .arg(where, db::Database::quoteName(keyColumn), orderBy);
    // One row past the limit is requested: 30000 rows pass, 30001 prove that there are too many
    // without reading the rest.
    r.rows = readRows(yubin, sql, params, kMaxPostalRows + 1, &r.error);
    if (!r.error && r.rows.size() > kMaxPostalRows)
        r.error = db::Error(db::Error::Kind::Statement, QStringLiteral("more than %1 rows").arg(kMaxPostalRows));
    if (r.error)
        r.rows.clear();
    return r;
}

QString firstByReading(db::Database &db, const QString &table, const QString &name, const QString &reading,
                       const QString &readingColumn)
{
    // An empty prefix would match any stored reading and pick the first name of the table.
    if (reading.isEmpty())
        return QString();
    // rowid settles the order of equal readings, so the same typing finds the same name.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIKE ? ESCAPE '\\' ORDER BY japanese_key(%3), rowid LIMIT 1")
                            .arg(db::Database::quoteName(name), db::Database::quoteName(table),
                                 db::Database::quoteName(readingColumn));
    db::Recordset rs = db.query(sql, {prefixPattern(reading)});
    return rs.isValid() && !rs.isEmpty() ? rs.value(0).toString() : QString();
}

} // namespace

PostalResult Seek郵便番号(db::Database &yubin, const QString &code)
{
    // 1234567 is compared for equality, 123 by prefix. Rows without a city name are dropped in
    // both cases.
    if (code.size() == 7)
        return load(yubin, QStringLiteral("\"番号\" = ?"), QStringLiteral("\"番号\", rowid"), {code},
                    QStringLiteral("市町村漢字"));
    return load(yubin, QStringLiteral("\"番号\" LIKE ? ESCAPE '\\'"), QStringLiteral("\"番号\", rowid"),
                {prefixPattern(code)}, QStringLiteral("市町村漢字"));
}

PostalResult Seek市町村かな(db::Database &yubin, int mode, const QString &reading)
{
    const QString column = mode == 0 ? QStringLiteral("市町村かな") : QStringLiteral("町名かな");
    // containsCondition adds its values to params while it builds the condition, so that must be
    // finished before load binds them.
    db::Params params;
    // The reading is matched over its narrow index first, then the rows are read.
    const QString where = QStringLiteral("rowid IN (SELECT rowid FROM \"郵便番号\" WHERE %1)")
                              .arg(containsCondition(column, toHalfWidthKana(reading), &params));
    return load(yubin, where, QStringLiteral("japanese_key(%1), \"番号\", rowid").arg(db::Database::quoteName(column)),
                params, QStringLiteral("市町村漢字"));
}

namespace {

// The walk of a list rebuild: empties the scratch table, then adds one list
// entry (and one scratch row) per run of equal names in the query's order.
// Past the row limit it fails, keeping what it listed up to there.
CascadeResult rebuild(db::Database &yubin, const QString &table, const QString &where, const QString &orderBy,
                      const db::Params &params, int nameColumn, const QString &insertSql, const QList<int> &insertColumns)
{
    CascadeResult r;
    db::UnsyncedWrites scratch(yubin);  // rebuilt on every choice
    // Emptied before the query, so a look-up by reading cannot find names of the former choice,
    // even if the query fails.
    if ((r.error = yubin.exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quoteName(table)))))
        return r;
    const QString sql = kSelect + QStringLiteral("WHERE (%1) AND \"町名漢字\" IS NOT NULL ORDER BY %2").arg(where, orderBy);
    QList<Row> rows = readRows(yubin, sql, params, kMaxPostalRows + 1, &r.error);
    if (r.error)
        return r;
    r.hadRows = !rows.isEmpty();
    // Rows without a town are left out of the list, yet they count as rows
    // returned: the old list is replaced by the empty one.
    if (!r.hadRows) {
        // The same condition without the town test: if only townless rows match, hadRows becomes
        // true while list stays empty.
        db::Recordset any = yubin.query(QStringLiteral("SELECT 1 FROM \"郵便番号\" WHERE %1 LIMIT 1").arg(where), params);
        if (!any.isValid()) {
            r.error = any.error();
            return r;
        }
        r.hadRows = !any.isEmpty();
    }
    // One transaction spares a commit per inserted name.
    db::Transaction t(yubin);
    QString last;
    int n = 0;
    for (const Row &row : std::as_const(rows)) {
        // n counts rows, not names, so the 30001st row stops the walk even if few names were
        // listed.
        if (++n > kMaxPostalRows) {
            r.error = db::Error(db::Error::Kind::Statement, QStringLiteral("more than %1 rows").arg(kMaxPostalRows));
            break;
        }
        const QString name = row.value(nameColumn).toString();
        // Just neighbours are compared: names A, A, B, A give the entries A, B, A. last starts
        // empty, so a leading run of empty names adds no entry.
        if (name != last) {
            db::Params values;
            for (int c : insertColumns)
                values << row.value(c);
            if ((r.error = yubin.exec(insertSql, values)))
                break;
            // Appended after the insert succeeded, so list and scratch table hold the same names.
            r.list << name;
            last = name;
        }
    }
    // Commits after a break too, so that the table keeps the names already in list.
    t.commit();
    if (!r.error)
        r.rows = std::move(rows);
    return r;
}

} // namespace

CascadeResult read市町村(db::Database &yubin, const QString &prefecture)
{
    return rebuild(yubin, QStringLiteral("市町村名"), QStringLiteral("\"県漢字\" = ?"),
                   QStringLiteral("japanese_key(\"市町村かな\"), rowid"), {prefecture}, k市町村漢字,
                   QStringLiteral("INSERT INTO \"市町村名\" (\"県漢字\", \"市町村かな\", \"市町村漢字\") VALUES (?, ?, ?)"),
                   {k県漢字, k市町村かな, k市町村漢字});
}

CascadeResult read町名(db::Database &yubin, const QString &prefecture, const QString &city)
{
    return rebuild(yubin, QStringLiteral("町名"), QStringLiteral("\"県漢字\" = ? AND \"市町村漢字\" = ?"),
                   QStringLiteral("japanese_key(\"市町村かな\"), japanese_key(\"町名かな\"), rowid"),
                   {prefecture, city}, k町名漢字,
                   QStringLiteral("INSERT INTO \"町名\" (\"町名漢字\", \"町名かな\") VALUES (?, ?)"),
                   {k町名漢字, k町名かな});
}

PostalResult ReadGrid町名(db::Database &yubin, const QString &prefecture, const QString &city, const QString &town)
{
    return load(yubin, QStringLiteral("\"県漢字\" = ? AND \"市町村漢字\" = ? AND \"町名漢字\" = ?"),
                QStringLiteral("japanese_key(\"市町村かな\"), japanese_key(\"町名かな\"), rowid"),
                {prefecture, city, town}, QStringLiteral("町名漢字"));
}

QStringList read都道府県(db::Database &data, db::Error *error)
{
    QStringList out;
    db::Recordset rs = data.query(QStringLiteral("SELECT \"都道府県\" FROM \"都道府県\" ORDER BY \"都道府県コード\", rowid"));
    if (error)
        *error = rs.isValid() ? db::Error() : rs.error();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

QString Get都道府県名(db::Database &data, const QString &reading)
{
    return firstByReading(data, QStringLiteral("都道府県"), QStringLiteral("都道府県"), reading, QStringLiteral("かな"));
}

// Searches 市町村名 as read市町村 left it, hence the cities of the prefecture last rebuilt and not the
// whole dictionary.
QString Get市町村名(db::Database &yubin, const QString &reading)
{
    return firstByReading(yubin, QStringLiteral("市町村名"), QStringLiteral("市町村漢字"), reading,
                          QStringLiteral("市町村かな"));
}

QString Get町名(db::Database &yubin, const QString &reading)
{
    return firstByReading(yubin, QStringLiteral("町名"), QStringLiteral("町名漢字"), reading, QStringLiteral("町名かな"));
}

db::Error readLocalAreaSetting(db::Database &data, LocalAreaSetting *setting)
{
    *setting = LocalAreaSetting();
    db::Recordset rs = data.query(
        QStringLiteral("SELECT \"YubinLocalEriaSw\", \"YubinLocalEria\" FROM \"自社情報\" ORDER BY rowid LIMIT 1"));
    // A failed query is an error, an empty table is not: there the defaults set above stand, with
    // hasRow false.
    if (!rs.isValid())
        return rs.error();
    if (rs.isEmpty())
        return {};
    setting->hasRow = true;
    setting->on = rs.value(0).toBool();
    setting->area = rs.value(1);
    return {};
}

} // namespace lookup::zipseek
