// Damaged copies of the real files: the program goes on, the file is
// reported as unreadable, and nothing is left behind or written.

#include "jetfixtures.h"

#include "platform/jet/source.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using Status = jet::OpenResult::Status;

namespace {

// Hidden entries are listed too, because a leftover file whose name starts with a dot would
// otherwise go unnoticed.
QStringList leftIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// One way to spoil a file. apply edits the bytes in memory, so the real file is never touched;
// what names the case in a failure message.
struct Damage
{
    const char *what;
    // Picks the file to copy: true for the Jet 3 one with pages of 2,048 bytes, false for the Jet
    // 4 one with pages of 4,096.
    bool nwind;
    std::function<void(QByteArray &)> apply;
};

} // namespace

TEST(JetDamaged, DamagedCopiesAreReportedAndLeaveNothingBehind)
{
    RUMO_NEEDS_JET_FILES();
    // Offsets in the edits go by the page size of the file chosen beside them: 2 * 2048 is page 2
    // of the Jet 3 file, while 4096 is page 1 of the Jet 4 file. A case moved to the other file
    // needs new offsets.
    const Damage cases[] = {
        {"empty", true, [](QByteArray &b) { b.clear(); }},
        {"the header only", true, [](QByteArray &b) { b.truncate(100); }},
        {"the first page only", true, [](QByteArray &b) { b.truncate(2048); }},
        {"cut at 1 MiB", true, [](QByteArray &b) { b.truncate(1 << 20); }},
        {"cut in half", false, [](QByteArray &b) { b.truncate(b.size() / 2); }},
        {"the last page cut short", true, [](QByteArray &b) { b.chop(1); }},
        {"the magic changed", true, [](QByteArray &b) { b[5] = 'X'; }},
        {"a later engine's version", true, [](QByteArray &b) { b[0x14] = 3; }},
        {"the catalog zeroed", true, [](QByteArray &b) { b.replace(2 * 2048, 2048, QByteArray(2048, '\0')); }},
        {"every page after the header scrambled", false, [](QByteArray &b) {
             // The filler is computed from the position, so each run damages the file alike:
             // position 4096 becomes 0x20 and 4097 becomes 0xa3.
             for (qsizetype i = 4096; i < b.size(); ++i)
                 b[i] = char((i * 131) ^ (i >> 7));
         }},
        {"the table definitions zeroed", false, [](QByteArray &b) {
             // The zeros are as long as what they replace, so the file keeps its size and only its
             // contents are lost.
             b.replace(4096, b.size() - 4096, QByteArray(b.size() - 4096, '\0'));
         }},
    };
    for (const Damage &c : cases) {
        // Fresh folders for each case: dir holds the damaged copy and temp takes whatever
        // openSource stages, so a leftover can be laid to one case and one cause.
        QTemporaryDir dir, temp;
        const QString source = c.nwind ? jetfixtures::nwind() : jetfixtures::datetest();
        QByteArray bytes = jetfixtures::readAll(source);
        // The edits at fixed positions need bytes to work on, and a fixture read as nothing would
        // turn other cases into a second "empty" one.
        ASSERT_FALSE(bytes.isEmpty()) << "cannot read " << qPrintable(source);
        c.apply(bytes);
        const QString copy = jetfixtures::write(dir.filePath("damaged.mdb"), bytes);
        // Taken after the damage, so the comparison at the end of the loop shows whether
        // openSource wrote to the copy.
        const QByteArray before = jetfixtures::digest(copy);
        jet::OpenOptions options;
        options.tempFolder = temp.path();
        options.timeoutSeconds = 20;
        const jet::OpenResult r = jet::openSource(copy, options);
        EXPECT_EQ(r.status, Status::NotReadable) << c.what << ": " << r.detail.toStdString();
        EXPECT_FALSE(r.source.isOpen()) << c.what;
        EXPECT_EQ(leftIn(temp.path()), QStringList()) << c.what;
        // Exactly the copy and nothing else: a lock or journal file beside it would fail here.
        EXPECT_EQ(leftIn(dir.path()), QStringList{"damaged.mdb"}) << c.what;
        EXPECT_EQ(jetfixtures::digest(copy), before) << c.what;
    }
}

// A path that leads to no file, the null path included, is NotFound; a file that is there but of
// no usable kind is NotReadable. No real Jet file is needed, so nothing is skipped here.
TEST(JetDamaged, NoFileAndForeignFiles)
{
    QTemporaryDir dir;
    EXPECT_EQ(jet::openSource(dir.filePath("RuData.mdb")).status, Status::NotFound);
    EXPECT_EQ(jet::openSource(QString()).status, Status::NotFound);
    EXPECT_EQ(jet::openSource(dir.path()).status, Status::NotFound);  // a folder is no file
    const QString text = jetfixtures::write(dir.filePath("notes.mdb"), "not a database at all");
    EXPECT_EQ(jet::openSource(text).status, Status::NotReadable);
    // An SQLite header with nothing sound behind it.
    QByteArray fake("SQLite format 3", 16);
    // The length of 16 above takes in the literal's closing NUL, which the SQLite signature needs.
    // With 4,080 bytes more the file is 4,096 long, and it passes for SQLite until something tries
    // to use it.
    fake.append(4080, '\x7f');
    EXPECT_EQ(jet::openSource(jetfixtures::write(dir.filePath("fake.sqlite"), fake)).status, Status::NotReadable);
}

// Whatever the library does with a file, the stager's end is all the
// program sees: stand-in stagers that crash, hang or say nothing.
TEST(JetDamaged, AStagerThatCrashesOrHangsMeansTheFileCannotBeRead)
{
    RUMO_NEEDS_JET_FILES();
    QTemporaryDir dir, temp;
    // Writes a shell script into dir and returns its path for setStagerPath. Without the execute
    // permission it could not be started, and every case would end like the missing stager further
    // down.
    auto script = [&](const char *name, const char *body) {
        const QString p = dir.filePath(name);
        jetfixtures::write(p, QByteArray("#!/bin/sh\n") + body + "\n");
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return p;
    };
    // "hang" uses exec so that sleep takes the shell's place and dies when the started process is
    // killed. "partial" writes to the path it gets as its fourth argument and then dies, and
    // "silent" ends with 0 after mere progress. Only "disk full" is Failed: its exit code 4 blames
    // the surroundings and not the file.
    const struct { const char *name, *body; Status status; } cases[] = {
        {"crash", "kill -SEGV $$", Status::NotReadable},
        {"abort", "kill -ABRT $$", Status::NotReadable},
        {"hang", "exec sleep 600", Status::NotReadable},
        {"silent", "echo progress 1 1; exit 0", Status::NotReadable},
        {"partial", "echo x > \"$4\"; kill -KILL $$", Status::NotReadable},
        {"checker", "echo 'ERROR: AddressSanitizer' >&2; exit 1", Status::NotReadable},  // a sanitizer's own exit
        {"strange exit", "exit 77", Status::NotReadable},
        {"disk full", "echo 'detail\tdisk full'; exit 4", Status::Failed},
    };
    for (const auto &c : cases) {
        jet::setStagerPath(script(c.name, c.body));
        jet::OpenOptions options;
        options.tempFolder = temp.path();
        // Short, since the hanging script always runs into it.
        options.timeoutSeconds = 1;
        QElapsedTimer clock;
        clock.start();
        const jet::OpenResult r = jet::openSource(jetfixtures::datetest(), options);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.detail.toStdString();
        // Far above the one-second limit to allow for a slow machine, and far below the 600
        // seconds the hanging script would sleep.
        EXPECT_LT(clock.elapsed(), 15000) << c.name;
        EXPECT_EQ(leftIn(temp.path()), QStringList()) << c.name;
    }
    // A stager that cannot be started says nothing about the file, hence Failed and not
    // NotReadable.
    jet::setStagerPath(dir.filePath("no such stager"));
    EXPECT_EQ(jet::openSource(jetfixtures::datetest()).status, Status::Failed);
    // The path outlives this test, so it has to be reset, or later tests in the process would look
    // for the missing stager. The checks before it are EXPECTs, which do not end the test early.
    jet::setStagerPath({});
    EXPECT_EQ(jet::openSource(jetfixtures::datetest()).status, Status::Opened);
}

// An amount that fits the file's currency but no stored form (a fraction
// beyond about 550 billion yen) is staged as Null and counted, and the rest
// of the file is read as before.
TEST(JetDamaged, AnAmountNoStoredFormHoldsIsCountedAsUnreadable)
{
    RUMO_NEEDS_JET_FILES();
    QTemporaryDir dir;
    QByteArray bytes = jetfixtures::readAll(jetfixtures::nwind());
    QByteArray from(8, '\0'), to(8, '\0');
    qToLittleEndian<qint64>(127500, from.data());                // 12.75: order 10330's freight among others
    qToLittleEndian<qint64>(5430903043431032329LL, to.data());   // 543,090,304,343,103.2329
    ASSERT_GT(bytes.count(from), 0);
    // Replaces the eight bytes wherever they occur in the file. Both patterns are equally long, so
    // no offset in the file moves.
    bytes.replace(from, to);
    const jet::OpenResult r = jet::openSource(jetfixtures::write(dir.filePath("amounts.mdb"), bytes));
    ASSERT_EQ(r.status, Status::Opened) << r.detail.toStdString();
    jet::SourceDatabase::Rows rows = r.source.select("Orders");
    ASSERT_TRUE(rows.rows.findFirst("OrderID", db::Value(10330)));
    EXPECT_TRUE(rows.rows.value("Freight").isNull());
    // The row is told from one whose Freight is Null in the file.
    const QString rowColumn = jet::SourceDatabase::RowColumn;
    // The row number read from RowColumn is the key to the row's unreadable columns; the table
    // name is matched without regard to letter case.
    EXPECT_EQ(r.source.unreadableColumns("orders", rows.rows.value(rowColumn).toLongLong()), QStringList{"Freight"});
    ASSERT_TRUE(rows.rows.findFirst("OrderID", db::Value(10248)));
    EXPECT_EQ(rows.rows.value("Freight"), db::Value(base::Currency::fromUnits(323800)));  // 32.38
    EXPECT_EQ(r.source.unreadableColumns("Orders", rows.rows.value(rowColumn).toLongLong()), QStringList());
    // Only a table with unreadable values carries the row numbers.
    EXPECT_LT(r.source.select("Customers").rows.fieldIndex(rowColumn), 0);
    // Stays 0 when no note names Orders.Freight, so the last check also catches a missing note.
    // Each note lists as many rows as it counts.
    qint64 unreadable = 0;
    for (const jet::StageNote &n : r.source.unreadableValues())
        if (n.table == QLatin1String("Orders") && n.column == QLatin1String("Freight")) {
            unreadable = n.count;
            EXPECT_EQ(n.rows.size(), n.count);
        }
    EXPECT_GT(unreadable, 0);
}
