/*
 * Holds the single ModNoteSeek, created by the first mod() call.
 */
#include "lookup/noteseek/module.h"

namespace lookup::noteseek {

ModNoteSeek &mod()
{
    static ModNoteSeek m;
    return m;
}

} // namespace lookup::noteseek
