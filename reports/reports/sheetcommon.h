#pragma once

// What the sheet layouts share: the print-form record of the run, the
// print-form fonts, and date values that arrive as values or as display text.

#include "core/state.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace report {
class Control;
class Layout;
}

namespace reports {

// The record at gPrnFormSlot. A slot outside the cache throws
// std::out_of_range, so that the run fails and sends nothing.
const core::PrnFormRec &currentPrintForm(const core::PrintFormCache &forms);

// A print-form font on a field: the face when it names one (a face that is
// not installed leaves the designed face), the size when it is not 0, else
// the layout's default, and the weight when given.
void applyFont(report::Control &control, const QString &face, int size, int defaultSize,
               std::optional<bool> bold = std::nullopt);

// The other designed faces: the titles', the receipt amount's and the
// hidden fields'.
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kGothicP = QStringLiteral("ＭＳ Ｐゴシック");

// Whole figures with thousands commas; a zero prints nothing.
inline const QString kWhole = QStringLiteral("#,###");

// The line break of the sheets' text blocks.
inline const QString kCrLf = QStringLiteral("\r\n");

// Control and field names written in the sources' own letters.
inline QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// A field's text at the size FitFontSize gives for a box widthMm
// millimetres wide on one line (lines 0 or 1) or two; fit is the sheet's
// own fitting state.
void fitText(report::Control &field, double widthMm, int lines, core::FitState &fit);

// The sheets that lines need at perSheet lines a sheet; none for no lines.
int sheetsFor(int lines, int perSheet);

// At the run's end: the pages after the first `pages` are removed.
void dropPagesAfter(report::Layout &layout, int pages);

// The default sizes of the header's name and block fields, for a print
// form that gives none.
struct HeaderFontSizes
{
    int customerName = 16;
    int customerBlock = 11;
    int companyName = 16;
    int companyBlock = 11;
    int companyName2 = 11;
};

// The print form's fonts on the header's customer name and block and the
// company's name, second name and block (txt顧客名, txt顧客情報, txt自社名,
// txt自社名2, txt自社情報); the second name takes the block's font.
void applyHeaderFonts(report::Layout &layout, const core::PrnFormRec &form, const HeaderFontSizes &sizes = {});

// The print form's receipt fonts on a receipt's customer, company and
// amount fields; the amount in the designed Gothic unless the form names
// a face.
void applyReceiptFonts(report::Layout &layout, const core::PrnFormRec &form);

// The company's second name at name2Top and its block under it at
// blockTop; with no second name the block moves up into its place. A
// receipt names its own two fields.
void placeCompanyBlock(report::Layout &layout, int name2Top, int blockTop, const char *name2 = "txt自社名2",
                       const char *block = "txt自社情報");

// An amount as a record or a field holds it: a currency, a whole number or
// a double (nothing when no amount holds it); any other value is read from
// the text given, nothing for none.
std::optional<base::Currency> amountOf(const QVariant &value, const QString &text = {});

// A date given as a date value or as a date text in any of the program's
// display forms; nothing for an empty value or a text that is no date.
std::optional<QDate> dateOf(const QVariant &value);

// A date under eraFormat, or "yyyy/mm/dd" when 年号 is "西暦". A value that
// is no date comes back as its plain text.
QString dateTextBySetting(const QVariant &value, const QString &年号, const QString &eraFormat);

} // namespace reports
