#pragma once

#include "lookup/search.h"

#include <optional>

namespace lookup::wareseek {

// The products' names in name order, held in memory for each data file, so
// that a name search scans a list instead of the file and converts no name
// to its sort key. When the file's mark (its change counter, which any
// connection's commit raises, in this process or another) shows that the
// file changed since, the rows that the file's record of product changes
// names are read again (every row where the record cannot tell them all);
// names that did not change keep their keys. The lists of the two data files
// searched last are kept.

// The rows ReadData商品参照 answers, from the list; unset when the list cannot
// answer exactly as the query would (the connection is inside a transaction,
// the file is in WAL mode, a name is stored as a blob, the text cannot be
// handed to the engine as it is), and the query must answer.
std::optional<QList<Row>> searchProductNames(db::Database &data, const QString &name, const QString &category,
                                             db::Error *error = nullptr);

// Reads the list of the data file now when it is missing or out of date, so
// that the first search does not wait for it.
void prepareProductNames(db::Database &data);

// What the lists hold, for the benchmarks.
struct ProductNamesFigures
{
    int lists = 0;
    qint64 bytes = 0;  // held by the lists, names and rows
    int reads = 0;     // lists read whole since the process started
    int patches = 0;   // lists brought up to date from the record of changes
};
ProductNamesFigures productNamesFigures();

} // namespace lookup::wareseek
