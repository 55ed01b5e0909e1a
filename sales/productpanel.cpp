/*
 * Writes and deletes single rows of 商品マスタ by code. Both entry points pass the code through
 * givenCode(), which decides whether a product is meant at all: saving then falls back to a new
 * code, deleting does nothing. A save runs in one transaction, and its status stays Failed until
 * the commit has succeeded.
 */
#include "sales/productpanel.h"

#include "core/productrow.h"
#include "core/smallhelpers.h"
#include "platform/db/transaction.h"

#include <limits>

namespace sales {

namespace {

std::optional<qint64> givenCode(const db::Value &code)
{
    if (code.isNull() || code.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // Text that is no number counts as no code, just like 0; a negative number is accepted.
    const qint64 c = code.toLongLong(&ok);
    if (!ok || c == 0)
        return std::nullopt;
    return c;
}

} // namespace

商品詳細登録結果 Entry商品詳細(db::Database &data, const 商品詳細 &d)
{
    商品詳細登録結果 r;
    const QString name = core::trimBlanks(d.名称);
    if (name.isEmpty()) {
        r.status = 商品詳細登録結果::Status::EmptyName;
        return r;
    }
    db::Transaction t(data);
    if ((r.error = t.error()))
        return r;
    qint64 code = 0;
    if (const std::optional<qint64> given = givenCode(d.code)) {
        code = *given;
    } else {
        const db::Value top = data.scalar(QStringLiteral("SELECT max(code) FROM \"商品マスタ\""), {}, &r.error);
        if (r.error)
            return r;
        code = top.isNull() ? 1 : top.toLongLong() + 1;
    }
    // Checked in 64 bits before narrowing: a highest code of 2147483647 gives 2147483648, which
    // would not fit qint32.
    if (code < std::numeric_limits<qint32>::min() || code > std::numeric_limits<qint32>::max()) {
        r.error = db::Error(db::Error::Kind::Constraint, QStringLiteral("no product code left"));
        return r;
    }
    if ((r.error = core::writeProductRow(data, qint32(code), {name, d.商品区分, d.単位, d.単価, d.非課税, d.クイック, d.ふりがな})))
        return r;
    if ((r.error = t.commit()))
        return r;
    r.status = 商品詳細登録結果::Status::Saved;
    r.code = qint32(code);
    return r;
}

商品詳細削除結果 Delete商品詳細(db::Database &data, const db::Value &code)
{
    商品詳細削除結果 r;
    const std::optional<qint64> c = givenCode(code);
    if (!c)
        return r;
    if ((r.error = data.exec(QStringLiteral("DELETE FROM \"商品マスタ\" WHERE code = ?"), {*c})))
        return r;
    r.deleted = data.changes() > 0;
    return r;
}

} // namespace sales
