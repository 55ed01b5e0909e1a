#pragma once

#include "core/formstack.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"

namespace core {

// The program's shared state, owned by the core: paths, the two open
// connections, the company settings, the screen history and the other
// shared groups of core/state.h. Business operations take the parts they need as
// arguments; screens reach them through session().
struct Session
{
    Paths paths;
    db::Database gDataDB;
    db::Database gWorkDB;
    Settings settings;
    FormStackState formStack;
    CurrentRecords current;
    HandOver handover;
    PrintHeader prn;
    ListHeader list;
    DragState drag;
    WatchRecord watch;
    PrintFormCache prnForm;
};

// The program's one session.
Session &session();

// The program's version, shown on the menu and stamped into the data file.
inline constexpr const char *kVersion = "2.80";

} // namespace core
