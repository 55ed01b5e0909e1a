#include "platform/report/pagespool_p.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

namespace report {

namespace {

enum Flag : quint8 { Bold = 1, Italic = 2, WordWrap = 4, CountField = 8, HasPicture = 16 };

} // namespace

PageSpool::PageSpool() = default;
PageSpool::~PageSpool() = default;

int PageSpool::stringId(const QString &s)
{
    auto it = m_stringIds.constFind(s);
    if (it != m_stringIds.constEnd())
        return *it;
    m_strings.append(s);
    return *m_stringIds.insert(s, int(m_strings.size() - 1));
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
    {
        QDataStream out(&packed, QIODevice::WriteOnly);
        out << quint32(items.size());
        for (const RunItem &run : items) {
            const PageItem &i = run.item;
            const bool count = run.field == PageField::Count;
            const bool picture = !i.picture.isNull();
            const quint8 flags = (i.bold ? Bold : 0) | (i.italic ? Italic : 0) | (i.wordWrap ? WordWrap : 0)
                               | (count ? CountField : 0) | (picture ? HasPicture : 0);
            out << quint8(i.kind) << quint8(i.alignment) << flags << qint32(stringId(i.name)) << qint32(i.left)
                << qint32(i.top) << qint32(i.width) << qint32(i.height) << i.text << qint32(stringId(i.fontFamily))
                << i.fontSize << i.color << qint32(i.lineWidth) << qint32(i.radius);
            if (count)
                out << qint32(stringId(run.format));
            if (picture)
                out << qint32(pictureId(i.picture));
        }
    }
    if (!m_file && m_end + packed.size() > MemoryLimit) {
        // A file in the system's temporary folder; without one the pages stay in memory.
        auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("rumo-pages-XXXXXX")));
        if (file->open() && file->write(m_memory) == m_memory.size()) {
            m_file = std::move(file);
            m_memory = QByteArray();
        }
    }
    if (m_file && !(m_file->seek(m_end) && m_file->write(packed) == packed.size())) {
        // The file cannot take more (a full disk): the pages go back to memory.
        m_file->seek(0);
        m_memory = m_file->read(m_end);
        m_file.reset();
    }
    if (!m_file)
        m_memory.append(packed);
    m_pages.append({m_end, packed.size()});
    m_end += packed.size();
}

QByteArray PageSpool::bytes(qsizetype index) const
{
    const Span span = m_pages.at(index);
    if (!m_file)
        return m_memory.mid(span.offset, span.length);
    m_file->seek(span.offset);
    return m_file->read(span.length);
}

QList<PageItem> PageSpool::page(qsizetype index, int pageCount) const
{
    const QByteArray packed = bytes(index);
    QDataStream in(packed);
    quint32 n = 0;
    in >> n;
    QList<PageItem> items;
    items.reserve(n);
    for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
        PageItem i;
        quint8 kind = 0, alignment = 0, flags = 0;
        qint32 name = 0, left = 0, top = 0, width = 0, height = 0, face = 0, lineWidth = 0, radius = 0;
        in >> kind >> alignment >> flags >> name >> left >> top >> width >> height >> i.text >> face >> i.fontSize
           >> i.color >> lineWidth >> radius;
        i.kind = PageItem::Kind(kind);
        i.alignment = Alignment(alignment);
        i.bold = flags & Bold;
        i.italic = flags & Italic;
        i.wordWrap = flags & WordWrap;
        i.name = m_strings.value(name);
        i.left = left;
        i.top = top;
        i.width = width;
        i.height = height;
        i.fontFamily = m_strings.value(face);
        i.lineWidth = lineWidth;
        i.radius = radius;
        if (flags & CountField) {
            qint32 format = 0;
            in >> format;
            const QString f = m_strings.value(format);
            i.text = f.isEmpty() ? QString::number(pageCount) : formatValue(pageCount, f);
        }
        if (flags & HasPicture) {
            qint32 picture = 0;
            in >> picture;
            i.picture = m_pictures.value(picture);
        }
        items.append(std::move(i));
    }
    return items;
}

} // namespace report
