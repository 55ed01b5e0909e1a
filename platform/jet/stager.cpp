/*
 * Runs the stager program as a child process on one Jet file and turns its output and exit status
 * into a StageResult. runStager blocks its caller: it starts the child under a time limit, then
 * alternates between waiting for output and parsing the complete lines, which feed the progress
 * callback and the notes of the result. Once the child has ended, its exit code, the "staged" line
 * and the target file together decide the outcome.
 */
#include "platform/jet/stager.h"

#include "platform/jet/reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace jet {

namespace {

QString g_stagerPath;

// Reverses field() of the stager process, which percent-encodes names so that a tab or newline
// inside one cannot break up a protocol line.
QString unescape(const QByteArray &field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

} // namespace

// An empty path brings back the lookup in stagerPath().
void setStagerPath(const QString &path) { g_stagerPath = path; }

QString stagerPath()
{
    if (!g_stagerPath.isEmpty())
        return g_stagerPath;
    QString folder = qEnvironmentVariable("RUMO_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QString::fromLatin1(StagerName));
}

StageResult runStager(const QString &source, const QString &target, const StageOptions &options)
{
    StageResult result;
    // The common exit of runStager. Notes gathered before a failure stay in the result.
    auto finish = [&](StageResult::Outcome outcome, const QString &detail) {
        result.outcome = outcome;
        result.detail = detail;
        if (outcome != StageResult::Outcome::Staged)
            QFile::remove(target);
        return result;
    };
    if (QFileInfo::exists(target))
        return finish(StageResult::Outcome::Failed, QStringLiteral("target exists"));

    const qint64 megabytes = QFileInfo(source).size() >> 20;
    // A file of 100 MB gets 60 + 1000 = 1060 seconds; from 354 MB on the limit stays at 3600.
    const int seconds = options.timeoutSeconds > 0 ? options.timeoutSeconds
                                                   : int(std::min<qint64>(60 + 10 * megabytes, 3600));
    QStringList args{QStringLiteral("--seconds"), QString::number(seconds), source, target};
    args += options.tables;

    QProcess p;
    p.setProgram(stagerPath());
    p.setArguments(args);
    // The child resolves relative arguments against this folder, so source and target have to be
    // absolute paths.
    p.setWorkingDirectory(QFileInfo(target).absolutePath());
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(30000))
        return finish(StageResult::Outcome::Failed, QStringLiteral("the stager did not start: ") + p.errorString());

    // Started once the child runs, so a slow start costs it nothing. A limit of 60 seconds gives a
    // deadline of 65000 ms: a busy child meets its own processor limit first, and this clock
    // catches one that merely waits. Time spent in the progress callback counts too.
    QElapsedTimer clock;
    clock.start();
    // The stager limits its own processor time; this is the wall-clock limit.
    const qint64 deadline = qint64(seconds) * 1000 + 5000;
    QByteArray pending, errors;
    QString childDetail;
    bool done = false;
    auto takeLines = [&]() {
        pending += p.readAllStandardOutput();
        qsizetype nl;
        // A read may end in the middle of a line, even of a number; the rest stays in pending
        // until its newline arrives.
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> f = pending.left(nl).split('\t');
            pending.remove(0, nl + 1);
            if (f.value(0) == "progress" && f.size() == 3) {
                if (options.progress)
                    options.progress(f[1].toLongLong(), f[2].toLongLong());
            } else if (f.value(0) == "skipped" && f.size() == 4) {
                result.skippedColumns << StageNote{unescape(f[1]), unescape(f[2]), unescape(f[3]), 0};
            } else if (f.value(0) == "unreadable" && f.size() == 5) {
                StageNote note{unescape(f[1]), unescape(f[2]), {}, f[3].toLongLong(), {}};
                // Splitting an empty field yields one empty entry, which must not become row 0.
                for (const QByteArray &n : f[4].split(','))
                    if (!n.isEmpty())
                        note.rows << n.toLongLong();
                result.unreadableValues << note;
            } else if (f.value(0) == "staged") {
                done = true;
            } else if (f.value(0) == "detail" && f.size() == 2) {
                childDetail = unescape(f[1]);
            }
        }
        // The library's warnings, kept short for the log.
        errors += p.readAllStandardError();
        if (errors.size() > 8192)
            errors = errors.right(8192);
    };
    while (p.state() != QProcess::NotRunning) {
        const qint64 left = deadline - clock.elapsed();
        if (left <= 0) {
            // The child has to be gone before finish() removes the target, or it could still be
            // writing there.
            p.kill();
            p.waitForFinished(10000);
            return finish(StageResult::Outcome::NotReadable, QStringLiteral("the stager took too long"));
        }
        // The cap of 250 ms also gets stderr drained while stdout is silent.
        p.waitForReadyRead(int(std::min<qint64>(left, 250)));
        takeLines();
    }
    // Picks up what arrived between the last read and the end of the child.
    takeLines();
    if (p.exitStatus() != QProcess::NormalExit)
        return finish(StageResult::Outcome::NotReadable, QStringLiteral("the stager ended abnormally")
                                                         + (errors.isEmpty() ? QString() : QStringLiteral(": ")
                                                                + QString::fromUtf8(errors.right(400))));
    switch (StageStatus(p.exitCode())) {
    case StageStatus::Ok:
        // Exit code 0 is not enough: the closing "staged" line and the file must be there as well.
        if (!done || !QFileInfo(target).isFile())
            return finish(StageResult::Outcome::NotReadable, QStringLiteral("the stager gave no result"));
        return finish(StageResult::Outcome::Staged, {});
    case StageStatus::NotJet:
    case StageStatus::Damaged:
        return finish(StageResult::Outcome::NotReadable, childDetail);
    case StageStatus::WriteFailed:
        return finish(StageResult::Outcome::Failed, QStringLiteral("the staged copy cannot be written: ") + childDetail);
    case StageStatus::Usage:
        break;
    }
    // Any other end (a checker that stops the process with its own code
    // counts here) is the stager dying on the file.
    return finish(StageResult::Outcome::NotReadable, QStringLiteral("the stager ended abnormally (exit %1): %2")
                                                         .arg(p.exitCode()).arg(childDetail));
}

} // namespace jet
