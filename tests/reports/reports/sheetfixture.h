#pragma once

// The shared sheet fixture (tests/support/sheetfixture.h) for the sheets of
// this folder, whose expected dumps are under tests/reports/reports/expected/.

#include "tests/support/sheetfixture.h"

namespace reports_testing {

using base::Currency;
using testing_support::itemOn;
using testing_support::overflowOf;
using testing_support::SheetFixture;
using testing_support::textOn;
using testing_support::textsOn;

inline void expectDump(const report::PageList &pages, const QString &name)
{
    testing_support::expectDumpIn(QStringLiteral("tests/reports/reports/expected/"), pages, name);
}

} // namespace reports_testing
