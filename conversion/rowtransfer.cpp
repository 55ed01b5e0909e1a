/*
 * Merges the rows of one source table into one table of the data file, as a TableMap directs. For
 * each source row transferTable evaluates the key, looks up the stored rowid, evaluates the mapped
 * columns through coerce, then updates that row or inserts a new one. Batch groups the saves into
 * transactions and writes to the same StepCounts as the loop, so the totals are final only after
 * its close. The builders at the top make the column and label functions a TableMap carries, and
 * the customer name helpers turn a code into a name read beforehand from the source.
 */
#include "conversion/rowtransfer.h"

#include "core/sqltext.h"
#include "platform/jet/values.h"

#include <QDateTime>

namespace conversion {

ColumnMap copy(const QString &column)
{
    return copyFrom(column, column);
}

ColumnMap copyFrom(const QString &target, const QString &source)
{
    // The lambda keeps its own copy of the column name because it runs after this call has
    // returned. A column the source lacks gives nothing and is not counted as left out, while a
    // column that is present but Null gives a Null, which is written unless skipWhenNull is set.
    ColumnMap m{target, [source](const RowContext &ctx) -> std::optional<db::Value> {
                    if (!ctx.has(source))
                        return std::nullopt;
                    return ctx.value(source);
                }};
    m.source = source;
    return m;
}

ColumnMap constant(const QString &target, const db::Value &v)
{
    return {target, [v](const RowContext &) -> std::optional<db::Value> { return v; }};
}

ColumnMap computed(const QString &target, std::function<db::Value(const RowContext &)> fn)
{
    // Whatever fn returns counts as a value, so a Null result overwrites the stored value unless
    // the map sets skipWhenNull.
    return {target, [fn](const RowContext &ctx) -> std::optional<db::Value> { return fn(ctx); }};
}

std::function<std::optional<QString>(const RowContext &)> labelOf(const QString &column, bool nullKeeps)
{
    return [column, nullKeeps](const RowContext &ctx) -> std::optional<QString> {
        if (!ctx.has(column))
            return std::nullopt;  // a column that cannot be read keeps the label
        const db::Value v = ctx.value(column);
        if (v.isNull())
            return nullKeeps ? std::nullopt : std::optional<QString>(QString());
        return v.toString();
    };
}

namespace {

// Rebuilds the time from its hour, minute and second, which drops the milliseconds without
// rounding: 10:15:30.750 becomes 10:15:30.
std::optional<QDateTime> wholeSecond(const QDateTime &dt)
{
    if (!dt.isValid())
        return std::nullopt;
    QDateTime r = dt;
    r.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    return r;
}

// Tries the storage form first, then the slash patterns with a time, then those with a date alone,
// which get midnight. A pattern must fit the whole trimmed text, so of the patterns here 2001/4/5
// 8:30 fits only yyyy/M/d H:mm.
std::optional<QDateTime> dateFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (auto dt = db::parseStorageDateTime(t))
        return dt;
    for (const char *f : {"yyyy/MM/dd HH:mm:ss", "yyyy/M/d H:mm:ss", "yyyy/MM/dd HH:mm", "yyyy/M/d H:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    for (const char *f : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

} // namespace

// An empty result makes transferTable leave the column out of the row, or refuse the row when the
// column belongs to the key. Integers outside the column's range are refused, not wrapped: 300 for
// code 2 and 40000 for code 3 both give nothing. A type code not listed here lets the value
// through unchanged.
std::optional<db::Value> coerce(const db::Value &v, int typeCode)
{
    using K = db::Value::Kind;
    if (v.isNull())
        return v;
    const bool isDate = v.kind() == K::Date || v.kind() == K::DateTime;
    bool ok = false;
    switch (typeCode) {
    case 1: {  // yes/no
        if (isDate)
            return std::nullopt;
        const auto b = jet::jetYesNo(v);
        if (!b)
            return std::nullopt;
        return db::Value(*b);
    }
    case 2: case 3: case 4: {  // byte, 16-bit, 32-bit
        if (isDate)
            return std::nullopt;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        if (typeCode == 2 && (n < 0 || n > 255))
            return std::nullopt;
        if (typeCode == 3 && (n < -32768 || n > 32767))
            return std::nullopt;
        if (typeCode == 4 && (n < INT32_MIN || n > INT32_MAX))
            return std::nullopt;
        return db::Value(n);
    }
    case 5: {  // currency
        if (isDate)
            return std::nullopt;
        // Converting is not enough: an amount the database cannot hold exactly is refused too, so
        // no amount is altered silently by being stored.
        const base::Currency c = v.toCurrency(&ok);
        if (!ok || !db::Database::storesExactly(c))
            return std::nullopt;
        return db::Value(c);
    }
    case 6: case 7: {  // single, double
        if (isDate)
            return std::nullopt;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return db::Value(d);
    }
    case 8: {  // date
        // Only date kinds and text can fill dt. A plain number is not read as a date serial and
        // gives nothing.
        std::optional<QDateTime> dt;
        if (isDate)
            dt = v.toDateTime();
        else if (v.kind() == K::Text)
            dt = dateFromText(v.toString());
        if (!dt)
            return std::nullopt;
        dt = wholeSecond(*dt);
        if (!dt)
            return std::nullopt;
        return db::Value(*dt);
    }
    case 10: case 12:  // text, memo: any length
        if (v.kind() == K::Text)
            return v;
        if (v.kind() == K::Bool)
            return db::Value(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        return db::Value(v.toString());
    default:
        return v;
    }
}

QHash<qint64, db::Value> sourceCustomerNames(const jet::SourceDatabase &source)
{
    QHash<qint64, db::Value> names;
    const jet::SourceDatabase::Rows r = source.select(QStringLiteral("顧客マスタ"));
    // Without the table or either column the map stays empty, and nameForCode then answers "" for
    // every code.
    if (!r.isOk() || r.rows.fieldIndex(QStringLiteral("code")) < 0 || r.rows.fieldIndex(QStringLiteral("名称")) < 0)
        return names;
    db::Recordset rs = r.rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const qint64 code = rs.value(QStringLiteral("code")).toLongLong(&ok);
        // The name goes in as read, so a customer whose name is Null later comes out of
        // nameForCode as Null, not as "".
        if (ok && !names.contains(code))
            names.insert(code, rs.value(QStringLiteral("名称")));
    }
    return names;
}

db::Value nameForCode(const QHash<qint64, db::Value> &names, const db::Value &code)
{
    bool ok = false;
    // For a Null code ok stays false, so this 0 is never looked up. A real code 0 converts and is
    // looked up like any other.
    const qint64 n = code.isNull() ? 0 : code.toLongLong(&ok);
    if (!ok)
        return db::Value(QString());
    const auto it = names.constFind(n);
    return it == names.constEnd() ? db::Value(QString()) : it.value();
}

namespace {

// Rows saved a thousand at a time: a flush to the disk per row made a long
// ledger take minutes. A killed run leaves whole batches, which a run again
// finds by their keys and overwrites as it does any stored row. Each row has
// a savepoint of its own, so a row refused still takes only itself out.
class Batch
{
public:
    static constexpr int kRows = 1000;

    Batch(db::Database &data, StepCounts &counts) : m_data(data), m_counts(counts) {}
    // Leaving the scope commits the pending rows; it does not roll them back.
    ~Batch() { close(); }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // Runs one row's statement; its failure leaves the batch as it was.
    db::Error save(const QString &sql, const db::Params &params)
    {
        open();
        if (!m_transaction)
            return m_data.exec(sql, params);
        // The name can be reused for each row because the savepoint is released before the next
        // one is set.
        m_data.exec(QStringLiteral("SAVEPOINT cnvrow"));
        const db::Error e = m_data.exec(sql, params);
        if (e) {
            // No savepoint to go back to: the engine undid the whole batch
            // (a full disk), which the commit then reports.
            if (m_data.exec(QStringLiteral("ROLLBACK TO cnvrow")))
                m_lost = true;
        }
        // ROLLBACK TO leaves the savepoint standing, so the release is needed after a failed row
        // as well as after a stored one. It is skipped once the batch is lost, as there is nothing
        // left to release.
        if (!m_lost && m_data.exec(QStringLiteral("RELEASE cnvrow")))
            m_lost = true;
        return e;
    }

    // A row stored: counted once its batch is committed.
    void stored(bool edited)
    {
        // Without a transaction the statement has already taken effect by itself, so the row is
        // counted at once.
        if (!m_transaction) {
            ++(edited ? m_counts.edited : m_counts.added);
            return;
        }
        ++(edited ? m_edited : m_added);
        // Only stored rows count towards the limit. A lost batch is closed straight away, so that
        // later rows start in a new transaction.
        if (m_lost || m_edited + m_added >= kRows)
            close();
    }
    void refusedRow()
    {
        ++m_counts.refused;
        if (m_lost)
            close();
    }

    // Commits what is pending; rows of a batch that does not commit are refused.
    void close()
    {
        if (!m_transaction)
            return;
        // A commit that returns an error moves the whole batch to refused: with 400 rows added and
        // 20 edited, refused grows by 420 and the other two counts stay as they were.
        if (m_transaction->commit()) {
            m_counts.refused += m_added + m_edited;
        } else {
            m_counts.added += m_added;
            m_counts.edited += m_edited;
        }
        m_transaction.reset();
        m_added = m_edited = 0;
        m_lost = false;
    }

private:
    void open()
    {
        // The transaction starts with the first save, not with the Batch, so a table without rows
        // opens none. Once a begin has failed, m_direct stops further attempts for the rest of the
        // transfer.
        if (m_transaction || m_direct)
            return;
        m_transaction.emplace(m_data);
        if (m_transaction->error()) {
            m_transaction.reset();
            m_direct = true;  // each row on its own, as it can
        }
    }

    db::Database &m_data;
    StepCounts &m_counts;
    std::optional<db::Transaction> m_transaction;
    qint64 m_added = 0, m_edited = 0;
    bool m_lost = false;
    bool m_direct = false;
};

} // namespace

// A row that fails is counted and does not raise an error, so the caller learns of trouble only
// from the counts. After the final close, read equals added plus edited plus refused. leftOut
// counts values, so one row can raise it several times.
StepCounts transferTable(const jet::SourceDatabase &source, db::Database &data, const TableMap &map,
                         const Progress &progress)
{
    StepCounts counts;
    counts.subject = map.subject;
    const RowLabel &label = map.label;
    if (label.clearAround)
        progress.setRow(QString());
    if (label.yieldOnceAtStart)
        progress.letRepaint();

    jet::SourceDatabase::Rows rows = source.select(map.sourceTable, map.order);
    if (rows.isOk() && map.setup)
        map.setup(source);
    if (!rows.isOk()) {
        // A table that is not there, or lacks a column of its order, is an empty source.
        counts.sourceMissing = true;
        if (label.clearAround)
            progress.setRow(QString());
        return counts;
    }

    // The target's columns by name, letter case ignored, with their types.
    QHash<QString, db::Column> targetColumns;
    for (const db::Column &c : data.columns(map.targetTable))
        targetColumns.insert(c.name.toCaseFolded(), c);
    const QString table = db::Database::quoteName(map.targetTable);

    QString lookupSql;
    if (map.firstRowOnly) {
        lookupSql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(table);
    } else {
        QStringList where;
        // IS matches Null with Null, where = would never find a stored row with a Null key column
        // and would add it again on every run. The lowest rowid wins when several rows match.
        for (const QString &k : map.key)
            where << db::Database::quoteName(k) + QStringLiteral(" IS ?");
        lookupSql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1").arg(table, where.join(QStringLiteral(" AND ")));
    }

    auto showLabel = [&](const RowContext &ctx) {
        if (label.yieldBefore)
            progress.letRepaint();
        if (label.text) {
            if (const auto t = label.text(ctx))
                progress.setRow(*t);
        }
        if (label.yieldAfter)
            progress.letRepaint();
    };

    Batch batch(data, counts);
    db::Recordset &rs = rows.rows;
    const int rowColumn = rs.fieldIndex(jet::SourceDatabase::RowColumn);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++counts.read;
        RowContext ctx;
        ctx.source = &rs;
        if (rowColumn >= 0) {
            for (const QString &c : source.unreadableColumns(map.sourceTable, rs.value(rowColumn).toLongLong()))
                ctx.unreadable << c.toCaseFolded();
        }
        if (map.prepare)
            map.prepare(ctx);

        // The key first: its mapped values find the stored row.
        enum class Got { Value, Absent, Skip, LeftOut };
        auto evaluate = [&](const ColumnMap &m, db::Value &out, QString &column) -> Got {
            // Cleared for each column, so that one unreadable source column does not exclude the
            // columns evaluated after it.
            ctx.usedUnreadable = false;
            const auto v = m.value(ctx);
            if (!v)
                return Got::Absent;  // the source cannot give it
            // Its Null is not the source's value: the stored one stays.
            if (ctx.usedUnreadable)
                return Got::LeftOut;
            if (m.skipWhenNull && v->isNull())
                return Got::Skip;
            const auto col = targetColumns.constFind(m.target.toCaseFolded());
            if (col == targetColumns.constEnd())
                return Got::LeftOut;
            const auto c = coerce(*v, col->typeCode);
            if (!c)
                return Got::LeftOut;
            out = *c;
            column = col->name;
            return Got::Value;
        };
        QHash<QString, db::Value> byName;
        bool keyUnreadable = false;
        // Key columns are evaluated here and again with the full map below. Only the second pass
        // counts values left out, so a key value is not counted twice.
        for (const QString &k : map.key) {
            bool mapped = false;
            for (const ColumnMap &m : map.columns) {
                if (m.target != k)
                    continue;
                db::Value v;
                QString column;
                mapped = evaluate(m, v, column) == Got::Value;
                if (mapped)
                    byName.insert(k, v);
            }
            if (!mapped)
                keyUnreadable = true;
        }
        for (const QString &k : map.requiredKey) {
            // A Null is a legitimate key value for the lookup, but not for these columns. A key
            // name missing from byName also reads as Null here.
            if (byName.value(k).isNull())
                keyUnreadable = true;
        }
        if (keyUnreadable) {
            // No lookup can find this row's place: it changes no stored row.
            ++counts.refused;
            if (map.firstRowOnly)
                break;
            continue;
        }

        db::Params keyValues;
        for (const QString &k : map.key)
            keyValues << byName.value(k);
        db::Error lookupError;
        const db::Value found = data.scalar(lookupSql, keyValues, &lookupError);
        if (lookupError) {
            ++counts.refused;
            if (map.firstRowOnly)
                break;
            continue;
        }
        const qint64 rowId = found.isNull() ? -1 : found.toLongLong();
        // Set only after the lookup, so the function of a key column must not call ctx.stored: it
        // is still empty during the first pass. It captures locals by reference and must not
        // outlive this row.
        ctx.stored = [&data, &table, rowId](const QString &column) -> db::Value {
            if (rowId < 0)
                return {};
            return data.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(db::Database::quoteName(column), table),
                               {db::Value(rowId)});
        };

        // Every mapped value in its target column's form, in the map's order.
        QStringList names;
        db::Params values;
        for (const ColumnMap &m : map.columns) {
            db::Value v;
            QString column;
            switch (evaluate(m, v, column)) {
            // Absent and skipped columns stay out of the statement without a count: an update
            // keeps the stored value and an insert gets the column's default.
            case Got::Absent: case Got::Skip: continue;
            case Got::LeftOut: ++counts.leftOut; continue;
            case Got::Value: break;
            }
            // When two map entries reach the same column, the later value replaces the earlier one
            // in place. Each column is named once, and names and values stay parallel, as the
            // statements below require.
            const int at = names.indexOf(column);
            if (at >= 0) {
                values[at] = v;
            } else {
                names << column;
                values << v;
            }
            // Filed under the map's spelling of the target, not the table's, so map.refuse must
            // look values up by the names the map uses.
            byName.insert(m.target, v);
        }

        if (label.at == RowLabel::At::BeforeColumns || label.at == RowLabel::At::BeforeSave)
            showLabel(ctx);

        if (map.refuse && map.refuse(data, byName, rowId)) {
            batch.refusedRow();
        } else {
            db::Error e;
            if (rowId >= 0) {
                // A stored row with nothing to write runs no statement and still counts as edited.
                if (!names.isEmpty()) {
                    QStringList sets;
                    for (const QString &n : names)
                        sets << db::Database::quoteName(n) + QStringLiteral(" = ?");
                    db::Params p = values;
                    p << db::Value(rowId);
                    e = batch.save(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QStringLiteral(", "))), p);
                }
            } else if (names.isEmpty()) {
                e = batch.save(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table), {});
            } else {
                e = batch.save(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, core::columnList(names), core::paramMarks(names.size())),
                               values);
            }
            if (e)
                batch.refusedRow();
            else
                batch.stored(rowId >= 0);
        }

        if (label.at == RowLabel::At::AfterSave)
            showLabel(ctx);
        progress.keepPainting();
        if (map.firstRowOnly)
            break;
    }
    // The last, partly filled batch must be committed before counts is returned; leaving it to the
    // destructor could be too late for the returned totals.
    batch.close();
    if (label.clearAround)
        progress.setRow(QString());
    return counts;
}

} // namespace conversion
