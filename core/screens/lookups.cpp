/*
 * Runs the lookup dialogs and turns their answers into plain values. Each ask function creates its
 * object, hands it the paths or settings from the session, shows it, and reads the properties only
 * after an accepted dialog; the smart pointer lets the object go at the end. Seek商品afresh stands
 * apart and reads a product straight from the data database.
 */
#include "core/screens/lookups.h"

#include "core/records.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/com/create.h"
#include "platform/com/jotseek.h"
#include "platform/com/patronseek.h"
#include "platform/com/wareseek.h"
#include "platform/com/zipseek.h"

#include <QFileInfo>

namespace core {

std::optional<商品選択> askProduct()
{
    const Session &s = session();
    com::Ptr<com::ClsWareSeek2> seek = com::create<com::ClsWareSeek2>();
    if (!seek)
        return std::nullopt;
    seek->setPcFrmStyle(0);
    seek->setPc単数選択(!s.settings.g複数商品参照);
    seek->setPc小数モード(s.settings.g単価小数);
    seek->setPcDataFileName(s.paths.gDataDBPath);
    seek->setPcアプリモード(QStringLiteral("Rumo2"));
    if (!seek->show())
        return std::nullopt;
    // Has to run before the answers below are read, as SetRetVal does in the customer and postal
    // lookups.
    seek->Ret商品コード();
    商品選択 c;
    // The object's own answer decides which members are filled, not the setting passed in. A Null
    // counts as single; for a multiple choice code, name and price keep their defaults.
    c.single = seek->pc単数選択().isNull() || seek->pc単数選択().toBool();
    if (c.single) {
        c.code = seek->pc商品コード();
        c.name = seek->pc商品名().toString();
        c.category = seek->pc商品区分().toString();
        c.unit = seek->pc単位().toString();
        c.price = seek->pc単価();
        c.exempt = seek->pc非課税();
    } else {
        c.markCnt = seek->pcMarkCnt().toInt();
        c.codes = seek->pcCodes().toString();
    }
    return c;
}

// A lookup that cannot be created and one that was closed look alike to the caller: both give an
// empty string.
QString askMemo()
{
    const Paths &paths = session().paths;
    if (com::Ptr<com::ClsJotSeek> seek = com::create<com::ClsJotSeek>()) {
        seek->setCpDataFile(db::Value(paths.gDataDBPath));
        seek->setCpWorkFile(db::Value(paths.gWorkDBPath));
        if (seek->show())
            return seek->RetMemo().toString();
    }
    return QString();
}

QString askCustomer()
{
    if (com::Ptr<com::ClsPatronSeek2> seek = com::create<com::ClsPatronSeek2>()) {
        seek->setPcDataFile(db::Value(session().paths.gDataDBPath));
        if (seek->FormShow()) {
            seek->SetRetVal();
            return seek->pc顧客名().toString();
        }
    }
    return QString();
}

// Callers have two cases to tell apart: no value when the dictionary file is missing, and a value
// with empty strings when the dialog was closed or could not be created.
std::optional<郵便選択> askPostal()
{
    const Paths &paths = session().paths;
    if (!QFileInfo::exists(paths.gYubinDBPath)) {
        ShowMsg(QStringLiteral("その他"), QStringLiteral("ファイルなし"), QStringLiteral("郵便番号辞書"));
        return std::nullopt;
    }
    郵便選択 chosen;
    if (com::Ptr<com::ClsZipSeek> zip = com::create<com::ClsZipSeek>()) {
        zip->setPcData(db::Value(paths.gDataDBPath));
        zip->setPcYubin(db::Value(paths.gYubinDBPath));
        if (zip->FormShow()) {
            zip->SetRetVal();
            chosen.code = zip->pc郵便番号();
            chosen.address = zip->pc住所();
        }
    }
    return chosen;
}

void Seek商品afresh(CurrentRecords &cur, qint32 code)
{
    // The code must be in cur before the read, which gets it from there; the fields below are
    // reset first so that the read starts from defaults.
    cur.gSyohincode = code;
    cur.gSyohin名称 = db::Value();
    cur.gSyohin単位.clear();
    cur.gSyohin商品区分 = db::Value();
    cur.gSyohin単価 = base::Currency();
    cur.gSyohin非課税 = false;
    Seek商品withコード(session().gDataDB, cur);
}

} // namespace core
