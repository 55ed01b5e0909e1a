// Fuzzing the whole import path (detect, stage, read) on inputs mutated
// from the real Jet files. Every input must end as "opened" (and then read
// whole) or "cannot be read", within its time bound, leaving nothing behind
// but the input itself, unchanged.
//   fuzz_jet_import --inputs N [--seed S] [--timeout SECONDS] [--keep FOLDER] [--fork]
// --fork stages in a forked copy of this process instead of the stager
// executable: the same reader, without the cost of starting a program per
// input, for long runs. Prints a summary; exits 1 on any violation.

#include "jetfiles.h"
#include "platform/jet/reader.h"
#include "platform/jet/source.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

namespace {

QByteArray readAll(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One mutation of a few kinds, aimed at the first pages (header, catalog,
// table definitions) half of the time.
void mutate(QByteArray &b, std::mt19937_64 &rng, int pageSize)
{
    if (b.isEmpty())
        return;
    auto pick = [&](qsizetype limit) { return qsizetype(rng() % quint64(std::max<qsizetype>(limit, 1))); };
    auto offset = [&]() { return (rng() & 1) ? pick(std::min<qsizetype>(b.size(), 16 * pageSize)) : pick(b.size()); };
    switch (rng() % 8) {
    case 0: case 1: {  // flip bits
        const qsizetype at = offset();
        b[at] = char(b[at] ^ char(1 << (rng() % 8)));
        break;
    }
    case 2: {  // a byte of interest
        static const unsigned char values[] = {0x00, 0xff, 0x7f, 0x80, 0x01, 0xfe};
        b[offset()] = char(values[rng() % sizeof values]);
        break;
    }
    case 3: {  // a run of random bytes
        const qsizetype at = offset();
        const qsizetype n = std::min<qsizetype>(1 + pick(64), b.size() - at);
        for (qsizetype i = 0; i < n; ++i)
            b[at + i] = char(rng());
        break;
    }
    case 4: {  // a 16- or 32-bit field set to an edge value
        const qsizetype at = offset() & ~qsizetype(1);
        static const quint32 values[] = {0, 0xffff, 0x8000, 0xffffffff, 0x7fffffff, 0x40000000, 0x80000000};
        const quint32 v = values[rng() % std::size(values)];
        for (int i = 0; i < 4 && at + i < b.size(); ++i)
            b[at + i] = char(v >> (8 * i));
        break;
    }
    case 5: {  // one page copied over another
        const qsizetype pages = b.size() / pageSize;
        if (pages > 1)
            b.replace(pick(pages) * pageSize, pageSize, b.mid(pick(pages) * pageSize, pageSize));
        break;
    }
    case 6: {  // a page zeroed
        const qsizetype pages = b.size() / pageSize;
        if (pages > 1)
            b.replace((1 + pick(pages - 1)) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        break;
    }
    case 7:  // cut, at a page or anywhere
        if (rng() % 4 == 0)
            b.truncate((rng() & 1) ? pick(b.size() / pageSize) * pageSize : pick(b.size()));
        else
            b[offset()] = char(rng());
        break;
    }
}

QStringList contents(const QString &folder)
{
    QStringList out;
    QDir d(folder);
    for (const QFileInfo &fi : d.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        out << fi.fileName();
        if (fi.isDir())
            for (const QString &inner : contents(fi.filePath()))
                out << fi.fileName() + QLatin1Char('/') + inner;
    }
    return out;
}

// Stages input into target in a forked child, bounded like the stager.
// Returns the outcome as openSource would name it, and the source opened
// from the staged file.
jet::OpenResult forkStage(const QString &input, const QString &temp, int timeout, const QStringList &tables)
{
    jet::OpenResult r;
    const QString target = QDir(temp).filePath(QStringLiteral("staged.sqlite"));
    const pid_t pid = fork();
    if (pid < 0) {
        r.detail = QStringLiteral("fork failed");
        return r;
    }
    if (pid == 0) {
        // Only the sanitizers' reports matter here (ASAN_OPTIONS=log_path).
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        rlimit core{0, 0}, cpu{rlim_t(timeout), rlim_t(timeout)}, size{rlim_t(256) << 20, rlim_t(256) << 20};
        setrlimit(RLIMIT_CORE, &core);
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_FSIZE, &size);
        _exit(int(jet::stageJetFile(input, target, tables, {})));
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0) {
        if (clock.elapsed() > qint64(timeout) * 1000 + 5000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            QFile::remove(target);
            r.status = jet::OpenResult::Status::NotReadable;
            r.detail = QStringLiteral("the stager took too long");
            return r;
        }
        usleep(200);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile::remove(target);
        const bool died = !WIFEXITED(status);
        const int code = died ? 0 : WEXITSTATUS(status);
        const bool ours = code == int(jet::StageStatus::NotJet) || code == int(jet::StageStatus::Damaged);
        r.status = code == int(jet::StageStatus::WriteFailed) ? jet::OpenResult::Status::Failed
                                                              : jet::OpenResult::Status::NotReadable;
        r.detail = died    ? QStringLiteral("the stager ended abnormally (signal %1)").arg(WTERMSIG(status))
                   : ours ? QStringLiteral("exit %1").arg(code)
                          : QStringLiteral("the stager ended abnormally (exit %1)").arg(code);
        return r;
    }
    r = jet::openSource(target);
    if (r.status != jet::OpenResult::Status::Opened)
        r.status = jet::OpenResult::Status::Failed;  // our own file must open
    return r;
}

} // namespace

// The exit code ctest counts as a skip (SKIP_RETURN_CODE).
constexpr int kSkipped = 77;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 inputs = 100;
    quint64 seed = 1;
    int timeout = 10;
    QString keep;
    bool forked = false;
    const QStringList args = app.arguments();
    if (args.contains(QLatin1String("--fork")))
        forked = true;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--inputs")) inputs = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--seed")) seed = args[i + 1].toULongLong();
        else if (args[i] == QLatin1String("--timeout")) timeout = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--keep")) keep = args[i + 1];
    }
    // Without the real files there is nothing to mutate: skipped (ctest's
    // skip code), or failed under CI.
    if (const std::string why = jetfixtures::missingLine(); !why.empty()) {
        if (jetfixtures::requiredHere()) {
            std::printf("fuzz: %s\n", why.c_str());
            return 1;
        }
        std::printf("fuzz: skipped: %s\n", why.c_str());
        return kSkipped;
    }
    const QString fixtures = jetfixtures::folder();
    struct Base { QByteArray bytes; int pageSize; };
    const Base bases[] = {{readAll(QDir(fixtures).filePath("jet4-datetest.mdb")), 4096},
                          {readAll(QDir(fixtures).filePath("jet3-nwind.mdb")), 2048}};
    for (const Base &b : bases)
        if (b.bytes.isEmpty()) {
            std::fprintf(stderr, "fuzz: Jet test files not found in %s\n", qPrintable(fixtures));
            return 1;
        }

    QTemporaryDir sandbox;
    const QString input = QDir(sandbox.path()).filePath("input.mdb");
    const QString temp = QDir(sandbox.path()).filePath("temp");
    QDir().mkpath(temp);
    std::mt19937_64 rng(seed);
    const QStringList smallTables{"Products", "Employees", "Categories", "Shippers", "Suppliers"};
    QMap<QString, qint64> outcomes;
    qint64 violations = 0, rowsRead = 0, slowest = 0, kept = 0;
    auto violation = [&](qint64 n, const QByteArray &bytes, const QString &what) {
        ++violations;
        std::fprintf(stderr, "fuzz: input %lld (seed %llu): %s\n", n, seed, qPrintable(what));
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile f(QDir(keep).filePath(QStringLiteral("seed%1-input%2.mdb").arg(seed).arg(n)));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
    };
    auto summary = [&](qint64 done) {
        std::printf("fuzz: %lld inputs, seed %llu, %lld violations, %lld rows read, slowest %lld ms\n", done, seed,
                    violations, rowsRead, slowest);
        for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
            std::printf("fuzz:   %-40s %lld\n", qPrintable(it.key()), it.value());
        std::fflush(stdout);
    };
    for (qint64 n = 0; n < inputs; ++n) {
        if (n && n % 2000 == 0)
            summary(n);
        // Mostly the small file: it stages in a few milliseconds.
        const Base &base = bases[(rng() % 4 == 0) ? 1 : 0];
        QByteArray bytes = base.bytes;
        const int mutations = 1 + int(rng() % 8);
        for (int m = 0; m < mutations; ++m)
            mutate(bytes, rng, base.pageSize);
        {
            QFile f(input);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "fuzz: cannot write the input\n");
                return 1;
            }
        }
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        QElapsedTimer clock;
        clock.start();
        {
            jet::OpenResult r;
            if (forked) {
                r = forkStage(input, temp, timeout, &base == &bases[1] && rng() % 8 != 0 ? smallTables : QStringList());
            } else {
                jet::OpenOptions options;
                options.tempFolder = temp;
                options.timeoutSeconds = timeout;
                // The large tables of the big file now and then only: they take most of the time.
                if (&base == &bases[1] && rng() % 8 != 0)
                    options.tables = smallTables;
                r = jet::openSource(input, options);
            }
            QString outcome;
            switch (r.status) {
            case jet::OpenResult::Status::Opened: {
                outcome = QStringLiteral("opened");
                for (const QString &t : r.source.tables()) {
                    jet::SourceDatabase::Rows rows = r.source.select(t);
                    if (!rows.isOk())
                        violation(n, bytes, QStringLiteral("a staged table cannot be read: ") + t);
                    for (rows.rows.moveFirst(); !rows.rows.eof(); rows.rows.moveNext()) {
                        for (const QString &c : rows.rows.fieldNames())
                            (void)rows.rows.value(c).toString();
                        ++rowsRead;
                    }
                }
                break;
            }
            case jet::OpenResult::Status::NotReadable:
                outcome = r.detail.contains(QLatin1String("abnormally"))
                              ? QStringLiteral("not readable: stager died")
                                    + (r.detail.contains(u'(') ? r.detail.mid(r.detail.indexOf(u'(')).section(u')', 0, 0) + u')'
                                                               : QString())
                          : r.detail.contains(QLatin1String("too long")) ? QStringLiteral("not readable: stager stopped")
                                                                         : QStringLiteral("not readable");
                // What the library could not cope with, for its record.
                if (outcome != QLatin1String("not readable") && !keep.isEmpty() && kept < 50) {
                    ++kept;
                    QDir().mkpath(keep);
                    QFile f(QDir(keep).filePath(QStringLiteral("library-seed%1-input%2.mdb").arg(seed).arg(n)));
                    if (f.open(QIODevice::WriteOnly))
                        f.write(bytes);
                    std::fprintf(stderr, "fuzz: input %lld (seed %llu): %s\n", n, seed, qPrintable(r.detail));
                }
                if (r.source.isOpen())
                    violation(n, bytes, QStringLiteral("unreadable but open"));
                break;
            case jet::OpenResult::Status::NotFound:
            case jet::OpenResult::Status::Failed:
                outcome = QStringLiteral("failed");
                violation(n, bytes, QStringLiteral("the reader failed: ") + r.detail);
                break;
            }
            ++outcomes[outcome];
        }
        if (forked)
            QFile::remove(QDir(temp).filePath(QStringLiteral("staged.sqlite")));
        const qint64 ms = clock.elapsed();
        slowest = std::max(slowest, ms);
        if (ms > qint64(timeout) * 1000 + 10000)
            violation(n, bytes, QStringLiteral("took %1 ms").arg(ms));
        if (QCryptographicHash::hash(readAll(input), QCryptographicHash::Sha256) != digest)
            violation(n, bytes, QStringLiteral("the input was changed"));
        const QStringList left = contents(sandbox.path());
        if (left != QStringList{"input.mdb", "temp"})
            violation(n, bytes, QStringLiteral("left behind: ") + left.join(QStringLiteral(", ")));
    }
    summary(inputs);
    return violations ? 1 : 0;
}
