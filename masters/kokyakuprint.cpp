/*
 * Prepares three work tables for printing: labels, the customer list and full customer records.
 * Each fill empties its own table, loads it for the ticked rows of w顧客一覧 and commits, so that list
 * must have been read and ticked beforehand. Labels and list take their data from it alone, while
 * the full records use it only for the names and fetch the columns from the data file.
 */
#include "masters/kokyakuprint.h"

#include "core/postal.h"
#include "core/sqltext.h"

#include <QSet>

namespace masters {

namespace {


} // namespace

QString Tack名称(const QString &名称, const QString &敬称)
{
    // U+3000 is the full-width space. Only 敬称 is trimmed; when it is empty, the result still ends
    // with that space.
    return 名称 + QChar(0x3000) + 敬称.trimmed();
}

int Fillタックシール印刷(db::Database &work, int 開始位置)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    db::Transaction t(work);
    if (work.exec(QStringLiteral("DELETE FROM \"wタックシール印刷\"")))
        return 0;
    // Blank rows come first and push the labels back: 開始位置 3 gives three empty rows and puts the
    // first customer in the fourth. Values are held to 0–11, so -1 adds none and 20 adds 11. Blank
    // rows are not part of the returned count.
    for (int i = 0; i < qBound(0, 開始位置, 11); ++i) {
        if (work.exec(QStringLiteral("INSERT INTO \"wタックシール印刷\" DEFAULT VALUES")))
            return 0;
    }
    db::Recordset rs = work.query(QStringLiteral("SELECT \"郵便番号\", \"名称\", \"敬称\", \"住所1\", \"住所2\" FROM \"w顧客一覧\" "
                                                 "WHERE \"チェック\" <> 0 ORDER BY rowid"));
    int count = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const db::Value postal = rs.value(0);
        const db::Value code = postal.isNull() ? postal : db::Value(core::Fmt郵便番号(postal.toString()));
        // A failed insert ends the loop, and the labels written so far are still committed and
        // counted.
        if (work.exec(QStringLiteral("INSERT INTO \"wタックシール印刷\" (\"郵便番号\", \"名称\", \"住所1\", \"住所2\") VALUES (?, ?, ?, ?)"),
                      {code, Tack名称(rs.value(1).toString(), rs.value(2).toString()), rs.value(3), rs.value(4)}))
            break;
        ++count;
    }
    if (t.commit())
        return 0;
    return count;
}

int Fill顧客一覧印刷(db::Database &work)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    const QString columns = core::columnList({QStringLiteral("チェック"), QStringLiteral("名称"), QStringLiteral("ふりがな"),
                                        QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("住所2"),
                                        QStringLiteral("電話番号"), QStringLiteral("敬称")});
    db::Transaction t(work);
    if (work.exec(QStringLiteral("DELETE FROM \"w顧客一覧印刷\"")))
        return 0;
    // arg replaces both %1, so target and source columns are the same list in the same order.
    if (work.exec(QStringLiteral("INSERT INTO \"w顧客一覧印刷\" (%1) SELECT %1 FROM \"w顧客一覧\" WHERE \"チェック\" <> 0 ORDER BY rowid")
                      .arg(columns)))
        return 0;
    // Has to be read before another statement writes, because it reports the rows of the last one.
    const int count = work.changes();
    if (t.commit())
        return 0;
    return count;
}

int Fill顧客マスタ印刷(db::Database &data, db::Database &work, const QString &区分)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    db::Transaction t(work);
    if (work.exec(QStringLiteral("DELETE FROM \"w顧客マスタ\"")))
        return 0;

    // The columns both tables have: a column that one edition adds to the
    // data file and the work file lacks is left out, never a failure.
    QSet<QString> workColumns;
    for (const db::Column &c : work.columns(QStringLiteral("w顧客マスタ")))
        workColumns.insert(c.name.toLower());
    QStringList columns;
    for (const db::Column &c : data.columns(QStringLiteral("顧客マスタ"))) {
        if (workColumns.contains(c.name.toLower()))
            columns << c.name;
    }
    if (columns.isEmpty())
        return 0;
    // A name can match several stored rows and each is copied, so the count may exceed the number
    // of ticks. A category adds a second parameter, which has to follow the name.
    const QString select = QStringLiteral("SELECT %1 FROM \"顧客マスタ\" WHERE \"名称\" = ?%2 ORDER BY rowid")
                               .arg(core::columnList(columns),
                                    区分.isEmpty() ? QString() : QStringLiteral(" AND \"顧客区分\" = ?"));
    const QString insert = QStringLiteral("INSERT INTO \"w顧客マスタ\" (%1) VALUES (%2)").arg(core::columnList(columns), core::paramMarks(columns.size()));

    int count = 0;
    db::Recordset ticked = work.query(QStringLiteral("SELECT \"名称\" FROM \"w顧客一覧\" WHERE \"チェック\" <> 0 ORDER BY rowid"));
    for (ticked.moveFirst(); !ticked.eof(); ticked.moveNext()) {
        db::Params params{ticked.value(0)};
        if (!区分.isEmpty())
            params << 区分;
        db::Recordset rs = data.query(select, params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            db::Params row;
            for (int i = 0; i < columns.size(); ++i)
                row << rs.value(i);
            // A row that fails to insert is skipped and not counted while the rest go on, unlike
            // the label loop, which stops.
            if (!work.exec(insert, row))
                ++count;
        }
    }
    if (t.commit())
        return 0;
    return count;
}

} // namespace masters
