/*
 * Gives the sheet layouts their shared steps: finding the run's print-form record, putting its
 * fonts on controls, counting and trimming sheets, and reading amounts and dates out of loosely
 * typed values. The font functions go through applyFont, apart from the receipt amount. Nothing
 * here keeps state of its own; the functions change the layout, control or fitting state handed
 * in. Field texts must be in place before fitText or placeCompanyBlock is called, because both
 * read them.
 */
#include "reports/reports/sheetcommon.h"

#include "core/fitfont.h"
#include "platform/base/format.h"
#include "platform/report/control.h"
#include "platform/report/layout.h"

#include <stdexcept>

namespace reports {

const core::PrnFormRec &currentPrintForm(const core::PrintFormCache &forms)
{
    const int slot = forms.gPrnFormSlot;
    if (slot < 0 || slot >= int(forms.gPrnForm.size()))
        throw std::out_of_range("print-form slot " + std::to_string(slot) + " is outside the cache");
    return forms.gPrnForm[size_t(slot)];
}

void applyFont(report::Control &control, const QString &face, int size, int defaultSize, std::optional<bool> bold)
{
    // Back to the designed face first, so that a face of an earlier run does not stay.
    control.setFontName(report::kDefaultFace);
    if (!face.isEmpty())
        control.setFontName(face);
    control.setFontSize(size != 0 ? size : defaultSize);
    // With no weight given the control keeps the one it has, so unlike face and size it carries
    // over between runs.
    if (bold)
        control.setBold(*bold);
}

void fitText(report::Control &field, double widthMm, int lines, core::FitState &fit)
{
    // All three inputs are rewritten on each call, so one fitting state can serve field after
    // field; the size comes back in the same state.
    fit.gFitText = field.text();
    fit.gFitWidth = widthMm;
    fit.gFitLines = qint16(lines);
    core::FitFontSize(fit);
    field.setFontSize(fit.gFitSize);
}

void applyHeaderFonts(report::Layout &layout, const core::PrnFormRec &form, const HeaderFontSizes &sizes)
{
    applyFont(layout.control(s("txt顧客名")), form.顧客名フォント, form.顧客名サイズ, sizes.customerName, form.顧客名太字);
    applyFont(layout.control(s("txt顧客情報")), form.顧客情報フォント, form.顧客情報サイズ, sizes.customerBlock);
    applyFont(layout.control(s("txt自社名")), form.自社名フォント, form.自社名サイズ, sizes.companyName, form.自社名太字);
    applyFont(layout.control(s("txt自社情報")), form.自社情報フォント, form.自社情報サイズ, sizes.companyBlock);
    // Shares the block's face and size settings but has its own default size.
    applyFont(layout.control(s("txt自社名2")), form.自社情報フォント, form.自社情報サイズ, sizes.companyName2);
}

void applyReceiptFonts(report::Layout &layout, const core::PrnFormRec &form)
{
    applyFont(layout.control(s("txt領収書顧客名")), form.領収書顧客名フォント, form.領収書顧客名サイズ, 14, form.顧客名太字);
    applyFont(layout.control(s("txt領収書自社名")), form.領収書自社名フォント, form.領収書自社名サイズ, 14);
    applyFont(layout.control(s("txt領収書自社名2")), form.領収書自社情報フォント, form.領収書自社情報サイズ, 11);
    applyFont(layout.control(s("txt領収書自社情報")), form.領収書自社情報フォント, form.領収書自社情報サイズ, 11);
    // Not done through applyFont, which would reset the field to the default face instead of
    // Gothic.
    report::Control &amount = layout.control(s("txt領収書金額"));
    amount.setFontName(kGothic);
    if (!form.領収書金額フォント.isEmpty())
        amount.setFontName(form.領収書金額フォント);
    amount.setFontSize(form.領収書金額サイズ != 0 ? form.領収書金額サイズ : 20);
}

void placeCompanyBlock(report::Layout &layout, int name2Top, int blockTop, const char *name2, const char *block)
{
    report::Control &second = layout.control(s(name2));
    second.setTop(name2Top);
    // The test reads the control's present text, so the second name must be filled in first.
    layout.control(s(block)).setTop(second.text().isEmpty() ? name2Top : blockTop);
}

int sheetsFor(int lines, int perSheet)
{
    // 15 lines at 6 a sheet give 2 full sheets and 1 for the remaining 3; 12 lines give exactly 2.
    // perSheet must not be 0.
    return lines > 0 ? lines / perSheet + (lines % perSheet != 0 ? 1 : 0) : 0;
}

void dropPagesAfter(report::Layout &layout, int pages)
{
    // Pages go from the end, so earlier indexes stay valid; a refused removal ends the loop
    // instead of repeating it forever.
    while (layout.pageCount() > pages && layout.removePage(layout.pageCount() - 1)) {
    }
}

std::optional<base::Currency> amountOf(const QVariant &value, const QString &text)
{
    // Currency is no built-in QVariant type and has no case label, so it is tested before the
    // switch.
    if (value.metaType() == QMetaType::fromType<base::Currency>())
        return value.value<base::Currency>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return base::Currency::fromYen(value.toLongLong());
    case QMetaType::Double:
        return base::Currency::tryFromDouble(value.toDouble());
    default:
        return text.isEmpty() ? std::nullopt : base::parseCurrency(text);
    }
}

std::optional<QDate> dateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional<QDate>(value.toDate()) : std::nullopt;
    case QMetaType::QDateTime:
        // The time of day is dropped.
        return value.toDateTime().isValid() ? std::optional<QDate>(value.toDateTime().date()) : std::nullopt;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return base::parseDate(text);
    }
    default:
        return std::nullopt;
    }
}

QString dateTextBySetting(const QVariant &value, const QString &年号, const QString &eraFormat)
{
    if (const std::optional<QDate> date = dateOf(value))
        return base::formatDateBySetting(*date, 年号, eraFormat);
    return report::plainText(value);
}

} // namespace reports
