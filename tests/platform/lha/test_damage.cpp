/*
 * Feeds damaged archives to the reader and checks that each is refused with the expected fault.
 * Archives come from the seed files, from seeds with a few bytes patched, or from members built
 * here with a level-2 header and hand-written bits. Most go through readFault, which lists the
 * archive and unpacks each member until something fails. A patch normally has to be followed by a
 * repair of the header checksum, or the reader stops there and the intended check is not reached.
 */
#include "platform/lha/bitstream_p.h"
#include "platform/lha/crc16.h"
#include "platform/lha/header_p.h"
#include "platform/lha/lha.h"
#include "tests/platform/lha/lhakit.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using lha::Fault;

namespace {

// Without the variable the paths are relative, so the tests must then run from the source root.
QString sourceDir() { return qEnvironmentVariable("RUMO_SOURCE_DIR", QStringLiteral(".")); }

// A missing seed marks the test as failed but still returns an empty array, because ASSERT cannot
// be used in a function that returns a value.
QByteArray seed(const char *name)
{
    const QByteArray b = lhatest::readAll(sourceDir() + "/tests/platform/lha/seeds/" + name);
    EXPECT_FALSE(b.isEmpty()) << name;
    return b;
}

// The first fault met listing the archive and then unpacking every member.
Fault readFault(const QByteArray &archive)
{
    QBuffer in;
    in.setData(archive);
    in.open(QIODevice::ReadOnly);
    QList<lha::Member> members;
    if (const db::Error e = lha::list(in, &members); e.isError())
        return lha::faultOf(e);
    for (const lha::Member &m : members) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Listing and earlier unpacking have moved the read position, so each member starts again
        // from the front.
        in.seek(0);
        if (const db::Error e = lha::unpack(in, m.name, out); e.isError())
            return lha::faultOf(e);
    }
    return Fault::None;
}

// Where the first member's data starts.
qint64 firstDataOffset(const QByteArray &archive)
{
    QBuffer in;
    in.setData(archive);
    in.open(QIODevice::ReadOnly);
    lha::Header h;
    Fault f;
    EXPECT_EQ(lha::readHeader(in, archive.size(), true, &h, &f), lha::HeaderResult::Member);
    return h.dataOffset;
}

// Low byte first, as the header fields are stored: 400 (0x0190) becomes 90 01. Both at and at + 1
// must lie inside b.
void put16(QByteArray &b, int at, quint32 v)
{
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}
void put32(QByteArray &b, int at, quint32 v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Our level-2 header keeps its CRC at 27; the CRC is taken with it zeroed.
void fixLevel2Crc(QByteArray &b)
{
    // The first two bytes give the length of the whole header, and b must hold at least that much.
    // The member's data is not covered, so only header changes call for this, after the last of
    // them.
    const int size = uchar(b[0]) | uchar(b[1]) << 8;
    put16(b, 27, 0);
    put16(b, 27, lha::Crc16::of(reinterpret_cast<const uint8_t *>(b.constData()), size_t(size)));
}

// Level 0 and 1 headers carry the low byte of the sum of their bytes from 2.
void fixLevel0Sum(QByteArray &b)
{
    quint8 sum = 0;
    // The length in byte 0 leaves out bytes 0 and 1, so the header ends at b[0] + 2. The sum
    // itself sits in byte 1 and is not counted.
    for (int i = 2; i < uchar(b[0]) + 2; ++i)
        sum = quint8(sum + uchar(b[i]));
    b[1] = char(sum);
}

// The packed size is the true one, but original and crc are written as given and so can lie.
// method must be five characters, or the replacement shifts every field behind it. No end mark is
// added; the caller appends a zero byte.
QByteArray member(const QByteArray &name, const QByteArray &data, qint64 original, quint16 crc,
                  const QByteArray &method = "-lh5-")
{
    QByteArray h = lha::level2Header(name, data.size(), original, QDateTime::currentDateTimeUtc(), crc);
    h.replace(2, 5, method);
    fixLevel2Crc(h);
    return h + data;
}

// -lh5- data written bit by bit: fields as (bits, value) pairs.
QByteArray bits(std::initializer_list<std::pair<int, uint32_t>> fields)
{
    std::vector<uint8_t> out;
    lha::BitWriter w(out);
    for (auto [n, v] : fields)
        w.put(n, v);
    // Must come before out is read, since the last bits may not fill a byte.
    w.flush();
    return QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size()));
}

// One block of `codes` codes whose C table is the one-symbol form.
QByteArray singleSymbolBlock(int codes, int cSymbol, int pSymbol)
{
    // A table count of 0 is followed by the one symbol itself, in the order T, C, P. Such a symbol
    // costs no bits, so no code bits follow: the fields add up to 52 bits, or 7 bytes.
    return bits({{16, uint32_t(codes)}, {5, 0}, {5, 0}, {9, 0}, {9, uint32_t(cSymbol)}, {4, 0}, {4, uint32_t(pSymbol)}});
}

TEST(Damage, TruncationAtEveryHeaderByteOfEveryLevelIsRefused)
{
    for (const char *name : {"ours.lzh", "peer-level0.lzh", "peer-level1.lzh", "peer-level2.lzh"}) {
        SCOPED_TRACE(name);
        const QByteArray whole = seed(name);
        const qint64 dataAt = firstDataOffset(whole);
        // Keeps the loops below from passing on a header that was not really read.
        ASSERT_GT(dataAt, 20);
        EXPECT_EQ(readFault(QByteArray()), Fault::NotArchive);
        // Even one byte counts as a header cut short; only the empty file is no archive at all.
        for (qint64 cut = 1; cut < dataAt; ++cut)
            ASSERT_EQ(readFault(whole.left(cut)), Fault::TruncatedHeader) << "cut at " << cut;
        // The cut at dataAt leaves a whole header and no data. The first member needs at least
        // eight packed bytes for all of these to be cuts.
        for (qint64 cut = dataAt; cut < dataAt + 8; ++cut)
            ASSERT_EQ(readFault(whole.left(cut)), Fault::TruncatedData) << "cut at " << cut;
        EXPECT_EQ(readFault(whole), Fault::None);
    }
}

TEST(Damage, AnArchiveCutAfterAWholeMemberKeepsThatMember)
{
    // Some writers leave out the end mark; a cut inside the next header is still damage.
    const QByteArray whole = seed("peer-level2.lzh");
    QBuffer in;
    in.setData(whole);
    in.open(QIODevice::ReadOnly);
    QList<lha::Member> members;
    ASSERT_FALSE(lha::list(in, &members).isError());
    ASSERT_EQ(members.size(), 2);
    // The first member's data ends where the second header starts, so one byte more is already a
    // header begun and not finished.
    const qint64 firstEnd = firstDataOffset(whole) + members[0].packedSize;
    EXPECT_EQ(readFault(whole.left(firstEnd)), Fault::None);
    EXPECT_EQ(readFault(whole.left(firstEnd + 1)), Fault::TruncatedHeader);
}

// make runs only inside the loop of the test, and some of the lambdas hold references to its
// locals, so a case must not outlive the test.
struct DamageCase
{
    const char *name;
    std::function<QByteArray()> make;
    Fault expected;
};

// The patch works on a copy in memory. It has to repair the checksum itself, unless a bad checksum
// is the point of the case.
QByteArray patched(const char *seedName, const std::function<void(QByteArray &)> &patch)
{
    QByteArray b = seed(seedName);
    patch(b);
    return b;
}

const QByteArray kText = "ledger line";

TEST(Damage, EachDamageIsRefusedWithItsOwnFault)
{
    // The right CRC for kText, so the cases using it cannot fail on the data CRC instead of on
    // their own fault.
    const quint16 textCrc = lha::Crc16::of(reinterpret_cast<const uint8_t *>(kText.constData()), size_t(kText.size()));
    const DamageCase cases[] = {
        {"header CRC of level 2", [] { return patched("ours.lzh", [](QByteArray &b) { b[33] = 'X'; }); },
         Fault::HeaderChecksum},
        {"level 2 without a header CRC", [] { return patched("ours.lzh", [](QByteArray &b) { b[26] = 0x7F; }); },
         Fault::HeaderChecksum},
        {"header sum of level 0", [] { return patched("peer-level0.lzh", [](QByteArray &b) { b[22] = 'X'; }); },
         Fault::HeaderChecksum},
        {"header CRC in a level-1 extension", [] {
             // The first extension starts right after the base header, at b[0] + 2, with its type
             // byte; the CRC follows. The base header's sum does not reach this far, so it still
             // holds.
             return patched("peer-level1.lzh", [](QByteArray &b) { b[uchar(b[0]) + 2 + 1] ^= 0x01; });
         }, Fault::HeaderChecksum},
        {"data CRC in the header", [] {
             // With the header CRC redone the header is accepted, and the wrong data CRC shows
             // only once the member is unpacked.
             return patched("ours.lzh", [](QByteArray &b) { b[21] = char(b[21] ^ 0x40); fixLevel2Crc(b); });
         }, Fault::DataCrc},
        {"a byte of stored data", [] {
             return patched("peer-level0-stored.lzh", [](QByteArray &b) { b[b.size() - 10] ^= 0x20; });
         }, Fault::DataCrc},
        {"T table with three 1-bit codes", [&] {
             // Three 1-bit codes claim 3/2 of the code space. The zero bytes behind the table keep
             // the reader from running out of data first.
             return member("x", bits({{16, 1}, {5, 3}, {3, 1}, {3, 1}, {3, 1}, {2, 0}}) + QByteArray(8, 0), 1, 0);
         }, Fault::BadTable},
        {"T table of zero lengths only", [&] {
             return member("x", bits({{16, 1}, {5, 3}, {3, 0}, {3, 0}, {3, 0}, {2, 0}}) + QByteArray(8, 0), 1, 0);
         }, Fault::BadTable},
        {"T table longer than its symbols", [&] {
             // The T table has 19 symbols, but its 5-bit count can say up to 31; 20 is the first
             // value too many.
             return member("x", bits({{16, 1}, {5, 20}}) + QByteArray(8, 0), 1, 0);
         }, Fault::BadTable},
        {"C table with one code of one bit", [&] {
             // T: symbols 0 and 3 with 1-bit codes; C: length 1 for symbol 0, nothing else.
             return member("x", bits({{16, 1}, {5, 4}, {3, 1}, {3, 0}, {3, 0}, {2, 0}, {3, 1}, {9, 1}, {1, 1}})
                                    + QByteArray(8, 0), 1, 0);
         }, Fault::BadTable},
        {"one-symbol C table naming no symbol", [&] {
             // C symbols run from 0 to 509, so 510 is the first that fits in the 9 bits and names
             // nothing.
             return member("x", singleSymbolBlock(1, 510, 0), 1, 0);
         }, Fault::BadTable},
        {"a block of no codes", [&] { return member("x", singleSymbolBlock(0, 65, 0), 1, 0); }, Fault::BadBlock},
        {"a match before the first byte", [&] {
             // Symbols up to 255 are plain bytes and 256 is the shortest match, three bytes, hence
             // the declared size of 3. P symbol 0 points one byte back, where nothing has been
             // written yet.
             return member("x", singleSymbolBlock(1, 256, 0), 3, 0);
         }, Fault::BadDistance},
        {"a declared packed size of 4 GiB", [] {
             return patched("ours.lzh", [](QByteArray &b) { put32(b, 7, 0xFFFFFFFF); fixLevel2Crc(b); });
         }, Fault::TruncatedData},
        {"a declared original size of 4 GiB", [] {
             // The packed data is untouched and simply ends long before the declared size is
             // reached, so the fault is truncated data.
             return patched("ours.lzh", [](QByteArray &b) { put32(b, 11, 0xFFFFFFFF); fixLevel2Crc(b); });
         }, Fault::TruncatedData},
        {"a stored member declaring 4 GiB from 11 bytes", [&] {
             // Stored data is as long packed as unpacked, so 11 bytes against 0xFFFFFFFF is a
             // contradiction within the header.
             return member("x", kText, 0xFFFFFFFFLL, textCrc, "-lh0-");
         }, Fault::SizeMismatch},
        {"a member named ../x", [&] { return member("../x", kText, kText.size(), textCrc, "-lh0-"); },
         Fault::UnsafeName},
        {"a member named /etc/x", [&] { return member("/etc/x", kText, kText.size(), textCrc, "-lh0-"); },
         Fault::UnsafeName},
        {"a member named ..", [&] { return member("..", kText, kText.size(), textCrc, "-lh0-"); },
         Fault::UnsafeName},
        {"a level-0 name with a folder", [] {
             // The same byte as in the header sum case above, but with the sum repaired, so the
             // reader gets as far as the name.
             return patched("peer-level0.lzh", [](QByteArray &b) { b[22] = '\\'; fixLevel0Sum(b); });
         }, Fault::UnsafeName},
        {"a folder in a level-2 extension", [&] {
             // The name extension (type 1) becomes a folder one (type 2).
             QByteArray m = member("etc", kText, kText.size(), textCrc, "-lh0-");
             m[31] = 0x02;
             fixLevel2Crc(m);
             return m;
         }, Fault::UnsafeName},
        {"a level-3 header", [] { return patched("ours.lzh", [](QByteArray &b) { b[20] = 3; }); },
         Fault::UnsupportedLevel},
        {"method -lh9-", [&] { return member("x", kText, kText.size(), textCrc, "-lh9-"); },
         Fault::UnsupportedMethod},
        {"a folder entry -lhd-", [&] { return member("x", QByteArray(), 0, 0, "-lhd-"); },
         Fault::UnsupportedMethod},
        {"an extension shorter than its own fields", [] {
             // The size counts the type byte and the two-byte size of the next extension, so 3 is
             // the least possible.
             return patched("ours.lzh", [](QByteArray &b) { put16(b, 29, 2); fixLevel2Crc(b); });
         }, Fault::BadHeader},
        {"an extension running past the header", [] {
             return patched("ours.lzh", [](QByteArray &b) { put16(b, 29, 400); fixLevel2Crc(b); });
         }, Fault::BadHeader},
        {"level-1 extensions beyond 64 KiB", [] {
             QByteArray b = seed("peer-level1.lzh");
             const int total = uchar(b[0]) + 2;
             b = b.left(total);
             // In level 1 the packed size includes the extensions, so it has to be raised, or they
             // would not fit in it.
             put32(b, 7, 0xFFFFFFFF);
             // The last two bytes of the base header hold the size of the first extension. Each
             // block of 65535 bytes ends with the size of the next, so two of them already make
             // 131070 bytes.
             put16(b, total - 2, 0xFFFF);
             fixLevel0Sum(b);
             QByteArray ext(0xFFFF, '\0');
             ext[0] = 0x7F;
             put16(ext, 0xFFFF - 2, 0xFFFF);
             return b + ext + ext + QByteArray(64, '\0');
         }, Fault::BadHeader},
        {"a level-0 header shorter than its name", [] {
             // Byte 21 is the length of the name; 200 reaches past the end of the header.
             return patched("peer-level0.lzh", [](QByteArray &b) { b[21] = char(200); fixLevel0Sum(b); });
         }, Fault::BadHeader},
    };
    for (const DamageCase &c : cases) {
        // The zero byte is the end mark that member() leaves out.
        const QByteArray archive = c.make() + QByteArray(1, '\0');
        EXPECT_EQ(int(readFault(archive)), int(c.expected)) << c.name;
    }
}

TEST(Damage, AHostileNameWritesNothingAndTheTargetStaysAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("data");
    // The archive lies one folder down, so that ../x would land inside the temporary folder, where
    // the test can look for it.
    const QString archive = dir.filePath("data/hostile.lzh");
    const QByteArray text = "overwrite";
    const quint16 crc = lha::Crc16::of(reinterpret_cast<const uint8_t *>(text.constData()), size_t(text.size()));
    ASSERT_TRUE(lhatest::writeAll(archive, member("../x", text, text.size(), crc, "-lh0-") + QByteArray(1, 0)));
    const QString target = dir.filePath("data/rumo2data2K.mdb");
    ASSERT_TRUE(lhatest::writeAll(target, "the data file"));
    // The name asked for is exactly the one stored, so the refusal cannot come from a member not
    // found.
    EXPECT_EQ(lha::faultOf(lha::unpack(archive, "../x", target)), Fault::UnsafeName);
    EXPECT_EQ(lhatest::readAll(target), "the data file");
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
    // Only the archive and the target: a temporary file left behind would make three.
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Files).size(), 2);
}

// corpus/ holds inputs the fuzzer found; each file's name begins with the
// fault it must give.
TEST(Damage, EveryArchiveOfTheBadCorpusGivesTheFaultItIsNamedFor)
{
    // No prefix is the beginning of another, so the order of the entries does not matter.
    const std::pair<const char *, Fault> prefixes[] = {
        {"truncated-header", Fault::TruncatedHeader}, {"bad-header", Fault::BadHeader},
        {"unsupported-level", Fault::UnsupportedLevel}, {"unsupported-method", Fault::UnsupportedMethod},
        {"unsafe-name", Fault::UnsafeName}, {"truncated-data", Fault::TruncatedData},
        {"bad-table", Fault::BadTable}, {"bad-block", Fault::BadBlock},
        {"bad-distance", Fault::BadDistance}, {"data-crc", Fault::DataCrc},
    };
    const QDir corpus(sourceDir() + "/tests/platform/lha/corpus");
    const QStringList files = corpus.entryList(QDir::Files);
    // A missing folder lists as empty and would otherwise pass without testing anything.
    EXPECT_GE(files.size(), int(std::size(prefixes)));
    for (const QString &f : files) {
        const auto it = std::find_if(std::begin(prefixes), std::end(prefixes),
                                     [&](const auto &p) { return f.startsWith(QLatin1String(p.first)); });
        // Stops the test here, because the next line reads through the iterator.
        ASSERT_NE(it, std::end(prefixes)) << "no fault named by " << qPrintable(f);
        EXPECT_EQ(int(readFault(lhatest::readAll(corpus.filePath(f)))), int(it->second)) << qPrintable(f);
    }
}

} // namespace
