#pragma once

// Shared state groups of the core beyond the settings: the current customer
// and product records, the hand-over fields between screens, the print and
// list report headers, the drag state, the watch record and the print-form
// cache. Members are named as the screens and reports know them;
// docs/core-helpers.md lists the other names some screens use for them.

#include "platform/base/currency.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <array>

namespace core {

using base::Currency;

// The current customer and the current product: a screen puts the key in,
// calls Read顧客マスタ or Seek商品withコード, and takes the fields out. Each
// keeps its values until the next read.
struct CurrentRecords
{
    // Key of Read顧客マスタ("code"); the customer's code after every read
    // that found one, 0 after one that did not.
    qint64 gKokyakucode = 0;
    QString gKokyaku名称;  // key of Read顧客マスタ("名称"); empty afterwards: no such customer
    QString gKokyaku顧客区分;
    QString gKokyaku住所1;
    QString gKokyakuふりがな;
    QString gKokyaku郵便番号;
    QString gKokyaku電話番号;
    QString gKokyaku住所2;
    QString gKokyaku税区分;
    QString gKokyaku税処理;
    QString gKokyaku税端数;
    QString gKokyaku敬称;
    int gKokyaku締日 = 0;
    int gKokyaku支払日 = 0;
    QString gKokyaku支払月;
    QString gKokyakuEmail;
    QString gKokyakuFAX;
    QString gKokyaku請求先名;
    double gKokyaku掛率 = 0;
    QString gKokyaku印刷名;
    QString gKokyakuクイック;

    qint32 gSyohincode = 0;      // key of Seek商品withコード; 0 afterwards: no such product
    db::Value gSyohin名称;       // text, or Null
    QString gSyohin単位;
    db::Value gSyohin商品区分;   // text, or Null
    Currency gSyohin単価;
    bool gSyohin非課税 = false;
    db::Value gSyohinふりがな;   // filled by the slip screens' reads by name
    db::Value gSyohinクイック;
};

// Values one screen leaves for the screen it opens; the target reads them
// when it becomes active. Dates are date values, a null QDate meaning none.
struct HandOver
{
    QString gOpen売伝番号;  // the sales slip to load; empty: none
    QString gOpen見積番号;  // the estimate to load; empty: none
    QString gOpen顧客名;
    QString gOpen顧客名2;
    QDate gOpen日付;
    QDate gOpen開始日付;
    QDate gOpen終了日付;
    int gOpen締日 = 0;
    QDate gOpen入金日付;   // the day whose payment slip to show

    // The estimate transfer into a sales slip (Clear売伝引数 resets it).
    bool g見積転記 = false;
    QString g見積転記見積番号;
    QString g見積転記売伝番号;

    // Keys of the hint screen, set by a hint button before it opens the hint
    // screen; read only when that screen loads.
    QString gHintFormName;
    QString gHintCtlName;
    QString gHintFormTitle;
};

// Inputs, working state and result of the text fitting (FitFontSize).
struct FitWidthRow
{
    qint16 size = 0;
    std::array<double, 10> width{};  // millimetres per character of class 0 … 9
};

struct FitState
{
    QString gFitText;
    double gFitWidth = 0;   // millimetres; 0 turns fitting off
    qint16 gFitLines = 0;   // 0 or 1: one line; 2: two lines
    qint16 gFitSize = 0;    // the result, in points
    std::array<qint16, 10> gFitCount{};  // gFitCount0 … gFitCount9
    double gFitTextWidth = 0;
    std::array<FitWidthRow, 8> gFitTable{};
};

// The print headers: slips and estimates (gPrn…), invoices (gInv…). A print
// routine fills them right before it runs a layout; each keeps its value
// until a later print writes it.
struct PrintHeader
{
    QString gPrn伝票番号;
    QString gPrn日付;      // as the slip shows it; empty prints no date
    QString gPrn印刷名;
    QString gPrn顧客名;
    QString gPrn敬称;
    QString gPrn郵便番号;
    QString gPrn住所1;
    QString gPrn住所2;
    QString gPrn電話番号;
    QString gPrnFAX;
    QString gPrn担当者;
    QString gPrn有効期限;
    QString gPrn支払条件;
    QString gPrn受渡場所;
    QString gPrn件名;
    db::Value gPrn納期;     // may be empty
    QString gPrn税抜計;    // totals as the screen shows them
    QString gPrn税計;
    QString gPrn入金計;
    QString gPrn合計;
    QString gPrn備考;
    QString gPrn但書;
    db::Value gPrn入金日付; // "yyyy/mm/dd", or Null when the slip has none
    QString gPrn自社名;
    QString gPrn自社名2;
    QString gPrn自社郵便番号;
    QString gPrn自社住所1;
    QString gPrn自社住所2;
    QString gPrn自社電話番号;
    QString gPrn自社FAX;
    QString gPrn見積メモ;
    int gPrn明細数 = 0;
    int gPrnトータルページ = 0;
    int gPrnカレントページ = 0;
    int gPrn明細行数 = 0;

    QString gInv郵便番号;
    QString gInv請求日;    // "yyyy/mm/dd"; empty prints no date
    QString gInv住所1;
    QString gInv住所2;
    QString gInv電話番号;
    QString gInvFAX;
    QString gInv名称;
    QString gInv印刷名;
    QString gInv敬称;
    Currency gInv前回請求額;
    Currency gInv売上計;
    Currency gInv税計;
    Currency gInv入金計;
    Currency gInv合計金額;
    QString gInv請求期間開始;
    QString gInv請求期間終了;
    Currency gInv入金値引;
    int gInvページ行数 = 0;   // lines of the whole invoice
    QDate gInv印刷日付;       // null: no date
    int gInvページ数 = 0;
    QString gInv領収日付;     // "yyyy/mm/dd"; empty: none
    QString gInv但書;
    db::Value gInvトータルページ;  // may be empty
    qint64 gInv領収書番号 = 0;
    int gInv印刷部数 = 0;     // copies of the B-404 and B-405 prints

    // The text fitting of the layouts.
    FitState fit;
};

// The progress counter of long list builds (CalcProgress).
struct Progress
{
    qint64 gProgressTotal = 0;
    int gProgressPercent = 0;
    qint64 gProgressStep = 0;
};

// Header values of the list reports, set by the screen that prints right
// before it runs the report.
struct ListHeader
{
    QString gList区分;
    int gTack開始位置 = 0;   // first label position minus one; 0 until chosen
    QString gTackMessage;    // empty: no message line
    QString gList顧客名;
    QString gList開始日付;
    QString gList終了日付;
    QDate gList日付;
    QString gList合計;
    QString gList繰越;
    QString gList税計;
    QString gList入金計;
    QString gList残高計;
    QString gList伝票枚数;
    QString gList印刷開始行;  // "1": a fresh sheet

    Progress progress;
};

// The line being dragged in the detail grid of the slip or the estimate.
struct DragState
{
    bool gDragging = false;
    int gDragFromRow = 0;
    int gDragToRow = 0;
};

// The watch record of the slip saves: which save runs, how many steps it
// must complete and which it reached, the slip it saves, and the reopen
// flags the watch center sets. ClearWatch resets all but the kind and the
// flags.
struct WatchRecord
{
    QString gWatch処理区分;   // "売上伝票" or "入金伝票"
    bool gWatch処理中 = false;
    bool gWatch正常終了 = false;
    int gWatch工程数 = 0;
    int gWatch工程 = 0;
    QString gWatch伝票番号;
    QString gWatch日付;       // "yyyy/mm/dd"; empty: none
    QString gWatch顧客名;
    QString gWatch税区分;
    QString gWatch税端数;
    QString gWatch税処理;
    Currency gWatch税抜計;
    Currency gWatch税計;
    Currency gWatch合計;
    QString gWatch予備;
    bool gWatch売上再表示 = false;
    bool gWatch入金再表示 = false;
};

// The print settings of one layout, a row of 印刷フォーム with the cache's
// defaults in place of empty columns. A slot never filled holds empty
// texts, 0 and no.
struct PrnFormRec
{
    QString 型番;
    QString タイトル1;
    QString タイトル2;
    QString タイトル3;
    int LM = 0;
    int TM = 0;
    int T1 = 0;
    int T2 = 0;
    int T3 = 0;
    int TM1 = 0;
    int TM2 = 0;
    int TM3 = 0;
    QString 顧客名フォント;
    int 顧客名サイズ = 0;
    bool 顧客名太字 = false;
    QString 顧客情報フォント;
    int 顧客情報サイズ = 0;
    QString 自社名フォント;
    int 自社名サイズ = 0;
    bool 自社名太字 = false;
    QString 自社情報フォント;
    int 自社情報サイズ = 0;
    int 白紙罫線色 = 0;  // RGB, red in the lowest byte
    QString 自社名位置;
    bool 自社情報印刷 = false;
    bool 数量計印刷 = false;
    QString 領収書自社名フォント;
    int 領収書自社名サイズ = 0;
    QString 領収書自社情報フォント;
    int 領収書自社情報サイズ = 0;
    QString 領収書顧客名フォント;
    int 領収書顧客名サイズ = 0;
    QString 領収書金額フォント;
    int 領収書金額サイズ = 0;
    bool 領収書番号印刷 = false;
    QString 印鑑タイトル1;
    QString 印鑑タイトル2;
    QString 印鑑タイトル3;
    QString 印鑑タイトル4;
};

// The print-form cache: slots 1 to 19 (slot 0 is never filled, the number
// 0 meaning no slot), and the slot of the report being printed.
struct PrintFormCache
{
    std::array<PrnFormRec, 20> gPrnForm{};
    int gPrnFormSlot = 0;
};

} // namespace core
