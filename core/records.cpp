/*
 * Loads one customer or product row into the shared CurrentRecords, and numbers new products. The
 * caller puts the search key into that record first; the read then overwrites the record or
 * applies its not-found values. Customer texts turn a Null into a default, whereas most product
 * columns skip it, so what the record held before the call can show through.
 */
#include "core/records.h"

namespace core {

namespace {

QString textOr(const db::Value &v, const QString &empty = {})
{
    return v.isNull() ? empty : v.toString();
}

// 税区分, 税処理 and 税端数: an empty text counts as empty too.
QString taxOr(const db::Value &v, const QString &company)
{
    const QString t = v.toString();
    return v.isNull() || t.isEmpty() ? company : t;
}

// Clears both keys, whichever one was searched by, so gKokyakucode 0 marks a miss.
void notFound(const Settings &s, CurrentRecords &r)
{
    r.gKokyakucode = 0;
    r.gKokyaku名称.clear();
    r.gKokyaku住所1.clear();
    r.gKokyakuふりがな.clear();
    r.gKokyaku郵便番号.clear();
    r.gKokyaku電話番号.clear();
    r.gKokyaku住所2.clear();
    r.gKokyaku税区分 = s.g税区分;
    r.gKokyaku税処理 = s.g税処理;
    r.gKokyaku税端数 = s.g税端数;
    r.gKokyaku敬称.clear();
    r.gKokyaku締日 = 0;
    r.gKokyaku支払月.clear();
    // 顧客区分, 支払日, Email, FAX, 請求先名, 掛率, 印刷名 and クイック keep
    // the previous customer's values.
}

} // namespace

void Read顧客マスタ(db::Database &data, const Settings &s, CurrentRecords &r, const QString &keyKind)
{
    db::Recordset rs;
    if (keyKind == u"名称")
        rs = data.query(QStringLiteral("SELECT * FROM \"顧客マスタ\" WHERE \"名称\" = ? ORDER BY rowid LIMIT 1"),
                        {r.gKokyaku名称});
    else if (keyKind == u"code")
        rs = data.query(QStringLiteral("SELECT * FROM \"顧客マスタ\" WHERE \"code\" = ? LIMIT 1"),
                        {r.gKokyakucode});
    else
        return;
    if (!rs.isValid() || rs.isEmpty()) {
        notFound(s, r);
        return;
    }
    rs.moveFirst();
    // Both keys are refreshed from the row: a search by 名称 also yields the code, and the name
    // takes its stored spelling.
    r.gKokyakucode = rs["code"].toLongLong();
    r.gKokyaku名称 = textOr(rs["名称"]);
    r.gKokyaku顧客区分 = textOr(rs["顧客区分"]);
    r.gKokyaku住所1 = textOr(rs["住所1"]);
    r.gKokyakuふりがな = textOr(rs["ふりがな"]);
    r.gKokyaku郵便番号 = textOr(rs["郵便番号"]);
    r.gKokyaku電話番号 = textOr(rs["電話番号"]);
    r.gKokyaku住所2 = textOr(rs["住所2"]);
    r.gKokyaku税区分 = taxOr(rs["税区分"], s.g税区分);
    r.gKokyaku税処理 = taxOr(rs["税処理"], s.g税処理);
    r.gKokyaku税端数 = taxOr(rs["税端数"], s.g税端数);
    r.gKokyaku敬称 = textOr(rs["敬称"]);
    r.gKokyaku締日 = rs["締日"].toInt();
    r.gKokyaku支払日 = rs["支払日"].toInt();
    r.gKokyaku支払月 = textOr(rs["支払月"]);
    r.gKokyakuEmail = textOr(rs["Email"]);
    r.gKokyakuFAX = textOr(rs["FAX"]);
    r.gKokyaku請求先名 = textOr(rs["請求先名"]);
    r.gKokyaku掛率 = rs["掛率"].toDouble();
    r.gKokyaku印刷名 = textOr(rs["印刷名"]);
    // The only default in this read that is neither empty nor a company setting.
    r.gKokyakuクイック = textOr(rs["クイック"], QStringLiteral("しない"));
}

void Seek商品withコード(db::Database &data, CurrentRecords &r)
{
    db::Recordset rs = data.query(QStringLiteral("SELECT * FROM \"商品マスタ\" WHERE \"code\" = ? LIMIT 1"),
                                  {r.gSyohincode});
    if (!rs.isValid() || rs.isEmpty()) {
        r.gSyohincode = 0;
        r.gSyohin商品区分 = QString();
        r.gSyohin単位.clear();
        r.gSyohin単価 = {};
        r.gSyohin非課税 = false;
        return;
    }
    rs.moveFirst();
    // Copied even when Null, unlike the four columns below.
    r.gSyohin名称 = rs["名称"];
    if (const db::Value v = rs["単位"]; !v.isNull())
        r.gSyohin単位 = v.toString();
    if (const db::Value v = rs["商品区分"]; !v.isNull())
        r.gSyohin商品区分 = v.toString();
    if (const db::Value v = rs["単価"]; !v.isNull()) {
        bool ok = false;
        const base::Currency c = v.toCurrency(&ok);
        // A price that does not convert is skipped like a Null, so the previous price stays.
        if (ok)
            r.gSyohin単価 = c;
    }
    if (const db::Value v = rs["非課税"]; !v.isNull())
        r.gSyohin非課税 = v.toBool();
}

qint32 GetNew商品コード(db::Database &work)
{
    // The descending order puts the highest code first: codes 3, 7 and 5 give 7, so the new one is
    // 8 and the gaps stay unused.
    const db::Value top = work.scalar(QStringLiteral("SELECT \"code\" FROM \"w商品マスタ\" ORDER BY \"code\" DESC LIMIT 1"));
    if (top.isNull())
        return 1;
    return top.toInt() + 1;
}

} // namespace core
