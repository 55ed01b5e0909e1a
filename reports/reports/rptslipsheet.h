#pragma once

// The sales-slip sheets D-401 (three copies: delivery note, invoice, file
// copy) and D-402 (two copies and a receipt). One run prints one page of the
// slip: the lines the print routine put into w売伝明細印刷 and the slip print
// header values; the sheet's copies are sub-reports of one copy layout.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/printformsheet.h"
#include "reports/reports/invoiceblocks.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace reports {

enum class SlipSheetModel { D401, D402 };

// One copy of the slip: header, up to six lines, totals on the last page.
// Every copy is as tall whatever the lines of its page, so that the totals
// stay on the sheet's totals row.
class SlipCopy : public PrintFormSheet
{
public:
    SlipCopy(SlipSheetModel model, db::Database work, const core::PrintFormCache &forms,
             const core::PrintHeader &prn, const core::Settings &settings);

    static constexpr int LinesPerCopy = 6;
    static constexpr int HeaderHeight = 2355;
    static constexpr int FooterHeight = 229;
    // The height of a line, and the shift of the totals per missing line.
    int lineHeight() const;
    int lineShift() const;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    SlipSheetModel m_model;
};

class rpt売上伝票明細 : public SlipCopy
{
public:
    rpt売上伝票明細(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                    const core::Settings &settings)
        : SlipCopy(SlipSheetModel::D401, std::move(work), forms, prn, settings) {}
};

class rptD402明細 : public SlipCopy
{
public:
    rptD402明細(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                const core::Settings &settings)
        : SlipCopy(SlipSheetModel::D402, std::move(work), forms, prn, settings) {}
};

// The sheet of one slip page: no page header or footer, one detail band
// that holds the copies, each a sub-report of one copy layout in a slot of
// its own, made afresh at each run's start and released at its end. The
// sheet is A4 portrait, and a run is one sheet.
class SlipSheet : public PrintFormSheet
{
protected:
    SlipSheet(const QString &caption, int detailHeight, db::Database work, const core::PrintFormCache &forms,
              const core::PrintHeader &prn, const core::Settings &settings);

    // A slot of the detail for one copy.
    report::Control &addCopySlot(const QString &name, int left, int top, int width, int height);
    using CopyMaker = std::function<std::shared_ptr<report::Layout>()>;
    // At the run's start: the print-form record, a fresh copy in each slot,
    // and the margins, left and top moved by the form's offsets. At the
    // run's end the copies are released and the sheet is kept to one.
    void startSheet(const CopyMaker &copy, int left, int top);

    db::Database m_work;

private:
    QStringList m_slots;
};

// The three-part sheet D-401.
class rpt売上伝票 : public SlipSheet
{
public:
    rpt売上伝票(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                const core::Settings &settings);

private:
    void Detail_Format();
};

// The two-part sheet D-402 with the receipt of the slip's total, filled on
// the slip's first page only.
class rptD402 : public SlipSheet
{
public:
    rptD402(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
            const core::Settings &settings);

private:
    void Detail_Format();
};

// The customer block of a slip copy: postal code, two address lines, and
// telephone and fax on one line.
QString slipCustomerBlock(const core::PrintHeader &prn);

// The header fields every slip sheet fills alike: the date under the era
// setting, the page counts, the slip number, the company's two names and its
// block (all empty unless the print form prints the company; the bank lines
// behind the sheet's prefixes), the customer's print name (else its name)
// with its title, the customer block given and the person in charge. Texts
// only: where the fields stand and their fonts are each sheet's own.
void fillSlipHeader(report::Layout &layout, const core::PrnFormRec &form, const core::PrintHeader &prn,
                    const core::Settings &settings, const QString &customerBlock,
                    const QString &bank2Prefix = kBankIndent, const QString &bank3Prefix = kBankIndent);

// The totals of a slip copy: 税抜計, 税計, 合計 and 入金計.
void fillSlipTotals(report::Layout &layout, const core::PrintHeader &prn);

// A sheet run is one sheet of paper: what a large top offset pushes past the
// sheet's foot would fall off the paper, and must not start a second sheet.
void keepOneSheet(report::Layout &layout);

// A slip line's product name: bold for a memo line where the setting asks,
// its size fitted to the name box on one line.
void fitSlipLineName(report::Control &name, bool bold, core::FitState &fit);

} // namespace reports
