#pragma once

// A sales slip as the slip screen holds it: the header fields as plain
// values (texts as shown; number and date fields Null or a null date when
// empty). The lines are the rows of the work table w売伝明細. The posting
// operations take this value, so that the screen and tests call them alike.

#include "platform/db/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace sales {

struct 売上伝票
{
    QString 伝票番号;     // txt伝票番号
    QDate 日付;           // txt日付
    QString 時刻;         // txtTime, "hh:mm:ss": the time of the first save; empty on a new slip
    QString 顧客名;       // cmb顧客名
    QString 請求先;       // txt請求先
    QString 担当;         // cmb担当
    QString 敬称;
    QString ふりがな;
    QString 郵便番号;
    QString 住所1;
    QString 住所2;
    QString 電話番号;
    QString FAX;
    QString Mail;
    QString 顧客区分;
    QString クイック;     // cmbクイック, "する" or "しない"
    QString 締日;         // txt締日
    db::Value 掛率;       // num掛率
    QString 印刷名;       // txt印刷名, the second print name of the sheets
    QString 印刷名称;     // txt印刷名称, the name printed on the slip
    QString 備考;
    QString 税区分;
    QString 税処理;
    QString 税端数;
    db::Value 税計;       // txt税計: Currency, or Null when it shows nothing
    db::Value 税抜計;
    db::Value 合計;
    db::Value 入金;       // txt入金
    QDate 入金日付;
    QString 見積番号;     // txt見積番号
    // The number the slip was read back from (a saved slip being corrected);
    // nullopt for a slip that was not read from the data file.
    std::optional<qint64> 読込番号;

    // The billing customer: 請求先, or the customer when that is empty.
    QString 請求先名() const { return 請求先.isEmpty() ? 顧客名 : 請求先; }
    // The slip's date at its time of day (00:00:00 while it has none).
    QDateTime 日時() const;
    // The closing day as a number; Null when the field is empty or no number.
    db::Value 締日Value() const;
};

} // namespace sales
