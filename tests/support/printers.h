/*
 * Gives GoogleTest readable output for Qt strings, string lists, dates and Currency. Each PrintTo
 * stands in its type's own namespace, because gtest finds it by argument-dependent lookup and
 * otherwise prints generically.
 */
#pragma once

// Readable values in test failures.

#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
QT_END_NAMESPACE

namespace base {
inline void PrintTo(Currency c, std::ostream *os) { *os << c.toString().toStdString(); }
}
