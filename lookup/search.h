#pragma once

#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lookup {

using Row = QList<db::Value>;

// LIKE patterns for `column LIKE ? ESCAPE '\'`. A NUL in the text is left
// out (SQLite would end the pattern there).
// Contains the user's text anywhere; * and ? typed by the user keep their
// wildcard meaning, % and _ are literal.
QString containsPattern(const QString &userText);
// The condition "column contains the user's text" with its parameter, as
// containsPattern means it; text without wildcards is searched with instr(),
// which scans a reading column several times faster than LIKE.
QString containsCondition(const QString &column, const QString &userText, db::Params *params);
// The same test apart from its SQL, for lists kept in memory: how
// containsCondition tests a column, and its parameter.
struct ContainsMatch
{
    enum class Kind {
        Pattern,  // column LIKE param ESCAPE '\' (the user's wildcards)
        Latin,    // column LIKE param ESCAPE '\', param '%' + literal + '%'
        Instr,    // instr(column, param) > 0, param the literal
    };
    Kind kind = Kind::Instr;
    QString param;
    QString literal;  // the text searched for, NUL left out (Latin, Instr)
};
ContainsMatch containsMatch(const QString &userText);
// Begins with the literal text (no wildcard of any kind).
QString prefixPattern(const QString &literal);

// The condition of a kana button over a reading column: begins with the
// caption, its katakana or its half-width katakana (three parameters).
QString kanaPrefixCondition(const QString &column);
db::Params kanaPrefixParams(const QString &caption);

// The names of one kind of the code list (コードマスタ) in code order, the
// Null slots left out.
QStringList readCodeNames(db::Database &data, const QString &kind);

// Reads at most limit rows of a query, each as its values.
QList<Row> readRows(db::Database &db, const QString &sql, const db::Params &params, int limit,
                    db::Error *error = nullptr);

// A list's search by kana button: the rows of select whose reading
// (ふりがな) begins with the button's caption, or for no caption the rows
// that noCaption holds for; of one class (classColumn) when one is given;
// in reading order, at most limit rows.
struct KanaSearch
{
    QString select;
    QString noCaption;
    QString classColumn;
    int limit;
};
QList<Row> readByKana(db::Database &data, const KanaSearch &search, const QString &caption, const QString &category,
                      db::Error *error = nullptr);

} // namespace lookup
