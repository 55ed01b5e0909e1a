#pragma once

// Bringing a slip onto the slip screen: a saved slip read back from the data
// file (to look at, correct and save again, print or delete), and a new slip
// taken over from an estimate. Functions over the two connections and the
// plain slip value, so that the screen and tests call them alike. Nothing
// here writes to the data file; a read that fails leaves out what it could
// not read and says nothing.

#include "core/settings.h"
#include "platform/db/database.h"
#include "sales/slip.h"

#include <functional>

namespace sales {

// Puts the columns of the slip's 顧客元帳ヘッダ row into slip. A Null
// column leaves its field as slip holds it (the cleared screen), except:
// empty 税区分, 税処理 or 税端数 take the company's setting, empty 敬称,
// 掛率, 印刷名称 and 入金日 empty their field, Null クイック gives "しない".
// The date and the totals of the row are not taken. False when the slip
// has no header row (slip unchanged).
bool Read売上伝票ヘッダ(db::Database &data, const core::Settings &s, qint64 number, 売上伝票 &slip);

// Reads the saved slip number into slip and the work table w売伝明細: the
// header as above; the date and the time of the first save from the slip's
// first ledger row; the payment from its payment row; every sales line, in
// order, into the rows from the top, its name indented again (a memo line
// by gメモインデント数 blanks, a product line by g商品インデント数), with
// rows added after the 100th for the lines that do not fit, so that saving
// the slip again loses none. The slip tax row is not taken: the totals are
// computed again from the lines (Calc伝票合計of). slip.読込番号 becomes
// the number. False when the slip has no header row: slip and the lines
// are left as they were. progress, when given, hears 10, 50, 60 and 80.
bool Read売上伝票(db::Database &data, db::Database &work, const core::Settings &s, qint64 number, 売上伝票 &slip,
                 const std::function<void(int percent)> &progress = {});

// The slip's totals and tax from the lines of w売伝明細, with the slip's
// tax settings and the rate of its date: what the screen shows.
void Calc伝票合計of(db::Database &work, const core::Settings &s, 売上伝票 &slip);

// Takes over an estimate handed to the slip screen: the one row of
// w見積転記ヘッダ fills the header (a Null column leaves its field as slip
// holds it, except: no date gives today, empty tax columns the company's
// settings, empty 敬称 and Null 掛率 an empty field, Null クイック the
// company's customer-quick default), with the handed-over slip number and
// estimate number. Every row of w見積明細 becomes a row of w売伝明細, in
// its place; the estimate's empty flags become No, as a slip's line has
// them. The lines are copied also when the header row is missing (the
// header and the numbers then stay). A copy that fails leaves 100 empty
// rows. The totals are computed again. False when the header row was
// missing.
bool Read見積転記(db::Database &work, const core::Settings &s, const QString &売伝番号, const QString &見積番号,
                 売上伝票 &slip, const QDate &today);

} // namespace sales
