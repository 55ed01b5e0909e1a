#pragma once

#include "platform/base/currency.h"
#include "platform/db/value.h"

namespace lookup::wareseek {

// ModWareSeek2: the hand-over state between the class and its dialog.
struct ModWareSeek2
{
    db::Value mDataFileName;
    db::Value mアプリモード;
    db::Value mFrmStyle;
    db::Value m単数選択;
    db::Value m小数モード;
    db::Value m商品コード;
    db::Value m商品名;
    db::Value m商品区分;
    db::Value m単位;
    base::Currency m単価;
    bool m非課税 = false;
    db::Value mふりがな;
    db::Value mMarkCnt;
    db::Value mCodes;
};

ModWareSeek2 &mod();

// True only for a true value: the mode inputs are Variants.
bool isTrue(const db::Value &v);

} // namespace lookup::wareseek
