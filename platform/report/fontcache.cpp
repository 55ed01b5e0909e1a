#include "platform/report/fontcache_p.h"

#include "platform/report/fonts.h"
#include "platform/report/units.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QThread>

#include <cmath>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace report::fontcache {

namespace {

struct Key
{
    QString family;
    int pixels = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.pixels, k.bold, k.italic);
}

// The widths of one face by text: an open table whose slots hold a short
// text itself beside its hash and its width, so that a look-up reads one
// slot of memory; longer texts go to a hash of their own. Between
// two invoices the painting pushes the table out of the processor's caches,
// and each probe of a hash table of kept strings went to memory twice or
// more.
class Widths
{
public:
    static constexpr qsizetype ShortText = 14;

    const qreal *find(const QString &text, size_t hash) const
    {
        if (text.size() > ShortText) {
            const auto it = m_long.constFind(text);
            return it == m_long.constEnd() ? nullptr : &*it;
        }
        if (m_slots.empty())
            return nullptr;
        hash |= 1;
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot &slot = m_slots[i];
            if (slot.hash == 0)
                return nullptr;
            if (slot.hash == hash && slot.length == text.size()
                && std::equal(text.utf16(), text.utf16() + text.size(), slot.text))
                return &slot.width;
        }
    }
    void insert(const QString &text, size_t hash, qreal width)
    {
        if (text.size() > ShortText) {
            m_long.insert(text, width);
            return;
        }
        if (4 * (m_count + 1) > 3 * qsizetype(m_slots.size()))
            grow();
        hash |= 1;
        size_t i = hash & mask();
        while (m_slots[i].hash != 0)
            i = (i + 1) & mask();
        Slot &slot = m_slots[i];
        slot.hash = hash;
        slot.width = width;
        slot.length = quint32(text.size());
        std::copy(text.utf16(), text.utf16() + text.size(), slot.text);
        ++m_count;
    }
    void clear()
    {
        m_slots.clear();
        m_long.clear();
        m_count = 0;
    }

private:
    struct Slot
    {
        quint64 hash = 0;  // 0: empty; kept ones have their lowest bit set
        qreal width = 0;
        quint32 length = 0;
        char16_t text[ShortText] = {};
    };
    static_assert(sizeof(Slot) == 48);
    size_t mask() const { return m_slots.size() - 1; }
    void grow()
    {
        const size_t size = std::max<size_t>(64, m_slots.size() * 2);
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
        for (const Slot &slot : old) {
            if (slot.hash == 0)
                continue;
            size_t i = slot.hash & mask();
            while (m_slots[i].hash != 0)
                i = (i + 1) & mask();
            m_slots[i] = slot;
        }
    }
    std::vector<Slot> m_slots;
    QHash<QString, qreal> m_long;
    qsizetype m_count = 0;
};

struct Face
{
    QFont font;
    QFontMetricsF metrics;
    Widths widths;
};

// Widths kept in all, at most: a few MB, whatever the run prints.
constexpr qsizetype MaxWidths = 20000;

struct Store
{
    QHash<Key, std::shared_ptr<Face>> faces;
    // The face asked for last: a run measures its fields one after another
    // in the same few faces.
    Key lastKey;
    Face *last = nullptr;
    qsizetype widths = 0;
    QSet<QString> installed;
};

// A thread of its own keeps a store while a ThreadFonts lives on it.
thread_local Store *t_threadStore = nullptr;

// The store lives from the first use to the application's end: its fonts
// must go before the font database does.
Store *store()
{
    if (t_threadStore)
        return t_threadStore;
    static Store *kept = nullptr;
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication *>(app) || QThread::currentThread() != app->thread())
        return nullptr;
    if (!kept) {
        kept = new Store;
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    return kept;
}

Face *face(Store &s, const QString &family, double pointSize, bool bold, bool italic)
{
    const int pixels = qMax(1, int(std::lround(pointSize * TwipsPerPoint)));
    if (s.last && s.lastKey.pixels == pixels && s.lastKey.bold == bold && s.lastKey.italic == italic
        && s.lastKey.family == family)
        return s.last;
    const Key key{family, pixels, bold, italic};
    std::shared_ptr<Face> &f = s.faces[key];
    if (!f) {
        const QFont made = twipsFont(family, pointSize, bold, italic);
        f = std::make_shared<Face>(Face{made, QFontMetricsF(made), {}});
    }
    s.lastKey = key;
    s.last = f.get();
    return f.get();
}

} // namespace

QFont font(const QString &family, double pointSize, bool bold, bool italic)
{
    Store *s = store();
    return s ? face(*s, family, pointSize, bold, italic)->font : twipsFont(family, pointSize, bold, italic);
}

bool installed(const QString &family)
{
    Store *s = store();
    if (s && s->installed.contains(family))
        return true;
    const bool found = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    if (s && found)
        s->installed.insert(family);
    return found;
}

qreal advance(const QString &family, double pointSize, bool bold, bool italic, const QString &line)
{
    Store *s = store();
    if (!s)
        return QFontMetricsF(twipsFont(family, pointSize, bold, italic)).horizontalAdvance(line);
    Face *f = face(*s, family, pointSize, bold, italic);
    const size_t hash = qHash(line);
    if (const qreal *kept = f->widths.find(line, hash))
        return *kept;
    const qreal width = f->metrics.horizontalAdvance(line);
    if (s->widths >= MaxWidths) {
        for (const std::shared_ptr<Face> &each : std::as_const(s->faces))
            each->widths.clear();
        s->widths = 0;
    }
    f->widths.insert(line, hash, width);
    ++s->widths;
    return width;
}

} // namespace report::fontcache

namespace report {

ThreadFonts::ThreadFonts()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication *>(app) || QThread::currentThread() == app->thread() || fontcache::t_threadStore)
        return;
    fontcache::t_threadStore = new fontcache::Store;
    m_owns = true;
}

ThreadFonts::~ThreadFonts()
{
    if (!m_owns)
        return;
    delete fontcache::t_threadStore;
    fontcache::t_threadStore = nullptr;
}

} // namespace report
