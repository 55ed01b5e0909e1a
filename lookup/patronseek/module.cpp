/*
 * Holds the single ModPatronSeek2, created by the first mod() call.
 */
#include "lookup/patronseek/module.h"

namespace lookup::patronseek {

ModPatronSeek2 &mod()
{
    static ModPatronSeek2 m;
    return m;
}

} // namespace lookup::patronseek
