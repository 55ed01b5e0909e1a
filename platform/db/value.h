#pragma once

#include "platform/base/currency.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {

using base::Currency;

// A column value. Null is distinct from empty text and from 0, as in the
// original data files; each kind keeps the engine's meaning.
class Value
{
public:
    enum class Kind { Null, Text, Int16, Int32, Int64, Double, Currency, Bool, Date, DateTime };

    Value() = default;
    Value(std::nullopt_t) {}
    Value(const QString &v) : m_kind(Kind::Text), m_text(v) {}
    Value(const char *v) : m_kind(Kind::Text), m_text(QString::fromUtf8(v)) {}
    Value(int v) : m_kind(Kind::Int32), m_int(v) {}
    Value(qint64 v) : m_kind(Kind::Int64), m_int(v) {}
    Value(double v) : m_kind(Kind::Double), m_double(v) {}
    Value(Currency v) : m_kind(Kind::Currency), m_int(v.units()) {}
    Value(bool v) : m_kind(Kind::Bool), m_int(v ? 1 : 0) {}
    Value(const QDate &v);
    Value(const QDateTime &v);

    static Value null() { return {}; }
    static Value int16(int v) { Value r(v); r.m_kind = Kind::Int16; return r; }
    // Null when the optional is empty.
    template<typename T> static Value from(const std::optional<T> &v) { return v ? Value(*v) : Value(); }

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNumeric() const;

    // Conversions in the engine's manner; Null gives the empty text, 0, no or an invalid date.
    // toCurrency: ok is false for a value outside the money range (NaN and infinities included).
    QString toString() const;
    int toInt(bool *ok = nullptr) const;
    qint64 toLongLong(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;
    Currency toCurrency(bool *ok = nullptr) const;
    bool toBool() const;
    QDate toDate() const;
    QDateTime toDateTime() const;

    // Null stays an empty optional.
    std::optional<QString> text() const { return isNull() ? std::nullopt : std::optional(toString()); }

    // Same kind family and same value; Null equals only Null.
    bool operator==(const Value &o) const;

    QVariant toVariant() const;
    static Value fromVariant(const QVariant &v);

    // For test output: kind and value.
    QString debugString() const;

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    qint64 m_int = 0;
    double m_double = 0;
    QDateTime m_dateTime;
};

using Params = QList<Value>;

// Storage forms of the data files: dates and date-times as TEXT
// "YYYY-MM-DD HH:MM:SS", so that order and comparison are textual.
QString storageDateTime(const QDateTime &dt);
QString storageDate(const QDate &d);
std::optional<QDateTime> parseStorageDateTime(QStringView text);
// The date and time of a stored text in its usual spelling, all digits,
// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" (UTF-8 as the engine holds it), read
// without making a QDateTime, whose local time asks the time zone each time:
// for long reads. None for any other text, valid or not: parseStorageDateTime
// reads those.
struct StoredMoment
{
    QDate date;
    QTime time;
};
std::optional<StoredMoment> parseUsualStorageDateTime(QByteArrayView utf8);

} // namespace db
