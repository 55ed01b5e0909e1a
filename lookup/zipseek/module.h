#pragma once

#include "platform/db/value.h"

#include <QString>

namespace lookup::zipseek {

// ModZipSeek: the hand-over state between the class and its dialog.
struct ModZipSeek
{
    db::Value mDataPath;
    db::Value mYubinPath;
    QString m郵便番号;
    QString m住所;
};

ModZipSeek &mod();

} // namespace lookup::zipseek
