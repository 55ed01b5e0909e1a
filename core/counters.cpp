/*
 * Keeps the highest document number of several kinds, each in its own column of one settings row.
 * A call turns the kind into a column name, reads that column with the row's rowid, and then
 * either works out the next number (Get) or writes the counter back through the same rowid (Set).
 * Get reserves nothing, so two Gets with no Set between them give the same number.
 */
#include "core/counters.h"

#include "platform/base/format.h"

#include <cmath>
#include <optional>

namespace core {

namespace {

// The result goes into the SQL text as a column name, which cannot be bound as a parameter, so
// only these fixed names may reach it. An empty result marks an unknown kind.
QString counterColumn(const QString &kind)
{
    if (kind == u"売伝番号") return QStringLiteral("売上伝票番号MAX");
    if (kind == u"見積書番号") return QStringLiteral("見積書番号MAX");
    if (kind == u"顧客コード") return QStringLiteral("顧客番号MAX");
    if (kind == u"仕入先コード") return QStringLiteral("仕入先番号MAX");
    if (kind == u"発注伺番号") return QStringLiteral("発注伺番号MAX");
    if (kind == u"支払伺番号") return QStringLiteral("支払伺番号MAX");
    return {};
}

bool isEmpty(const db::Value &v)
{
    return v.isNull() || (v.kind() == db::Value::Kind::Text && v.toString().trimmed().isEmpty());
}

// A document number as a whole number, rounded as the engine converts,
// a half to the even number; nothing when it is not a number.
std::optional<qint64> wholeNumber(const db::Value &v)
{
    std::optional<double> d;
    if (v.kind() == db::Value::Kind::Text)
        d = base::parseNumber(v.toString());
    else if (v.isNumeric())
        d = v.toDouble();
    // The bound lies below the qint64 maximum of about 9.22e18, so the cast is defined and the
    // plus 1 in Get cannot overflow.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > 9.0e18)
        return std::nullopt;
    return static_cast<qint64>(std::nearbyint(*d));
}

} // namespace

qint64 Ctl番号MAX(db::Database &data, const QString &kind, const QString &mode, const db::Value &value,
                 db::Error *error)
{
    const QString column = counterColumn(kind);
    if (column.isEmpty() || (mode != u"Get" && mode != u"Set"))
        return 1;
    // The counter alone: the row holds every setting of the firm.
    db::Recordset rs = data.query(QStringLiteral("SELECT rowid, %1 FROM \"自社情報\" ORDER BY rowid LIMIT 1").arg(db::Database::quoteName(column)));
    if (!rs.isValid() || rs.isEmpty())
        return 1;
    rs.moveFirst();
    const db::Value rowId = rs.value(0);
    const db::Value counter = rs.value(1);

    if (mode == u"Get") {
        if (isEmpty(counter))
            return 1;
        const std::optional<qint64> n = wholeNumber(counter);
        return n ? *n + 1 : 1;
    }

    std::optional<qint64> write;
    // A Null counter starts at 1 whatever value holds, while a blank text counts as 0 below, so a
    // saved 57 is then written as 57.
    if (counter.isNull()) {
        write = 1;
    } else if (!isEmpty(value)) {
        const std::optional<qint64> saved = wholeNumber(value);
        const std::optional<qint64> current = isEmpty(counter) ? std::optional<qint64>(0) : wholeNumber(counter);
        // The counter is never lowered: at 120, a saved 115 writes nothing. Nor is anything
        // written when either side is not a number.
        if (saved && current && *current < *saved)
            write = saved;
    }
    if (write) {
        db::Error e = data.exec(QStringLiteral("UPDATE \"自社情報\" SET %1 = ? WHERE rowid = ?").arg(db::Database::quoteName(column)),
                                {db::Value(*write), rowId});
        // An UPDATE that matches no row is no error in SQL, so the change count has to reveal it.
        if (!e && data.changes() == 0)
            e = db::Error(db::Error::Kind::Statement, QStringLiteral("the row is no longer in the table"));
        if (e && error)
            *error = e;
    }
    return 1;
}

} // namespace core
