#pragma once

#include "lookup/search.h"

#include <QStringList>

namespace lookup::zipseek {

// More rows than this make a postal search fail (the grid keeps what it had).
inline constexpr int kMaxPostalRows = 30000;

// Result rows, as read from 郵便番号 (a Null stays Null).
enum PostalColumn { k番号, k県かな, k市町村かな, k町名かな, k県漢字, k市町村漢字, k町名漢字, kPostalColumns };

// The rows of a search; on failure error is set and rows are not to be shown.
struct PostalResult
{
    QList<Row> rows;
    db::Error error;
};

// Seek郵便番号: a code of exactly 7 characters finds its rows, any other
// length the rows whose code begins with it; ordered by code.
PostalResult Seek郵便番号(db::Database &yubin, const QString &code);
// Seek市町村かな: mode 0 the rows whose city reading contains the text,
// mode 1 those whose town reading does, over the whole dictionary. The text
// is compared in half-width katakana, the form the dictionary stores.
PostalResult Seek市町村かな(db::Database &yubin, int mode, const QString &reading);

// A rebuild of the city or the town list. list holds one entry per run of
// equal names, hadRows tells whether the query returned rows at all (the
// list keeps its old items when it did not). On failure error is set and
// list holds what was built up to it (the scratch table likewise).
struct CascadeResult
{
    QList<Row> rows;
    QStringList list;
    bool hadRows = false;
    db::Error error;
};

// read市町村: the cities of a prefecture into 市町村名 and the list.
CascadeResult read市町村(db::Database &yubin, const QString &prefecture);
// read町名: the towns of a city into 町名 and the list.
CascadeResult read町名(db::Database &yubin, const QString &prefecture, const QString &city);
// ReadGrid町名: the rows of one town.
PostalResult ReadGrid町名(db::Database &yubin, const QString &prefecture, const QString &city,
                          const QString &town);

// The prefecture list in code order (a Null name gives an empty item).
QStringList read都道府県(db::Database &data, db::Error *error = nullptr);

// The type-ahead look-ups: the first name in reading order whose reading
// begins with the typed reading; "" when none.
QString Get都道府県名(db::Database &data, const QString &reading);
QString Get市町村名(db::Database &yubin, const QString &reading);
QString Get町名(db::Database &yubin, const QString &reading);

// The local-area setting of 自社情報's first row; hasRow false when the
// table is empty. An error when the table or its columns cannot be read.
struct LocalAreaSetting
{
    bool hasRow = false;
    bool on = false;
    db::Value area;
};
db::Error readLocalAreaSetting(db::Database &data, LocalAreaSetting *setting);

} // namespace lookup::zipseek
