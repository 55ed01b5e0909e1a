/*
 * Shows a run's pages one at a time in a window with buttons, a zoom list and keys. Page turns end
 * in setCurrentPage and zoom changes in setZoom; both pull the value into range, store it, tell
 * the view and bring the controls in step. The view keeps no page or zoom of its own but reads
 * them from the window whenever it measures or paints, so the window's fields have to be set
 * before the view is told.
 */
#include "platform/report/previewwindow.h"

#include "platform/report/pagepainter.h"
#include "platform/report/printing.h"
#include "platform/report/units.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/modal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int PaperBorder = 12; // grey around the paper, in pixels
// Has to stay in ascending order: the Ctrl keys take the first larger step from the front or the
// first smaller one from the back. The constructor selects index 2, the 1.0 that m_zoom starts
// with.
const double zoomSteps[] = {0.5, 0.75, 1.0, 1.5, 2.0};

} // namespace

// The current page drawn on a sheet of paper at the window's zoom.
class PageView : public QWidget
{
public:
    explicit PageView(PreviewWindow *window) : QWidget(window), m_window(window)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }

    // Rounds the paper up to whole pixels and adds the border on both sides: 793.7 pixels of paper
    // make a widget 794 + 24 = 818 wide.
    void updateSize()
    {
        const QSizeF paper = paperPixels();
        setFixedSize(int(std::ceil(paper.width())) + 2 * PaperBorder,
                     int(std::ceil(paper.height())) + 2 * PaperBorder);
        // Two zooms close together can round to the same size, and then the resize alone repaints
        // nothing.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const int index = m_window->currentPage();
        if (index < 0)
            return;
        const QSizeF paper = paperPixels();
        painter.fillRect(QRectF(QPointF(PaperBorder, PaperBorder), paper), Qt::white);
        // The clip is in pixels from the paper's corner, so it comes after the shift and before
        // the scale to twips. It keeps items that run off the page out of the grey border.
        painter.translate(PaperBorder, PaperBorder);
        painter.setClipRect(QRectF(QPointF(0, 0), paper));
        scaleToTwips(painter, logicalDpiX() * m_window->zoom(), logicalDpiY() * m_window->zoom());
        paintPage(painter, m_window->pages().page(index));
    }

private:
    // Unrounded, so that the sheet and the scale of its items agree: 12240 twips at 96 dpi and
    // zoom 0.5 are 408 pixels.
    QSizeF paperPixels() const
    {
        const PageSetup &setup = m_window->pages().setup();
        const double zoom = m_window->zoom();
        return QSizeF(setup.pageWidth() * logicalDpiX() * zoom / TwipsPerInch,
                      setup.pageHeight() * logicalDpiY() * zoom / TwipsPerInch);
    }

    // Not the same as parent(): the scroll area makes the view a child of its viewport.
    PreviewWindow *m_window;
};

PreviewWindow::PreviewWindow(const PageList &pages, QWidget *parent)
    : QWidget(parent, Qt::Window), m_pages(pages)
{
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(pages.caption());

    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new ui::CommandButton(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_first = button(QStringLiteral("firstPage"), QStringLiteral("先頭"));
    m_previous = button(QStringLiteral("previousPage"), QStringLiteral("前頁"));
    m_next = button(QStringLiteral("nextPage"), QStringLiteral("次頁"));
    m_last = button(QStringLiteral("lastPage"), QStringLiteral("最終"));
    m_print = button(QStringLiteral("print"), QStringLiteral("印刷"));
    QPushButton *close = button(QStringLiteral("close"), QStringLiteral("閉じる"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setMinimumWidth(80);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    // A focused combo box would take keys such as Home and End for its own list.
    m_zoomBox->setFocusPolicy(Qt::NoFocus);
    // Each entry carries its factor as data, which setZoom and updateControls go by; the text is
    // only for reading.
    for (double step : zoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(int(step * 100)), step);
    m_zoomBox->setCurrentIndex(2);

    auto *tools = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageLabel, m_next, m_last,
                                                       m_zoomBox, m_print, close})
        tools->addWidget(w);
    tools->addStretch();

    m_view = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);
    // The window takes the keys, so that PageUp/PageDown turn pages.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, &PreviewWindow::firstPage);
    connect(m_previous, &QPushButton::clicked, this, &PreviewWindow::previousPage);
    connect(m_next, &QPushButton::clicked, this, &PreviewWindow::nextPage);
    connect(m_last, &QPushButton::clicked, this, &PreviewWindow::lastPage);
    connect(m_print, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // activated comes only from the user's choice, so the setCurrentIndex in updateControls does
    // not lead back into setZoom.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toDouble()); });

    // Set directly, so no currentPageChanged goes out for the first page. The two calls below read
    // it.
    m_current = m_pages.isEmpty() ? -1 : 0;
    m_view->updateSize();
    updateControls();
    resize(900, 1000);
}

PreviewWindow::~PreviewWindow() = default;

// Pulls any index to the nearest page: of 5 pages, 9 gives index 4 and -1 gives 0. The signal goes
// out only on a real change, and last, when the controls already show the new page.
void PreviewWindow::setCurrentPage(int index)
{
    if (m_pages.isEmpty())
        return;
    index = std::clamp(index, 0, int(m_pages.count()) - 1);
    if (index == m_current)
        return;
    m_current = index;
    m_view->update();
    updateControls();
    emit currentPageChanged(m_current);
}

void PreviewWindow::setZoom(double zoom)
{
    // The range is wider than the zoom list. It also keeps zero away from qFuzzyCompare, which
    // compares relative to the values and is no use there.
    zoom = std::clamp(zoom, 0.25, 4.0);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    m_view->updateSize();
    updateControls();
}

// These four leave the range to setCurrentPage: a step past either end lands on the page already
// shown and changes nothing.
void PreviewWindow::firstPage() { setCurrentPage(0); }
void PreviewWindow::previousPage() { setCurrentPage(m_current - 1); }
void PreviewWindow::nextPage() { setCurrentPage(m_current + 1); }
void PreviewWindow::lastPage() { setCurrentPage(int(m_pages.count()) - 1); }

// A cancelled dialog ends as quietly as a finished job; only a failure opens a message.
void PreviewWindow::print()
{
    QString error;
    if (printPages(m_pages, m_printer, true, this, &error) == PrintOutcome::Failed) {
        ui::Modal::message(this, windowTitle(), QStringLiteral("印刷できませんでした。\n%1").arg(error),
                           ui::MsgIcon::Warning, ui::MsgButtons::Ok, ui::MsgDefault::First);
    }
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: previousPage(); return;
    case Qt::Key_Home: firstPage(); return;
    case Qt::Key_End: lastPage(); return;
    case Qt::Key_Plus:
    // On many keyboards the plus key without Shift arrives as Equal.
    case Qt::Key_Equal:
        if (ctrl) {
            for (double step : zoomSteps) {
                // From 1.0 this finds 1.5, from a zoom of 0.6 it finds 0.75. The small margin
                // keeps the current step from counting as larger through rounding; at 2.0 nothing
                // is found and the zoom stays.
                if (step > m_zoom + 1e-9) {
                    setZoom(step);
                    break;
                }
            }
            return;
        }
        break;
    case Qt::Key_Minus:
        if (ctrl) {
            for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it) {
                if (*it < m_zoom - 1e-9) {
                    setZoom(*it);
                    break;
                }
            }
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWindow::updateControls()
{
    const int count = int(m_pages.count());
    // Without pages m_current is -1, which reads "0 / 0" and leaves the page buttons and printing
    // disabled.
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_current + 1).arg(count));
    m_first->setEnabled(m_current > 0);
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current >= 0 && m_current < count - 1);
    m_last->setEnabled(m_current >= 0 && m_current < count - 1);
    m_print->setEnabled(count > 0);
    // A zoom between the steps, such as 1.25, is not found, and the box keeps its entry.
    const int zoomIndex = m_zoomBox->findData(m_zoom);
    if (zoomIndex >= 0)
        m_zoomBox->setCurrentIndex(zoomIndex);
}

PreviewWindow *showPreview(const PageList &pages, QWidget *parent)
{
    auto *window = new PreviewWindow(pages, parent);
    // The returned pointer is valid only until the window is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

PreviewWindow *previewReport(Layout &layout, QWidget *parent, QString *error)
{
    const PageList pages = layout.run();
    // Failure is told by the error text, not by the page count: a run without pages and without an
    // error still opens a window.
    if (!layout.errorString().isEmpty()) {
        if (error)
            *error = layout.errorString();
        return nullptr;
    }
    if (error)
        error->clear();
    return showPreview(pages, parent);
}

} // namespace report
