#pragma once

#include <QList>
#include <QStringList>
#include <functional>

namespace ui {
class ListField;
}

namespace printsettings {

// The face names the font lists offer: the families of the font database,
// in its order, duplicates kept; the same names the report engine checks a
// stored face against. Tests and benchmarks put a list of their own in.
using FontSource = std::function<QStringList()>;
void setFontSource(FontSource source); // null: the installed families
QStringList installedFaces();

// Enumerates the faces once and puts every face into every list, in the
// enumeration's order; each list is emptied first and shows no choice.
void FillFontLists(const QList<ui::ListField *> &lists);

} // namespace printsettings
