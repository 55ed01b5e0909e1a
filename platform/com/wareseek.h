#pragma once

#include "platform/com/object.h"
#include "platform/db/value.h"

#include <QString>

namespace com {

// The product lookup, single or multiple choice (library PrjWareSeek2).
// Inputs: pcDataFileName, pc単数選択 (true = single choice), pc小数モード,
// pcアプリモード and pcFrmStyle (kept, read by nobody). After show and
// Ret商品コード: pc単数選択 holds the mode the dialog ended in; single
// choice: pc商品コード (Null when nothing was chosen) and the six other
// fields; multiple choice: pcMarkCnt and pcCodes ("12,15,").
class ClsWareSeek2 : public Object
{
public:
    static constexpr const char kClassName[] = "PrjWareSeek2.ClsWareSeek2";
    static constexpr int kVersion = 1;

    virtual db::Value pc商品コード() const = 0;
    virtual void setPc商品コード(const db::Value &v) = 0;
    virtual db::Value pc商品名() const = 0;
    virtual void setPc商品名(const db::Value &v) = 0;
    virtual db::Value pc商品区分() const = 0;
    virtual void setPc商品区分(const db::Value &v) = 0;
    virtual db::Value pc単位() const = 0;
    virtual void setPc単位(const db::Value &v) = 0;
    virtual base::Currency pc単価() const = 0;
    virtual void setPc単価(base::Currency v) = 0;
    virtual bool pc非課税() const = 0;
    virtual void setPc非課税(bool v) = 0;
    virtual db::Value pcふりがな() const = 0;
    virtual void setPcふりがな(const db::Value &v) = 0;
    virtual db::Value pcアプリモード() const = 0;
    virtual void setPcアプリモード(const db::Value &v) = 0;
    virtual db::Value pcDataFileName() const = 0;
    virtual void setPcDataFileName(const db::Value &v) = 0;
    virtual db::Value pcFrmStyle() const = 0;
    virtual void setPcFrmStyle(const db::Value &v) = 0;
    virtual db::Value pc単数選択() const = 0;
    virtual void setPc単数選択(const db::Value &v) = 0;
    virtual db::Value pc小数モード() const = 0;
    virtual void setPc小数モード(const db::Value &v) = 0;
    virtual db::Value pcMarkCnt() const = 0;
    virtual void setPcMarkCnt(const db::Value &v) = 0;
    virtual db::Value pcCodes() const = 0;
    virtual void setPcCodes(const db::Value &v) = 0;

    // Shows the dialog modally; false when it could not open.
    virtual bool show() = 0;
    // Copies the result and the final mode; its value is always Null.
    virtual db::Value Ret商品コード() = 0;
};

} // namespace com
