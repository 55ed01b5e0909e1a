#include "platform/report/pagespool_p.h"

#include <QDataStream>
#include <QDir>
#include <QColor>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>

namespace report {

namespace {

enum Flag : quint8 { Bold = 1, Italic = 2, WordWrap = 4, CountField = 8, HasPicture = 16, PlainColor = 32 };

// The bytes of a page, written and read in the machine's own order: a spool
// lives and dies with its process. Packing through a data stream took as
// long as painting the page (each field a call through the device).
class Packer
{
public:
    explicit Packer(QByteArray &out) : m_out(out) {}
    template<class T>
    void put(T value)
    {
        m_out.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    void text(const QString &s)
    {
        // -1 keeps a null text apart from an empty one.
        put(qint32(s.isNull() ? -1 : s.size()));
        m_out.append(reinterpret_cast<const char *>(s.utf16()), s.size() * qsizetype(sizeof(char16_t)));
    }
    // A colour of another kind than RGB, as the data stream keeps it.
    void colour(const QColor &c)
    {
        QByteArray other;
        QDataStream stream(&other, QIODevice::WriteOnly);
        stream << c;
        put(qint32(other.size()));
        m_out.append(other);
    }

private:
    QByteArray &m_out;
};

class Unpacker
{
public:
    Unpacker(const char *data, qsizetype size) : m_at(data), m_end(data + size) {}
    bool ok() const { return m_ok; }
    template<class T>
    T get()
    {
        T value{};
        if (!take(sizeof value))
            return value;
        std::memcpy(&value, m_at - sizeof value, sizeof value);
        return value;
    }
    QString text()
    {
        const qint32 n = get<qint32>();
        if (n < 0)
            return QString();
        const qsizetype bytes = qsizetype(n) * qsizetype(sizeof(char16_t));
        if (!take(bytes))
            return QString();
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), m_at - bytes, size_t(bytes));
        return s;
    }
    QColor colour()
    {
        const qint32 n = get<qint32>();
        if (n < 0 || !take(n))
            return QColor();
        QColor c;
        QDataStream stream(QByteArray::fromRawData(m_at - n, n));
        stream >> c;
        return c;
    }

private:
    bool take(qsizetype bytes)
    {
        if (!m_ok || bytes > m_end - m_at) {
            m_ok = false;
            return false;
        }
        m_at += bytes;
        return true;
    }
    const char *m_at;
    const char *m_end;
    bool m_ok = true;
};

// An item's fields of fixed size, written as one block: the control's name
// and the face as numbers of the spool's strings, an RGB colour by its
// 16-bit channels.
struct Fixed
{
    quint8 kind = 0, alignment = 0, flags = 0, unused = 0;
    qint32 name = 0, left = 0, top = 0, width = 0, height = 0, face = 0, lineWidth = 0, radius = 0, unused2 = 0;
    double fontSize = 0;
    QRgba64 colour = QRgba64();
};
static_assert(sizeof(Fixed) == 56, "no padding goes to the spool");

// A colour that its 16-bit channels give back whole.
bool isPlain(const QColor &c)
{
    return c.spec() == QColor::Rgb;
}

} // namespace

PageSpool::PageSpool() = default;
PageSpool::~PageSpool() = default;

int PageSpool::stringId(const QString &s)
{
    Recent &recent = m_recent[(quintptr(s.constData()) >> 4) % m_recent.size()];
    if (recent.id >= 0 && recent.text.constData() == s.constData() && recent.text.size() == s.size())
        return recent.id;
    auto it = m_stringIds.constFind(s);
    if (it == m_stringIds.constEnd()) {
        m_strings.append(s);
        it = m_stringIds.insert(s, int(m_strings.size() - 1));
    }
    recent = {s, *it};
    return *it;
}

int PageSpool::pictureId(const QImage &image)
{
    auto it = m_pictureIds.constFind(image.cacheKey());
    if (it != m_pictureIds.constEnd())
        return *it;
    m_pictures.append(image);
    return *m_pictureIds.insert(image.cacheKey(), int(m_pictures.size() - 1));
}

void PageSpool::append(const QList<RunItem> &items)
{
    QByteArray packed;
    packed.reserve(items.size() * 64);
    {
        Packer out(packed);
        out.put(quint32(items.size()));
        for (const RunItem &run : items) {
            const PageItem &i = run.item;
            const bool count = run.field == PageField::Count;
            const bool picture = !i.picture.isNull();
            const bool plain = isPlain(i.color);
            const quint8 flags = (i.bold ? Bold : 0) | (i.italic ? Italic : 0) | (i.wordWrap ? WordWrap : 0)
                               | (count ? CountField : 0) | (picture ? HasPicture : 0) | (plain ? PlainColor : 0);
            Fixed f;
            f.kind = quint8(i.kind);
            f.alignment = quint8(i.alignment);
            f.flags = flags;
            f.name = stringId(i.name);
            f.left = i.left;
            f.top = i.top;
            f.width = i.width;
            f.height = i.height;
            f.face = stringId(i.fontFamily);
            f.lineWidth = i.lineWidth;
            f.radius = i.radius;
            f.fontSize = i.fontSize;
            f.colour = plain ? i.color.rgba64() : QRgba64();
            out.put(f);
            if (!plain)
                out.colour(i.color);
            out.text(i.text);
            if (count)
                out.put(qint32(stringId(run.format)));
            if (picture)
                out.put(qint32(pictureId(i.picture)));
        }
    }
    if (!m_file && m_end + packed.size() > MemoryLimit) {
        // A file in the system's temporary folder; without one the pages stay in memory.
        auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("rumo-pages-XXXXXX")));
        if (file->open() && file->write(m_memory) == m_memory.size()) {
            m_file = std::move(file);
            m_memory = QByteArray();
            m_tailStart = m_end;
            // Its room is kept from one write to the next.
            m_tail.reserve(TailLimit + 64 * 1024);
        }
    }
    if (m_file)
        m_tail.append(packed);
    else
        m_memory.append(packed);
    m_pages.append({m_end, packed.size()});
    m_end += packed.size();
    if (m_tail.size() >= TailLimit)
        writeTail();
}

void PageSpool::writeTail()
{
    if (!m_file || m_tail.isEmpty())
        return;
    if ((m_file->pos() == m_tailStart || m_file->seek(m_tailStart)) && m_file->write(m_tail) == m_tail.size()) {
        m_tailStart += m_tail.size();
        m_tail.truncate(0);
        return;
    }
    // The file cannot take more (a full disk): the pages go back to memory.
    m_file->seek(0);
    m_memory = m_file->read(m_tailStart) + m_tail;
    m_tail = QByteArray();
    m_file.reset();
}

QByteArray PageSpool::bytes(qsizetype index) const
{
    const Span span = m_pages.at(index);
    if (!m_file)
        return QByteArray::fromRawData(m_memory.constData() + span.offset, span.length);
    // A page still in the tail is read from there; a tail is whole pages.
    if (span.offset >= m_tailStart)
        return QByteArray::fromRawData(m_tail.constData() + (span.offset - m_tailStart), span.length);
    // Pages are read in order (a PDF, a print job): the file is read ahead
    // by half a megabyte, a read per many pages rather than one per page.
    if (span.offset < m_readStart || span.offset + span.length > m_readStart + m_read.size()) {
        m_read.clear();
        m_readStart = span.offset;
        if (m_file->seek(span.offset))
            m_read = m_file->read(std::max<qint64>(span.length, std::min<qint64>(TailLimit, m_tailStart - span.offset)));
        if (m_read.size() < span.length)
            return QByteArray();
    }
    return QByteArray::fromRawData(m_read.constData() + (span.offset - m_readStart), span.length);
}

QList<PageItem> PageSpool::page(qsizetype index, int pageCount) const
{
    const QByteArray packed = bytes(index);
    Unpacker in(packed.constData(), packed.size());
    const quint32 n = in.get<quint32>();
    QList<PageItem> items;
    items.reserve(n);
    for (quint32 k = 0; k < n && in.ok(); ++k) {
        PageItem i;
        const Fixed f = in.get<Fixed>();
        const quint8 flags = f.flags;
        i.kind = PageItem::Kind(f.kind);
        i.alignment = Alignment(f.alignment);
        i.bold = flags & Bold;
        i.italic = flags & Italic;
        i.wordWrap = flags & WordWrap;
        i.name = m_strings.value(f.name);
        i.left = f.left;
        i.top = f.top;
        i.width = f.width;
        i.height = f.height;
        i.fontFamily = m_strings.value(f.face);
        i.fontSize = f.fontSize;
        i.lineWidth = f.lineWidth;
        i.radius = f.radius;
        i.color = flags & PlainColor ? QColor(f.colour) : in.colour();
        i.text = in.text();
        if (flags & CountField) {
            const QString f = m_strings.value(in.get<qint32>());
            i.text = f.isEmpty() ? QString::number(pageCount) : formatValue(pageCount, f);
        }
        if (flags & HasPicture)
            i.picture = m_pictures.value(in.get<qint32>());
        if (!in.ok())
            break;
        items.append(std::move(i));
    }
    return items;
}

} // namespace report
