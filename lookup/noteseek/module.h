#pragma once

#include "platform/db/value.h"

namespace lookup::noteseek {

// ModNoteSeek: the hand-over state between the class and its dialog.
struct ModNoteSeek
{
    db::Value mDataFile;
    db::Value mWorkFile;
    db::Value m内容;
};

ModNoteSeek &mod();

} // namespace lookup::noteseek
