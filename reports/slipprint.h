#pragma once

// The sales slip on paper, before any layout runs: which paper takes which
// routine, the page filling of w売伝明細印刷 from the slip's lines in
// w売伝明細, and the slip print header values taken from the screen.
// Functions over the work file and plain values, so that the screen and
// tests call them alike.

#include "core/settings.h"
#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

// The slip screen's fields: a text field or a list its text, the slip date
// as its field shows it (the plain-A4 note prints it so), the amounts and
// the payment date as values (none: the field is empty). The papers format
// the amounts themselves.
struct SlipFields
{
    QString 伝票番号, 日付;
    QString 郵便番号, 住所1, 住所2, 電話番号, FAX;
    QString 顧客名, 敬称, 担当;
    QString 印刷名;      // the print name typed on the screen
    QString 印刷名称;    // the customer's print name saved with the slip
    std::optional<base::Currency> 入金;
    std::optional<QDate> 入金日付;
    std::optional<base::Currency> 税抜計, 税計, 合計;
    QString 備考, 但書;
};

// How a sheet shows the decimals of a quantity or a price.
enum class SlipDecimals {
    TwoDigits,      // "00" for a whole number, nothing for 0
    UpToTwoDigits,  // at most two digits, "  " for a whole number and for 0
};

// One paper of the slip print. A sheet (lines > 0) is printed page by page
// through w売伝明細印刷; the plain-A4 note (lines 0) pages itself.
struct SlipPaper
{
    QString paper;      // the list text: "D-401" … "D-405", "A4白紙"
    QString formKey;    // the 印刷フォーム row
    int linesPerPage = 0;
    SlipDecimals decimals = SlipDecimals::UpToTwoDigits;
    bool copiesFlags = false;   // 商品コード, メモ and Bold go to the page table
    bool printNameSaved = false; // 印刷名 from the saved print name
    bool payment = false;       // 入金計
    bool paymentDate = false;   // 入金日付, 但書
    bool remark = false;        // 備考
    bool companyNames = false;  // 自社名, 自社名2 (plain A4)

    bool isSheet() const { return linesPerPage > 0; }
};

// The paper of a list text: exact comparison with the five sheets; any
// other text prints on plain A4.
const SlipPaper &slipPaper(const QString &listText);

// The lines of the slip, 商品名 set (empty text counts, Null does not);
// -1 when the count cannot be read.
int countSlipLines(db::Database &work);

// Pages of a sheet for a number of lines (0 for none).
int slipPages(int lines, int linesPerPage);

// The plain-A4 note's line count: the rows in 行番号 order up to and
// including the last one with a 商品名, so that no line after a gap in the
// grid is left off; -1 when it cannot be read.
int a4LineCount(db::Database &work);

// One page of a sheet print: w売伝明細印刷 emptied and filled with the next
// linesPerPage named lines from 行番号 start on, in 行番号 order.
struct SlipPage
{
    int lines = 0;       // lines written
    int nextStart = -1;  // 行番号 of the first line of the next page; -1: none
    db::Error error;     // a failed read or write: the page must not print
};
SlipPage fillSlipPage(db::Database &work, const SlipPaper &paper, const core::Settings &settings, int start);

// The print header values a paper's layout reads, from the screen's fields
// (the page values excepted): the amounts as the slip shows them ("#,###",
// nothing for none), the payment date "yyyy/mm/dd" or Null. Values a paper
// does not use keep theirs.
void setSlipHeader(core::PrintHeader &prn, const SlipPaper &paper, const SlipFields &fields,
                   const core::Settings &settings, bool withDate);

} // namespace reports
