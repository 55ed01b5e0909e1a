#pragma once

#include "platform/com/object.h"
#include "platform/db/value.h"

namespace com {

// The customer lookup by kana index (library PrjPatronSeek2).
// Input: pcDataFile. After FormShow and SetRetVal: pc顧客名, the chosen
// customer's 名称; Null or "" when nothing was chosen.
class ClsPatronSeek2 : public Object
{
public:
    static constexpr const char kClassName[] = "PrjPatronSeek2.ClsPatronSeek2";
    static constexpr int kVersion = 1;

    virtual db::Value pc顧客名() const = 0;
    virtual void setPc顧客名(const db::Value &v) = 0;
    virtual db::Value pcDataFile() const = 0;
    virtual void setPcDataFile(const db::Value &v) = 0;
    // 1: the telephone search looks in TEL1 and TEL2; otherwise in 電話番号.
    virtual db::Value pcDataMode() const = 0;
    virtual void setPcDataMode(const db::Value &v) = 0;

    virtual bool FormShow() = 0;
    virtual db::Value SetRetVal() = 0;  // always Null
};

} // namespace com
