#pragma once

// LHA archives written and read by our own code.
//
// Design note.
//
// Archive: a sequence of members, each a header followed by its packed data,
// ended by one 0 byte. We write level-2 headers (docs/platform-lha.md says why)
// and read levels 0, 1 and 2. Methods: -lh5- (written and read) and -lh0-
// (stored; read only). Every other method, and level 3, is refused.
//
// -lh5- data: LZSS over an 8 KiB window (distances 1..8192, lengths 3..256)
// coded in blocks. Each block is:
//   1. 16 bits: the number of codes in the block (never 0).
//   2. The T table: the code lengths of the 19 symbols that describe the
//      C lengths (count in 5 bits; lengths 0..6 in 3 bits, 7..16 as "111",
//      a run of ones and a zero; after the third length 2 bits of zeros).
//   3. The C table: lengths of the 510 symbols (0..255 literal bytes,
//      256..509 match lengths 3..256), coded with T: T symbols 0, 1, 2 are
//      runs of zero lengths (1; 3..18 with 4 bits; 20.. with 9 bits), T
//      symbol k > 2 is length k - 2.
//   4. The P table: lengths of the 14 distance classes (count in 4 bits,
//      coded like T without the zero run).
//   5. The codes: a C code; for a match a P code c and, for c > 1, c - 1
//      extra bits, the distance being 1 + (c == 0 ? 0 : 2^(c-1) + extra).
// A table whose count is 0 holds one symbol (the next field) whose code has no
// bits. Codes are canonical (shorter first, then by symbol), at most 16 bits.
//
// Invariants as built:
//   1. The reader takes a table only when its lengths form a complete prefix
//      code (Kraft sum exactly 1) or is the one-symbol form; anything else is
//      BadTable.
//   2. The reader never allocates by a declared size: its buffers are fixed
//      (a header is at most 64 KiB, the window 64 KiB), and it stops at the
//      declared original size.
//   3. A member's packed data must lie inside the archive before a byte of it
//      is decoded; consuming one bit past it is TruncatedData.
//   4. Member names are plain bytes, read as Shift-JIS: a second byte 0x5C
//      belongs to its character. A name with a folder part (a "/", "\" or
//      0xFF standing alone, a directory field) or equal to "." or ".." is
//      refused on reading and on writing. Names never choose a path: the
//      caller gives the file.
//   5. Unpacking writes into a temporary file renamed over the target only
//      after the data CRC matched, so a failed unpack leaves the target as it
//      was.
//   6. The writer streams: its memory is the window, the hash chains and one
//      block of codes, whatever the file's size. It writes the header with
//      zero sizes first and rewrites it once the sizes and CRC are known.
//   7. Every header is checked: the 8-bit sum of levels 0 and 1, the CRC-16
//      of level 2 (which must be present); every member's data CRC-16 is
//      checked after its last byte.

// The error value is the one of platform/db; only its header is used.
#include "platform/db/error.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace lha {

// The damage or refusal behind an error; it is the error's native code.
enum class Fault {
    None = 0,
    OpenFailed,        // the archive, the source or the target cannot be opened
    ReadFailed,
    WriteFailed,
    NotArchive,        // an empty file
    TruncatedHeader,   // the archive ends inside a header
    BadHeader,         // header fields that contradict each other
    HeaderChecksum,    // the header's sum or CRC does not match
    UnsupportedLevel,
    UnsupportedMethod,
    UnsafeName,
    TruncatedData,     // packed data runs past the archive or its declared size
    SizeMismatch,      // a stored member whose two sizes differ
    BadTable,          // a Huffman table that forms no code
    BadBlock,          // an empty block
    BadDistance,       // a match reaching before the first byte
    DataCrc,
    TooLarge,          // a member beyond the 4 GiB that headers can declare
    MemberNotFound,
    Cancelled,
};

// The fault of an error returned by this module (None for success or others).
Fault faultOf(const db::Error &error);

struct Member
{
    QByteArray name;
    QByteArray method;      // "-lh5-", "-lh0-"
    qint64 packedSize = 0;
    qint64 originalSize = 0;
    QDateTime modified;
    quint8 attributes = 0;
    int headerLevel = 0;
    quint16 crc = 0;
};

// Called with the bytes done and the total; returning false stops the work
// with Fault::Cancelled.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Lists the members of an archive, checking every header.
db::Error list(const QString &archivePath, QList<Member> *members);
db::Error list(QIODevice &archive, QList<Member> *members);

// Unpacks the member named (ASCII case ignored in one-byte characters) into
// the target file, which is replaced only when the member was read whole and
// its CRC matched.
db::Error unpack(const QString &archivePath, const QByteArray &memberName,
                 const QString &targetPath, const Progress &progress = {});
// The same into any device; the target then sees the bytes as they come.
db::Error unpack(QIODevice &archive, const QByteArray &memberName, QIODevice &target,
                 const Progress &progress = {});

// Makes a new archive holding one file under the member name.
db::Error packFile(const QString &archivePath, const QString &sourcePath,
                   const QByteArray &memberName, const Progress &progress = {});

// Writes an archive of one or more members. The archive appears under its
// name only when finish() succeeds; without it nothing is left behind.
class Writer
{
public:
    explicit Writer(const QString &archivePath);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    db::Error addFile(const QString &sourcePath, const QByteArray &memberName,
                      const Progress &progress = {});
    // The device's bytes from its position to its end.
    db::Error addData(QIODevice &source, const QByteArray &memberName, const QDateTime &modified,
                      qint64 expectedSize = -1, const Progress &progress = {});
    db::Error finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace lha
