#include "platform/com/create.h"

#include "platform/ui/modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace com {

namespace {

QString g_folder;
QString g_lastError;
// Loaded libraries stay loaded for the life of the process: objects and
// widgets they made may outlive any one use. Keyed by the library's full
// path, so that another library folder is looked at afresh.
QHash<QString, Factory> g_factories;

const Host g_host{kHostVersion, &ui::Modal::exec};

Factory factoryOf(const QString &library)
{
    const QString file = QFileInfo(QDir(libraryFolder()).filePath(library + QStringLiteral(".so"))).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        g_lastError = QStringLiteral("no library %1").arg(file);
        return nullptr;
    }
    if (auto it = g_factories.constFind(file); it != g_factories.constEnd())
        return it.value();
    auto *lib = new QLibrary(file);
    if (!lib->load()) {
        g_lastError = lib->errorString();
        delete lib;
        return nullptr;
    }
    // Kept, never unloaded; held here so that nothing counts it as lost.
    static auto *kept = new QList<QLibrary *>;
    kept->append(lib);
    auto f = reinterpret_cast<Factory>(lib->resolve(kFactorySymbol));
    if (!f) {
        g_lastError = QStringLiteral("%1 has no factory").arg(file);
        return nullptr;  // the library stays loaded, harmlessly
    }
    g_factories.insert(file, f);
    return f;
}

} // namespace

const Host *programHost() { return &g_host; }

void setLibraryFolder(const QString &folder) { g_folder = folder; }

QString libraryFolder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    const QString env = qEnvironmentVariable("RUMO_PROGRAM_DIR");
    if (!env.isEmpty())
        return env;
    return QCoreApplication::applicationDirPath();
}

QString lastError() { return g_lastError; }

Object *createObject(const QString &className, int interfaceVersion)
{
    g_lastError.clear();
    const int dot = className.indexOf(QLatin1Char('.'));
    const QString library = className.left(dot);
    const QString cls = className.mid(dot + 1);
    // A library name is a plain file name: nothing that leaves the folder.
    if (dot <= 0 || cls.isEmpty() || library.contains(QLatin1Char('/')) || library.contains(QLatin1Char('\\'))
        || library.startsWith(QLatin1Char('.'))) {
        g_lastError = QStringLiteral("not a class name: %1").arg(className);
        return nullptr;
    }
    Factory f = factoryOf(library);
    if (!f)
        return nullptr;
    Object *o = f(cls.toUtf8().constData(), interfaceVersion, &g_host);
    if (!o)
        g_lastError = QStringLiteral("%1 cannot create %2").arg(library, cls);
    return o;
}

} // namespace com
