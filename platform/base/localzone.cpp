#include "platform/base/localzone.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace base {

void readLocalZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // The C library's name for the system's own zone; Qt reads it as the
    // system zone too.
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}

} // namespace base
