#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace settings {

// The items of the settings screen's lists, in their order.
QStringList items税区分();
QStringList items税端数();
QStringList items税処理();
QStringList items請求書合計();
QStringList items年号();
QStringList items売上一覧読込順();
QStringList items顧客クイック();
QStringList items端数();              // 金額端数 and 掛率端数
QStringList items金額端数丸め位置();
QStringList items掛率端数丸め位置();
QStringList items明細行数();          // "6" to "15"
QStringList items内税消費税表示();

// What the settings screen shows: one member per field, named as its column.
// Number fields hold a Value (Null when blank), the date field a QDate
// (invalid when it holds no date), lists their shown text.
struct 設定値
{
    db::Value 税率;
    QDate 税実施;
    db::Value 税率2;
    QString 税区分;
    QString 税端数;
    QString 税処理;
    QString 請求書合計表記;
    QString 年号;
    bool 顧客登録 = false;
    bool 担当登録 = false;
    bool 入金金種登録 = false;
    bool 顧客区分登録 = false;
    bool 商品登録 = false;
    bool 敬称登録 = false;
    bool 単位登録 = false;
    bool 商品区分登録 = false;
    bool 有効期限登録 = false;
    bool 支払条件登録 = false;
    bool 受渡場所登録 = false;
    bool 売上実績 = false;
    std::array<bool, 3> 商品参照リスト{};  // boxes 売上実績, すべての商品, クイック指定
    db::Value 売上伝票番号MAX;
    db::Value 見積書番号MAX;
    bool YubinLocalEriaSw = false;
    QString YubinLocalEria;
    db::Value メモインデント数;
    bool メモ太字 = false;
    db::Value 商品インデント数;
    bool 単価小数 = false;
    bool 数量小数 = false;
    bool 税計算 = false;
    bool 複数商品参照 = false;
    db::Value 商品検索入力数量;
    bool 単価数量ゼロ表示 = false;
    QString 売上一覧読込順;
    QString 顧客クイック;
    QString 金額端数;
    QString 金額端数丸め位置;
    QString 売伝明細行数;
    QString 掛率端数;
    QString 掛率端数丸め位置;
    QString 見積書明細行数;
    QString 内税消費税表示;
    QString DataPath;
    QString YubinDataPath;
};

// Limits of the number fields. The indents take the values the documents
// understand, the counters no negative number.
inline constexpr int k税率Max = 99;
inline constexpr int kインデントMax = 6;
inline constexpr qint64 k番号MAXMax = 9999999;

// The fields after clearing.
設定値 Clear設定();

// Shows the first row of 自社情報 over the cleared values: a stored value as
// it is, an empty column as the settings in memory would take it (g年号 is
// the era setting in memory). False when the table cannot be read or has no
// row; v is then left as it was.
bool Read設定(db::Database &data, 設定値 &v, const QString &g年号);

// Which counters a save writes. A counter the user did not change is left as
// stored, so that numbers used meanwhile are never taken back.
struct 番号MAX保存
{
    bool 売上伝票番号MAX = true;
    bool 見積書番号MAX = true;
};

// Saves the fields into the first row of 自社情報 (appending the row when the
// table is empty), converting each field to its column's stored form. A
// value that cannot be converted leaves its column as it was, the other
// columns are still saved, and the save reports an error naming it.
db::Error Entry設定(db::Database &data, const 設定値 &v, 番号MAX保存 counters = {});

// Resets the settings to the cleared values; the document-number counters
// keep what is stored.
db::Error Delete設定(db::Database &data);

// The highest number of a saved document of the kind ("売伝番号" sales slips,
// "見積書番号" estimates), 0 when there is none.
qint64 番号MAX下限(db::Database &data, const QString &kind);

// Whether a counter typed on the screen may be stored: a whole number from 0
// to 9999999 not below the highest saved document number; blank only while
// no document of the kind is saved.
bool Chk番号MAX(db::Database &data, const QString &kind, const db::Value &value);

} // namespace settings
