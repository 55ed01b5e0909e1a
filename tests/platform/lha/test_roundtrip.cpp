/*
 * Packs files into LHA archives and reads them back, checking the bytes on the way, with two
 * external programs, lhasa and jlha, as peers. The parameterised tests write one sample per input
 * into a temporary directory, then go one of two ways: our archive is read by us and both peers,
 * or a jlha archive is read by us. The remaining tests share a plain fixture with just a temporary
 * directory and cover several members, progress and cancelling, faults, and Shift-JIS names.
 * Failures are told apart by passing the returned error to faultOf, so a test can require a
 * particular fault.
 */
#include "platform/lha/lha.h"
#include "tests/platform/lha/lhakit.h"
#include "tests/platform/lha/sampledata.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dirent.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

using namespace lhatest;

namespace {

// One sample to pack. The name becomes part of the test's name, so it must be unique in the table
// and hold only characters GoogleTest accepts there.
struct Input
{
    const char *name;
    Sample kind;
    qint64 size;
};

// The -lh5- method looks back over a window of 8192 bytes, so the sizes 8191, 8192 and 8193 sit on
// both sides of the point where the window first wraps.
const Input kInputs[] = {
    {"Empty", Sample::Bytes, 0},
    {"OneByte", Sample::Bytes, 1},
    {"WindowLessOne", Sample::DataFile, 8191},
    {"Window", Sample::DataFile, 8192},
    {"WindowPlusOne", Sample::DataFile, 8193},
    {"Repetitive", Sample::Repetitive, 3'000'000},
    {"Random", Sample::Random, 1'000'000},
    {"MatchesAtFullWindowDistance", Sample::WindowRepeat, 200'000},
    {"DataFile260MB", Sample::DataFile, 260'000'000},
};

std::string inputName(const testing::TestParamInfo<Input> &info) { return info.param.name; }

class RoundTrip : public testing::TestWithParam<Input>
{
protected:
    // A fatal failure here keeps the test body from running, so the bodies may rely on both peers
    // being found and on the sample being on disk.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(lhasa().isEmpty()) << "lhasa is missing: run scripts/setup";
        ASSERT_FALSE(jlha().isEmpty()) << "jlha is missing: run scripts/setup";
        source = dir.filePath(QStringLiteral("source.bin"));
        ASSERT_TRUE(writeSample(source, GetParam().kind, GetParam().size));
    }
    // Creates the directory below the temporary one, so that each peer unpacks into a place of its
    // own.
    QString sub(const QString &name)
    {
        dir.path();
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name);
    }

    QTemporaryDir dir;
    QString source;
};

TEST_P(RoundTrip, OurArchiveIsExtractedByteForByteByUsAndBothPeers)
{
    const QString archive = dir.filePath(QStringLiteral("ours.lzh"));
    // The member name differs from the file name source.bin, which shows that the archive carries
    // the name passed in and not the one on disk.
    ASSERT_FALSE(lha::packFile(archive, source, "rumo2data2K.mdb").isError());

    QList<lha::Member> members;
    ASSERT_FALSE(lha::list(archive, &members).isError());
    ASSERT_EQ(members.size(), 1);
    EXPECT_EQ(members[0].name, "rumo2data2K.mdb");
    // Expected for all inputs, the empty and the random one too: our writer does not switch to
    // stored when the data does not shrink, unlike the peer.
    EXPECT_EQ(members[0].method, "-lh5-");
    EXPECT_EQ(members[0].headerLevel, 2);
    EXPECT_EQ(members[0].originalSize, GetParam().size);
    // Compared in whole seconds because a level 2 header keeps the time as a count of seconds,
    // while the file system may hold fractions.
    EXPECT_EQ(members[0].modified.toSecsSinceEpoch(), QFileInfo(source).lastModified().toSecsSinceEpoch());

    const QString back = dir.filePath(QStringLiteral("back.bin"));
    ASSERT_FALSE(lha::unpack(archive, "rumo2data2K.mdb", back).isError());
    EXPECT_TRUE(sameFile(source, back));
    // The largest sample is 260 MB, so this copy goes before the peers write theirs.
    QFile::remove(back);

    // In the peers' command, x extracts, q silences, f overwrites without asking and w= names the
    // target directory. The checks in the loop are not fatal, so a failure with lhasa still lets
    // jlha run.
    for (const QString &peer : {lhasa(), jlha()}) {
        const QString out = sub(QFileInfo(peer).fileName());
        EXPECT_EQ(run(peer, {QStringLiteral("xqfw=") + out, archive}, dir.path()), 0) << qPrintable(peer);
        EXPECT_TRUE(sameFile(source, out + QStringLiteral("/rumo2data2K.mdb"))) << qPrintable(peer);
        QDir(out).removeRecursively();
    }
}

TEST_P(RoundTrip, PeerArchivesAtEveryLevelAndMethodAreReadByteForByte)
{
    // The switches start with the add command and the header level as a digit. A null method means
    // it is not checked, because the peer's choice then depends on whether the sample shrinks.
    struct Variant { const char *switches; const char *method; };
    // "o5" is the peer's -lh5-, "z" stores; it stores on its own what does not shrink.
    const Variant variants[] = {{"a0", nullptr}, {"a1", nullptr}, {"a2", nullptr},
                                {"a0z", "-lh0-"}, {"a1z", "-lh0-"}, {"a2z", "-lh0-"}};
    const QString name = QStringLiteral("data.bin");
    // The peer records the name it is given, so the sample gets a plain name and is passed
    // relative to the working directory. The member source must follow the rename, or the later
    // comparison would open a path that is gone.
    ASSERT_TRUE(QFile::rename(source, dir.filePath(name)));
    source = dir.filePath(name);
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.switches);
        const QString archive = dir.filePath(QStringLiteral("peer.lzh"));
        // The add command updates an archive that already exists, so the one from the previous
        // variant has to go first.
        QFile::remove(archive);
        ASSERT_EQ(run(jlha(), {QString::fromLatin1(v.switches) + "q", archive, name}, dir.path()), 0);
        QList<lha::Member> members;
        ASSERT_FALSE(lha::list(archive, &members).isError());
        ASSERT_EQ(members.size(), 1);
        // The second character is the level: for "a2z" it is '2', and '2' - '0' gives 2.
        EXPECT_EQ(members[0].headerLevel, v.switches[1] - '0');
        if (v.method) {
            EXPECT_EQ(members[0].method, v.method);
        }
        const QString back = dir.filePath(QStringLiteral("back.bin"));
        // Asks in capitals for a member added as data.bin, so the lookup has to ignore case here
        // too.
        const db::Error e = lha::unpack(archive, "DATA.BIN", back);
        ASSERT_FALSE(e.isError()) << qPrintable(e.text());
        EXPECT_TRUE(sameFile(source, back));
        QFile::remove(back);
    }
}

// Nine inputs times two tests make eighteen runs, each with a fresh fixture and its own sample.
INSTANTIATE_TEST_SUITE_P(Inputs, RoundTrip, testing::ValuesIn(kInputs), inputName);

class Archive : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Writes a small file and returns its path. The check is EXPECT because GoogleTest's ASSERT
    // macros return without a value and do not compile in a function that returns one.
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(writeAll(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(Archive, SeveralMembersAreListedAndUnpackedEachByName)
{
    const QString a = file("a.txt", "alpha alpha alpha alpha");
    // An empty member between two others: the reader must step over a body of no bytes and find
    // the next header right behind it.
    const QString b = file("b.bin", QByteArray());
    const QString c = dir.filePath(QStringLiteral("c.dat"));
    ASSERT_TRUE(writeSample(c, Sample::DataFile, 100'000));
    const QString archive = dir.filePath(QStringLiteral("three.lzh"));
    lha::Writer w(archive);
    ASSERT_FALSE(w.addFile(a, "a.txt").isError());
    ASSERT_FALSE(w.addFile(b, "b.bin").isError());
    ASSERT_FALSE(w.addFile(c, "c.dat").isError());
    EXPECT_FALSE(QFile::exists(archive)) << "an unfinished archive is not under its name";
    // Only after finish does the archive stand under its own name. From then on the writer reports
    // an error for a further member and for a second finish, and the archive must still be
    // readable below.
    ASSERT_FALSE(w.finish().isError());
    EXPECT_TRUE(w.addFile(a, "late.txt").isError()) << "a finished archive takes no more members";
    EXPECT_TRUE(w.finish().isError());

    QList<lha::Member> members;
    ASSERT_FALSE(lha::list(archive, &members).isError());
    ASSERT_EQ(members.size(), 3);
    EXPECT_EQ(members[2].name, "c.dat");
    // The order differs from the archive's, so members must be found by name. All three go to the
    // same target, shrinking from 100000 bytes to 23 and then 0, so unpack must replace the file
    // whole: a leftover tail would fail the comparison.
    for (const char *name : {"c.dat", "a.txt", "b.bin"}) {
        const QString back = dir.filePath(QStringLiteral("back"));
        ASSERT_FALSE(lha::unpack(archive, name, back).isError()) << name;
        EXPECT_TRUE(sameFile(dir.filePath(QString::fromLatin1(name)), back)) << name;
    }
    const QString out = dir.filePath(QStringLiteral("x"));
    QDir().mkpath(out);
    ASSERT_EQ(run(lhasa(), {QStringLiteral("xqfw=") + out, archive}, dir.path()), 0);
    for (const char *name : {"a.txt", "b.bin", "c.dat"})
        EXPECT_TRUE(sameFile(dir.filePath(QString::fromLatin1(name)), out + "/" + name)) << name;
}

TEST_F(Archive, ProgressRunsToTheTotalAndCancelLeavesNoArchive)
{
    const QString source = dir.filePath(QStringLiteral("big.bin"));
    ASSERT_TRUE(writeSample(source, Sample::DataFile, 5'000'000));
    const QString archive = dir.filePath(QStringLiteral("p.lzh"));
    QList<qint64> seen;
    // The callback gets the bytes done and the total, and returns true to go on.
    ASSERT_FALSE(lha::packFile(archive, source, "big.bin", [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 5'000'000);
        seen.append(done);
        return true;
    }).isError());
    // One call at 0, one at the total and at least one more. Equal neighbours are allowed by the
    // order check below, a step back is not.
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 5'000'000);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    seen.clear();
    const QString back = dir.filePath(QStringLiteral("back.bin"));
    ASSERT_FALSE(lha::unpack(archive, "big.bin", back, [&](qint64 done, qint64) {
        seen.append(done);
        return true;
    }).isError());
    EXPECT_EQ(seen.back(), 5'000'000);

    const QString other = dir.filePath(QStringLiteral("cancelled.lzh"));
    // Returns false at the first report of 2000000 bytes or more, so the cancel comes when part of
    // the 5000000 bytes has already been packed.
    const db::Error e = lha::packFile(other, source, "big.bin", [](qint64 done, qint64) { return done < 2'000'000; });
    EXPECT_EQ(lha::faultOf(e), lha::Fault::Cancelled);
    EXPECT_FALSE(QFile::exists(other));

    // The target exists before the unpack that is cancelled. Its old content must survive, so
    // unpack may not truncate or overwrite it before the member has been read to the end.
    ASSERT_TRUE(writeAll(back, "the data file as it was"));
    EXPECT_EQ(lha::faultOf(lha::unpack(archive, "big.bin", back, [](qint64 done, qint64) { return done == 0; })),
              lha::Fault::Cancelled);
    EXPECT_EQ(readAll(back), "the data file as it was");
}

TEST_F(Archive, NamesAreMatchedWithoutCaseAndAMissingOneIsAnError)
{
    const QString archive = dir.filePath(QStringLiteral("n.lzh"));
    ASSERT_FALSE(lha::packFile(archive, file("Rumo2Data2K.mdb", "data"), "rumo2data2K.mdb").isError());
    const QString back = dir.filePath(QStringLiteral("back"));
    EXPECT_FALSE(lha::unpack(archive, "RUMO2DATA2K.MDB", back).isError());
    EXPECT_EQ(readAll(back), "data");
    EXPECT_EQ(lha::faultOf(lha::unpack(archive, "other.mdb", back)), lha::Fault::MemberNotFound);
    // A missing archive and, on the next line, a missing source both report OpenFailed, while a
    // readable archive without the member reports MemberNotFound.
    EXPECT_EQ(lha::faultOf(lha::unpack(dir.filePath("none.lzh"), "x", back)), lha::Fault::OpenFailed);
    EXPECT_EQ(lha::faultOf(lha::packFile(archive, dir.filePath("none"), "x")), lha::Fault::OpenFailed);
}

TEST_F(Archive, TheWriterRefusesNamesThatAreNotOnePlainFileName)
{
    const QString source = file("s", "x");
    // "表\\x": the second byte of 表 is 0x5C, the byte after it a separator.
    for (const char *name : {"../x", "/etc/x", "dir/x", "dir\\x", "..", ".", "", "\x95\x5c\\x"}) {
        const QString archive = dir.filePath(QStringLiteral("w.lzh"));
        // The check must go by character. In the last name 95 5C is one character and the 5C after
        // it a separator, so it is refused; 表計算.csv holds 5C only as a second byte and is accepted
        // by the writer further down.
        EXPECT_EQ(lha::faultOf(lha::packFile(archive, source, name)), lha::Fault::UnsafeName) << name;
        EXPECT_FALSE(QFile::exists(archive)) << name;
    }
}

TEST_F(Archive, PeerMethodsOtherThanStoredAndLh5AreRefusedByName)
{
    ASSERT_FALSE(jlha().isEmpty());
    // The sample has to shrink under compression, otherwise the peer would store it and the
    // archive would use a method we do read.
    ASSERT_TRUE(writeSample(dir.filePath("d.bin"), Sample::DataFile, 50'000));
    for (const char *sw : {"a2o6q", "a1o7q"}) {
        const QString archive = dir.filePath(QStringLiteral("m.lzh"));
        QFile::remove(archive);
        ASSERT_EQ(run(jlha(), {QString::fromLatin1(sw), archive, "d.bin"}, dir.path()), 0);
        QList<lha::Member> members;
        const db::Error e = lha::list(archive, &members);
        EXPECT_EQ(lha::faultOf(e), lha::Fault::UnsupportedMethod) << sw;
        // The fourth character is the method digit: "a2o6q" gives '6', so the message must contain
        // -lh6-.
        EXPECT_TRUE(e.message().contains(QStringLiteral("-lh%1-").arg(sw[3]))) << qPrintable(e.text());
    }
}

// Shift-JIS names whose second bytes are 0x5C (表, ソ) or ASCII letters (ア).
struct JapaneseName
{
    // The name in Unicode, for the files on disk and for messages.
    QString text;
    // The same name in Shift-JIS, as it stands in the archive.
    QByteArray bytes;
};
// The order matters: members are compared with this table by index. 表計算 also has 0x76 and 0x5A as
// second bytes, the ASCII codes of v and Z.
const JapaneseName kJapaneseNames[] = {
    {QStringLiteral("見積書.txt"), QByteArray("\x8c\xa9\x90\xcf\x8f\x91.txt")},
    {QStringLiteral("表計算.csv"), QByteArray("\x95\x5c\x8c\x76\x8e\x5a.csv")},
    {QStringLiteral("ソフト.dat"), QByteArray("\x83\x5c\x83\x74\x83\x67.dat")},
};

// LC_ALL is set for the whole process and is not put back afterwards.
TEST_F(Archive, PeerArchivesWithShiftJisNamesAreListedAndUnpackedAtEveryLevel)
{
    ASSERT_FALSE(jlha().isEmpty());
    QStringList files;
    for (const JapaneseName &n : kJapaneseNames) {
        // The content repeats the name's bytes, so a member unpacked under a wrong name shows up
        // as wrong content.
        ASSERT_TRUE(writeAll(dir.filePath(n.text), "content of " + n.bytes));
        files << n.text;
    }
    // "y" makes the peer write the names in Shift-JIS, from the UTF-8 locale's file names.
    qputenv("LC_ALL", "C.UTF-8");
    for (const char *level : {"0", "1", "2"}) {
        SCOPED_TRACE(level);
        const QString archive = dir.filePath(QStringLiteral("sjis.lzh"));
        QFile::remove(archive);
        ASSERT_EQ(run(jlha(), QStringList{QStringLiteral("a%1yq").arg(level), archive} + files, dir.path()), 0);
        QList<lha::Member> members;
        const db::Error e = lha::list(archive, &members);
        ASSERT_FALSE(e.isError()) << qPrintable(e.text());
        ASSERT_EQ(members.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const JapaneseName &n = kJapaneseNames[i];
            EXPECT_EQ(members[i].name, n.bytes);
            const QString back = dir.filePath(QStringLiteral("back"));
            ASSERT_FALSE(lha::unpack(archive, n.bytes, back).isError()) << qPrintable(n.text);
            EXPECT_EQ(readAll(back), "content of " + n.bytes);
        }
    }
}

TEST_F(Archive, ShiftJisNamesWeWriteAreExtractedWholeByLhasa)
{
    const QString archive = dir.filePath(QStringLiteral("ours.lzh"));
    lha::Writer w(archive);
    for (const JapaneseName &n : kJapaneseNames) {
        // The buffer lives for one pass of the loop, so addData has to read it to the end before
        // it returns; finish comes too late for that.
        QBuffer data;
        data.setData("content of " + n.bytes);
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        ASSERT_FALSE(w.addData(data, n.bytes, QDateTime::currentDateTimeUtc()).isError()) << qPrintable(n.text);
    }
    ASSERT_FALSE(w.finish().isError());

    const QString out = dir.filePath(QStringLiteral("x"));
    QDir().mkpath(out);
    ASSERT_EQ(run(lhasa(), {QStringLiteral("xqfw=") + out, archive}, dir.path()), 0);
    // The names on disk are the archive's bytes, which are not UTF-8: read them raw.
    QList<QByteArray> names;
    DIR *d = opendir(QFile::encodeName(out).constData());
    ASSERT_NE(d, nullptr);
    // Skips the entries . and .., which readdir also returns; no expected name starts with a dot.
    // The order of readdir is unspecified, hence both lists are sorted before they are compared.
    while (const dirent *e = readdir(d))
        if (e->d_name[0] != '.')
            names.append(QByteArray(e->d_name));
    closedir(d);
    std::sort(names.begin(), names.end());
    QList<QByteArray> expected;
    for (const JapaneseName &n : kJapaneseNames)
        expected.append(n.bytes);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const JapaneseName &n : kJapaneseNames) {
        // Opened by raw bytes, as the directory was. A file that is missing reads as empty and
        // fails the comparison.
        std::ifstream in((QFile::encodeName(out) + "/" + n.bytes).constData(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(QByteArray::fromStdString(content), "content of " + n.bytes) << qPrintable(n.text);
    }
    // Qt cannot remove names that are not UTF-8.
    for (const QByteArray &name : names)
        ::unlink((QFile::encodeName(out) + "/" + name).constData());
}

TEST_F(Archive, CaseIsIgnoredInOneByteCharactersOnly)
{
    const QString archive = dir.filePath(QStringLiteral("a.lzh"));
    ASSERT_FALSE(lha::packFile(archive, file("s", "ア"), "\x83\x41.txt").isError()); // ア.txt
    const QString back = dir.filePath(QStringLiteral("back"));
    EXPECT_FALSE(lha::unpack(archive, "\x83\x41.TXT", back).isError());
    // 0x41 and 0x61 are A and a in ASCII, but here they are second bytes of two different
    // characters. Folding case byte by byte would wrongly match them.
    EXPECT_EQ(lha::faultOf(lha::unpack(archive, "\x83\x61.txt", back)), lha::Fault::MemberNotFound); // ヂ.txt

    const QString other = dir.filePath(QStringLiteral("b.lzh"));
    ASSERT_FALSE(lha::packFile(other, file("t", "ﾀ"), "\xc0.txt").isError()); // ﾀ.txt, one byte
    // 0xC0 and 0xE0 are a capital and its small letter in Latin-1, but not in Shift-JIS, so only
    // ASCII letters may be folded.
    EXPECT_EQ(lha::faultOf(lha::unpack(other, "\xe0.txt", back)), lha::Fault::MemberNotFound);
}

} // namespace
