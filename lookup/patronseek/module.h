#pragma once

#include "platform/db/value.h"

namespace lookup::patronseek {

// ModPatronSeek2: the hand-over state between the class and its dialog.
struct ModPatronSeek2
{
    db::Value mDataFile;
    db::Value mDataMode;
    db::Value m顧客名;
};

ModPatronSeek2 &mod();

} // namespace lookup::patronseek
