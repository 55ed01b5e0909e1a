/*
 * Gathers the values shown on the estimate screen, runs the estimate print on them and sends the
 * pages to the preview window or the printer. Exec見積印刷 is the screen's way in: it takes the
 * databases, print objects and settings from the session and the paper from the screen's list.
 * printEstimate works only on what it is handed and never reads the screen itself.
 */
#include "estimates/screens/mitumoriprint.h"

#include "core/screens/printnotice.h"
#include "core/session.h"
#include "estimates/screens/mitumori.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "sales/lineui/customerblock.h"

namespace estimates {

EstimatePrintOutcome printEstimate(const QString &paperText, const EstimatePrintFields &fields, bool preview,
                                   EstimatePrintContext &context, QWidget *parent, QPrinter *printer)
{
    const QString subject = QStringLiteral("見積書");
    const EstimatePrintRun run = runEstimatePrint(estimatePaper(paperText), fields, context);
    // The run's own error text goes into the notice, and neither a preview nor a printer dialog
    // follows.
    if (run.failed())
        return core::printFailed(subject, run.error);
    return core::previewOrPrint(run.pages, preview, subject, {parent, printer});
}

EstimatePrintFields Mitumori::printFields() const
{
    EstimatePrintFields f;
    f.伝票番号 = m_伝票番号->text();
    f.日付 = m_日付->text();
    f.郵便番号 = m_customer->text(sales::CustomerBlock::F郵便番号);
    f.住所1 = m_customer->text(sales::CustomerBlock::F住所1);
    f.住所2 = m_customer->text(sales::CustomerBlock::F住所2);
    f.電話番号 = m_customer->text(sales::CustomerBlock::F電話番号);
    f.FAX = m_customer->text(sales::CustomerBlock::FFAX);
    f.顧客名 = m_customer->text(sales::CustomerBlock::F顧客名);
    f.印刷名称 = m_customer->text(sales::CustomerBlock::F印刷名称);
    f.有効期限 = m_有効期限->text();
    f.支払条件 = m_支払条件->text();
    f.受渡場所 = m_受渡場所->text();
    f.敬称 = m_customer->text(sales::CustomerBlock::F敬称);
    f.担当 = m_customer->text(sales::CustomerBlock::F担当);
    f.件名 = m_件名->text();
    // From here on dates and amounts go over as values, so the run decides their format; 日付 above
    // goes as the text shown.
    f.納期 = m_納期->date();
    f.合計 = m_合計->value();
    f.税抜計 = m_税抜計->value();
    f.税計 = m_税計->value();
    return f;
}

void Mitumori::Exec見積印刷(bool preview)
{
    core::Session &s = core::session();
    EstimatePrintContext context{s.gDataDB, s.gWorkDB, s.prnForm, s.prn, s.settings};
    printEstimate(m_見積書用紙->text(), printFields(), preview, context, this);
}

} // namespace estimates
