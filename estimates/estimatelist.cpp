#include "estimates/estimatelist.h"

#include "platform/base/currency.h"
#include "platform/db/transaction.h"

namespace estimates {

namespace {

// The header columns a read copies, in this order, and the list columns they
// go into: the name twice, as the grid and the report each bind it.
const QString kSelect = QStringLiteral(
    "SELECT \"日付\", \"伝票番号\", \"名称\", \"金額\", \"件名\", \"担当者\", \"売上伝票番号\", \"ランク\" "
    "FROM \"見積書ヘッダ\"");
const QString kInsert = QStringLiteral(
    "INSERT INTO \"w見積一覧\" (\"チェック\", \"日付\", \"伝票番号\", \"顧客名\", \"金額\", \"件名\", \"担当者\", "
    "\"売上伝票番号\", \"名称\", \"ランク\") VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

QString orderClause(const QString &表示順)
{
    // Ties keep the stored order, so that a read lists the same rows twice.
    if (表示順 == QStringLiteral("日付順"))
        return QStringLiteral(" ORDER BY \"日付\", rowid");
    if (表示順 == QStringLiteral("ランク順"))
        return QStringLiteral(" ORDER BY japanese_key(\"ランク\"), rowid");
    if (表示順 == QStringLiteral("担当者順"))
        return QStringLiteral(" ORDER BY japanese_key(\"担当者\"), rowid");
    return QStringLiteral(" ORDER BY rowid");
}

QString whereClause(const 見積一覧条件 &c, db::Params *params)
{
    QStringList terms;
    if (!c.顧客名.isEmpty()) {
        terms << QStringLiteral("\"名称\" = ?");
        *params << c.顧客名;
    }
    if (c.開始) {
        terms << QStringLiteral("\"日付\" >= ?");
        *params << db::Value(*c.開始);
    }
    if (c.終了) {
        // Up to the end of that day, whatever time a converted row carries.
        terms << QStringLiteral("\"日付\" < ?");
        *params << db::Value(c.終了->addDays(1));
    }
    if (!c.担当者.isEmpty()) {
        terms << QStringLiteral("\"担当者\" = ?");
        *params << c.担当者;
    }
    if (!c.件名.isEmpty()) {
        QString text = c.件名;
        text.remove(QChar(0));  // the engine would end the pattern there
        terms << QStringLiteral("\"件名\" LIKE ? ESCAPE '\\'");
        *params << db::Database::likePattern(QStringLiteral("*") + text + QStringLiteral("*"));
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// The slip number as the list shows it: none for an empty value or 0.
db::Value slipNumber(const db::Value &v)
{
    if (v.isNull())
        return v;
    const QString text = v.toString().trimmed();
    bool number = false;
    const qint64 n = text.toLongLong(&number);
    if (text.isEmpty() || (number && n == 0))
        return db::Value();
    return v;
}

} // namespace

見積一覧結果 Read見積一覧(db::Database &data, db::Database &work, const 見積一覧条件 &conditions)
{
    見積一覧結果 result;
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    if (Clear見積一覧(work))
        return result;

    db::Params params;
    const QString sql = kSelect + whereClause(conditions, &params) + orderClause(conditions.表示順)
                        + QStringLiteral(" LIMIT %1").arg(k見積一覧上限 + 1);
    // One transaction for the copy: a thousand single-row commits would be
    // slow on a disk that syncs.
    db::Transaction t(work);
    data.forEach(sql, params, [&](const QList<db::Value> &row) {
        if (result.rows == k見積一覧上限) {
            result.capped = true;
            return false;
        }
        db::Value amount = row[3];
        if (conditions.ゼロ金額空白 && !amount.isNull() && amount.toCurrency() == base::Currency())
            amount = db::Value();
        const db::Params values{row[0], row[1], row[2], amount, row[4], row[5], slipNumber(row[6]), row[2], row[7]};
        if (work.exec(kInsert, values))
            return false;  // the list stays as far as it got
        ++result.rows;
        return true;
    });
    if (t.commit())
        result.rows = 0;
    return result;
}

db::Error Clear見積一覧(db::Database &work)
{
    return work.exec(QStringLiteral("DELETE FROM \"w見積一覧\""));
}

db::Error OnOff見積一覧(db::Database &work, bool tick)
{
    return work.exec(QStringLiteral("UPDATE \"w見積一覧\" SET \"チェック\" = ?"), {tick});
}

int Count見積一覧チェック(db::Database &work)
{
    return work.scalar(QStringLiteral("SELECT COUNT(*) FROM \"w見積一覧\" WHERE \"チェック\" <> 0")).toInt();
}

QList<qint32> ticked見積番号(db::Database &work, db::Error *error)
{
    QList<qint32> numbers;
    const db::Error e = work.forEach(QStringLiteral("SELECT \"伝票番号\" FROM \"w見積一覧\" WHERE \"チェック\" <> 0 AND \"伝票番号\" IS NOT NULL "
                                "ORDER BY rowid"),
                 {}, [&](const QList<db::Value> &row) {
                     numbers << row[0].toInt();
                     return true;
                 });
    if (error)
        *error = e;
    return numbers;
}

db::Error Delete見積一覧(db::Database &data, db::Database &work)
{
    db::Error readError;
    const QList<qint32> numbers = ticked見積番号(work, &readError);
    if (readError)
        return readError;
    db::Transaction t(data);
    for (const qint32 number : numbers) {
        if (db::Error e = data.exec(QStringLiteral("DELETE FROM \"見積書\" WHERE \"伝票番号\" = ?"), {number}))
            return e;
        if (db::Error e = data.exec(QStringLiteral("DELETE FROM \"見積書ヘッダ\" WHERE \"伝票番号\" = ?"), {number}))
            return e;
    }
    return t.commit();
}

} // namespace estimates
