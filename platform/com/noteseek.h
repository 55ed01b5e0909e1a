#pragma once

#include "platform/com/object.h"
#include "platform/db/value.h"

namespace com {

// The slip-remark lookup (library PrjNoteSeek). Inputs: pcDataFile,
// pcWorkFile. After FormShow and SetRetVal: pc内容, the chosen phrase, Null
// when nothing was chosen.
class ClsNoteSeek : public Object
{
public:
    static constexpr const char kClassName[] = "PrjNoteSeek.ClsNoteSeek";
    static constexpr int kVersion = 1;

    virtual db::Value pc内容() const = 0;
    virtual void setPc内容(const db::Value &v) = 0;
    virtual db::Value pcDataFile() const = 0;
    virtual void setPcDataFile(const db::Value &v) = 0;
    virtual db::Value pcWorkFile() const = 0;
    virtual void setPcWorkFile(const db::Value &v) = 0;

    virtual bool FormShow() = 0;
    virtual db::Value SetRetVal() = 0;  // always Null
};

} // namespace com
