#pragma once

#include "platform/report/pagelist.h"

#include <QPageLayout>

class QPainter;

namespace report {

// The paper of a run for Qt's printer and PDF writer, without margins: the
// page items carry the margins in their positions.
QPageLayout pageLayout(const PageSetup &setup);

// Makes one unit of the painter one twip on a device of this resolution.
void scaleToTwips(QPainter &painter, double dotsPerInchX, double dotsPerInchY);

// Paints a page with the painter's origin at the paper's top left corner
// and one unit per twip. Texts are clipped to their boxes.
void paintPage(QPainter &painter, const Page &page);

} // namespace report
