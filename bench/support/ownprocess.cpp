/*
 * Runs a registered job in a second copy of the program and brings back two memory figures. The
 * parent puts the job's name and arguments into environment variables and starts its own
 * executable; there runOwnProcessJob() finds the name, runs the job and prints the held and peak
 * MB on stdout, which the parent parses. The job must be registered before that call, in the child
 * as well.
 */
#include "bench/support/ownprocess.h"

#include "bench/support/iterations.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <malloc.h>

namespace bench_support {

namespace {

const char *const JobVariable = "RUMO_BENCH_OWN_PROCESS_JOB";
const char *const ArgsVariable = "RUMO_BENCH_OWN_PROCESS_ARGS";
// Joins the arguments into one variable, so no argument may contain this character. An empty list
// arrives as one empty string.
const QChar ArgSeparator(0x1f);

QHash<QString, OwnProcessJob> &jobs()
{
    // A local static exists from its first use, so jobs can register from other files in whatever
    // order those are initialised.
    static QHash<QString, OwnProcessJob> all;
    return all;
}

} // namespace

bool registerOwnProcessJob(const QString &name, OwnProcessJob job)
{
    jobs().insert(name, std::move(job));
    return true;
}

ProcessPeak peakInOwnProcess(const QString &job, const QStringList &args)
{
    ProcessPeak r;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(JobVariable), job);
    env.insert(QString::fromLatin1(ArgsVariable), args.join(ArgSeparator));
    child.setProcessEnvironment(env);
    // Only stderr is passed through; stdout is read for the figures, so other output there would
    // spoil the parse.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        r.error = QStringLiteral("the job %1 failed in its own process").arg(job);
        return r;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2) {
        r.error = QStringLiteral("the job %1 gave no figures").arg(job);
        return r;
    }
    r.heldMb = figures[0].toDouble();
    r.peakMb = figures[1].toDouble();
    r.ok = true;
    return r;
}

int runOwnProcessJob()
{
    const QString name = qEnvironmentVariable(JobVariable);
    if (name.isEmpty())
        return -1;
    const auto job = jobs().constFind(name);
    if (job == jobs().constEnd()) {
        std::fprintf(stderr, "no job %s in this program\n", qPrintable(name));
        return 2;
    }
    double held = -1;
    const auto start = [&held] {
        // Memory freed by the set-up goes back to the system, then the
        // kernel's mark of the peak is set back to what is held now.
        malloc_trim(0);
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        if (f.open(QIODevice::WriteOnly))
            f.write("5");
        held = residentMb();
    };
    const QStringList args = qEnvironmentVariable(ArgsVariable).split(ArgSeparator);
    // held is still -1 when the job never called start(), and that counts as a failure too.
    if (!(*job)(args, start) || held < 0)
        return 1;
    std::printf("%.1f %.1f\n", held, peakResidentMb());
    return 0;
}

} // namespace bench_support
