/*
 * Runs one estimate print from the screen's fields to laid-out pages, stopping at the first
 * failure with its reason. The steps build on each other: the header values feed the print table,
 * and the layout is created once the table and the form slot are ready.
 */
#include "estimates/reports/estimateprintrun.h"

#include "core/printform.h"
#include "estimates/estimatelines.h"
#include "estimates/reports/rptestimatea4.h"
#include "estimates/reports/rptestimatesheet.h"

namespace estimates {

std::unique_ptr<report::Layout> makeEstimateLayout(EstimatePaper paper, EstimatePrintContext &c)
{
    if (paper == EstimatePaper::E401)
        return std::make_unique<rpt見積書401>(c.work, c.forms, c.prn, c.settings);
    return std::make_unique<Rpt見積書A401>(c.work, c.forms, c.prn, c.settings);
}

EstimatePrintRun runEstimatePrint(EstimatePaper paper, const EstimatePrintFields &fields, EstimatePrintContext &c)
{
    EstimatePrintRun result;
    db::Error e;
    // The count itself is not used: the query shows that the lines can be read before c.prn is
    // overwritten.
    const db::Value count = c.work.scalar(QStringLiteral("SELECT count(*) FROM w見積明細"), {}, &e);
    if (e || count.isNull()) {
        result.error = e ? e.message() : QStringLiteral("the estimate's lines cannot be read");
        return result;
    }
    setEstimatePrintHeader(c.prn, fields, c.settings, GetLineNum見積明細(c.work));

    // Only E-401 needs the table, and its tax rows use the totals just set in c.prn.
    if (paper == EstimatePaper::E401) {
        if (const db::Error fill = fillEstimatePrintTable(c.work, c.settings, c.prn)) {
            result.error = fill.message();
            return result;
        }
    }
    const QString key = printFormKey(paper);
    c.forms.gPrnFormSlot = core::Read印刷フォーム(c.data, c.forms, key);
    if (c.forms.gPrnFormSlot <= 0) {
        result.error = QStringLiteral("no print settings for %1").arg(key);
        return result;
    }
    const std::unique_ptr<report::Layout> layout = makeEstimateLayout(paper, c);
    result.pages = layout->run();
    // The pages are kept even with an error, so callers must ask failed() first.
    if (!layout->errorString().isEmpty())
        result.error = layout->errorString();
    return result;
}

} // namespace estimates
