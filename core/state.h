#pragma once

// Shared state groups of the core beyond the settings: the current customer
// and product records, the hand-over fields between screens, the print and
// list report headers, the drag state, the watch record and the print-form
// cache. Members are named as the screens and reports know them.

namespace core {

struct CurrentRecords {};
struct HandOver {};
struct PrintHeader {};
struct ListHeader {};
struct DragState {};
struct WatchRecord {};
struct PrintFormCache {};

} // namespace core
