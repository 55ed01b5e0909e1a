/*
 * Holds the one hand-over record, built on the first mod() call.
 */
#include "lookup/zipseek/module.h"

namespace lookup::zipseek {

ModZipSeek &mod()
{
    static ModZipSeek m;
    return m;
}

} // namespace lookup::zipseek
