/*
 * Keeps one shared state object, built on the first mod() call.
 */
#include "lookup/jotseek/module.h"

namespace lookup::jotseek {

ModJotSeek &mod()
{
    static ModJotSeek m;
    return m;
}

} // namespace lookup::jotseek
