#pragma once

// Saving, reading, deleting and handing over an estimate: functions over the
// connections, so that the screen and tests call them alike.
//
// The save, in one transaction on the data file (with the work file's
// product codes in one of their own):
//  1. the customer and the typed products are registered (each under its
//     company switch; new product codes go into the lines of w見積明細);
//  2. the estimate's old rows and header are deleted;
//  3. every line with a product name is written, wherever it stands,
//     numbered 0, 1, 2, …; then the tax row and the header.
// Only after the commit is the number counter raised. A failed step rolls
// both files back: the stored estimate and the screen's lines stay as they
// were. When the number holds a stored estimate that the screen did not
// read, the user is asked first; No saves nothing.

#include "core/settings.h"
#include "platform/db/database.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace estimates {

// The estimate header as the screen holds it: texts as shown, money and
// numbers Null while their field shows nothing.
struct 見積書
{
    QString 伝票番号;  // txt伝票番号
    QDate 日付;        // txt日付; invalid while it holds no date
    QString 名称;      // cmb顧客名
    QString ふりがな;
    QString 担当者;    // cmb担当
    QString 郵便番号;
    QString 住所1;
    QString 住所2;
    QString 税区分;
    QString 税端数;
    QString 電話番号;
    QString 敬称;
    QString 件名;
    QString ランク;
    db::Value 消費税;  // txt税計
    db::Value 税抜計;
    db::Value 金額;    // txt合計
    QDate 納期;
    db::Value 締日;    // txt締日, a whole number
    QString 売上伝票番号;
    QString FAX;
    db::Value 掛率;    // num掛率
    QString Email;     // txtMail
    QString 顧客区分;
    QString クイック;
    QString 支払条件;
    QString 受渡場所;
    QString 有効期限;
    QString 税処理;    // cmb税処理: not stored with the estimate; a new customer takes it
    // The number the screen read this estimate from or saved it under;
    // nullopt for an estimate the screen did not read.
    std::optional<qint32> 読込番号;
};

// What the checks before a save or a transfer found missing.
enum class EntryMissing { None, 伝票番号, 日付, 顧客名, 商品, 明細 };
struct EntryCheckResult
{
    EntryMissing missing = EntryMissing::None;
    int row = -1;  // for 明細: the line (0-based, in stored order) with an amount but no name
    bool ok() const { return missing == EntryMissing::None; }
};

// The tests of the save and the transfer, in order: an estimate number, a
// date, a customer, a product name on the grid's top shown line. The save
// also refuses a line with an amount but no name (withLines), which the
// lines would leave out while the totals count it.
EntryCheckResult Check見積書(db::Database &work, const 見積書 &e, const QString &topName, bool withLines);

// The customer (顧客登録) and the products of the lines (商品登録) into the
// masters. A known customer keeps its code and its own 税処理; a product
// takes a line's unit and price only where the line has one, and lines
// without a price and a quantity, memo lines and lines taken from the
// history register nothing.
db::Error AutoEntry顧客マスタin見積書(db::Database &data, const core::Settings &s, const 見積書 &e);
db::Error AutoEntry商品in見積書(db::Database &data, db::Database &work, const core::Settings &s);

// The rows and the header of one estimate number.
db::Error Del見積書(db::Database &data, qint32 number);
db::Error Del見積書ヘッダ(db::Database &data, qint32 number);
// Both, in one transaction: the estimate goes whole or stays.
db::Error Delete見積書(db::Database &data, qint32 number);

// True when a stored estimate has the number and the screen did not read it.
bool replacesUnread(db::Database &data, const 見積書 &e);
// The question before such an estimate is replaced.
QString replaceQuestion(qint32 number);

enum class SaveOutcome { Saved, Declined, Failed };

struct SaveContext
{
    db::Database &data;
    db::Database &work;
    const core::Settings &settings;
    // Asked before a stored estimate that the screen did not read is
    // replaced; unset answers No.
    std::function<bool(qint32 number)> confirmReplace;
};

// Saves the estimate shown, its lines from w見積明細. Declined: the number
// is no estimate number, or the replacement was refused. Failed: nothing
// of the save is in either file.
SaveOutcome Entry見積書(SaveContext &ctx, const 見積書 &e);

// The header row of a stored estimate, column by column as stored (Null
// kept apart from empty text); nullopt when the number has none.
using 見積書ヘッダRow = QHash<QString, db::Value>;
std::optional<見積書ヘッダRow> Read見積書ヘッダ(db::Database &data, qint32 number);

// What reading the lines of a stored estimate gives the screen besides them.
struct 見積明細Read
{
    db::Value 日付;  // of the first stored row; Null when there is none
    db::Value 税計;  // the tax row's amount; Null without one
    int lines = 0;
};
// Fills w見積明細 (cleared first) with the stored item lines in their
// order, each name after its indentation (memo lines gメモインデント数
// blanks, others g商品インデント数).
見積明細Read Read見積書明細(db::Database &data, db::Database &work, qint32 number, const core::Settings &s,
                          db::Error *error = nullptr);

// The one-row header a transfer into a sales slip hands over, written in
// one transaction: the whole row or the previous one stays.
db::Error Write見積転記ヘッダ(db::Database &work, std::optional<qint64> slipNumber, const 見積書 &e);

} // namespace estimates
