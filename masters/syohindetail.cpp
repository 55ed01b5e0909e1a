/*
 * Saves and deletes single products of 商品マスタ for the detail panel. A save settles the product code
 * and writes the row inside one transaction; only after the commit are the unit and category
 * offered to the code lists. Save and delete share one test for a code that names no product: the
 * save then assigns a fresh code, while the delete does nothing.
 */
#include "masters/syohindetail.h"

#include "core/codeentry.h"
#include "core/productrow.h"

#include <limits>

namespace masters {

using db::Database;
using db::Error;
using db::Value;

namespace {

bool isNewCode(const Value &code)
{
    return code.isNull() || code.toString().trimmed().isEmpty() || code.toLongLong() == 0;
}

} // namespace

商品詳細登録結果 Entry商品詳細(Database &data, const core::Settings &s, const 商品詳細 &d)
{
    商品詳細登録結果 r;
    if (d.名称.isEmpty()) {
        r.status = 商品詳細登録結果::Status::EmptyName;
        return r;
    }
    db::Transaction t(data);
    if ((r.error = t.error()))
        return r;
    qint64 code = 0;
    if (isNewCode(d.code)) {
        bool ok = false;
        const Value max = data.scalar(QStringLiteral("SELECT MAX(code) FROM 商品マスタ"), {}, &r.error);
        if (r.error)
            return r;
        // MAX over an empty table is Null and gives code 1; a highest code of 41 gives 42.
        code = max.isNull() ? 1 : max.toLongLong(&ok) + 1;
    } else {
        bool ok = false;
        code = d.code.toLongLong(&ok);
        if (!ok) {
            r.error = Error(Error::Kind::Constraint, QStringLiteral("the product code is not a number"));
            return r;
        }
    }
    // The code is held in 64 bits up to this point, so a highest code of 2147483647 becomes
    // 2147483648 and is refused here instead of wrapping in the casts to qint32 below.
    if (code < std::numeric_limits<qint32>::min() || code > std::numeric_limits<qint32>::max()) {
        r.error = Error(Error::Kind::Constraint, QStringLiteral("no product code left"));
        return r;
    }
    if ((r.error = core::writeProductRow(data, qint32(code), {d.名称, d.商品区分, d.単位, d.単価, d.非課税, d.クイック, d.ふりがな})))
        return r;
    if ((r.error = t.commit()))
        return r;
    r.status = 商品詳細登録結果::Status::Saved;
    r.code = qint32(code);
    // An empty field registers nothing: a free slot never holds an empty text.
    if (!d.単位.isEmpty())
        r.unitAdded = core::AutoEntryコード(data, s, QStringLiteral("単位"), d.単位);
    if (!d.商品区分.isEmpty())
        r.classAdded = core::AutoEntryコード(data, s, QStringLiteral("商品区分"), d.商品区分);
    return r;
}

商品詳細削除結果 Delete商品詳細(Database &data, const Value &code)
{
    商品詳細削除結果 r;
    if (isNewCode(code))
        return r;
    bool ok = false;
    const qint64 c = code.toLongLong(&ok);
    if (!ok)
        return r;
    if ((r.error = data.exec(QStringLiteral("DELETE FROM 商品マスタ WHERE code = ?"), {c})))
        return r;
    // A code that matches no row is not an error: the statement succeeds without changes and
    // deleted stays false.
    r.deleted = data.changes() > 0;
    return r;
}

} // namespace masters
