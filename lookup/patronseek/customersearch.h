#pragma once

#include "lookup/search.h"

#include <QStringList>

namespace lookup::patronseek {

// A search lists at most this many customers.
inline constexpr int kMaxCustomers = 1000;

// The fields of the field search; an empty field sets no condition.
struct CustomerQuery
{
    QString かな;
    QString 電話番号;
    QString 顧客名;
    QString 住所1;
    QString 顧客区分;
    db::Value dataMode;  // 1: the telephone is looked for in TEL1 and TEL2
};

// Exec顧客検索: 名称 and 住所1 of the matching customers in reading order.
QList<Row> Exec顧客検索(db::Database &data, const CustomerQuery &q, db::Error *error = nullptr);
// ReadSansyo: the customers whose reading begins with the kana of a button
// (any reading at all for the button without caption), in one category when
// category is not empty.
QList<Row> ReadSansyo(db::Database &data, const QString &caption, const QString &category,
                      db::Error *error = nullptr);
// Read顧客区分: the customer classes of the code list in code order.
QStringList Read顧客区分(db::Database &data);

} // namespace lookup::patronseek
