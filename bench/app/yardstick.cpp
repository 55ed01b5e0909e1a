// The yardstick of the start-up benchmark: a bare Qt Widgets program with
// one window of 23 buttons, built with the program's flags, which writes
// "painted" and ends once its window has been painted, as the program does
// for the benchmark.
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class FirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    for (int i = 0; i < 23; ++i)
        grid->addWidget(new QPushButton(QStringLiteral("ボタン%1").arg(i + 1), &window), i / 3, i % 3);
    window.installEventFilter(new FirstPaint(&window));
    window.show();
    return QApplication::exec();
}
