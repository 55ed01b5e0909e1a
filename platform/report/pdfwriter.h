#pragma once

#include "platform/report/pagelist.h"

#include <QString>

namespace report {

// Writes the pages to a PDF file on the run's paper, positions exact to the
// twip. False, with the reason in *error, when there is no page or the file
// cannot be written.
bool writePdf(const PageList &pages, const QString &path, QString *error = nullptr);

} // namespace report
