#pragma once

// The two-copy sales-slip sheets D-403 (six lines a copy) and D-405
// (fourteen): one page of the slip printed twice, an upper and a lower copy,
// each a sub-report of one copy layout in a slot whose top is fixed by the
// sheet. One design; the model gives every difference.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/rptslipsheet.h"

namespace reports {

enum class TwoCopyModel { D403, D405 };

// One copy: header, the page's lines, and the totals row, which stays 6850
// below the copy's top whatever the number of lines.
class TwoCopySlipCopy : public PrintFormSheet
{
public:
    TwoCopySlipCopy(TwoCopyModel model, db::Database work, const core::PrintFormCache &forms,
                    const core::PrintHeader &prn, const core::Settings &settings);

    int linesPerCopy() const;
    int headerHeight() const;
    int lineHeight() const;
    // Where the totals stand in the footer for n lines on the page.
    int totalsOffset(int lines) const;

private:
    void ActiveReport_ReportStart();
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    TwoCopyModel m_model;
};

class rptD403明細 : public TwoCopySlipCopy
{
public:
    rptD403明細(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                const core::Settings &settings)
        : TwoCopySlipCopy(TwoCopyModel::D403, std::move(work), forms, prn, settings) {}
};

class rptD405明細 : public TwoCopySlipCopy
{
public:
    rptD405明細(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                const core::Settings &settings)
        : TwoCopySlipCopy(TwoCopyModel::D405, std::move(work), forms, prn, settings) {}
};

// The sheet: two copy slots, two titles, two remark lines.
class TwoCopySlip : public SlipSheet
{
public:
    TwoCopySlip(TwoCopyModel model, db::Database work, const core::PrintFormCache &forms,
                const core::PrintHeader &prn, const core::Settings &settings);

private:
    void ActiveReport_ReportStart();
    void Detail_Format();

    QString name(const char *d403, const char *d405) const;

    TwoCopyModel m_model;
};

class rptD403 : public TwoCopySlip
{
public:
    rptD403(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
            const core::Settings &settings)
        : TwoCopySlip(TwoCopyModel::D403, std::move(work), forms, prn, settings) {}
};

class rptD405 : public TwoCopySlip
{
public:
    rptD405(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
            const core::Settings &settings)
        : TwoCopySlip(TwoCopyModel::D405, std::move(work), forms, prn, settings) {}
};

} // namespace reports
