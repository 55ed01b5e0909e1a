/*
 * Handles the in-memory record of a slip save and the choices offered after one breaks off. The
 * kind in gWatch処理区分 steers everything but the reset and the fixed message: it selects the lines
 * that name the slip, the reopen flag to set and the backup tables to empty.
 */
#include "core/watch.h"

namespace core {

// Clears the slip data too, so a save must fill the record after this call, not before. gWatch処理区分
// is not touched and keeps the previous save's kind until it is set anew.
void ClearWatch(WatchRecord &w)
{
    w.gWatch処理中 = false;
    w.gWatch正常終了 = false;
    w.gWatch工程数 = 0;
    w.gWatch工程 = 0;
    w.gWatch伝票番号 = QStringLiteral("0");
    w.gWatch日付.clear();
    w.gWatch顧客名.clear();
    w.gWatch税区分.clear();
    w.gWatch税端数.clear();
    w.gWatch税処理.clear();
    w.gWatch税抜計 = {};
    w.gWatch税計 = {};
    w.gWatch合計 = {};
    w.gWatch予備.clear();
}

QString watchTitleMessage()
{
    return QStringLiteral("下記の伝票登録中に処理異常が検出されました。\r\n"
                          "伝票を再表示し、確認してください。\r\n"
                          "\r\n"
                          "対処方法やウォッチセンターについて知りたい場合は \r\n"
                          "下の〔ヒント〕を参照してください。\r\n");
}

QString watchProcName(const WatchRecord &w)
{
    // A kind other than the two slips gets this line alone.
    QString s = QStringLiteral("処理区分　　  :  ") + w.gWatch処理区分 + QStringLiteral("\r\n\r\n");
    if (w.gWatch処理区分 == kWatch売上伝票) {
        s += QStringLiteral("伝票番号　　  :  ") + w.gWatch伝票番号 + QStringLiteral("\r\n");
        s += QStringLiteral("日　　　付　　  :  ") + w.gWatch日付 + QStringLiteral("\r\n");
        s += QStringLiteral("顧客名　　　   :  ") + w.gWatch顧客名 + QStringLiteral("\r\n");
    } else if (w.gWatch処理区分 == kWatch入金伝票) {
        s += QStringLiteral("日　　　付　　  :  ") + w.gWatch日付 + QStringLiteral("\r\n");
    }
    return s;
}

QString ReopenWatchSlip(WatchRecord &w)
{
    if (w.gWatch処理区分 == kWatch売上伝票) {
        w.gWatch売上再表示 = true;
        return QStringLiteral("Uden");
    }
    if (w.gWatch処理区分 == kWatch入金伝票) {
        w.gWatch入金再表示 = true;
        return QStringLiteral("Nden");
    }
    return {};
}

bool DiscardWatchSlip(db::Database &work, WatchRecord &w)
{
    if (w.gWatch処理区分 == kWatch売上伝票) {
        work.exec(QStringLiteral("DELETE FROM \"w顧客元帳ヘッダバック\""));
        work.exec(QStringLiteral("DELETE FROM \"w売伝明細バック\""));
        // Turned off along with the delete, so that the next load of the slip screen does not try
        // to restore from emptied backups.
        w.gWatch売上再表示 = false;
        return true;
    }
    if (w.gWatch処理区分 == kWatch入金伝票) {
        work.exec(QStringLiteral("DELETE FROM \"w入金伝票バック\""));
        w.gWatch入金再表示 = false;
        return true;
    }
    return false;
}

} // namespace core
