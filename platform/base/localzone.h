#pragma once

namespace base {

// Has the C library read the system's time zone once for the process, as
// it does when TZ names a zone. With TZ unset it looks at /etc/localtime
// again for every local date and time it converts (a file status each): a
// run over many dated rows paid that for every row. The zone is the
// system's all the same; a change of it while the program runs is seen at
// the next start. A TZ already set is kept. Call before any thread starts.
void readLocalZoneOnce();

} // namespace base
