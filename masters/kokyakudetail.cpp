/*
 * Loads, checks, stores and deletes one customer record. A table of column and field pairs drives
 * both directions: reading lays the non-empty columns over a new customer's defaults, and
 * registering turns the fields back into parallel lists of columns and values. Registering
 * replaces the row instead of updating it, so it first copies the old row's columns that the panel
 * does not know into those lists. Deleting asks the customer ledger first, with the same look-up
 * as the deletion from the list.
 */
#include "masters/kokyakudetail.h"

#include "core/sqltext.h"
#include "masters/kokyaku.h"

#include <QSet>

namespace masters {

namespace {

// The text columns of 顧客マスタ and the entry each comes from.
struct TextColumn
{
    const char16_t *column;
    QString 顧客詳細::*entry;
};

// A text column added here is read, written and kept out of the carry-over in one step, since all
// three loops use this table.
const TextColumn kTextColumns[] = {
    {u"名称", &顧客詳細::名称},       {u"顧客区分", &顧客詳細::顧客区分}, {u"住所1", &顧客詳細::住所1},
    {u"住所2", &顧客詳細::住所2},     {u"Email", &顧客詳細::Email},       {u"敬称", &顧客詳細::敬称},
    {u"電話番号", &顧客詳細::電話番号}, {u"郵便番号", &顧客詳細::郵便番号}, {u"ふりがな", &顧客詳細::ふりがな},
    {u"税区分", &顧客詳細::税区分},   {u"税端数", &顧客詳細::税端数},     {u"税処理", &顧客詳細::税処理},
    {u"FAX", &顧客詳細::FAX},         {u"印刷名", &顧客詳細::印刷名},     {u"支払月", &顧客詳細::支払月},
    {u"備考", &顧客詳細::備考},
};

// Every column the panel writes; the others of a replaced row carry over.
QSet<QString> panelColumns()
{
    QSet<QString> set;
    for (const TextColumn &c : kTextColumns)
        set.insert(QString::fromUtf16(c.column).toLower());
    // Panel columns that Entry顧客詳細 adds by hand. One missing here would be carried over as well
    // and appear twice in the INSERT. Lower case makes the comparison ignore case, as SQL does for
    // column names.
    for (const char16_t *c : {u"請求先名", u"締日", u"支払日", u"クイック", u"掛率"})
        set.insert(QString::fromUtf16(c).toLower());
    return set;
}

// A day entry: digits within 0–31, or nothing for an empty entry.
std::optional<int> dayOf(const QString &text, bool *valid)
{
    *valid = true;
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int day = text.toInt(&ok);
    // toInt also accepts "+5" or " 5"; this loop turns them down, so only plain digits pass. "05"
    // gives 5, and "32" fails the range test below.
    for (QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok || day < 0 || day > 31) {
        *valid = false;
        return std::nullopt;
    }
    return day;
}

bool isEmptyValue(const db::Value &v) { return v.isNull() || v.toString().isEmpty(); }

} // namespace

QStringList Read顧客コード(db::Database &data, const QString &kind)
{
    QStringList names;
    db::Recordset rs = data.query(QStringLiteral("SELECT \"sname\" FROM \"コードマスタ\" WHERE \"kcode\" = ? "
                                                 "AND \"sname\" IS NOT NULL AND \"sname\" <> '' ORDER BY \"code\""),
                                  {kind});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    return names;
}

顧客詳細 New顧客詳細(const core::Settings &s, const QString &名称)
{
    顧客詳細 d;
    d.名称 = 名称;
    d.税区分 = s.g税区分;
    d.税端数 = s.g税端数;
    d.税処理 = s.g税処理;
    d.クイック = s.g顧客クイック;
    return d;
}

std::optional<顧客詳細> Read顧客詳細(db::Database &data, const core::Settings &s, const QString &名称)
{
    db::Recordset rs = data.query(QStringLiteral("SELECT * FROM \"顧客マスタ\" WHERE \"名称\" = ? ORDER BY rowid LIMIT 1"),
                                  {名称});
    if (!rs.isValid() || rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    顧客詳細 d = New顧客詳細(s);
    for (const TextColumn &c : kTextColumns) {
        const db::Value v = rs.value(QString::fromUtf16(c.column));
        if (!isEmptyValue(v))
            d.*c.entry = v.toString();
    }
    const db::Value 請求先 = rs.value(QStringLiteral("請求先名"));
    // Registering an empty billing entry stores the customer's own name, so after a reload 請求先
    // holds that name and is no longer empty.
    if (!isEmptyValue(請求先))
        d.請求先 = 請求先.toString();
    for (auto [column, entry] : {std::pair{u"締日", &顧客詳細::締日}, std::pair{u"支払日", &顧客詳細::支払日},
                                 std::pair{u"クイック", &顧客詳細::クイック}}) {
        const db::Value v = rs.value(QString::fromUtf16(column));
        if (!isEmptyValue(v))
            d.*entry = v.toString();
    }
    const db::Value rate = rs.value(QStringLiteral("掛率"));
    d.掛率 = rate.isNull() ? 0 : rate.toDouble();
    return d;
}

QString Chk顧客日付(const 顧客詳細 &d)
{
    bool valid = true;
    dayOf(d.締日, &valid);
    if (!valid)
        return QStringLiteral("締日");
    dayOf(d.支払日, &valid);
    if (!valid)
        return QStringLiteral("支払日");
    return {};
}

db::Error Entry顧客詳細(db::Database &data, const 顧客詳細 &d)
{
    using db::Error;
    if (d.名称.isEmpty())
        return Error(Error::Kind::Constraint, QStringLiteral("顧客名がありません"));
    bool closingValid = true, paymentValid = true;
    const std::optional<int> closing = dayOf(d.締日, &closingValid);
    const std::optional<int> payment = dayOf(d.支払日, &paymentValid);
    // When both days are out of range, 締日 is named, the same one Chk顧客日付 reports first.
    if (!closingValid || !paymentValid)
        return Error(Error::Kind::Constraint, QStringLiteral("%1が指定範囲外です").arg(closingValid ? u"支払日" : u"締日"));

    // The two lists grow in pairs: the n-th value belongs to the n-th column.
    QStringList columns;
    db::Params values;
    for (const TextColumn &c : kTextColumns) {
        columns << QString::fromUtf16(c.column);
        values << d.*c.entry;
    }
    columns << QStringLiteral("請求先名");
    values << (d.請求先.isEmpty() ? d.名称 : d.請求先);
    columns << QStringLiteral("掛率");
    values << d.掛率;
    // An empty day leaves the column out of the INSERT. As panelColumns holds it, the old row's
    // value is not carried over either, so emptying the field drops the stored day.
    if (closing) {
        columns << QStringLiteral("締日");
        values << db::Value::int16(*closing);
    }
    if (payment) {
        columns << QStringLiteral("支払日");
        values << db::Value::int16(*payment);
    }
    if (!d.クイック.isEmpty()) {
        columns << QStringLiteral("クイック");
        values << d.クイック;
    }

    db::Transaction t(data);
    if (t.error())
        return t.error();
    // Has to come before the DELETE, which removes the row these values are taken from. The
    // ordering picks the same row that Read顧客詳細 shows.
    db::Recordset old = data.query(QStringLiteral("SELECT * FROM \"顧客マスタ\" WHERE \"名称\" = ? ORDER BY rowid LIMIT 1"),
                                   {d.名称});
    if (!old.isValid())
        return old.error();
    if (!old.isEmpty()) {
        old.moveFirst();
        const QSet<QString> panel = panelColumns();
        for (const QString &field : old.fieldNames()) {
            const db::Value v = old.value(field);
            // Null columns are not named in the INSERT, so the new row gets the table's default
            // for them.
            if (!panel.contains(field.toLower()) && !v.isNull()) {
                columns << field;
                values << v;
            }
        }
    }
    if (Error e = data.exec(QStringLiteral("DELETE FROM \"顧客マスタ\" WHERE \"名称\" = ?"), {d.名称}))
        return e;
    if (Error e = data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (%1) VALUES (%2)")
                                .arg(core::columnList(columns), core::paramMarks(columns.size())),
                            values))
        return e;
    return t.commit();
}

顧客詳細削除 Del顧客詳細(db::Database &data, const QString &名称, const QString &請求先, db::Error *error)
{
    bool failed = false;
    bool billed = Has顧客元帳(data, 名称, &failed);
    // Runs only when the first look-up succeeded and found nothing, so overwriting failed loses no
    // earlier error.
    if (!billed && !請求先.isEmpty())
        billed = Has顧客元帳(data, 請求先, &failed);
    // Tested before billed, because a failed look-up also returns true and would otherwise be
    // reported as Refused. *error is not filled in this case.
    if (failed)
        return 顧客詳細削除::Failed;
    if (billed)
        return 顧客詳細削除::Refused;
    if (db::Error e = data.exec(QStringLiteral("DELETE FROM \"顧客マスタ\" WHERE \"名称\" = ?"), {名称})) {
        if (error)
            *error = e;
        return 顧客詳細削除::Failed;
    }
    // changes() refers to the DELETE just run; 0 rows means no customer had the name.
    return data.changes() > 0 ? 顧客詳細削除::Deleted : 顧客詳細削除::NotFound;
}

} // namespace masters
