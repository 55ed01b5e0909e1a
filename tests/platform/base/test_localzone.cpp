/*
 * Calls base::readLocalZoneOnce with TZ unset and with TZ naming a zone, then compares TZ and Qt's
 * local offsets with what they should be. Both cases change the process environment, so a
 * SavedZone is built before the first change and restores TZ when the case ends.
 */
#include "platform/base/localzone.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// TZ as it was, put back at the end of each case.
class SavedZone
{
public:
    SavedZone()
    {
        if (const char *tz = std::getenv("TZ"))
            m_tz = tz;
    }
    ~SavedZone()
    {
        // Unset and empty TZ differ to the C library, so an absent value is restored by removing
        // the variable.
        if (m_tz)
            setenv("TZ", m_tz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_tz;
};

QList<int> offsets()
{
    QList<int> r;
    for (const QDate &d : {QDate(1990, 1, 1), QDate(2019, 9, 30), QDate(2019, 10, 1), QDate(2026, 7, 15)})
        r << QDateTime(d, QTime(12, 0)).offsetFromUtc();
    return r;
}

TEST(LocalZone, TheSystemZoneReadOnceGivesTheSameLocalTimes)
{
    SavedZone saved;
    unsetenv("TZ");
    tzset();
    const QList<int> before = offsets();
    const QByteArray zoneBefore = QTimeZone::systemTimeZoneId();
    base::readLocalZoneOnce();
    // The leading colon makes the rest a zone file path to the C library.
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(offsets(), before);
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zoneBefore);
}

TEST(LocalZone, ANamedZoneIsKept)
{
    SavedZone saved;
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    base::readLocalZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
    EXPECT_EQ(QDateTime(QDate(2026, 1, 1), QTime(9, 0)).offsetFromUtc(), 9 * 3600);
}

} // namespace
