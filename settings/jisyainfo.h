#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace settings {

// The company block the documents print: the nine profile columns of
// 自社情報, in the order of the company profile screen.
QStringList 自社情報列();

// The texts of the nine boxes, by column name.
struct 自社プロフィール
{
    QString 自社名;
    QString 自社名2;
    QString 郵便番号;
    QString 住所1;
    QString 電話番号;
    QString FAX;
    QString 取引銀行1;
    QString 取引銀行2;
    QString 取引銀行3;

    QString &operator[](const QString &column);
    const QString &operator[](const QString &column) const;
};

// Fills the profile from the first row of 自社情報: a Null or missing column
// leaves its text as it was. False when there is no row to read.
bool Read自社情報(db::Database &data, 自社プロフィール &p);

// Writes the nine texts into the first row (appending the row when the table
// is empty); an empty text is stored as the empty text, never Null. No other
// column is written.
db::Error Entry自社情報(db::Database &data, const 自社プロフィール &p);

} // namespace settings
