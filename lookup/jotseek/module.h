#pragma once

#include "platform/db/value.h"

namespace lookup::jotseek {

// ModJotSeek: the hand-over state between the class and its dialog, alive
// while the library is loaded.
struct ModJotSeek
{
    db::Value mDataFile;
    db::Value mWorkFile;
    db::Value mMemo;
};

ModJotSeek &mod();

} // namespace lookup::jotseek
