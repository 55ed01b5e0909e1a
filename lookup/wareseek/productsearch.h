#pragma once

#include "lookup/search.h"

#include <QStringList>

namespace lookup::wareseek {

// A search lists at most this many products.
inline constexpr int kMaxProducts = 2000;

// Rows of the searches: code, 名称, 商品区分, 単位, 単価, 非課税, ふりがな.
enum ProductColumn { kCode, k名称, k商品区分, k単位, k単価, k非課税, kふりがな };

// ReadData商品参照: products whose 名称 contains name (user wildcards kept)
// and whose 商品区分 equals category, each only when given, ordered by 名称.
// Answered from the data file's name list in memory (productnames.h) where
// it can, by the query otherwise.
QList<Row> ReadData商品参照(db::Database &data, const QString &name, const QString &category,
                            db::Error *error = nullptr);
// The same search by one query over the file.
QList<Row> ReadData商品参照ByQuery(db::Database &data, const QString &name, const QString &category,
                                   db::Error *error = nullptr);
// ReadSansyo: products whose reading begins with the kana of a button, or
// without reading for the button without caption; in one class when given;
// ordered by ふりがな.
QList<Row> ReadSansyo(db::Database &data, const QString &caption, const QString &category,
                      db::Error *error = nullptr);
// Read商品区分: the product classes of the code list in code order.
QStringList Read商品区分(db::Database &data);

} // namespace lookup::wareseek
