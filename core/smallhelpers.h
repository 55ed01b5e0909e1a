#pragma once

#include "core/state.h"
#include "platform/db/database.h"

#include <QString>

namespace core {

// One step of the progress counter of a long list build: with gProgressTotal
// records, the step is gProgressTotal / 9 rounded (at least 1), and each
// counter that is a multiple of it raises gProgressPercent by 10, up to 100.
void CalcProgress(Progress &p, qint64 counter);

// The length rule of list fields, two bytes for every character: true when
// the text fits the limit; otherwise the text is cut to its first limit / 2
// characters and the result is false. (The screens' ChkTextLenB applies it
// to a field, core/screens/textlen.h.)
bool ChkTextLenB(QString &text, int limit);

// Whether any row of the record set has the yes/no column set; the set's
// position moves to the first such row. 1 when one exists, else 0.
int FindTrueRec(db::Recordset &rs, const QString &column);

// Cuts a text at the first occurrence of a separator. Mode 0: the text after
// it; mode 2: the text before it; another mode: Null. A text without the
// separator comes back whole. Mode 2 with the number 0 as the separator cuts
// at the first NUL character instead, and gives Null for an empty text or one
// that starts with NUL.
db::Value CutStr(const QString &text, const db::Value &separator, int mode);

// A text without the ordinary blanks at both ends (the indentation the grids
// put before names); full-width and other spaces stay.
QString trimBlanks(const QString &s);

// Resets the estimate-transfer hand-over.
void Clear売伝引数(HandOver &h);

// Empties the customer block, the period and the five totals of the invoice
// print header before an invoice is filled; the other fields stay.
void Clear請求書引数(PrintHeader &p);

} // namespace core
