#pragma once

#include <QString>

namespace testing_support {

// Overwrites every second leaf page of a table with noise, as a failing disk
// or a stray write would, and returns how many pages it overwrote. The file
// must not be open.
int damageTable(const QString &path, const QString &table);

// The file's bytes, for before-and-after comparisons.
QByteArray fileBytes(const QString &path);

} // namespace testing_support
