#pragma once

// Pieces of SQL text that the writers build from column names: the names
// quoted and joined, and as many parameter marks as a row has values.

#include <QString>
#include <QStringList>

namespace core {

// The names, each quoted for the engine, joined by ", ".
QString columnList(const QStringList &names);

// n parameter marks joined by ", ".
QString paramMarks(qsizetype n);

} // namespace core
