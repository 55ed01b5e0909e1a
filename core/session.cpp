/*
 * Creates the shared Session on first use; later calls return the same object.
 */
#include "core/session.h"

namespace core {

Session &session()
{
    static Session s;
    return s;
}

} // namespace core
