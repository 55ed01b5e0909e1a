#include "maintenance/reports/layouts.h"

namespace maintenance {

// The maintenance screen prints nothing; the balance list's layout joins here.
void registerLayouts() {}

} // namespace maintenance
