/*
 * Carries what a slip holds over into the master tables: the customer, its products, the sales
 * count per customer and product, and the use count of a remark. The customer, product and sales
 * functions look for an existing row first, taking the lowest rowid among duplicates, then update
 * it or insert a new one. An empty error means success or nothing to do, and the first failing
 * step ends the function. No transaction is opened here, so undoing earlier writes is up to the
 * caller.
 */
#include "sales/registration.h"

#include "core/smallhelpers.h"

#include <limits>

namespace sales {

namespace {

// Zero is not empty: a price of 0 replaces the stored price, while Null or an empty text keeps it.
bool isEmpty(const db::Value &v)
{
    return v.isNull() || (v.kind() == db::Value::Kind::Text && v.toString().isEmpty());
}

} // namespace

db::Error Register顧客(db::Database &data, const QString &名称, const QList<顧客Column> &columns)
{
    db::Error e;
    const db::Value code = data.scalar(
        QStringLiteral("SELECT code FROM \"顧客マスタ\" WHERE \"名称\" = ? ORDER BY rowid LIMIT 1"), {名称}, &e);
    if (e)
        return e;
    QStringList names;
    db::Params values;
    for (const 顧客Column &c : columns) {
        // Columns marked newOnly are written only when the customer is added, so an existing
        // customer keeps its own values there.
        if (c.newOnly && !code.isNull())
            continue;
        // Names and values grow together, since the statement pairs them by position.
        names << db::Database::quoteName(c.name);
        values << c.value;
    }
    // Reached with no columns given, or with only newOnly ones for an existing customer; the SQL
    // below would be invalid with an empty list.
    if (names.isEmpty())
        return {};
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    if (code.isNull())
        return data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")), marks),
                         values);
    // The code goes in last, for the WHERE mark behind the column marks. With two columns the
    // statement reads SET (a, b) = (?, ?) WHERE code = ?, taking three values.
    values << code;
    return data.exec(QStringLiteral("UPDATE \"顧客マスタ\" SET (%1) = (%2) WHERE code = ?").arg(names.join(QStringLiteral(", ")), marks),
                     values);
}

db::Error AutoEntry顧客マスタ(db::Database &data, const core::Settings &s, const 売上伝票 &slip)
{
    if (!s.g顧客登録)
        return {};
    return Register顧客(data, slip.顧客名,
                       {{QStringLiteral("名称"), slip.顧客名},       {QStringLiteral("顧客区分"), slip.顧客区分},
                        {QStringLiteral("ふりがな"), slip.ふりがな}, {QStringLiteral("電話番号"), slip.電話番号},
                        {QStringLiteral("郵便番号"), slip.郵便番号}, {QStringLiteral("住所1"), slip.住所1},
                        {QStringLiteral("住所2"), slip.住所2},       {QStringLiteral("税区分"), slip.税区分},
                        {QStringLiteral("税端数"), slip.税端数},     {QStringLiteral("税処理"), slip.税処理},
                        {QStringLiteral("クイック"), slip.クイック}, {QStringLiteral("締日"), slip.締日Value()},
                        {QStringLiteral("敬称"), slip.敬称},         {QStringLiteral("Email"), slip.Mail},
                        {QStringLiteral("FAX"), slip.FAX},           {QStringLiteral("請求先名"), slip.請求先名()},
                        {QStringLiteral("掛率"), slip.掛率}});
}

db::Error AutoEntry商品(db::Database &data, db::Database &work, const core::Settings &s, const 商品登録Lines &from)
{
    if (!s.g商品登録)
        return {};
    const QString table = db::Database::quoteName(from.table);
    // Memo lines and lines with 実績取得 set are left out; NULL in either flag counts as 0. The rowid
    // is fetched as column 0 so that a new code can be written back to its line.
    db::Recordset lines = work.query(QStringLiteral(
        "SELECT rowid, \"商品名\", \"単価\", \"数量\", \"単位\", \"商品区分\" FROM %1 "
        "WHERE \"商品名\" IS NOT NULL AND ifnull(\"メモ\", 0) = 0 AND ifnull(\"実績取得\", 0) = 0 ORDER BY rowid").arg(table));
    if (!lines.isValid())
        return lines.error();
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const db::Value price = lines.value(2), unit = lines.value(4);
        // When the source does not write 商品区分, Null stands in: an existing product keeps its 商品区分
        // and a new one gets none.
        const db::Value kind = from.writes商品区分 ? lines.value(5) : db::Value();
        // Either a price or a quantity is enough; a line with neither is not taken as a product.
        if (price.isNull() && lines.value(3).isNull())
            continue;
        // Trimmed as Entry商品詳細 does before storing, so that the lookup by name matches products
        // saved there.
        const QString name = core::trimBlanks(lines.value(1).toString());
        if (name.isEmpty())
            continue;
        db::Error e;
        const db::Value code = data.scalar(
            QStringLiteral("SELECT code FROM \"商品マスタ\" WHERE \"名称\" = ? ORDER BY rowid LIMIT 1"), {name}, &e);
        if (e)
            return e;
        if (!code.isNull()) {
            // The plain first mark is parameter 1, and the numbered ones go on from 2. Each CASE
            // takes an emptiness flag and a value: with an empty unit and a price of 500, the
            // stored unit stays and the price becomes 500.
            e = data.exec(QStringLiteral("UPDATE \"商品マスタ\" SET \"名称\" = ?, "
                                         "\"単位\" = CASE WHEN ?2 THEN \"単位\" ELSE ?3 END, "
                                         "\"商品区分\" = CASE WHEN ?4 THEN \"商品区分\" ELSE ?5 END, "
                                         "\"単価\" = CASE WHEN ?6 THEN \"単価\" ELSE ?7 END WHERE code = ?8"),
                          {name, isEmpty(unit), unit, isEmpty(kind), kind, isEmpty(price), price, code});
            if (e)
                return e;
            continue;
        }
        // Read anew for each product to add, so that two new names in one slip get different
        // codes: after a highest code of 120 they get 121 and 122.
        const db::Value top = data.scalar(QStringLiteral("SELECT max(code) FROM \"商品マスタ\""), {}, &e);
        if (e)
            return e;
        const qint64 next = top.isNull() ? 1 : top.toLongLong() + 1;
        // At the top of the code range the product stays unregistered; the
        // slip is saved all the same.
        if (next > std::numeric_limits<qint32>::max())
            continue;
        if ((e = data.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (code, \"名称\", \"単位\", \"商品区分\", \"単価\") "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {next, name, unit, kind, price})))
            return e;
        // Gives the slip line the code its new product was just stored under.
        if ((e = work.exec(QStringLiteral("UPDATE %1 SET \"商品コード\" = ? WHERE rowid = ?").arg(table),
                           {next, lines.value(0)})))
            return e;
    }
    return {};
}

db::Error Entry売上実績(db::Database &data, const QString &顧客名, const 売上実績Line &line)
{
    // A line without a product code, or with code 0, is not counted.
    if (line.商品コード.isNull() || line.商品コード.toLongLong() == 0)
        return {};
    const qint64 code = line.商品コード.toLongLong();
    db::Error e;
    const db::Value rowid = data.scalar(
        QStringLiteral("SELECT rowid FROM \"商品売上実績\" WHERE \"顧客名称\" = ? AND code = ? ORDER BY rowid LIMIT 1"),
        {顧客名, code}, &e);
    if (e)
        return e;
    if (rowid.isNull())
        return data.exec(QStringLiteral("INSERT INTO \"商品売上実績\" (\"顧客名称\", code, \"回数\", \"名称\", \"商品区分\", "
                                        "\"単位\", \"単価\") VALUES (?, ?, 1, ?, ?, ?, ?)"),
                         {顧客名, code, line.商品名, line.商品区分, line.単位, line.単価});
    // Only the count adds up; the other columns take the values of the latest sale, Null included.
    // A product sold twice before goes from 2 to 3.
    return data.exec(QStringLiteral("UPDATE \"商品売上実績\" SET \"回数\" = \"回数\" + 1, \"名称\" = ?, \"商品区分\" = ?, "
                                    "\"単位\" = ?, \"単価\" = ? WHERE rowid = ?"),
                     {line.商品名, line.商品区分, line.単位, line.単価, rowid});
}

db::Error CountUp売伝備考(db::Database &data, const QString &備考)
{
    if (備考.isEmpty())
        return {};
    // A remark not in the table makes the inner SELECT yield NULL, which matches no row, so
    // nothing is counted and no error arises. Of duplicates only the first is counted.
    return data.exec(QStringLiteral("UPDATE \"売伝備考\" SET cnt = cnt + 1 WHERE rowid = "
                                    "(SELECT rowid FROM \"売伝備考\" WHERE sname = ? ORDER BY rowid LIMIT 1)"),
                     {備考});
}

} // namespace sales
