#include "core/counters.h"

#include "platform/base/format.h"

#include <cmath>
#include <optional>

namespace core {

namespace {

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
    db::Recordset rs = data.table(QStringLiteral("自社情報"));
    if (!rs.isValid() || rs.isEmpty() || rs.fieldIndex(column) < 0)
        return 1;
    rs.moveFirst();
    const db::Value counter = rs[column];

    if (mode == u"Get") {
        if (isEmpty(counter))
            return 1;
        const std::optional<qint64> n = wholeNumber(counter);
        return n ? *n + 1 : 1;
    }

    std::optional<qint64> write;
    if (counter.isNull()) {
        write = 1;
    } else if (!isEmpty(value)) {
        const std::optional<qint64> saved = wholeNumber(value);
        const std::optional<qint64> current = isEmpty(counter) ? std::optional<qint64>(0) : wholeNumber(counter);
        if (saved && current && *current < *saved)
            write = saved;
    }
    if (write) {
        rs.edit();
        rs.setValue(column, db::Value(*write));
        if (db::Error e = rs.update(); e && error)
            *error = e;
    }
    return 1;
}

} // namespace core
