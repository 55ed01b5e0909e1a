#include "lookup/search.h"

#include "lookup/kana.h"

#include <algorithm>

namespace lookup {

namespace {

// SQLite's LIKE and instr() end a text at its first NUL, so a NUL that
// reached a search field (pasted, or from a file) would cut the pattern
// short and find the wrong rows. No stored name holds one: it is left out.
QString withoutNul(const QString &text)
{
    if (!text.contains(QChar(u'\0')))
        return text;
    QString r = text;
    r.remove(QChar(u'\0'));
    return r;
}

} // namespace

QString containsPattern(const QString &userText)
{
    return db::Database::likePattern(QStringLiteral("*") + withoutNul(userText) + QStringLiteral("*"));
}

ContainsMatch containsMatch(const QString &typed)
{
    const QString userText = withoutNul(typed);
    if (userText.contains(QLatin1Char('*')) || userText.contains(QLatin1Char('?')))
        return {ContainsMatch::Kind::Pattern, containsPattern(userText), {}};
    // Latin letters match in either case. LIKE ignores the case of Latin
    // letters only, as upper() would, and copies no text per row; the typed
    // text's own % and _ are escaped, so they match only themselves.
    const bool latin = std::any_of(userText.begin(), userText.end(), [](QChar ch) {
        return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
    });
    if (latin)
        return {ContainsMatch::Kind::Latin, QLatin1Char('%') + prefixPattern(userText), userText};
    return {ContainsMatch::Kind::Instr, userText, userText};
}

QString containsCondition(const QString &column, const QString &typed, db::Params *params)
{
    const ContainsMatch m = containsMatch(typed);
    *params << m.param;
    const QString c = db::Database::quoteName(column);
    if (m.kind == ContainsMatch::Kind::Instr)
        return QStringLiteral("instr(%1, ?) > 0").arg(c);
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(c);
}

QString prefixPattern(const QString &text)
{
    const QString literal = withoutNul(text);
    QString r;
    r.reserve(literal.size() + 2);
    for (const QChar c : literal) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += QLatin1Char('\\');
        r += c;
    }
    return r + QLatin1Char('%');
}

QString kanaPrefixCondition(const QString &column)
{
    const QString c = db::Database::quoteName(column);
    return QStringLiteral("(%1 LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\')").arg(c);
}

db::Params kanaPrefixParams(const QString &caption)
{
    QString kata, lokata;
    GetKanaStr(caption, kata, lokata);
    return {prefixPattern(caption), prefixPattern(kata), prefixPattern(lokata)};
}

QStringList readCodeNames(db::Database &data, const QString &kind)
{
    QStringList out;
    db::Recordset rs = data.query(
        QStringLiteral("SELECT \"sname\" FROM \"コードマスタ\" WHERE \"kcode\" = ? ORDER BY \"code\""), {kind});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!rs.value(0).isNull())
            out << rs.value(0).toString();
    }
    return out;
}

QList<Row> readRows(db::Database &db, const QString &sql, const db::Params &params, int limit, db::Error *error)
{
    QList<Row> rows;
    db::Recordset rs = db.query(sql + QStringLiteral(" LIMIT %1").arg(limit), params);
    if (!rs.isValid()) {
        if (error)
            *error = rs.error();
        return rows;
    }
    rows = rs.rows();
    if (error)
        *error = db::Error();
    return rows;
}

QList<Row> readByKana(db::Database &data, const KanaSearch &search, const QString &caption, const QString &category,
                      db::Error *error)
{
    QString sql = search.select + QStringLiteral(" WHERE ");
    db::Params params;
    if (caption.isEmpty()) {
        sql += search.noCaption;
    } else {
        sql += kanaPrefixCondition(QStringLiteral("ふりがな"));
        params = kanaPrefixParams(caption);
    }
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND ") + db::Database::quoteName(search.classColumn) + QStringLiteral(" = ?");
        params << category;
    }
    sql += QStringLiteral(" ORDER BY japanese_key(\"ふりがな\")");
    return readRows(data, sql, params, search.limit, error);
}

} // namespace lookup
