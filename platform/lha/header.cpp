/*
 * Reads the member header at the device's position into a Header, and builds level 2 headers for
 * writing. readHeader takes the 22 bytes shared by levels 0 to 2, branches on the level byte,
 * gathers extended headers through takeExtension, then puts the result through one set of method,
 * name and size checks. The raw bytes stay together in one growing array because the header CRC
 * covers all of them. level2Header lays out what the level 2 branch reads back, and both sides
 * count the CRC field as zero while summing.
 */
#include "header_p.h"

#include "crc16.h"

#include <QIODevice>
#include <algorithm>


namespace lha {

namespace {

// Fuzz builds take headers whose sums and CRCs do not match, so that mutated
// inputs reach the fields and the packed data behind them.
#ifdef RUMO_FUZZ_IGNORE_HEADER_CHECKS
constexpr bool kCheckHeaders = false;
#else
// The sum and CRC comparisons depend on this, as does level 2's demand for a CRC; the size and
// bounds checks run in either build.
constexpr bool kCheckHeaders = true;
#endif

constexpr int kBaseSize = 22;       // offsets 0..21: up to the name length
constexpr int kMaxHeaderBytes = 1 << 16; // level 2 cannot say more; level 1 is held to it
constexpr quint8 kArchiveAttribute = 0x20;
constexpr char kOsMsDos = 'M';

quint16 le16(const uchar *p) { return quint16(p[0] | p[1] << 8); }
// Each byte is widened before its shift, since p[3] << 24 on a plain int could reach the sign bit.
quint32 le32(const uchar *p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }

void put16(QByteArray &b, int at, quint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
void put32(QByteArray &b, int at, quint32 v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Reads exactly n bytes onto the end of buf.
bool readMore(QIODevice &device, QByteArray &buf, int n)
{
    // A short read leaves buf already grown, so callers give up on false. The resize can also move
    // the data, so pointers into buf have to be fetched again afterwards.
    const int at = int(buf.size());
    buf.resize(at + n);
    return device.read(buf.data() + at, n) == n;
}

// From the top bit down: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour, 6 of minute
// and 5 of seconds in steps of two. 0x5A216000 gives 1 January 2025, 12:00:00, taken as local
// time.
QDateTime fromDosTime(quint32 t)
{
    const QDate date(int(1980 + (t >> 25)), int((t >> 21) & 0x0F), int((t >> 16) & 0x1F));
    const QTime time(int((t >> 11) & 0x1F), int((t >> 5) & 0x3F), int((t & 0x1F) * 2));
    return QDateTime(date, time); // invalid fields give an invalid time, which is harmless
}

// Filled while the extended headers are walked and judged after the last one: the CRC needs the
// complete header, and a non-empty directory makes readHeader refuse the member.
struct Extensions
{
    bool hasCrc = false;
    int crcAt = 0;           // offset of the CRC value within the header bytes
    quint16 crc = 0;
    QByteArray directory;
};

// One extended header: its type and data. Offsets are within `bytes`.
void takeExtension(const QByteArray &bytes, int at, int size, Header *h, Extensions *ext)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    // size counts the type byte, the data and the two-byte size of the next extension, so both
    // callers rule out anything below 3 first.
    const int dataSize = size - 3;
    switch (p[0]) {
    case 0x00:
        // The first CRC extension wins; a later one is ignored, so crcAt and crc stay a pair.
        if (dataSize >= 2 && !ext->hasCrc) {
            ext->hasCrc = true;
            ext->crcAt = at + 1;
            ext->crc = le16(p + 1);
        }
        break;
    case 0x01:
        // Replaces a name from the base header. At level 2 this is the sole source of the name,
        // and without it checkName refuses the empty one.
        h->name = QByteArray(reinterpret_cast<const char *>(p + 1), dataSize);
        break;
    case 0x02:
        ext->directory = QByteArray(reinterpret_cast<const char *>(p + 1), dataSize);
        break;
    case 0x40:
        if (dataSize >= 1)
            h->attributes = p[1];
        break;
    case 0x54:
        if (dataSize >= 4)
            h->modified = QDateTime::fromSecsSinceEpoch(le32(p + 1), Qt::UTC);
        break;
    default:
        break;
    }
}

// bytes is passed by value, so zeroing the CRC field changes a copy. Needs ext.hasCrc, as crcAt
// would otherwise point at the header's first bytes.
bool headerCrcMatches(QByteArray bytes, const Extensions &ext)
{
    bytes[ext.crcAt] = 0;
    bytes[ext.crcAt + 1] = 0;
    return Crc16::of(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())) == ext.crc;
}

char asciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

// The bytes of the Shift-JIS character at `at`: 2 for a lead byte with a
// valid second byte, otherwise 1.
int charLength(const QByteArray &name, qsizetype at)
{
    const uchar lead = uchar(name[at]);
    // A lead byte at the very end counts as one byte, so a caller stepping by the result cannot
    // pass the end of the name.
    if (at + 1 >= name.size() || !((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)))
        return 1;
    const uchar trail = uchar(name[at + 1]);
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC) ? 2 : 1;
}

} // namespace

Fault checkName(const QByteArray &name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return Fault::UnsafeName;
    // A separator byte counts only where it stands alone: 表 or ソ end in 0x5C.
    for (qsizetype i = 0; i < name.size();) {
        const int n = charLength(name, i);
        const char ch = name[i];
        if (n == 1 && (ch == '/' || ch == '\\' || ch == '\0' || uchar(ch) == 0xFF))
            return Fault::UnsafeName;
        i += n;
    }
    return Fault::None;
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    // Equal sizes let the loop use offsets from a in b as well.
    if (a.size() != b.size())
        return false;
    // ASCII case is folded in one-byte characters only: a second byte 'A'
    // and one 'a' are different characters (ア and ャ).
    for (qsizetype i = 0; i < a.size();) {
        const int n = charLength(a, i);
        if (n != charLength(b, i))
            return false;
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

HeaderResult readHeader(QIODevice &device, qint64 archiveSize, bool first, Header *h, Fault *fault)
{
    auto fail = [&](Fault f) {
        *fault = f;
        return HeaderResult::Fault;
    };
    *h = Header();
    QByteArray bytes;
    bytes.reserve(256);
    // Once a member has been read, an archive may stop without its zero end mark; with nothing
    // read at all it is no archive.
    if (!readMore(device, bytes, 1))
        return first ? fail(Fault::NotArchive) : HeaderResult::End;
    if (bytes[0] == 0)
        return HeaderResult::End;
    if (!readMore(device, bytes, kBaseSize - 1))
        return fail(Fault::TruncatedHeader);
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const int level = b[20];
    h->headerLevel = level;
    if (level > 2)
        return fail(Fault::UnsupportedLevel);

    Extensions ext;
    quint32 packedField = le32(b + 7);
    h->originalSize = le32(b + 11);
    const quint32 stamp = le32(b + 15);
    h->attributes = b[19];
    qint64 extSize = 0;

    if (level < 2) {
        const int total = b[0] + 2;
        const int nameSize = b[21];
        // Beyond the name, level 0 needs the 22 base bytes and a two-byte CRC, 24 in all; level 1
        // adds one byte and the two-byte size of the first extension, making 27.
        if (total < (level == 0 ? 24 : 27) + nameSize)
            return fail(Fault::BadHeader);
        if (!readMore(device, bytes, total - kBaseSize))
            return fail(Fault::TruncatedHeader);
        b = reinterpret_cast<const uchar *>(bytes.constData());
        quint8 sum = 0;
        // The sum wraps modulo 256 and starts at offset 2, leaving out the size byte and the sum
        // itself.
        for (int i = 2; i < total; ++i)
            sum = quint8(sum + b[i]);
        if (kCheckHeaders && sum != b[1])
            return fail(Fault::HeaderChecksum);
        h->name = QByteArray(reinterpret_cast<const char *>(b + 22), nameSize);
        h->crc = le16(b + 22 + nameSize);
        h->modified = fromDosTime(stamp);
        if (level == 1) {
            int next = le16(b + total - 2);
            while (next != 0) {
                if (next < 3)
                    return fail(Fault::BadHeader);
                const int at = int(bytes.size());
                // A level 1 chain states no total length, so the growth of the buffer is bounded
                // here, before the read.
                if (at + next > kMaxHeaderBytes)
                    return fail(Fault::BadHeader);
                if (!readMore(device, bytes, next))
                    return fail(Fault::TruncatedHeader);
                extSize += next;
                // At level 1 the packed size field includes the extensions. Holding their total
                // within it keeps packedSize from going negative: a field of 1000 with 25 bytes of
                // extensions leaves 975.
                if (extSize > qint64(packedField))
                    return fail(Fault::BadHeader);
                takeExtension(bytes, at, next, h, &ext);
                next = le16(reinterpret_cast<const uchar *>(bytes.constData()) + at + next - 2);
            }
            if (kCheckHeaders && ext.hasCrc && !headerCrcMatches(bytes, ext))
                return fail(Fault::HeaderChecksum);
        }
    } else {
        const int total = le16(b);
        // The fixed part of level 2 ends at offset 26, after the size of the first extension at
        // 24.
        if (total < 26)
            return fail(Fault::BadHeader);
        if (!readMore(device, bytes, total - kBaseSize))
            return fail(Fault::TruncatedHeader);
        b = reinterpret_cast<const uchar *>(bytes.constData());
        h->crc = le16(b + 21);
        h->modified = QDateTime::fromSecsSinceEpoch(stamp, Qt::UTC);
        int at = 26;
        int next = le16(b + 24);
        while (next != 0) {
            // Keeping the extension inside total also keeps its last two bytes, the link to the
            // next one, inside the buffer.
            if (next < 3 || at + next > total)
                return fail(Fault::BadHeader);
            takeExtension(bytes, at, next, h, &ext);
            const int following = le16(b + at + next - 2);
            at += next;
            next = following;
        }
        // Level 2 has no byte sum, so a missing CRC extension is a fault here, while level 1
        // accepts its absence.
        if (kCheckHeaders && (!ext.hasCrc || !headerCrcMatches(bytes, ext)))
            return fail(Fault::HeaderChecksum);
    }

    // Reading extensions may have moved the bytes.
    b = reinterpret_cast<const uchar *>(bytes.constData());
    h->method = QByteArray(reinterpret_cast<const char *>(b + 2), 5);
    h->packedSize = qint64(packedField) - extSize;
    // The header and its extensions have been read exactly to their end, so the device now stands
    // at the packed data.
    h->dataOffset = device.pos();
    if (h->method != "-lh5-" && h->method != "-lh0-")
        return fail(Fault::UnsupportedMethod);
    if (!ext.directory.isEmpty())
        return fail(Fault::UnsafeName);
    if (const Fault f = checkName(h->name); f != Fault::None)
        return fail(f);
    // -lh0- data is stored as it is, so the two sizes have to agree.
    if (h->method == "-lh0-" && h->packedSize != h->originalSize)
        return fail(Fault::SizeMismatch);
    if (h->packedSize > archiveSize - h->dataOffset)
        return fail(Fault::TruncatedData);
    return HeaderResult::Member;
}

QByteArray level2Header(const QByteArray &name, qint64 packedSize, qint64 originalSize,
                        const QDateTime &modified, quint16 dataCrc)
{
    const int crcExt = 5;                       // type, CRC, next size
    const int nameExt = 3 + int(name.size());   // type, name, next size
    int total = 26 + crcExt + nameExt;
    // A header whose size ends in a 0 byte would read as the end mark.
    const bool pad = (total & 0xFF) == 0;
    // The size is 34 plus the name length: a name of 222 bytes gives 256, whose low byte is 0, so
    // it becomes 257. The extra zero byte follows the last link and is covered by the CRC.
    if (pad)
        ++total;
    QByteArray b(total, '\0');
    put16(b, 0, quint32(total));
    b.replace(2, 5, "-lh5-");
    put32(b, 7, quint32(packedSize));
    put32(b, 11, quint32(originalSize));
    const qint64 secs = modified.isValid() ? modified.toSecsSinceEpoch() : 0;
    // The field is an unsigned 32-bit count of seconds, so times before 1970 become 0 and later
    // ones stop at its maximum.
    put32(b, 15, quint32(std::clamp<qint64>(secs, 0, 0xFFFFFFFFLL)));
    b[19] = char(kArchiveAttribute);
    b[20] = 2;
    put16(b, 21, dataCrc);
    b[23] = kOsMsDos;
    put16(b, 24, crcExt);
    b[26] = 0x00;
    put16(b, 29, quint32(nameExt));
    b[31] = 0x01;
    b.replace(32, name.size(), name);
    put16(b, 32 + int(name.size()), 0);
    // Has to come last: the CRC covers every other field, with its own two bytes still zero as
    // headerCrcMatches expects.
    put16(b, 27, Crc16::of(reinterpret_cast<const uint8_t *>(b.constData()), size_t(b.size())));
    return b;
}

} // namespace lha
