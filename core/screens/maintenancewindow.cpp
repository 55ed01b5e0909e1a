/*
 * A small titled progress window that its owner updates through report() while the work holds the
 * same thread. The label and the bar are the only state: report() compares new values with them,
 * and step() and percent() read them back.
 */
#include "core/screens/maintenancewindow.h"

#include "platform/ui/repaint.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace core {

// With CustomizeWindowHint, only the title hint given here applies, so the frame asks for no close
// button.
MaintenanceWindow::MaintenanceWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MaintenanceWindow"));
    setWindowTitle(QStringLiteral("RumoⅡ販売管理"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("月初めの保守をしています。しばらくお待ちください。"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    m_step = new QLabel(this);
    m_step->setObjectName(QStringLiteral("lblStep"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("barStep"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(heading);
    layout->addWidget(m_step);
    layout->addWidget(m_bar);
    // At least 420 wide, at the layout's own height. The step label is still empty here, and later
    // texts do not widen the window.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MaintenanceWindow::report(const QString &step, int percent)
{
    // QProgressBar ignores a value outside its range; clamping makes 130 show as 100.
    const int value = qBound(0, percent, 100);
    // The visibility test lets a first report of an empty step at 0 through, so that it shows the
    // window.
    if (isVisible() && step == m_step->text() && value == m_bar->value())
        return;
    m_step->setText(step);
    m_bar->setValue(value);
    if (!isVisible())
        show();
    // The work runs on this thread: paint now; a click or key meanwhile is
    // dropped, not carried out on the menu once the work is done.
    ui::repaintDroppingInput();
}

void MaintenanceWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

QString MaintenanceWindow::step() const
{
    return m_step->text();
}

int MaintenanceWindow::percent() const
{
    return m_bar->value();
}

} // namespace core
