/*
 * Moves the nine profile texts between a struct and the first row of 自社情報. kColumns pairs each
 * column name with a struct member, and the column list, both index operators, the read and the
 * write all work from it, so its order is also the order of 自社情報列(). The writer fills the
 * recordset from edit自社情報 and hands it to update自社情報.
 */
#include "settings/jisyainfo.h"

#include "settings/companyrow.h"

#include <array>

namespace settings {

namespace {

using Member = QString 自社プロフィール::*;

struct Column
{
    const char16_t *name;
    Member member;
};

constexpr std::array<Column, 9> kColumns = {{
    {u"自社名", &自社プロフィール::自社名},
    {u"自社名2", &自社プロフィール::自社名2},
    {u"郵便番号", &自社プロフィール::郵便番号},
    {u"住所1", &自社プロフィール::住所1},
    {u"電話番号", &自社プロフィール::電話番号},
    {u"FAX", &自社プロフィール::FAX},
    {u"取引銀行1", &自社プロフィール::取引銀行1},
    {u"取引銀行2", &自社プロフィール::取引銀行2},
    {u"取引銀行3", &自社プロフィール::取引銀行3},
}};

Member memberOf(const QString &column)
{
    // The names are compared one by one; a name outside kColumns ends the program through qFatal,
    // so callers pass names from 自社情報列().
    for (const Column &c : kColumns)
        if (column == QStringView(c.name))
            return c.member;
    qFatal("自社プロフィール: %s is not a profile column", qPrintable(column));
}

} // namespace

QStringList 自社情報列()
{
    QStringList r;
    for (const Column &c : kColumns)
        r << QString::fromUtf16(c.name);
    return r;
}

QString &自社プロフィール::operator[](const QString &column)
{
    return this->*memberOf(column);
}

const QString &自社プロフィール::operator[](const QString &column) const
{
    return this->*memberOf(column);
}

bool Read自社情報(db::Database &data, 自社プロフィール &p)
{
    db::Recordset rs = data.query(QStringLiteral("SELECT * FROM \"自社情報\" ORDER BY rowid LIMIT 1"));
    if (!rs.isValid() || rs.isEmpty())
        return false;
    rs.moveFirst();
    for (const QString &col : 自社情報列()) {
        if (rs.fieldIndex(col) < 0)
            continue;
        const db::Value v = rs.value(col);
        if (!v.isNull())
            p[col] = v.toString();
    }
    return true;
}

db::Error Entry自社情報(db::Database &data, const 自社プロフィール &p)
{
    db::Recordset rs = edit自社情報(data);
    if (!rs.isValid())
        return rs.error();
    // A QString that was never assigned is null, which Qt keeps apart from empty, so it is swapped
    // for "" first.
    for (const QString &col : 自社情報列())
        rs.setValue(col, db::Value(p[col].isNull() ? QString("") : p[col]));
    return update自社情報(rs);
}

} // namespace settings
