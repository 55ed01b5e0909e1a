/*
 * Cuts a leading prefecture name off an area text; every name is tried, and the longest match wins
 * whatever the list's order.
 */
#include "lookup/zipseek/localarea.h"

namespace lookup::zipseek {

LocalArea splitLocalArea(const QString &area, const QStringList &prefectures)
{
    LocalArea r;
    for (const QString &p : prefectures) {
        if (!p.isEmpty() && area.startsWith(p) && p.size() > r.prefecture.size())
            r.prefecture = p;
    }
    if (!r.prefecture.isEmpty())
        r.city = area.mid(r.prefecture.size());
    return r;
}

} // namespace lookup::zipseek
