#pragma once

#include "platform/com/object.h"
#include "platform/db/value.h"

#include <QString>

namespace com {

// The postal code and address lookup (library PrjZipSeek).
// Inputs: pcData (data file), pcYubin (postal dictionary). After FormShow and
// SetRetVal: pc郵便番号 and pc住所, both "" when nothing was chosen.
class ClsZipSeek : public Object
{
public:
    static constexpr const char kClassName[] = "PrjZipSeek.ClsZipSeek";
    static constexpr int kVersion = 1;

    virtual QString pc郵便番号() const = 0;
    virtual void setPc郵便番号(const QString &v) = 0;
    virtual QString pc住所() const = 0;
    virtual void setPc住所(const QString &v) = 0;
    virtual db::Value pcDtDir() const = 0;  // read by nobody
    virtual void setPcDtDir(const db::Value &v) = 0;
    virtual db::Value pcYubinDir() const = 0;  // read by nobody
    virtual void setPcYubinDir(const db::Value &v) = 0;
    virtual db::Value pcData() const = 0;
    virtual void setPcData(const db::Value &v) = 0;
    virtual db::Value pcYubin() const = 0;
    virtual void setPcYubin(const db::Value &v) = 0;

    // Shows the dialog modally; false when it could not open (a file that
    // cannot be opened, a data file without the tables it reads).
    virtual bool FormShow() = 0;
    // Copies the answer into pc郵便番号 and pc住所; its value is always Null.
    virtual db::Value SetRetVal() = 0;
};

} // namespace com
