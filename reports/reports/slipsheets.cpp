/*
 * Runs the print of one slip and collects the finished pages. An A4 note is a single run over the
 * slip's lines. A sheet repeats a fixed cycle for each page: fill the work table, load the print
 * form, set the page values, run the layout. That order matters, because the pages share one table
 * and one header, and the next fill replaces what the last run read. The first error ends the
 * print.
 */
#include "reports/reports/slipsheets.h"

#include "core/printform.h"
#include "reports/reports/rptdeliverynote.h"
#include "reports/reports/rptslipsheet.h"

namespace reports {

std::unique_ptr<report::Layout> makeSlipLayout(const SlipPaper &paper, SlipPrintContext &c)
{
    if (paper.formKey == u"D401")
        return std::make_unique<rpt売上伝票>(c.work, c.forms, c.prn, c.settings);
    if (paper.formKey == u"D402")
        return std::make_unique<rptD402>(c.work, c.forms, c.prn, c.settings);
    if (paper.formKey == u"DA4")
        return std::make_unique<rpt納品書A401>(c.work, c.forms, c.prn, c.settings);
    return nullptr;
}

namespace {

bool loadForm(SlipPrintRun &result, const SlipPaper &paper, SlipPrintContext &c)
{
    // Read anew before each run; a slot of 0 or below counts as no settings and stops the print.
    c.forms.gPrnFormSlot = core::Read印刷フォーム(c.data, c.forms, paper.formKey);
    if (c.forms.gPrnFormSlot > 0)
        return true;
    result.error = QStringLiteral("no print settings for %1").arg(paper.formKey);
    return false;
}

bool runPage(SlipPrintRun &result, report::Layout &layout)
{
    report::PageList pages = layout.run();
    // Checked before the pages are stored, so a failed run adds nothing, though pages of earlier
    // runs stay in the result.
    if (!layout.errorString().isEmpty()) {
        result.error = layout.errorString();
        return false;
    }
    result.runs.append(std::move(pages));
    return true;
}

} // namespace

SlipPrintRun runSlipPrint(const SlipPaper &paper, const SlipFields &fields, bool withDate, SlipPrintContext &c)
{
    SlipPrintRun result;
    setSlipHeader(c.prn, paper, fields, c.settings, withDate);

    if (!paper.isSheet()) {
        const int lines = a4LineCount(c.work);
        if (lines < 0) {
            result.error = QStringLiteral("the slip's lines cannot be read");
            return result;
        }
        c.prn.gPrn明細数 = lines;
        if (!loadForm(result, paper, c))
            return result;
        std::unique_ptr<report::Layout> layout = makeSlipLayout(paper, c);
        runPage(result, *layout);
        return result;
    }

    const int lines = countSlipLines(c.work);
    if (lines < 0) {
        result.error = QStringLiteral("the slip's lines cannot be read");
        return result;
    }
    const int pages = slipPages(lines, paper.linesPerPage);
    c.prn.gPrnトータルページ = pages;
    // No lines is not an error: the result comes back with no runs and an empty error text.
    if (pages == 0)
        return result;

    std::unique_ptr<report::Layout> layout;
    int start = 0;
    for (int p = 1; p <= pages; ++p) {
        c.prn.gPrnカレントページ = p;
        const SlipPage page = fillSlipPage(c.work, paper, c.settings, start);
        if (page.error) {
            result.error = page.error.message();
            return result;
        }
        // Carries the place in the slip's lines to the next page; a negative value means none are
        // left.
        start = page.nextStart;
        if (!loadForm(result, paper, c))
            return result;
        c.prn.gPrn明細行数 = page.lines;
        // Built on the first page, once its form is loaded, and reused after that.
        if (!layout) {
            layout = makeSlipLayout(paper, c);
            if (!layout) {
                result.error = QStringLiteral("no layout for the paper %1").arg(paper.paper);
                return result;
            }
        }
        if (!runPage(result, *layout))
            return result;
        if (start < 0 && p < pages)
            break;  // the lines ran out before the pages counted
    }
    return result;
}

} // namespace reports
