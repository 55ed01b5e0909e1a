/*
 * Gets the products for the search screen. A name search is answered from the list in memory when
 * that can answer, otherwise by one query over 商品マスタ; the kana search and the class list hand
 * their statements to shared readers. Product rows carry the same seven values whichever way they
 * were found.
 */
#include "lookup/wareseek/productsearch.h"

#include "lookup/wareseek/productnames.h"

namespace lookup::wareseek {

namespace {
// The order must match ProductColumn, because callers take the values by position.
const QString kColumns = QStringLiteral("\"code\", \"名称\", \"商品区分\", \"単位\", \"単価\", \"非課税\", \"ふりがな\"");
}

QList<Row> ReadData商品参照(db::Database &data, const QString &name, const QString &category, db::Error *error)
{
    // An empty list is also an answer: a name without matches ends here, and only an unset result
    // runs the query.
    if (std::optional<QList<Row>> rows = searchProductNames(data, name, category, error))
        return *std::move(rows);
    return ReadData商品参照ByQuery(data, name, category, error);
}

QList<Row> ReadData商品参照ByQuery(db::Database &data, const QString &name, const QString &category, db::Error *error)
{
    QStringList where;
    db::Params params;
    if (!name.isEmpty()) {
        where << containsCondition(QStringLiteral("名称"), name, &params);
    }
    if (!category.isEmpty()) {
        where << QStringLiteral("\"商品区分\" = ?");
        // Added after the name's parameter, since values bind to the question marks in order.
        params << category;
    }
    // The first rows in name order are picked by key and rowid alone, and
    // only they are read whole: sorting whole rows of every match costs the
    // most on a large master.
    QString first = QStringLiteral("SELECT rowid AS r, japanese_key(\"名称\") AS k FROM \"商品マスタ\"");
    if (!where.isEmpty())
        first += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    first += QStringLiteral(" ORDER BY k, r LIMIT %1").arg(kMaxProducts);
    // The order is repeated outside because a join need not keep its subquery's order; rowid
    // settles equal keys.
    const QString sql = QStringLiteral("SELECT %1 FROM (%2) AS f JOIN \"商品マスタ\" AS p ON p.rowid = f.r ORDER BY f.k, f.r")
                            .arg(kColumns, first);
    return readRows(data, sql, params, kMaxProducts, error);
}

QList<Row> ReadSansyo(db::Database &data, const QString &caption, const QString &category, db::Error *error)
{
    return readByKana(data,
                      {QStringLiteral("SELECT %1 FROM \"商品マスタ\"").arg(kColumns), QStringLiteral("\"ふりがな\" IS NULL"),
                       QStringLiteral("商品区分"), kMaxProducts},
                      caption, category, error);
}

QStringList Read商品区分(db::Database &data) { return readCodeNames(data, QStringLiteral("商品区分")); }

} // namespace lookup::wareseek
