#pragma once

// A job sent through the print path and read back: a print daemon of the
// test program's own (a private cupsd, see PrintDaemon), a PDF queue of the
// test's own on it, the printer dialog answered with that queue, and the
// job's text read from the queue's output file. No daemon fails the test.

#include "tests/support/screenkit.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <sys/un.h>
#include <unistd.h>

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

// A CUPS daemon of this test program alone: configuration, spool, state,
// logs, output and its socket in a temporary folder of its own, so that test
// programs running at the same time (other build trees too) never meet, the
// system's print configuration and queue list are never touched and no root
// is needed. Started before the first test, with CUPS_SERVER pointed at its
// socket before anything of the print system is loaded; stopped after the
// last, and it dies with the test program if that crashes.
class PrintDaemon : public ::testing::Environment
{
public:
    static PrintDaemon &instance()
    {
        static PrintDaemon *daemon = [] {
            auto *d = new PrintDaemon;
            ::testing::AddGlobalTestEnvironment(d);  // gtest owns it
            return d;
        }();
        return *daemon;
    }

    // Empty when the daemon runs; else why not.
    QString error() const { return m_error; }
    QString outdir() const { return m_dir ? m_dir->filePath(QStringLiteral("out")) : QString(); }

    // Sets up the PDF queue `queue` (once): the print system's generic PDF
    // printer on a file device, writing every job to <outdir>/<queue>.pdf.
    QString addQueue(const QString &queue)
    {
        if (!m_error.isEmpty() || m_queues.contains(queue))
            return m_error;
        int code = 0;
        QString err;
        runTool(tool("lpadmin"),
                {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("file://%1/%2.pdf").arg(outdir(), queue), QStringLiteral("-m"),
                 QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd")},
                &code, &err);
        if (code != 0)
            return QStringLiteral("the PDF queue %1 cannot be set up (is cups-filters installed?): %2")
                .arg(queue, err.trimmed());
        m_queues.insert(queue);
        return {};
    }

    void SetUp() override { m_error = start(); }

    void TearDown() override
    {
        if (m_cupsd && m_cupsd->state() != QProcess::NotRunning) {
            m_cupsd->terminate();
            if (!m_cupsd->waitForFinished(10000))
                m_cupsd->kill();
            m_cupsd->waitForFinished(5000);
        }
        m_cupsd.reset();
        m_dir.reset();
        m_queues.clear();
    }

private:
    static QString tool(const char *name)
    {
        const QString n = QString::fromLatin1(name);
        QString path = QStandardPaths::findExecutable(n);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(n, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                      QStringLiteral("/usr/local/sbin")});
        return path;
    }

    static bool write(const QString &path, const QString &text)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0 && f.flush();
    }

    QString start()
    {
        const QString cupsd = tool("cupsd");
        if (cupsd.isEmpty() || tool("lpadmin").isEmpty() || tool("lpstat").isEmpty())
            return QStringLiteral("CUPS is not installed (scripts/setup installs cups, cups-client and cups-filters)");
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/rumo-cups-XXXXXX"));
        if (!m_dir->isValid())
            return QStringLiteral("cannot make a temporary folder: ") + m_dir->errorString();
        const QDir d(m_dir->path());
        const QString socket = d.filePath(QStringLiteral("sock/cups.sock"));
        if (socket.toLocal8Bit().size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
            return QStringLiteral("the temporary folder's path is too long for a socket: ") + socket;
        const bool root = ::geteuid() == 0;
        for (const char *sub : {"root", "cache", "state", "log", "spool/tmp", "out", "sock"})
            if (!d.mkpath(QString::fromLatin1(sub)))
                return QStringLiteral("cannot make ") + d.filePath(QString::fromLatin1(sub));
        // Run as root, the daemon hands the jobs' filters to the user lp, who
        // must pass through the folder; the socket and the output stay ours.
        const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(d.path(), root ? owner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                     | QFile::ExeOther
                                              : owner);
        QFile::setPermissions(d.filePath(QStringLiteral("sock")), owner);
        QFile::setPermissions(d.filePath(QStringLiteral("out")), owner);

        // Every folder of the daemon's is named: none of the system's is used.
        // TempDir lies in RequestRoot, where the daemon gives it to the user
        // the filters run as. As root, cupsd wants a User other than root and
        // a Group other than the SystemGroup; as anyone else it runs as that
        // user and takes neither.
        QString files = QStringLiteral("FileDevice Yes\n"
                                       "ServerRoot %1/root\n"
                                       "RequestRoot %1/spool\n"
                                       "TempDir %1/spool/tmp\n"
                                       "CacheDir %1/cache\n"
                                       "StateDir %1/state\n"
                                       "Printcap %1/state/printcap\n"
                                       "ErrorLog %1/log/error_log\n"
                                       "AccessLog %1/log/access_log\n"
                                       "PageLog %1/log/page_log\n"
                                       "CreateSelfSignedCerts no\n")
                            .arg(d.path());
        if (root)
            files += QStringLiteral("User lp\nGroup lp\nSystemGroup root\n");
        // The socket is its only way in (no network port, no browsing); its
        // folder is ours alone, so every request on it may be answered.
        const QString conf = QStringLiteral("Listen %1\n"
                                            "Browsing No\n"
                                            "BrowseLocalProtocols none\n"
                                            "WebInterface No\n"
                                            "DefaultAuthType None\n"
                                            "LogLevel warn\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                            "<Policy default>\n"
                                            "  JobPrivateAccess default\n  JobPrivateValues default\n"
                                            "  SubscriptionPrivateAccess default\n  SubscriptionPrivateValues default\n"
                                            "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                            "</Policy>\n")
                                 .arg(socket);
        const QString filesPath = d.filePath(QStringLiteral("cups-files.conf"));
        const QString confPath = d.filePath(QStringLiteral("cupsd.conf"));
        if (!write(filesPath, files) || !write(confPath, conf))
            return QStringLiteral("cannot write the daemon's configuration in ") + d.path();

        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        m_cupsd = std::make_unique<QProcess>();
        m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_cupsd->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), confPath, QStringLiteral("-s"), filesPath});
        if (!m_cupsd->waitForStarted(10000))
            return QStringLiteral("cupsd cannot be started: ") + m_cupsd->errorString();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            if (m_cupsd->waitForFinished(100))
                return QStringLiteral("cupsd ended at once: %1 %2")
                    .arg(QString::fromLocal8Bit(m_cupsd->readAll()).trimmed(), log());
            if (QFile::exists(socket) && runTool(tool("lpstat"), {QStringLiteral("-r")}).contains(QLatin1String("is running")))
                return {};
        }
        return QStringLiteral("cupsd did not answer on %1: %2").arg(socket, log());
    }

    QString log() const
    {
        QFile f(m_dir->filePath(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_cupsd;
    QSet<QString> m_queues;
    QString m_error;
};

// The daemon starts with the test program, before its first test.
inline PrintDaemon &g_printDaemon = PrintDaemon::instance();

class PdfQueue
{
public:
    QString queue, outdir;

    // Sets the queue RumoPDF-<name> up and answers every printer dialog
    // with it; call through ASSERT_NO_FATAL_FAILURE. Tests that print at the
    // same time each need a queue of their own: the file device writes every
    // job of a queue to the same file.
    void setUp(const QString &name)
    {
        PrintDaemon &daemon = PrintDaemon::instance();
        ASSERT_EQ(daemon.error(), QString()) << "no print daemon: " << qPrintable(daemon.error());
        queue = QStringLiteral("RumoPDF-") + name;
        outdir = daemon.outdir();
        const QString error = daemon.addQueue(queue);
        ASSERT_EQ(error, QString()) << qPrintable(error);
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
