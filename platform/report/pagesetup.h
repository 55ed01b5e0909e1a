#pragma once

#include <QSizeF>

namespace report {

// Paper codes as the layouts name them.
enum class PaperSize { A4 = 9, Custom = 256 };
enum class Orientation { Portrait = 1, Landscape = 2 };

// The paper, margins and copies of a run. Lengths in twips. A layout that
// sets nothing gets A4 portrait with margins of one inch and one copy.
class PageSetup
{
public:
    PaperSize paperSize() const { return m_paper; }
    // Custom takes the sides set so far (A4's where none were set).
    void setPaperSize(PaperSize paper);
    // Switches to a custom paper of the given size (portrait measures).
    void setCustomPaper(double width, double height);
    // The sides of the custom paper. They act only while the paper is
    // custom: a side set on A4 keeps the page A4, so a layout that sets a
    // paper height after choosing A4 still prints A4 pages.
    void setPaperWidth(double width);
    void setPaperHeight(double height);
    // The paper's portrait measures.
    double paperWidth() const;
    double paperHeight() const;

    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }

    // The page as printed: the paper turned by the orientation.
    double pageWidth() const;
    double pageHeight() const;

    int leftMargin() const { return m_left; }
    int topMargin() const { return m_top; }
    int rightMargin() const { return m_right; }
    int bottomMargin() const { return m_bottom; }
    void setLeftMargin(int twips) { m_left = twips; }
    void setTopMargin(int twips) { m_top = twips; }
    void setRightMargin(int twips) { m_right = twips; }
    void setBottomMargin(int twips) { m_bottom = twips; }
    void setMargins(int left, int top, int right, int bottom);

    // The width of the sections; 0 means the page width between the margins.
    int printWidth() const;
    void setPrintWidth(int twips) { m_printWidth = twips; }

    // Below 1 counts as 1.
    int copies() const { return m_copies; }
    void setCopies(int copies)
    {
        m_copies = copies < 1 ? 1 : copies;
        m_copiesSet = true;
    }
    // Whether the layout chose its copies; a run that did not prints as
    // many as its printer was last told (printing.h).
    bool hasCopies() const { return m_copiesSet; }

    friend bool operator==(const PageSetup &, const PageSetup &) = default;

private:
    PaperSize m_paper = PaperSize::A4;
    QSizeF m_custom;            // sides of the custom paper; empty: A4's
    Orientation m_orientation = Orientation::Portrait;
    int m_left = 1440, m_top = 1440, m_right = 1440, m_bottom = 1440;
    int m_printWidth = 0;
    int m_copies = 1;
    bool m_copiesSet = false;
};

} // namespace report
