#pragma once

#include "platform/com/object.h"
#include "platform/db/value.h"

namespace com {

// The memo lookup (library PrjJotSeek). Inputs: CpDataFile, CpWorkFile.
// After show: RetMemo() answers the chosen memo (Null when none), the same
// answer at every call of one use.
class ClsJotSeek : public Object
{
public:
    static constexpr const char kClassName[] = "PrjJotSeek.ClsJotSeek";
    static constexpr int kVersion = 1;

    virtual db::Value CpDataFile() const = 0;
    virtual void setCpDataFile(const db::Value &v) = 0;
    virtual db::Value CpWorkFile() const = 0;
    virtual void setCpWorkFile(const db::Value &v) = 0;
    virtual db::Value CpMemo() const = 0;  // read by nobody
    virtual void setCpMemo(const db::Value &v) = 0;

    virtual bool show() = 0;
    virtual db::Value RetMemo() = 0;
};

} // namespace com
