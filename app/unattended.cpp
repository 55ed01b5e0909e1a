/*
 * Lets the program run with nobody at the screen: a handler answers modal requests by their kind,
 * and an event filter turns a window's first paint event into a queued report, closing of the
 * databases and exit.
 */
#include "app/unattended.h"

#include "platform/ui/modal.h"

#include "core/session.h"
#include "core/startup.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace app {

void installUnattendedAnswers()
{
    if (qEnvironmentVariable("RUMO_UNATTENDED") != QLatin1String("1"))
        return;
    ui::Modal::setHandler([](const ui::ModalRequest &r) {
        std::fprintf(stderr, "modal %s: %s: %s\n", qPrintable(r.kind), qPrintable(r.title),
                     qPrintable(r.text));
        std::fflush(stderr);
        if (r.kind == QLatin1String("message"))
            return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::No : ui::Ok);
        if (r.kind == QLatin1String("dialog") || r.kind == QLatin1String("printer"))
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        return ui::ModalAnswer();
    });
}

namespace {

class FirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            // Further paints may come before the timer fires; the flag keeps the line and the exit
            // to one.
            m_seen = true;
            // After this paint has run to its end: the benchmark's clock
            // stops at this line, the end of the process is timed apart.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                // Into a pipe stdout is block-buffered: unflushed, the line would arrive only at
                // exit and the benchmark would time that.
                std::fflush(stdout);
                core::closeDatabases(core::session());
                QCoreApplication::exit(0);
            });
        }
        // Passes the event on; returning true would swallow the paint.
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void exitAfterFirstPaint(QWidget *window)
{
    window->installEventFilter(new FirstPaint(window));
    window->update();
}

} // namespace app
