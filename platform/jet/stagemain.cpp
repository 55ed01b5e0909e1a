// The stager process: copies the tables of one Jet file into a new SQLite
// file and tells the program what it did, one line per event on stdout.
//   PrjRumo2Stage --seconds N <source> <target> [table ...]
// Exit code: see jet::StageStatus.

#include "platform/jet/reader.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define RUMO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUMO_ASAN 1
#endif
#endif

namespace {

void limit(int resource, rlim_t value)
{
    rlimit r{value, value};
    setrlimit(resource, &r);
}

QByteArray field(const QString &s)
{
    return s.toUtf8().toPercentEncoding(" ");
}

// The lines to the program go to the stdout it gave us; the library prints
// dumps and warnings on stdout and stderr, both sent to stderr.
FILE *g_protocol = stdout;

void line(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), g_protocol);
    std::fputc('\n', g_protocol);
    std::fflush(g_protocol);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5 || QByteArray(argv[1]) != "--seconds")
        return int(jet::StageStatus::Usage);
    const int seconds = QByteArray(argv[2]).toInt();
    const QString source = QString::fromLocal8Bit(argv[3]);
    const QString target = QString::fromLocal8Bit(argv[4]);
    QStringList tables;
    for (int i = 5; i < argc; ++i)
        tables << QString::fromLocal8Bit(argv[i]);

    const int protocol = dup(STDOUT_FILENO);
    if (protocol < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0 || !(g_protocol = fdopen(protocol, "w")))
        return int(jet::StageStatus::Usage);

    // A damaged file may make the library loop or allocate without end, and
    // a crash must leave no core file behind.
    limit(RLIMIT_CORE, 0);
    if (seconds > 0)
        limit(RLIMIT_CPU, rlim_t(seconds));
    struct stat st{};
    const rlim_t size = ::stat(argv[3], &st) == 0 ? rlim_t(st.st_size) : 0;
    limit(RLIMIT_FSIZE, (rlim_t(256) << 20) + 16 * size);
#ifndef RUMO_ASAN
    limit(RLIMIT_AS, (rlim_t(2) << 30) + 32 * size);
#endif

    jet::StageEvents events;
    events.progress = [](qint64 done, qint64 total) {
        line("progress\t" + QByteArray::number(done) + '\t' + QByteArray::number(total));
    };
    events.skippedColumn = [](const QString &table, const QString &column, const QString &kind) {
        line("skipped\t" + field(table) + '\t' + field(column) + '\t' + field(kind));
    };
    events.unreadable = [](const QString &table, const QString &column, const QList<qint64> &rows) {
        QByteArray numbers;
        for (qint64 row : rows)
            numbers += (numbers.isEmpty() ? "" : ",") + QByteArray::number(row);
        line("unreadable\t" + field(table) + '\t' + field(column) + '\t' + QByteArray::number(rows.size()) + '\t'
             + numbers);
    };
    QString detail;
    const jet::StageStatus status = jet::stageJetFile(source, target, tables, events, &detail);
    if (status == jet::StageStatus::Ok)
        line("staged");
    else
        line("detail\t" + field(detail));
    return int(status);
}
