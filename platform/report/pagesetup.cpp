/*
 * Works out the paper, page and print measures of a run from what the layout set. The paper is
 * kept in portrait measures and turned only in pageWidth() and pageHeight(), so A4 landscape is
 * about 16838 twips wide and 11906 high.
 */
#include "platform/report/pagesetup.h"

#include "platform/report/units.h"

#include <cmath>

namespace report {

namespace {
const QSizeF a4Twips(twipsFromMillimetres(210), twipsFromMillimetres(297));
}

void PageSetup::setPaperSize(PaperSize paper)
{
    m_paper = paper;
}

void PageSetup::setCustomPaper(double width, double height)
{
    m_paper = PaperSize::Custom;
    m_custom = QSizeF(width, height);
}

void PageSetup::setPaperWidth(double width)
{
    // QSizeF counts as empty when either side is zero or less, as it is before a side is set. The
    // first side set thus borrows the other from A4, and setting that other one later keeps this
    // one.
    m_custom = QSizeF(width, m_custom.isEmpty() ? a4Twips.height() : m_custom.height());
}

void PageSetup::setPaperHeight(double height)
{
    m_custom = QSizeF(m_custom.isEmpty() ? a4Twips.width() : m_custom.width(), height);
}

double PageSetup::paperWidth() const
{
    return m_paper == PaperSize::Custom && !m_custom.isEmpty() ? m_custom.width() : a4Twips.width();
}

double PageSetup::paperHeight() const
{
    return m_paper == PaperSize::Custom && !m_custom.isEmpty() ? m_custom.height() : a4Twips.height();
}

double PageSetup::pageWidth() const
{
    return m_orientation == Orientation::Portrait ? paperWidth() : paperHeight();
}

double PageSetup::pageHeight() const
{
    return m_orientation == Orientation::Portrait ? paperHeight() : paperWidth();
}

void PageSetup::setMargins(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

int PageSetup::printWidth() const
{
    if (m_printWidth > 0)
        return m_printWidth;
    // A4 portrait with the default margins gives about 11906 - 2880 = 9026.
    return int(std::lround(pageWidth() - m_left - m_right));
}

} // namespace report
