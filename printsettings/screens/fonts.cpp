/*
 * Supplies the font lists with face names, from a replaceable source or else from Qt's font
 * database.
 */
#include "printsettings/screens/fonts.h"

#include "platform/ui/listfield.h"

#include <QFontDatabase>

namespace printsettings {

namespace {
FontSource &source()
{
    static FontSource s;
    return s;
}
} // namespace

void setFontSource(FontSource s) { source() = std::move(s); }

QStringList installedFaces()
{
    if (source())
        return source()();
    return QFontDatabase::families();
}

void FillFontLists(const QList<ui::ListField *> &lists)
{
    const QStringList faces = installedFaces();
    for (ui::ListField *l : lists) {
        l->clearAll();
        l->addItems(faces);
        // Emptied after the fill, so that no added face stays shown as a choice.
        l->setText(QString());
    }
}

} // namespace printsettings
