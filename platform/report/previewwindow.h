#pragma once

#include "platform/report/layout.h"
#include "platform/report/pagelist.h"

#include <QPrinter>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

class PageView;

// The preview of one run: a window of its own, titled with the report's
// caption, that keeps its page list however often the layout runs again.
// Pages are turned with the buttons or PageUp/PageDown/Home/End, zoomed with
// the zoom list or Ctrl +/−, and printed after the printer dialog.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(const PageList &pages, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    const PageList &pages() const { return m_pages; }

    // 0-based; -1 when the run has no page.
    int currentPage() const { return m_current; }
    void setCurrentPage(int index);
    // 1.0 shows the page at its real size.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    // The printer of this window's prints; it keeps the last dialog's choice.
    QPrinter &printer() { return m_printer; }

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void print();

signals:
    void currentPageChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateControls();

    PageList m_pages;
    int m_current = -1;
    double m_zoom = 1.0;
    QPrinter m_printer{QPrinter::HighResolution};
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
    QPushButton *m_print = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
};

// Opens a new preview window for the pages, modeless and deleted when it
// closes, and returns at once.
PreviewWindow *showPreview(const PageList &pages, QWidget *parent = nullptr);

// Runs the layout and previews the run; nullptr, with the run's error in
// *error, when the run failed.
PreviewWindow *previewReport(Layout &layout, QWidget *parent = nullptr, QString *error = nullptr);

} // namespace report
