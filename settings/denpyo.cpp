/*
 * Offers the paper choices for each kind of form and keeps the chosen ones in 自社情報. Reading
 * overlays stored values on the caller's 伝票用紙; saving goes through the shared row functions.
 */
#include "settings/denpyo.h"

#include "settings/companyrow.h"

namespace settings {

namespace {
const QString kA4 = QStringLiteral("A4白紙");
}

QStringList items売上伝票用紙() { return {"D-401", "D-402", "D-403", "D-404", "D-405", kA4}; }
QStringList items請求書用紙() { return {"B-401", "B-402", "B-403", "B-404", "B-405", kA4}; }
QStringList items見積書用紙() { return {"E-401", kA4}; }
QStringList items売上一覧用紙() { return {"LG-401", "LG-402", kA4}; }

伝票用紙 Clear伝票設定()
{
    // The first entry of each list is the default: D-401, B-401, E-401 and LG-401, so reordering a
    // list changes it.
    return {items売上伝票用紙().first(), items請求書用紙().first(), items見積書用紙().first(),
            items売上一覧用紙().first()};
}

bool Read伝票設定(db::Database &data, 伝票用紙 &p)
{
    db::Recordset rs = data.query(QStringLiteral("SELECT * FROM \"自社情報\" ORDER BY rowid LIMIT 1"));
    if (!rs.isValid() || rs.isEmpty())
        return false;
    rs.moveFirst();
    // A missing column counts as null. Null then means A4 where a4WhenNull is set; otherwise the
    // caller's value stays, so p should be filled beforehand.
    auto read = [&](const QString &col, QString &paper, bool a4WhenNull) {
        const db::Value v = rs.fieldIndex(col) >= 0 ? rs.value(col) : db::Value();
        if (!v.isNull())
            paper = v.toString();
        else if (a4WhenNull)
            paper = kA4;
    };
    read(QStringLiteral("請求書用紙"), p.請求書用紙, false);
    read(QStringLiteral("売上一覧用紙"), p.売上一覧用紙, true);
    read(QStringLiteral("売上伝票用紙"), p.売上伝票用紙, false);
    read(QStringLiteral("見積書用紙"), p.見積書用紙, true);
    return true;
}

db::Error Entry伝票設定(db::Database &data, const 伝票用紙 &p)
{
    db::Recordset rs = edit自社情報(data);
    if (!rs.isValid())
        return rs.error();
    rs.setValue(QStringLiteral("売上一覧用紙"), p.売上一覧用紙);
    rs.setValue(QStringLiteral("請求書用紙"), p.請求書用紙);
    rs.setValue(QStringLiteral("売上伝票用紙"), p.売上伝票用紙);
    rs.setValue(QStringLiteral("見積書用紙"), p.見積書用紙);
    return update自社情報(rs);
}

} // namespace settings
