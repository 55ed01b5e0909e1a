// The program's start as the user sees it: process start to the main menu
// painted (the "painted" line the program writes once the paint has run to
// its end; the time to the process's end is reported beside it), on the
// offscreen platform, in a program folder of its own with
// fresh template files, and with a large data file (the start-up reads no
// business table, so the two should not differ). Every iteration starts the
// yardstick (a bare Qt Widgets window of 23 buttons built with the same
// flags) and then the program, so the ratio comes from the same run.
// Target: the program within 1.3 times the yardstick.
#include "bench/support/iterations.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kTemplates = QStringLiteral(RUMO_TEMPLATE_DIR);

// The template data file with 200,000 ledger rows, made once.
QString largeDataFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("Rumo2Data2K.mdb"));
    QFile::copy(kTemplates + QStringLiteral("/Rumo2Data2K.mdb"), path);
    db::Database d = db::Database::open(path);
    db::Transaction t(d);
    for (int i = 0; i < 200000; ++i)
        d.exec(QStringLiteral("INSERT INTO \"顧客元帳\" (\"請求先名\", \"顧客名\", \"日付\", \"伝票番号\", \"伝票区分\", \"行番号\") VALUES (?, ?, ?, ?, 1, ?)"),
               {QStringLiteral("顧客%1").arg(i % 500), QStringLiteral("顧客%1").arg(i % 500),
                QDateTime(QDate(2020, 1, 1), QTime(9, 0)).addSecs(qint64(i) * 600), i / 5 + 1, i % 5 + 1});
    t.commit();
    return path;
}

QString makeFolder(QTemporaryDir &dir, bool large)
{
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString exe = dir.filePath(QStringLiteral("PrjRumo2"));
    QFile::copy(QStringLiteral(RUMO_PROGRAM), exe);
    QFile::setPermissions(exe, QFile::permissions(QStringLiteral(RUMO_PROGRAM)));
    const QString data = dir.filePath(QStringLiteral("data/"));
    for (const char *name : {"Rumo2Work2K.mdb", "yubin2000.mdb"})
        QFile::copy(kTemplates + QLatin1Char('/') + QLatin1String(name), data + QLatin1String(name));
    QFile::copy(large ? largeDataFile() : kTemplates + QStringLiteral("/Rumo2Data2K.mdb"),
                data + QStringLiteral("Rumo2Data2K.mdb"));
    return exe;
}

struct StartTimes
{
    double painted = -1;  // process start to the "painted" line
    double ended = -1;    // process start to its end
};

// Starts exe, times the "painted" line it writes once its window has been
// painted, and waits for its end; -1 when it wrote none or did not end cleanly.
StartTimes timedStart(const QString &exe, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    StartTimes t;
    QElapsedTimer timer;
    timer.start();
    p.start(exe, {});
    QByteArray out;
    while (!out.contains("painted\n") && p.waitForReadyRead(30000))
        out += p.readAllStandardOutput();
    if (out.contains("painted\n"))
        t.painted = bench_support::msSince(timer);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    t.ended = bench_support::msSince(timer);
    return t;
}

void ProcessStartToMenuPainted(benchmark::State &state)
{
    QTemporaryDir dir;
    const bool large = state.range(0) == 1;
    const QString exe = makeFolder(dir, large);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("RUMO_UNATTENDED"), QStringLiteral("1"));
    env.insert(QStringLiteral("RUMO_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    const QString label = large ? QStringLiteral("program (large data)") : QStringLiteral("program");
    bench_support::Iterations yardstick(QStringLiteral("yardstick")), program(label);
    bench_support::Iterations yardstickEnd(QStringLiteral("yardstick to its end")),
        programEnd(label + QStringLiteral(" to its end"));
    for (auto _ : state) {
        const StartTimes y = timedStart(QStringLiteral(RUMO_YARDSTICK), env);
        const StartTimes p = timedStart(exe, env);
        if (y.painted < 0 || p.painted < 0) {
            state.SkipWithError("a program did not paint, or did not end cleanly");
            break;
        }
        yardstick.add(y.painted);
        program.add(p.painted);
        yardstickEnd.add(y.ended);
        programEnd.add(p.ended);
        state.SetIterationTime(p.painted / 1000);
    }
    program.report(state, QStringLiteral("program"));
    yardstick.report(state, QStringLiteral("yardstick"));
    programEnd.report(state, QStringLiteral("program_end"));
    yardstickEnd.report(state, QStringLiteral("yardstick_end"));
    if (yardstick.median() > 0)
        state.counters["ratio"] = program.median() / yardstick.median();
    if (yardstickEnd.median() > 0)
        state.counters["ratio_end"] = programEnd.median() / yardstickEnd.median();
}
// 0: the template files; 1: a data file with 200,000 ledger rows.
BENCHMARK(ProcessStartToMenuPainted)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(41);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
