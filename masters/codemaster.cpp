/*
 * Moves one kind of code list between the stored table and an editing table, matching rows by
 * position and not by code. Reading first lays out free slots, then overwrites them from the top
 * with the stored rows. Registering and deleting share one path: the work rows are read into
 * memory, then the kind is deleted and written again with codes counted from 01, which closes
 * gaps. The slip remarks follow a similar pattern with tables of their own, ordered by cnt and
 * without fixed slots.
 */
#include "masters/codemaster.h"

#include <QList>

namespace masters {

using db::Database;
using db::Error;
using db::Value;

namespace {

struct Slot
{
    Value name;
    Value rate;
};

// An empty text is no entry: free entries hold Null only.
Value entryName(const Value &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    return v;
}

// 1 gives "01" and 99 gives "99". The fixed width makes the text order of the codes equal their
// numeric order, which the ORDER BY code queries rely on.
QString slotCode(int i)
{
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

// The rows of wコードマスタ in code order (ties in stored order).
QList<Slot> workSlots(Database &work, bool untickedOnly, Error *error)
{
    QList<Slot> entries;
    // COALESCE treats a Null tick as unticked, so such a row survives a deletion.
    db::Recordset rs = work.query(
        untickedOnly ? QStringLiteral("SELECT sname, 掛率 FROM wコードマスタ WHERE COALESCE(チェック, 0) = 0 ORDER BY code, rowid")
                     : QStringLiteral("SELECT sname, 掛率 FROM wコードマスタ ORDER BY code, rowid"));
    if (!rs.isValid()) {
        *error = rs.error();
        return entries;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        entries.append({entryName(rs.value(0)), rs.value(1)});
    return entries;
}

// Writes the kind anew: 99 rows, the n-th from the n-th slot given.
Error writeKind(Database &data, const QString &kind, const QList<Slot> &entries)
{
    db::Transaction t(data);
    if (t.error())
        return t.error();
    if (Error e = data.exec(QStringLiteral("DELETE FROM コードマスタ WHERE kcode = ?"), {kind}))
        return e;
    for (int i = 1; i <= kコード枠数; ++i) {
        // With 2 of 99 rows ticked for deletion, 97 entries arrive: codes 01 to 97 take them in
        // turn, and 98 and 99 get an empty Slot. Entries past the 99th are not written.
        const Slot s = i <= entries.size() ? entries[i - 1] : Slot{};
        if (Error e = data.exec(QStringLiteral("INSERT INTO コードマスタ (kcode, code, sname, 掛率) VALUES (?, ?, ?, ?)"),
                                {kind, slotCode(i), s.name, s.rate}))
            return e;
    }
    return t.commit();
}

} // namespace

const QStringList &コード区分一覧()
{
    static const QStringList kinds{
        QStringLiteral("単位"),     QStringLiteral("担当"),     QStringLiteral("敬称"),
        QStringLiteral("顧客区分"), QStringLiteral("商品区分"), QStringLiteral("メモ"),
        QStringLiteral("入金金種"), QStringLiteral("見積ランク"), QStringLiteral("支払条件"),
        QStringLiteral("有効期限"), QStringLiteral("受渡場所"), QStringLiteral("タックシール"),
        QStringLiteral("領収書但書"),
    };
    return kinds;
}

Error Clearコード明細(Database &work)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    db::Transaction t(work);
    if (Error e = work.exec(QStringLiteral("DELETE FROM wコードマスタ")))
        return e;
    // n counts 1 to 99, as the step from 98 is the last for which i < 99 holds. The printf format
    // has to yield the same text as slotCode.
    if (Error e = work.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO wコードマスタ (code, sname, 掛率, チェック) SELECT printf('%02d', i), NULL, NULL, 0 FROM n"),
            {kコード枠数}))
        return e;
    return t.commit();
}

int Readコードマスタ(Database &data, Database &work, const QString &kind)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    if (Clearコード明細(work))
        return 0;
    db::Recordset stored = data.query(
        QStringLiteral("SELECT code, sname, 掛率 FROM コードマスタ WHERE kcode = ? ORDER BY code, rowid"), {kind});
    // Has to run after the clearing, since it collects the rowids of the rows just created.
    db::Recordset entries = work.query(QStringLiteral("SELECT rowid FROM wコードマスタ ORDER BY code, rowid"));
    if (!stored.isValid() || !entries.isValid())
        return 0;
    db::Transaction t(work);
    int n = 0;
    // Both sets advance together and the shorter one ends the loop: 5 stored rows fill the first 5
    // slots and leave the other 94 free. チェック is not touched and stays 0.
    for (stored.moveFirst(), entries.moveFirst(); !stored.eof() && !entries.eof(); stored.moveNext(), entries.moveNext()) {
        if (work.exec(QStringLiteral("UPDATE wコードマスタ SET code = ?, sname = ?, 掛率 = ? WHERE rowid = ?"),
                      {stored.value(0), stored.value(1), stored.value(2), entries.value(0)}))
            return 0;
        ++n;
    }
    if (t.commit())
        return 0;
    return n;
}

namespace {

// The kind written from the work table's rows, all of them or the unticked
// ones only.
Error writeKindFromWork(Database &data, Database &work, const QString &kind, bool untickedOnly)
{
    // Without this, an empty kind would be written as 99 rows under an empty kcode.
    if (kind.isEmpty())
        return Error(Error::Kind::Statement, QStringLiteral("no kind chosen"));
    Error e;
    const QList<Slot> rows = workSlots(work, untickedOnly, &e);
    // Has to be tested before writing: a failed read returns an empty list, which writeKind would
    // store as 99 free slots.
    if (e)
        return e;
    return writeKind(data, kind, rows);
}

} // namespace

Error Entryコードマスタ(Database &data, Database &work, const QString &kind)
{
    return writeKindFromWork(data, work, kind, false);
}

Error Deleteコードマスタ(Database &data, Database &work, const QString &kind)
{
    // The ticked rows leave the work table only once the data file holds the
    // kind without them, so a failed write keeps what the screen showed.
    if (Error e = writeKindFromWork(data, work, kind, true))
        return e;
    // The data file is already written, so the outcome of this refresh does not change the result.
    // The rebuilt rows come back unticked.
    Readコードマスタ(data, work, kind);
    return {};
}

Error Clearコード売伝備考明細(Database &work)
{
    return work.exec(QStringLiteral("DELETE FROM w売伝備考"));
}

void Read売伝備考(Database &data, Database &work)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    if (Clearコード売伝備考明細(work))
        return;
    db::Recordset rs = data.query(QStringLiteral("SELECT sname, cnt FROM 売伝備考 ORDER BY cnt DESC, rowid"));
    if (!rs.isValid())
        return;
    db::Transaction t(work);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (work.exec(QStringLiteral("INSERT INTO w売伝備考 (sname, cnt) VALUES (?, ?)"), {rs.value(0), rs.value(1)}))
            return;
    }
    t.commit();
}

Error Entry売伝備考(Database &data, Database &work)
{
    // Queried before the DELETE, so a failed read leaves the stored phrases alone. Equal counts
    // stay in rowid order, so reading and registering again does not shuffle them.
    db::Recordset rs = work.query(QStringLiteral("SELECT sname, cnt FROM w売伝備考 ORDER BY cnt DESC, rowid"));
    if (!rs.isValid())
        return rs.error();
    db::Transaction t(data);
    if (t.error())
        return t.error();
    if (Error e = data.exec(QStringLiteral("DELETE FROM 売伝備考")))
        return e;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (Error e = data.exec(QStringLiteral("INSERT INTO 売伝備考 (sname, cnt) VALUES (?, ?)"), {rs.value(0), rs.value(1)}))
            return e;
    }
    return t.commit();
}

} // namespace masters
