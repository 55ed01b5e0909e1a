/*
 * Reorders line tables by copying the rows out to the sort copy and inserting them back group by
 * group. InsertLine, LineMove and LineCopy share one course: open a transaction, toSort, several
 * calls of back in the wanted order, renumber, commit. The order of the back calls is the new line
 * order, because rowids follow the inserts and renumber reads them. The conditions given to back
 * use the old numbers, which the sort copy keeps until the next operation. GetLineNum only reads.
 */
#include "sales/lineops.h"

namespace sales {

namespace {

using db::Database;
using db::Error;

QString q(const QString &name) { return Database::quoteName(name); }

// The whole table into the sort copy, the table emptied.
Error toSort(Database &work, const LineTables &t)
{
    // The rows of the operation before are still in the sort copy and would come back as extra
    // lines if they were not removed first.
    if (Error e = work.exec(QStringLiteral("DELETE FROM %1").arg(q(t.sort))))
        return e;
    if (Error e = work.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY 行番号, rowid").arg(q(t.sort), q(t.lines))))
        return e;
    return work.exec(QStringLiteral("DELETE FROM %1").arg(q(t.lines)));
}

// Rows of the sort copy that meet the condition, back in 行番号 order.
Error back(Database &work, const LineTables &t, const QString &where, const db::Params &p)
{
    // Rows are read from the sort copy and not removed there, so a row may be brought back more
    // than once; LineCopy depends on that.
    return work.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE %3 ORDER BY 行番号, rowid")
                         .arg(q(t.lines), q(t.sort), where),
                     p);
}

// 1, 2, 3, … in stored order.
Error renumber(Database &work, const LineTables &t)
{
    // The number is the count of rows with a rowid up to the row's own: rowids 4, 7 and 9 become
    // 1, 2 and 3. Since only rowids are counted, the numbers already rewritten do not disturb the
    // rest.
    return work.exec(QStringLiteral("UPDATE %1 SET 行番号 = (SELECT count(*) FROM %1 AS o WHERE o.rowid <= %1.rowid)")
                         .arg(q(t.lines)));
}

// A row holds a line when anything of it was typed or filled in.
const QString kFilled = QStringLiteral(
    "(COALESCE(商品名, '') <> '' OR 商品コード IS NOT NULL OR COALESCE(商品区分, '') <> '' OR "
    "COALESCE(単位, '') <> '' OR 数量 IS NOT NULL OR 単価 IS NOT NULL OR 金額 IS NOT NULL)");

} // namespace

LineTables 売伝明細Tables()
{
    return {QStringLiteral("w売伝明細"), QStringLiteral("w売伝明細ソート"), 100};
}

QString insertRefusedText()
{
    return QStringLiteral("最後の行に明細があるため、行を挿入できません。");
}

QString productsLeftOverText(int count)
{
    return QStringLiteral("最後の行までに入らなかった商品が %1 件あります。").arg(count);
}

InsertResult InsertLine(Database &work, const LineTables &t, int r)
{
    // The rows that would come after lastRow: in 行番号 order, those from
    // position lastRow on (the new line takes one place in front of them),
    // or the new line itself when it would land there.
    Error e;
    // With lastRow rows or more in front, the new line itself lands past the end and pushes no row
    // over it, so the check below is skipped.
    const int before = work.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE 行番号 < ?").arg(q(t.lines)), {r}, &e).toInt();
    if (e)
        return InsertResult::Failed;
    if (before < t.lastRow) {
        // With lastRow 100 the offset is 99: the row now in 100th place would become 101 and be
        // deleted, so it and those behind it must be blank. LIMIT −1 means no limit; SQLite takes
        // OFFSET only together with LIMIT.
        db::Recordset rs = work.query(QStringLiteral("SELECT %2 FROM %1 ORDER BY 行番号, rowid LIMIT -1 OFFSET ?")
                                          .arg(q(t.lines), kFilled),
                                      {t.lastRow - 1});
        if (!rs.isValid())
            return InsertResult::Failed;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.value(0).toBool())
                return InsertResult::Refused;
    }

    db::Transaction tr(work);
    if (toSort(work, t) || back(work, t, QStringLiteral("行番号 < ?"), {r}))
        return InsertResult::Failed;
    if (work.exec(t.blankFlags ? QStringLiteral("INSERT INTO %1 (行番号, 非課税, メモ, Bold, 実績取得, 小計) "
                                                "VALUES (?, 0, 0, 0, 0, 0)")
                                     .arg(q(t.lines))
                               : QStringLiteral("INSERT INTO %1 (行番号) VALUES (?)").arg(q(t.lines)),
                  {r}))
        return InsertResult::Failed;
    if (back(work, t, QStringLiteral("行番号 >= ?"), {r}) || renumber(work, t))
        return InsertResult::Failed;
    // This has to follow renumber, as the numbers give the final positions only then.
    if (work.exec(QStringLiteral("DELETE FROM %1 WHERE 行番号 > ?").arg(q(t.lines)), {t.lastRow}))
        return InsertResult::Failed;
    return tr.commit() ? InsertResult::Failed : InsertResult::Inserted;
}

Error LineMove(Database &work, const LineTables &t, int from, int to)
{
    if (from == to)
        return {};
    db::Transaction tr(work);
    if (Error e = toSort(work, t))
        return e;
    // The groups of either list do not overlap and together take in each numbered row once, so no
    // line is lost or doubled. Of five lines, 4 moved to 2 gives 1, 4, 2, 3, 5; 2 moved to 4 gives
    // 1, 3, 2, 4, 5.
    const QList<std::pair<QString, db::Params>> groups =
        from > to ? QList<std::pair<QString, db::Params>>{{QStringLiteral("行番号 < ?"), {to}},
                                                          {QStringLiteral("行番号 = ?"), {from}},
                                                          {QStringLiteral("行番号 >= ? AND 行番号 < ?"), {to, from}},
                                                          {QStringLiteral("行番号 > ?"), {from}}}
                  : QList<std::pair<QString, db::Params>>{{QStringLiteral("行番号 < ?"), {from}},
                                                          {QStringLiteral("行番号 > ? AND 行番号 < ?"), {from, to}},
                                                          {QStringLiteral("行番号 = ?"), {from}},
                                                          {QStringLiteral("行番号 >= ?"), {to}}};
    for (const auto &[where, p] : groups)
        if (Error e = back(work, t, where, p))
            return e;
    if (Error e = renumber(work, t))
        return e;
    return tr.commit();
}

Error LineCopy(Database &work, const LineTables &t, int from, int to)
{
    if (from == to)
        return {};
    db::Transaction tr(work);
    if (Error e = toSort(work, t))
        return e;
    if (Error e = back(work, t, QStringLiteral("行番号 < ?"), {to}))
        return e;
    // The line comes back here and again with its own group before or after: of three lines, 1
    // copied to 3 gives 1, 2, 1, 3.
    if (Error e = back(work, t, QStringLiteral("行番号 = ?"), {from}))
        return e;
    if (Error e = back(work, t, QStringLiteral("行番号 >= ?"), {to}))
        return e;
    if (Error e = renumber(work, t))
        return e;
    return tr.commit();
}

int GetLineNum(Database &work, const QString &lines, LineCount how)
{
    // The two counts differ when there is a gap: with the names A, B, none, C this one gives 4 and
    // the count to the first empty line gives 2.
    if (how == LineCount::ToLastFilled) {
        // The position, in 行番号 order, of the last row holding a line.
        return work
            .scalar(QStringLiteral("SELECT coalesce(max(n), 0) FROM (SELECT row_number() OVER (ORDER BY 行番号, rowid) AS n, "
                                   "商品名, 金額 FROM %1) WHERE 商品名 IS NOT NULL OR coalesce(金額, 0) <> 0")
                        .arg(q(lines)))
            .toInt();
    }
    db::Recordset rs = work.query(QStringLiteral("SELECT 商品名 FROM %1 ORDER BY 行番号").arg(q(lines)));
    int n = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.value(0).toString().isEmpty())
            break;
        ++n;
    }
    return n;
}

} // namespace sales
