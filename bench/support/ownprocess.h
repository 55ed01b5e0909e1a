#pragma once

// Memory of one job measured in a process of its own: the benchmark starts
// its own program again, which does the job's set-up, hands back what the
// allocator keeps, sets the kernel's peak mark back to what it holds then,
// runs the job and answers with both figures. The parent's data, caches and
// earlier runs never count toward the job's peak.
//
// A program with jobs calls runOwnProcessJob() first thing in main, after
// its application object exists.

#include <QString>
#include <QStringList>

#include <functional>

namespace bench_support {

struct ProcessPeak
{
    bool ok = false;
    double heldMb = 0;   // resident when the job began (Qt, fonts, set-up)
    double peakMb = 0;   // the highest resident memory while it ran
    QString error;
    double growthMb() const { return peakMb - heldMb; }
};

// A job: its set-up, then start() just before the measured work; false
// (with a reason on stderr) when it failed.
using OwnProcessJob = std::function<bool(const QStringList &args, const std::function<void()> &start)>;

// Registers a job under a name (at static initialisation).
bool registerOwnProcessJob(const QString &name, OwnProcessJob job);

// Runs a registered job in a new process of this program and waits for it.
ProcessPeak peakInOwnProcess(const QString &job, const QStringList &args);

// In the program started by peakInOwnProcess: runs the job and returns the
// exit code; -1 in any other start (the benchmarks run as usual).
int runOwnProcessJob();

} // namespace bench_support
