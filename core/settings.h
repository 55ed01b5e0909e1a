#pragma once

#include "platform/db/value.h"

#include <QList>
#include <QString>

namespace core {

// Detail-line settings of a screen whose grid height the user can switch:
// element 0 the sales slip, element 1 the estimate.
struct 明細行設定
{
    int 行数 = 0;
    int 最大行数 = 0;
    int 最小行数 = 0;
    int 行高 = 0;
    QString 切替記号;
};

// The company settings in memory, one member per column of 自社情報, named
// g + the column. Before the first load: empty text, 0, no.
struct Settings
{
    QString g自社名;
    QString g自社名2;
    QString g郵便番号;
    QString g住所1;
    QString g電話番号;
    QString gFAX;
    QString g取引銀行1;
    QString g取引銀行2;
    QString g取引銀行3;
    QString g税区分;
    QString g税端数;
    QString g税処理;
    double g税率 = 0;
    db::Value g税実施;  // a date, or Null when no switch date is set
    double g税率2 = 0;
    bool g敬称登録 = false;
    bool g担当登録 = false;
    bool g単価数量ゼロ表示 = false;
    bool g顧客登録 = false;
    bool g顧客区分登録 = false;
    bool g商品区分登録 = false;
    bool g商品登録 = false;
    bool g入金金種登録 = false;
    bool g売上実績 = false;
    QString g商品参照リスト;
    bool g単位登録 = false;
    QString g年号;
    int gメモインデント数 = 0;
    int g商品インデント数 = 0;
    bool gメモ太字 = false;
    bool g単価小数 = false;
    bool g数量小数 = false;
    bool g税計算 = false;
    QString g顧客クイック;
    QString g掛率端数;
    QString g掛率端数丸め位置;
    QString g金額端数;
    QString g金額端数丸め位置;
    double g商品検索入力数量 = 0;
    bool g複数商品参照 = false;
    int g売伝明細行数 = 0;
    int g見積書明細行数 = 0;
    QString g売上伝票用紙;
    QString g請求書用紙;
    QString g見積書用紙;
    QString g売上一覧用紙;
    bool g有効期限登録 = false;
    bool g支払条件登録 = false;
    bool g受渡場所登録 = false;
    QString gYubinDataPath;
    QString g内税消費税表示;
    // Loaded too, though nothing acts on them yet.
    QString g請求書合計表記;
    qint64 g売上伝票番号MAX = 0;

    QList<明細行設定> g明細行 = QList<明細行設定>(2);
};

} // namespace core
