#pragma once

// Reordering the lines of a slip or an estimate: a blank line inserted, a
// line moved or copied in front of another. The grid shows its table in
// stored order, so each operation empties the table, puts the rows back in
// the wanted order through the sort copy and numbers 行番号 1, 2, 3, … in
// stored order. Each runs in one transaction: a failure leaves the lines as
// they were.

#include "platform/db/database.h"

#include <QString>

namespace sales {

// A line table and its sort copy, with the same columns in the same order
// (w売伝明細 / w売伝明細ソート; the estimate has its own pair).
struct LineTables
{
    QString lines;
    QString sort;
    int lastRow = 100;  // rows numbered beyond it go after an insert
    bool blankFlags = true;  // an inserted line's flags are No (else empty)
};
LineTables 売伝明細Tables();

enum class InsertResult { Inserted, Refused, Failed };

// A blank line numbered r in front of the line numbered r; rows pushed past
// lastRow are deleted. Refused, with nothing changed, when one of those rows
// holds anything typed: no line is lost to an insert.
InsertResult InsertLine(db::Database &work, const LineTables &t, int r);

// The line numbered from goes directly in front of the line numbered to.
// from == to changes nothing.
db::Error LineMove(db::Database &work, const LineTables &t, int from, int to);
// A second copy of the line numbered from goes directly in front of the line
// numbered to; the table gains one row. from == to changes nothing.
db::Error LineCopy(db::Database &work, const LineTables &t, int from, int to);

// How many lines there are: from the top down to the first one without a
// product name, or down to the last one with a product name or an amount
// other than 0.
enum class LineCount { ToFirstEmpty, ToLastFilled };
int GetLineNum(db::Database &work, const QString &lines, LineCount how = LineCount::ToFirstEmpty);

// The refusal of an insert that would push a filled line off the slip.
QString insertRefusedText();
// The notice of a multiple product choice that ran past the last line.
QString productsLeftOverText(int count);

} // namespace sales
