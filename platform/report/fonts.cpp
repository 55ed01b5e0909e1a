/*
 * Turns the face names of a layout into the fonts that get measured and painted. A name is mapped
 * to its substitute face first and only then looked up among the installed families. twipsFont()
 * maps nothing itself, so it needs a family that has already been substituted.
 */
#include "platform/report/fonts.h"

#include "platform/report/fontcache_p.h"
#include "platform/report/units.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include <cmath>

namespace report {

QString substituteFontFamily(const QString &name)
{
    static const QHash<QString, QString> designed = {
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
    };
    return designed.value(name, name);
}

bool isFontInstalled(const QString &name)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Trimmed first, because the table matches whole names exactly and a padded one would pass
    // through unmapped.
    const QString family = substituteFontFamily(name.trimmed());
    if (family.isEmpty())
        return false;
    return fontcache::installed(family);
}

QFont twipsFont(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont font(family);
    // At 20 twips to the point, 10.5 points become 210 pixels. The floor of 1 is needed because Qt
    // refuses a pixel size of zero or less.
    font.setPixelSize(qMax(1, int(std::lround(pointSize * TwipsPerPoint))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

int textFlags(Alignment alignment, bool wordWrap)
{
    int flags = Qt::AlignTop;
    switch (alignment) {
    case Alignment::Left: flags |= Qt::AlignLeft; break;
    case Alignment::Center: flags |= Qt::AlignHCenter; break;
    case Alignment::Right: flags |= Qt::AlignRight; break;
    }
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace report
