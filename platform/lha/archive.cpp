/*
 * Lists, unpacks and writes LHA archives, reporting failures as db::Error with a Fault as native
 * code. Reading goes through walk(), which parses one member header after another and hands each
 * to a visitor that collects it or unpacks its data. Writing goes through Writer: addFile or
 * addData once per member, then finish(), which puts the archive in place. Data streams in chunks
 * in both directions, with the CRC computed and progress reported along the way. A progress
 * callback that returns false cancels the work.
 */
#include "lha.h"

#include "crc16.h"
#include "header_p.h"
#include "lh5_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lha {

namespace {

constexpr qint64 kChunk = 1 << 16;
constexpr qint64 kProgressStep = 1 << 20;
// The largest value of 32 bits, 4 GiB less one byte; it bounds both the original and the packed
// size of a member.
constexpr qint64 kMaxOriginal = 0xFFFFFFFFLL;
constexpr int kMaxNameBytes = 240;

QString faultText(Fault f)
{
    switch (f) {
    case Fault::None: return {};
    case Fault::OpenFailed: return QStringLiteral("the file cannot be opened");
    case Fault::ReadFailed: return QStringLiteral("the file cannot be read");
    case Fault::WriteFailed: return QStringLiteral("the file cannot be written");
    case Fault::NotArchive: return QStringLiteral("the file is empty, not an LHA archive");
    case Fault::TruncatedHeader: return QStringLiteral("the archive ends inside a member header");
    case Fault::BadHeader: return QStringLiteral("a member header is damaged");
    case Fault::HeaderChecksum: return QStringLiteral("a member header fails its check sum");
    case Fault::UnsupportedLevel: return QStringLiteral("the header level is not supported");
    case Fault::UnsupportedMethod: return QStringLiteral("the compression method is not supported");
    case Fault::UnsafeName: return QStringLiteral("a member name has a folder part or is not a file name");
    case Fault::TruncatedData: return QStringLiteral("the member's packed data is cut short");
    case Fault::SizeMismatch: return QStringLiteral("a stored member declares two different sizes");
    case Fault::BadTable: return QStringLiteral("a Huffman table of the packed data forms no code");
    case Fault::BadBlock: return QStringLiteral("the packed data holds an empty block");
    case Fault::BadDistance: return QStringLiteral("the packed data refers before its first byte");
    case Fault::DataCrc: return QStringLiteral("the member's data fails its CRC");
    case Fault::TooLarge: return QStringLiteral("the file is larger than an archive member can be");
    case Fault::MemberNotFound: return QStringLiteral("the archive holds no member of that name");
    case Fault::Cancelled: return QStringLiteral("cancelled");
    }
    return {};
}

// Apart from OpenFailed every fault gets the kind IO, Cancelled included, so callers have to tell
// them apart with faultOf().
db::Error error(Fault f, const QString &detail = {})
{
    const db::Error::Kind kind = f == Fault::OpenFailed ? db::Error::Kind::Open : db::Error::Kind::IO;
    return db::Error(kind, faultText(f), detail, int(f));
}

// A method field as text; a damaged one may hold any byte.
QString printable(const QByteArray &bytes)
{
    QString text;
    // Bytes from 0x80 up fail this test whether char is signed or not.
    for (char ch : bytes)
        text += ch >= 0x20 && ch < 0x7F ? QChar(ch) : QChar(u'?');
    return text;
}

// Reports progress at most once per step, and always at the end.
class Reporter
{
public:
    Reporter(const Progress &progress, qint64 total) : m_progress(progress), m_total(total) {}
    bool advance(qint64 n)
    {
        m_done += n;
        // With chunks of 64 KiB the callback runs on every sixteenth one, and once more when the
        // count equals the total.
        if (!m_progress || (m_done - m_last < kProgressStep && m_done != m_total))
            return true;
        m_last = m_done;
        return m_progress(m_done, m_total);
    }
    bool start() { return !m_progress || m_progress(0, m_total); }

private:
    const Progress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_last = 0;
};

// Walks the members; visit returns false to stop the walk.
template<typename Visit>
db::Error walk(QIODevice &archive, Visit &&visit)
{
    const qint64 size = archive.size();
    bool first = true;
    for (;;) {
        Header h;
        Fault fault = Fault::None;
        const HeaderResult r = readHeader(archive, size, first, &h, &fault);
        first = false;
        if (r == HeaderResult::End)
            return {};
        // Singled out so that the message can name the method found in the header.
        if (r == HeaderResult::Fault && fault == Fault::UnsupportedMethod)
            return db::Error(db::Error::Kind::IO,
                             QStringLiteral("the compression method %1 is not supported").arg(printable(h.method)),
                             QStringLiteral("at offset %1").arg(archive.pos()), int(fault));
        if (r == HeaderResult::Fault)
            return error(fault, QStringLiteral("at offset %1").arg(archive.pos()));
        bool stop = false;
        if (db::Error e = visit(h, &stop); e.isError() || stop)
            return e;
        // Positions from the header, not from where the visitor stopped reading, so a visitor may
        // read all, some or none of the member's data.
        if (!archive.seek(h.dataOffset + h.packedSize))
            return error(Fault::ReadFailed, archive.errorString());
    }
}

// Writes to target as it goes and knows the CRC only at the end, so on an error the target may
// already hold data, which the caller has to discard.
db::Error unpackData(QIODevice &archive, const Header &h, QIODevice &target, const Progress &progress)
{
    Reporter reporter(progress, h.originalSize);
    if (!reporter.start())
        return error(Fault::Cancelled);
    Crc16 crc;
    bool cancelled = false;
    // Receives each unpacked piece, from the stored copy as well as from the decoder. False stops
    // either one, for a failed write as for a cancel; the flag tells them apart.
    auto sink = [&](const uint8_t *data, size_t n) {
        crc.update(data, n);
        if (target.write(reinterpret_cast<const char *>(data), qint64(n)) != qint64(n))
            return false;
        if (!reporter.advance(qint64(n))) {
            cancelled = true;
            return false;
        }
        return true;
    };

    Fault fault = Fault::None;
    if (h.method == "-lh0-") {
        std::vector<uint8_t> buf(static_cast<size_t>(kChunk));
        qint64 left = h.packedSize;
        while (left > 0 && fault == Fault::None) {
            const qint64 got = archive.read(reinterpret_cast<char *>(buf.data()), std::min(left, kChunk));
            // An end of input while bytes are still due means the archive was cut short; a read
            // error ends here too.
            if (got <= 0)
                fault = Fault::TruncatedData;
            else if (!sink(buf.data(), size_t(got)))
                fault = Fault::WriteFailed;
            else
                left -= got;
        }
    } else {
        // Every method but -lh0- lands here, so the loop relies on readHeader having refused those
        // the decoder cannot handle.
        BitReader in([&](uint8_t *data, int64_t n) { return archive.read(reinterpret_cast<char *>(data), n); },
                     uint64_t(h.packedSize));
        fault = Lh5Decoder::decode(in, uint64_t(h.originalSize), sink);
    }
    // Has to come before the fault checks: a cancel stops the sink just as a failed write does and
    // would otherwise be reported as WriteFailed.
    if (cancelled)
        return error(Fault::Cancelled);
    if (fault == Fault::WriteFailed)
        return error(fault, target.errorString());
    if (fault != Fault::None)
        return error(fault, QString::fromLatin1(h.name));
    if (crc.value() != h.crc)
        return error(Fault::DataCrc, QString::fromLatin1(h.name));
    return {};
}

} // namespace

// Reads back the native code that error() stored, so it is meant for errors returned by the
// functions here.
Fault faultOf(const db::Error &e)
{
    return e.isError() ? Fault(e.nativeCode()) : Fault::None;
}

// On an error the list keeps the members found before the damage.
db::Error list(QIODevice &archive, QList<Member> *members)
{
    members->clear();
    return walk(archive, [&](const Header &h, bool *) {
        members->append(h);
        return db::Error();
    });
}

db::Error list(const QString &archivePath, QList<Member> *members)
{
    QFile f(archivePath);
    if (!f.open(QIODevice::ReadOnly))
        return error(Fault::OpenFailed, archivePath);
    return list(f, members);
}

db::Error unpack(QIODevice &archive, const QByteArray &memberName, QIODevice &target,
                 const Progress &progress)
{
    bool found = false;
    // The first member with a matching name wins. The walk stops there, so damage further on goes
    // unnoticed, while a bad header before it fails the call.
    db::Error e = walk(archive, [&](const Header &h, bool *stop) {
        if (!sameName(h.name, memberName))
            return db::Error();
        found = true;
        *stop = true;
        return unpackData(archive, h, target, progress);
    });
    // An error in the walk takes precedence, since the name may belong to a member behind the
    // damage.
    if (!e.isError() && !found)
        return error(Fault::MemberNotFound, QString::fromLatin1(memberName));
    return e;
}

db::Error unpack(const QString &archivePath, const QByteArray &memberName, const QString &targetPath,
                 const Progress &progress)
{
    QFile in(archivePath);
    if (!in.open(QIODevice::ReadOnly))
        return error(Fault::OpenFailed, archivePath);
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // cancelled unpack leaves an existing target as it was.
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        return error(Fault::OpenFailed, targetPath);
    if (db::Error e = unpack(in, memberName, out, progress); e.isError()) {
        out.cancelWriting();
        return e;
    }
    if (!out.commit())
        return error(Fault::WriteFailed, targetPath);
    return {};
}

// The state shared by the calls on one Writer. Once failed is set, the file ends in an incomplete
// member: further members are refused and finish() discards the archive.
struct Writer::Private
{
    QSaveFile file;
    bool failed = false;
    bool finished = false;
    explicit Private(const QString &path) : file(path) {}
};

// Opens nothing yet; the file is opened by the first addData() or by finish(), which can report a
// failure.
Writer::Writer(const QString &archivePath) : d(std::make_unique<Private>(archivePath))
{
}

// Without a successful finish() the archive is dropped, and an older file at the path stays.
Writer::~Writer()
{
    if (d->file.isOpen())
        d->file.cancelWriting();
}

db::Error Writer::addFile(const QString &sourcePath, const QByteArray &memberName, const Progress &progress)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return error(Fault::OpenFailed, sourcePath);
    // The size serves for progress and an early refusal. The header gets the number of bytes
    // really read, should the file change meanwhile.
    return addData(source, memberName, QFileInfo(source).lastModified(), source.size(), progress);
}

db::Error Writer::addData(QIODevice &source, const QByteArray &memberName, const QDateTime &modified,
                          qint64 expectedSize, const Progress &progress)
{
    // Faults found before the header is written do not set failed, so after a bad name or an
    // oversized file the caller can go on with other members.
    if (checkName(memberName) != Fault::None || memberName.size() > kMaxNameBytes)
        return error(Fault::UnsafeName, QString::fromLatin1(memberName));
    if (expectedSize > kMaxOriginal)
        return error(Fault::TooLarge);
    QSaveFile &out = d->file;
    if (d->finished)
        return error(Fault::WriteFailed, QStringLiteral("the archive is already finished"));
    if (!out.isOpen() && !out.open(QIODevice::WriteOnly))
        return error(Fault::OpenFailed, out.fileName());
    // For errors from here on, when part of a member may already be in the file.
    auto fail = [&](db::Error e) {
        d->failed = true;
        return e;
    };
    if (d->failed)
        return error(Fault::WriteFailed, out.fileName());

    // Where this member starts: 0 for the first one, otherwise right behind the packed data of the
    // one before.
    const qint64 headerAt = out.pos();
    // Sizes and CRC are known only at the end: this header is rewritten then.
    const QByteArray placeholder = level2Header(memberName, 0, 0, modified, 0);
    if (out.write(placeholder) != placeholder.size())
        return fail(error(Fault::WriteFailed, out.errorString()));

    Lh5Encoder encoder([&](const uint8_t *data, size_t n) {
        return out.write(reinterpret_cast<const char *>(data), qint64(n)) == qint64(n);
    });
    Reporter reporter(progress, expectedSize);
    if (!reporter.start())
        return fail(error(Fault::Cancelled));
    Crc16 crc;
    qint64 original = 0;
    std::vector<uint8_t> buf(static_cast<size_t>(kChunk));
    for (;;) {
        const qint64 got = source.read(reinterpret_cast<char *>(buf.data()), kChunk);
        if (got < 0)
            return fail(error(Fault::ReadFailed, source.errorString()));
        if (got == 0)
            break;
        original += got;
        // Checked again on the actual count, as expectedSize is the caller's word and the source
        // may deliver more.
        if (original > kMaxOriginal)
            return fail(error(Fault::TooLarge));
        crc.update(buf.data(), size_t(got));
        if (!encoder.write(buf.data(), size_t(got)))
            return fail(error(Fault::WriteFailed, out.errorString()));
        if (!reporter.advance(got))
            return fail(error(Fault::Cancelled));
    }
    // The encoder passes its last output on here, so this has to precede both packedSize() and the
    // position taken as the end.
    if (!encoder.finish())
        return fail(error(Fault::WriteFailed, out.errorString()));
    if (encoder.packedSize() > quint64(kMaxOriginal))
        return fail(error(Fault::TooLarge));

    const qint64 endAt = out.pos();
    // Must be exactly as long as the placeholder, or it would overwrite packed data or leave a
    // gap. Name and time are therefore the same in both calls, and just the sizes and the CRC
    // differ.
    const QByteArray header = level2Header(memberName, qint64(encoder.packedSize()), original, modified,
                                           crc.value());
    // Going back to the end matters: the next member or the closing byte is written at the current
    // position.
    if (!out.seek(headerAt) || out.write(header) != header.size() || !out.seek(endAt))
        return fail(error(Fault::WriteFailed, out.errorString()));
    return {};
}

db::Error Writer::finish()
{
    QSaveFile &out = d->file;
    if (d->finished)
        return error(Fault::WriteFailed, QStringLiteral("the archive is already finished"));
    // Set before the outcome is known, so finish() works once; after a failure the archive has to
    // be written anew with another Writer.
    d->finished = true;
    if (d->failed) {
        out.cancelWriting();
        return error(Fault::WriteFailed, out.fileName());
    }
    // Not open here means that no member was added; the archive then consists of the closing byte
    // alone.
    if (!out.isOpen() && !out.open(QIODevice::WriteOnly))
        return error(Fault::OpenFailed, out.fileName());
    // A zero byte where the next header would start marks the end of the archive. commit() then
    // moves the finished file to its path.
    if (out.write("\0", 1) != 1 || !out.commit())
        return error(Fault::WriteFailed, out.fileName());
    return {};
}

db::Error packFile(const QString &archivePath, const QString &sourcePath, const QByteArray &memberName,
                   const Progress &progress)
{
    Writer w(archivePath);
    // Returning early destroys the writer, which discards the unfinished archive.
    if (db::Error e = w.addFile(sourcePath, memberName, progress); e.isError())
        return e;
    return w.finish();
}

} // namespace lha
