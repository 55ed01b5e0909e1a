#include "core/balancewrite.h"

#include <algorithm>

namespace core {

namespace {

using Raw = db::Database::RawValue;
using FunctionValue = db::Database::FunctionValue;

// The rows to write. The statement visits the rows in the order they were
// listed, so the next one is almost always the one asked for; a row asked
// for out of turn is looked up in a copy sorted by rowid.
struct YenRows
{
    const std::vector<RowYen> *values;
    size_t next = 0;
    std::vector<RowYen> sorted;

    const RowYen *find(qint64 rowId)
    {
        const auto &v = *values;
        if (next < v.size() && v[next].rowId == rowId)
            return &v[next++];
        if (next > 0 && v[next - 1].rowId == rowId)
            return &v[next - 1];
        if (sorted.size() != v.size()) {
            sorted = v;
            std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.rowId < b.rowId; });
        }
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), rowId,
                                         [](const RowYen &r, qint64 id) { return r.rowId < id; });
        return (it != sorted.end() && it->rowId == rowId) ? &*it : nullptr;
    }
};

// The yen to store for a listed row, its end where the currency ends; an
// unlisted row keeps what it holds (the function's second argument).
FunctionValue storedYen(YenRows &rows, const QList<Raw> &args)
{
    const RowYen *r = rows.find(args[0].integer);
    if (!r)
        return FunctionValue::ofArgument(1);
    if (r->yen >= base::Currency::min().toYen() && r->yen <= base::Currency::max().toYen())
        return FunctionValue::ofInteger(r->yen);
    const base::Currency end = r->yen < 0 ? base::Currency::min() : base::Currency::max();
    return FunctionValue::ofFloat(double(end.units()) / double(base::Currency::UnitsPerYen));
}

// Runs the update: rumo_yen_listed(rowid, …) chooses the rows to write,
// rumo_yen_value(rowid, 残高) gives what they take.
db::Error runWrite(db::Database &data, const QString &where, const db::Params &params, const QStringList &listedColumns,
                   const std::function<bool(const QList<Raw> &)> &listed, YenRows &rows)
{
    QString args = QStringLiteral("rowid");
    for (const QString &c : listedColumns)
        args += QStringLiteral(", ") + db::Database::quoteName(c);
    const QString sql = QStringLiteral("UPDATE \"顧客元帳\" SET \"残高\" = rumo_yen_value(rowid, \"残高\") "
                                       "WHERE (%1) AND rumo_yen_listed(%2)")
                            .arg(where.isEmpty() ? QStringLiteral("1") : where, args);
    return data.execWith(sql, params,
                         {{"rumo_yen_listed", -1, [&](const QList<Raw> &a) { return FunctionValue::ofInteger(listed(a)); }},
                          {"rumo_yen_value", 2, [&](const QList<Raw> &a) { return storedYen(rows, a); }}});
}

} // namespace

db::Error writeBalances(db::Database &data, const std::vector<RowYen> &values, const QString &where, const db::Params &params)
{
    if (values.empty())
        return data.isOpen() ? db::Error() : db::Error(db::Error::Kind::Open, QStringLiteral("database not open"));
    YenRows rows{&values, 0, {}};
    return runWrite(data, where, params, {}, [&](const QList<Raw> &a) { return rows.find(a[0].integer) != nullptr; }, rows);
}

db::Error walkBalances(db::Database &data, const QString &where, const db::Params &params, const QStringList &stepColumns,
                       const YenStep &step)
{
    std::vector<RowYen> stepped;
    YenRows rows{&stepped, 0, {}};
    QList<Raw> columns;
    return runWrite(
        data, where, params, stepColumns,
        [&](const QList<Raw> &a) {
            columns.resize(a.size() - 1);  // keeps its room: no allocation per row
            for (qsizetype i = 1; i < a.size(); ++i)
                columns[i - 1] = a[i];
            const std::optional<qint64> yen = step(a[0].integer, columns);
            if (yen)
                stepped.push_back({a[0].integer, *yen});
            return yen.has_value();
        },
        rows);
}

} // namespace core
