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
#include <memory>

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

struct Face
{
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, qreal> widths;
};

// Widths kept in all, at most: a few MB, whatever the run prints.
constexpr qsizetype MaxWidths = 20000;

struct Store
{
    QHash<Key, std::shared_ptr<Face>> faces;
    qsizetype widths = 0;
    QSet<QString> installed;
};

// The store lives from the first use to the application's end: its fonts
// must go before the font database does.
Store *store()
{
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
    const Key key{family, qMax(1, int(std::lround(pointSize * TwipsPerPoint))), bold, italic};
    std::shared_ptr<Face> &f = s.faces[key];
    if (!f) {
        const QFont made = twipsFont(family, pointSize, bold, italic);
        f = std::make_shared<Face>(Face{made, QFontMetricsF(made), {}});
    }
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
    if (const auto it = f->widths.constFind(line); it != f->widths.constEnd())
        return *it;
    const qreal width = f->metrics.horizontalAdvance(line);
    if (s->widths >= MaxWidths) {
        for (const std::shared_ptr<Face> &each : std::as_const(s->faces))
            each->widths.clear();
        s->widths = 0;
    }
    f->widths.insert(line, width);
    ++s->widths;
    return width;
}

} // namespace report::fontcache
