#include "core/balance.h"

namespace core {

qint64 Get前回残高(db::Database &data, const QString &billingName, const QDateTime &moment)
{
    if (!moment.isValid())
        return 0;
    // The walk that carries this balance forward reads the rows ascending in
    // this key order, so its starting row is the last one in the same order.
    const db::Value balance = data.scalar(
        QStringLiteral("SELECT \"残高\" FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"日付\" < ? "
                       "ORDER BY \"日付\" DESC, \"伝票番号\" DESC, \"伝票区分\" DESC, \"行番号\" DESC LIMIT 1"),
        {billingName, db::storageDateTime(moment)});
    if (balance.isNull())
        return 0;
    bool ok = false;
    const base::Currency c = balance.toCurrency(&ok);
    return ok ? c.roundedYen() : 0;
}

} // namespace core
