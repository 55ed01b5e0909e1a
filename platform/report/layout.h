#pragma once

#include "platform/report/control.h"
#include "platform/report/pagelist.h"
#include "platform/report/pagesetup.h"
#include "platform/report/rowsource.h"
#include "platform/report/section.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace report {

class Run;

// A banded report layout: page setup, five sections of controls, a data
// source and event code. A subclass builds its control tables and connects
// its handlers in its constructor (the constructor is the layout's
// initialisation); run() lays it out into a page list, as often as needed.
//
// Event order of a run (run.cpp gives the whole protocol):
//   report start; for each page: page start, page header format/before
//   print/after print; group header; per row: detail format, before print,
//   after print; group footer; page footer format/before print/after print,
//   page end; report end.
class Layout
{
public:
    using Handler = std::function<void()>;

    Layout();
    virtual ~Layout();
    Layout(const Layout &) = delete;
    Layout &operator=(const Layout &) = delete;

    // The title of the preview window and the printer's document name.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    PageSetup &pageSetup() { return m_setup; }
    const PageSetup &pageSetup() const { return m_setup; }

    Section &pageHeader() { return m_pageHeader; }
    Section &groupHeader() { return m_groupHeader; }
    Section &detail() { return m_detail; }
    Section &groupFooter() { return m_groupFooter; }
    Section &pageFooter() { return m_pageFooter; }
    Section &section(SectionKind kind);
    const Section &section(SectionKind kind) const;

    // A control of any section by name.
    Control *find(const QString &name) const;
    // Throws std::invalid_argument when there is none (a run reports it).
    Control &control(const QString &name) const;

    // Rows for the bound fields; without a source the detail prints once.
    void setDataSource(std::shared_ptr<RowSource> source) { m_source = std::move(source); }
    std::shared_ptr<RowSource> dataSource() const { return m_source; }

    // When set, the detail is formatted once more after the last row, with
    // isDataExhausted() true and the fields as the last row left them.
    // Such a band prints like any other and repeats while its handler asks
    // printAgain(); the repetition ends at the foot of the page, never
    // starting a new one.
    bool formatsPastData() const { return m_formatsPastData; }
    void setFormatsPastData(bool on) { m_formatsPastData = on; }

    void onReportStart(Handler handler) { m_reportStart = std::move(handler); }
    void onReportEnd(Handler handler) { m_reportEnd = std::move(handler); }
    void onPageStart(Handler handler) { m_pageStart = std::move(handler); }
    void onPageEnd(Handler handler) { m_pageEnd = std::move(handler); }

    // A new run from report start to report end, laid out at once. On a
    // failure (a handler that throws, a run that never ends) the list is
    // empty and errorString() says why.
    PageList run();
    QString errorString() const { return m_error; }

    // --- Inside a run, from the event handlers.
    bool isRunning() const { return m_run != nullptr; }
    // The page being laid out, from 1; a sub-report reads its parent's.
    int pageNumber() const;
    // Pages laid out so far; in report end, the pages of the run.
    int pageCount() const;
    // The detail is formatted past the last row (see setFormatsPastData).
    bool isDataExhausted() const;
    // While the run's last page is finished: its page footer and page end.
    bool isLastPage() const;
    // The current row's value of a column.
    QVariant fieldValue(const QString &field) const;

    // Run control, from the detail's format handler; each request holds for
    // the band being formatted.
    // Print this band, then format the detail again without moving on.
    void printAgain();
    // Start a new page before this band (not when the page holds no band
    // yet) or after it (when anything follows). In a sub-report the parent's
    // band continues on the next page at that point.
    void newPageBefore();
    void newPageAfter();
    // End the run now: this band and the group footer do not print; the
    // page is finished with its footer and report end follows.
    void endRun();
    // Report end only: drop a page of the run (0 = first). False when the
    // index is out of range or it is not report end.
    bool removePage(int index);

private:
    friend class Run;

    QString m_caption;
    PageSetup m_setup;
    Section m_pageHeader{SectionKind::PageHeader};
    Section m_groupHeader{SectionKind::GroupHeader};
    Section m_detail{SectionKind::Detail};
    Section m_groupFooter{SectionKind::GroupFooter};
    Section m_pageFooter{SectionKind::PageFooter};
    std::shared_ptr<RowSource> m_source;
    bool m_formatsPastData = false;
    Handler m_reportStart, m_reportEnd, m_pageStart, m_pageEnd;
    QString m_error;
    Run *m_run = nullptr;
};

} // namespace report
