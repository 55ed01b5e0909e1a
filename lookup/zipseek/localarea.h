#pragma once

#include <QString>
#include <QStringList>

namespace lookup::zipseek {

struct LocalArea
{
    QString prefecture;  // empty: no preset
    QString city;
};

// Splits the company's local area (a prefecture name followed by a city
// name) at the end of the longest prefecture name it begins with, so that
// 東京都府中市 gives 東京都 and 府中市 and 京都府京都市 gives 京都府 and
// 京都市. A text that begins with no prefecture name gives no preset.
LocalArea splitLocalArea(const QString &area, const QStringList &prefectures);

} // namespace lookup::zipseek
