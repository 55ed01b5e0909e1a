#pragma once

// Where the real Jet files of the tests are, and what to say when they are
// not: they are not part of the repository.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

namespace jetfixtures {

inline QString folder()
{
    const QString env = qEnvironmentVariable("RUMO_JET_FIXTURES");
    return env.isEmpty() ? QStringLiteral(RUMO_JET_FIXTURES) : env;
}

inline const QStringList &names()
{
    static const QStringList n{QStringLiteral("jet3-nwind.mdb"), QStringLiteral("jet4-datetest.mdb")};
    return n;
}

// Why the tests of the real files cannot run, in one line; empty when all
// the files are there. `extra` names files a test needs besides the two.
inline std::string missingLine(const QStringList &extra = {})
{
    QStringList missing;
    for (const QString &n : names() + extra)
        if (!QFile::exists(QDir(folder()).filePath(n)))
            missing << n;
    if (missing.isEmpty())
        return {};
    const QString where = folder().isEmpty() ? QStringLiteral("no shared/fixtures/jet found beside the checkout or above it")
                                             : QStringLiteral("not in ") + QDir(folder()).absolutePath();
    QString line = QStringLiteral("needs the Jet test files %1 (%2): get them from the public test data of the mdbtools "
                                  "project and put them in shared/fixtures/jet beside the checkout, or name their folder "
                                  "in RUMO_JET_FIXTURES")
                       .arg(missing.join(QStringLiteral(", ")), where);
    if (missing.contains(QLatin1String("nwind-unreadable-price.mdb")))
        line += QStringLiteral("; nwind-unreadable-price.mdb is jet3-nwind.mdb with one Order Details price that no "
                               "stored form of an amount holds, kept beside them");
    return line.toStdString();
}

// CI always has the files beside its checkout: there their absence is a fault.
// CI services set CI to true or 1; any value but false or 0 counts.
inline bool requiredHere()
{
    const QString ci = qEnvironmentVariable("CI");
    return !ci.isEmpty() && ci.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 && ci != QLatin1String("0");
}

} // namespace jetfixtures
