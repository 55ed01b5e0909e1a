#include "platform/ui/applook.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace ui {

namespace {

constexpr double kPointSize = 9.0;
bool g_translated = false;

// Where Debian's fonts-ipafont puts the face, for a fontconfig that does not
// list it (a bare container, a private font path).
const char *const kFontFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/truetype/ipafont-gothic/ipagp.ttf",
};

// Joined at the first font use, or at the end of the process.
struct FontConfiguration
{
    std::thread thread;
    void wait()
    {
        if (thread.joinable())
            thread.join();
    }
    ~FontConfiguration() { wait(); }
};

FontConfiguration &fontConfiguration()
{
    static FontConfiguration c;
    return c;
}

void ensureFamily()
{
    if (QFontDatabase::families().contains(applicationFontFamily(), Qt::CaseInsensitive))
        return;
    for (const char *file : kFontFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0)
            return;
    }
}

} // namespace

QString applicationFontFamily() { return QStringLiteral("IPAPGothic"); }
double applicationFontPointSize() { return kPointSize; }
bool qtTranslationsLoaded() { return g_translated; }

void beginFontConfiguration()
{
    FontConfiguration &c = fontConfiguration();
    if (!c.thread.joinable())
        c.thread = std::thread([] { FcInit(); });
}

void applyApplicationLook(QApplication &app)
{
    fontConfiguration().wait();
    ensureFamily();
    QFont font(applicationFontFamily());
    font.setPointSizeF(kPointSize);
    // Without a Japanese locale fontconfig would hand Latin text to another
    // face: name no fallback, so every script is drawn with this one.
    font.setStyleHint(QFont::SansSerif, QFont::PreferMatch);
    QApplication::setFont(font);

    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    if (!g_translated) {
        auto *qt = new QTranslator(&app);
        if (qt->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
            g_translated = true;
        } else {
            delete qt;
        }
    }
}

} // namespace ui
