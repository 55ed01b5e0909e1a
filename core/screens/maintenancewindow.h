#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace core {

// The small window the monthly maintenance shows at the first start of a
// month: which step runs and a bar of how far it is, so that a long backup
// and compaction are not a wait with nothing on screen. It shows itself on
// the first report and is gone once the caller deletes it.
class MaintenanceWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MaintenanceWindow(QWidget *parent = nullptr);

    // Shows the step and the bar at percent (0 to 100) and paints at once.
    void report(const QString &step, int percent);

    QString step() const;
    int percent() const;

protected:
    // The work goes on whatever the window frame is told: it stays.
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_step;
    QProgressBar *m_bar;
};

} // namespace core
