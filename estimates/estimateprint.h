#pragma once

// The estimate on paper, before any layout runs: the print header values
// taken from the estimate screen, the sheet E-401's print table
// w見積書明細印刷 built from the screen's lines in w見積明細, and which paper
// takes which layout. Functions over the work file and plain values, so that
// the screen and tests call them alike.

#include "core/settings.h"
#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace estimates {

// The estimate screen's fields as they show: a text or list field its text,
// a date its shown text, the delivery date and the totals their values.
struct EstimatePrintFields
{
    QString 伝票番号, 日付;
    QString 郵便番号, 住所1, 住所2, 電話番号, FAX;
    QString 顧客名, 印刷名称, 敬称, 担当;
    QString 有効期限, 支払条件, 受渡場所, 件名;
    std::optional<QDate> 納期;
    std::optional<base::Currency> 合計, 税抜計, 税計;
};

// The two papers of an estimate: "E-401" by exact text, anything else plain A4.
enum class EstimatePaper { E401, A4 };
EstimatePaper estimatePaper(const QString &listText);
// The 印刷フォーム row of a paper: "E401" or "EA4".
QString printFormKey(EstimatePaper paper);

// A total as the estimate's papers print it: thousands separators, no
// decimals, nothing for 0 or for an empty field.
QString totalText(const std::optional<base::Currency> &value);

// The delivery date as the papers print it: "yyyy/mm/dd" under "西暦", else
// the era date "ggg ee年 mm月 dd日"; an empty text for no date.
QString deliveryDateText(const std::optional<QDate> &date, const core::Settings &settings);

// The print header values of an estimate, from the screen's fields and the
// company settings; lineCount is the lines the print covers. The fields a
// slip print alone uses keep their values.
void setEstimatePrintHeader(core::PrintHeader &prn, const EstimatePrintFields &fields, const core::Settings &settings,
                            int lineCount);

// w見積書明細印刷 emptied and filled from w見積明細 in line order: every row
// with a 商品名 (an empty text counts, Null does not), then the tax rows or
// the note that the total holds no tax. One transaction: the table is
// rebuilt whole or left as it was.
db::Error fillEstimatePrintTable(db::Database &work, const core::Settings &settings, const core::PrintHeader &prn);

// The captions of the rows after the lines.
inline const QString kTaxExcludedRow = QStringLiteral("　　　　　**** 税抜計 ****");
inline const QString kTaxRow = QStringLiteral("　　　　　**** 税額計 ****");
inline const QString kNoTaxRow = QStringLiteral("[合計金額には税額は含まれていません]");

} // namespace estimates
