/*
 * Holds the one hand-over state, shared by all callers in the process, and the truth test for its
 * mode values.
 */
#include "lookup/wareseek/module.h"

namespace lookup::wareseek {

ModWareSeek2 &mod()
{
    static ModWareSeek2 m;
    return m;
}

bool isTrue(const db::Value &v)
{
    if (v.isNull())
        return false;
    // Text such as "yes" or "2" is false.
    if (v.kind() == db::Value::Kind::Text) {
        const QString t = v.toString().trimmed();
        return t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || t == QStringLiteral("-1")
            || t == QStringLiteral("1");
    }
    return v.toBool();
}

} // namespace lookup::wareseek
