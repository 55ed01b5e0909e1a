#pragma once

// The base of the sheets that print a print header under the print form's
// titles, offsets and fonts: the cache, the header and the settings the
// sheet is given and reads at each run, the record of the run, and the
// sheet's own state for fitting texts to their boxes.

#include "core/settings.h"
#include "core/state.h"
#include "platform/report/layout.h"

namespace reports {

class PrintFormSheet : public report::Layout
{
protected:
    PrintFormSheet(const core::PrintFormCache &forms, const core::PrintHeader &prn, const core::Settings &settings)
        : m_forms(forms), m_prn(prn), m_settings(settings)
    {
    }

    const core::PrintFormCache &m_forms;
    const core::PrintHeader &m_prn;
    const core::Settings &m_settings;
    core::PrnFormRec m_form;  // the record at gPrnFormSlot, read at the run's start
    core::FitState m_fit;
};

} // namespace reports
