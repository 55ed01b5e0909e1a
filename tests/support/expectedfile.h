#pragma once

#include <QString>

namespace testing_support {

// Compares a text with its expected file, a path under the source tree
// (e.g. "tests/masters/reports/expected/rpt顧客一覧.txt"). With
// RUMO_UPDATE_EXPECTED=1 in the environment the file is written afresh from
// the text instead, and the comparison passes: review the change in git.
void expectMatchesFile(const QString &actual, const QString &sourcePath);

} // namespace testing_support
