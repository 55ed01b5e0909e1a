#pragma once

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace report {

// The program's report layouts, each registered once with what a check needs
// to run it without its screen: the work tables it prints from and how to
// make it over a work file.
struct RegisteredLayout
{
    QString name;
    QStringList workTables;
    std::function<std::unique_ptr<Layout>(db::Database work)> make;
};

void registerLayout(RegisteredLayout layout);
// In name order.
QList<RegisteredLayout> registeredLayouts();

} // namespace report
