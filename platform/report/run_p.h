#pragma once

// The run of a layout; private to the engine (layout.cpp, run.cpp).

#include "platform/report/layout.h"

#include <QList>

namespace report {

class PageSpool;

enum class PageField { None, Number, Count };

// An item while the run lasts: page number and page count fields get their
// text when the item lands on a page and when the run is complete.
struct RunItem
{
    PageItem item;
    PageField field = PageField::None;
    QString format;
};

// A control of a laid-out section with its grown and pushed geometry.
struct Placement
{
    Control *control = nullptr;
    int left = 0, top = 0, width = 0, height = 0;
    QList<RunItem> subItems; // a sub-report's bands, already printed
};

// A section laid out, before it prints: positions relative to its top left.
struct Band
{
    int height = 0;
    QList<Placement> placements;
    QList<int> breaks;      // where the band may continue on the next page
    QList<int> forced;      // where it must: page breaks its sub-reports asked for
};

// A band of a sub-report, as its parent receives it.
struct FlatBand
{
    int height = 0;
    QList<RunItem> items;
    QList<int> breaks;
    QList<int> forced;
    bool breakBefore = false; // the sub-report asked for a new page before it
};

class Run
{
public:
    Run(Layout &layout, Run *parent);
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    PageList execute();
    QList<FlatBand> executeNested();

    int pageNumber() const;
    int pageCount() const;
    bool isDataExhausted() const { return m_exhausted; }
    bool isLastPage() const;
    QVariant fieldValue(const QString &field) const;
    void requestPrintAgain();
    void requestNewPageBefore();
    void requestNewPageAfter();
    void requestEnd();
    bool removePage(int index);

private:
    bool nested() const { return m_parent != nullptr; }
    Run &root();
    void countEvent();

    void reportStart();
    void body();
    void reportEnd();
    void rewind();
    bool atEnd() const;
    void advance();
    void bind();

    Band measure(const Section &section);
    int grownTextHeight(const Control &control) const;
    double fittedTextSize(const Control &control, const QString &text, int width, int height) const;
    QList<RunItem> itemsOf(const Band &band) const;

    void formatAndPlace(Section &section);
    void appendFlat(Section &section, const Band &band);
    bool flatPrintsAnything() const;
    bool placeDetail(Section &detail, const Band &band, bool pastData);
    bool placeBand(Section &section, const Band &band, bool pastData);
    void putItems(const QList<RunItem> &items, int fromY, int toY, int dx, int dy);
    void putItems(QList<RunItem> &&items, int dx, int dy);
    void putItem(RunItem &&run, int dx, int dy);
    static bool printsNothing(const Band &band);
    void finishRow();
    void openPage();
    void closePage();
    bool honourPendingBreak(bool pastData);
    double available() const { return m_bodyBottom - m_y; }

    Layout &m_layout;
    Run *m_parent;
    Run *m_previousRun;

    // Data.
    bool m_singleRow = false;
    bool m_singleRowDone = false;
    bool m_exhausted = false;

    // Requests from the detail's format handler.
    bool m_printAgain = false, m_breakBefore = false, m_breakAfter = false, m_end = false;
    bool m_inReportEnd = false;
    bool m_lastPage = false;

    // Pages (main run).
    PageSetup m_setup;
    std::shared_ptr<RowSource> m_source;
    std::shared_ptr<PageSpool> m_pages;  // the closed pages
    QList<RunItem> m_page;
    bool m_pageOpen = false;
    bool m_pendingBreak = false;
    bool m_bodyEmpty = true;
    int m_y = 0;
    double m_bodyBottom = 0;
    int m_column = 0, m_rowTop = 0, m_rowHeight = 0;

    // Sub-report output.
    QList<FlatBand> m_flat;
    bool m_flatBreakPending = false;

    qint64 m_events = 0;
};

} // namespace report
