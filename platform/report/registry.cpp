/*
 * Keeps layouts in a map keyed by name, built on first use.
 */
#include "platform/report/registry.h"

#include <QMap>

namespace report {

namespace {
QMap<QString, RegisteredLayout> &registry()
{
    static QMap<QString, RegisteredLayout> r;
    return r;
}
} // namespace

void registerLayout(RegisteredLayout layout)
{
    const QString name = layout.name;
    // A name registered again replaces its earlier layout.
    registry().insert(name, std::move(layout));
}

QList<RegisteredLayout> registeredLayouts()
{
    return registry().values();
}

} // namespace report
