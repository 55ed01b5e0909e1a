#pragma once

// A job sent through the system's print path and read back: the CUPS daemon
// with a PDF queue of the test's own (scripts/print-queue <name> starts the
// daemon and sets the queue up), the printer dialog answered with that
// queue, and the job's text read from the queue's output file. No daemon
// fails the test.

#include "tests/support/screenkit.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace testing_support {

// Runs a program to its end (at most a minute); its standard output.
inline QString runTool(const QString &program, const QStringList &args, int *code = nullptr, QString *err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        p.kill();
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfQueue
{
public:
    QString queue, outdir;

    // Sets the queue `name` up and answers every printer dialog with it;
    // call through ASSERT_NO_FATAL_FAILURE.
    void setUp(const QString &name)
    {
        int code = 0;
        QString err;
        const QString script = qEnvironmentVariable("RUMO_SOURCE_DIR") + QStringLiteral("/scripts/print-queue");
        const QStringList out = runTool(script, {name}, &code, &err).trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(code, 0) << "no print queue: " << qPrintable(err.trimmed());
        ASSERT_EQ(out.size(), 2) << qPrintable(out.join(QLatin1Char(' ')));
        queue = out[0];
        outdir = out[1];
        m_modal.answerWith([this](const ui::ModalRequest &r) {
            if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
                d->printer()->setOutputFormat(QPrinter::NativeFormat);
                d->printer()->setPrinterName(queue);
            }
            return ui::ModalAnswer::ofCode(QDialog::Accepted);
        });
    }

    // The text of the queue's output that holds the token, once a job
    // written since `since` is through; empty after a minute without.
    QString awaitOutput(const QString &token, const QDateTime &since, QString *file) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            // The queue of this test alone writes this file.
            for (const QFileInfo &f : QDir(outdir).entryInfoList({queue + QStringLiteral(".pdf")}, QDir::Files)) {
                if (f.lastModified() < since.addSecs(-1))
                    continue;
                const QString text =
                    runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.filePath(), QStringLiteral("-")});
                if (text.contains(token)) {
                    *file = f.filePath();
                    return text;
                }
            }
            QThread::msleep(200);
        }
        return {};
    }

private:
    ModalScript m_modal;
};

} // namespace testing_support
