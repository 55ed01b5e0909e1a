/*
 * Finds customers in 顧客マスタ, either by the filled fields of a query or by the kana of a button.
 * Both ways pass kMaxCustomers as the row limit and can be narrowed to one 顧客区分.
 */
#include "lookup/patronseek/customersearch.h"

namespace lookup::patronseek {

namespace {
bool isDataMode1(const db::Value &mode)
{
    // Null, text that is no number and any number but 1 all mean the single 電話番号 column is
    // searched.
    bool ok = false;
    return !mode.isNull() && mode.toInt(&ok) == 1 && ok;
}
} // namespace

QList<Row> Exec顧客検索(db::Database &data, const CustomerQuery &q, db::Error *error)
{
    QStringList where;
    db::Params params;
    // Parameters are bound by position, so each condition must join where in the same order as its
    // value joins params.
    auto contains = [&](const QString &column, const QString &text) {
        where << containsCondition(column, text, &params);
    };
    if (!q.かな.isEmpty())
        contains(QStringLiteral("ふりがな"), q.かな);
    if (!q.電話番号.isEmpty()) {
        if (isDataMode1(q.dataMode)) {
            // The pair is bracketed because AND binds tighter than OR; without that, a TEL1 match
            // would slip past the other conditions.
            const QString tel1 = containsCondition(QStringLiteral("TEL1"), q.電話番号, &params);
            const QString tel2 = containsCondition(QStringLiteral("TEL2"), q.電話番号, &params);
            where << QStringLiteral("(%1 OR %2)").arg(tel1, tel2);
        } else {
            contains(QStringLiteral("電話番号"), q.電話番号);
        }
    }
    if (!q.顧客名.isEmpty())
        contains(QStringLiteral("名称"), q.顧客名);
    if (!q.住所1.isEmpty())
        contains(QStringLiteral("住所1"), q.住所1);
    if (!q.顧客区分.isEmpty()) {
        where << QStringLiteral("\"顧客区分\" = ?");
        params << q.顧客区分;
    }
    // With only 顧客区分 filled this becomes … WHERE "顧客区分" = ? and the ORDER BY; with no field filled
    // the WHERE is left out.
    QString sql = QStringLiteral("SELECT \"名称\", \"住所1\" FROM \"顧客マスタ\"");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY japanese_key(\"ふりがな\")");
    return readRows(data, sql, params, kMaxCustomers, error);
}

QList<Row> ReadSansyo(db::Database &data, const QString &caption, const QString &category, db::Error *error)
{
    return readByKana(data,
                      {QStringLiteral("SELECT \"名称\", \"住所1\", \"ふりがな\" FROM \"顧客マスタ\""),
                       QStringLiteral("\"ふりがな\" IS NOT NULL"), QStringLiteral("顧客区分"), kMaxCustomers},
                      caption, category, error);
}

QStringList Read顧客区分(db::Database &data) { return readCodeNames(data, QStringLiteral("顧客区分")); }

} // namespace lookup::patronseek
