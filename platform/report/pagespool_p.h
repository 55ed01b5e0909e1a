#pragma once

// Where a run keeps its finished pages; private to the engine. A page is
// packed into a few bytes per item as it closes (names, faces and pictures
// once per run), and past a small amount the bytes go to a temporary file,
// so a run of thousands of pages, and the PDF or print job written from it,
// holds one page at a time in memory.

#include "platform/report/run_p.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QTemporaryFile;

namespace report {

class PageSpool
{
public:
    PageSpool();
    ~PageSpool();
    PageSpool(const PageSpool &) = delete;
    PageSpool &operator=(const PageSpool &) = delete;

    void append(const QList<RunItem> &items);
    qsizetype size() const { return m_pages.size(); }
    void removeAt(qsizetype index) { m_pages.removeAt(index); }
    // The page's items; page count fields read pageCount.
    QList<PageItem> page(qsizetype index, int pageCount) const;

    // True once the pages are kept in a file rather than in memory.
    bool onDisk() const { return m_file != nullptr; }
    // Bytes past which the pages move to a file.
    static constexpr qint64 MemoryLimit = 2 * 1024 * 1024;

private:
    int stringId(const QString &s);
    int pictureId(const QImage &image);
    QByteArray bytes(qsizetype index) const;
    // Writes the pages waiting in memory to the file.
    void writeTail();

    struct Span
    {
        qint64 offset;
        qint64 length;
    };
    QList<Span> m_pages;
    qint64 m_end = 0;
    // The pages in memory, before they move to a file and if the file fails.
    QByteArray m_memory;
    std::unique_ptr<QTemporaryFile> m_file;
    // Once in a file, the latest pages wait in memory and go to the file
    // together: a write (and the seek, which flushes) per page cost a system
    // call per page. m_tailStart is where they go in the file.
    QByteArray m_tail;
    qint64 m_tailStart = 0;
    static constexpr qsizetype TailLimit = 512 * 1024;
    // The part of the file read last, from m_readStart; a page's bytes
    // point into it until the next page is read.
    mutable QByteArray m_read;
    mutable qint64 m_readStart = 0;
    QStringList m_strings;
    QHash<QString, int> m_stringIds;
    // The names and faces of a page are the same few strings, shared with
    // the controls: found again by their storage before their text is hashed.
    // Each slot holds its string, so storage seen there still holds that text.
    struct Recent
    {
        QString text;
        int id = -1;
    };
    std::array<Recent, 64> m_recent;
    QList<QImage> m_pictures;
    QHash<qint64, int> m_pictureIds;
};

} // namespace report
