#pragma once

#include <QString>

namespace db {

// One error value for the program: our message, the engine's text, a kind and
// the engine's native code. An Error that is not set means success.
class Error
{
public:
    // Damaged: the engine found the file's structure broken.
    enum class Kind { None, Open, Statement, Transaction, Constraint, Busy, IO, Damaged };

    Error() = default;
    Error(Kind kind, QString message, QString engineText = {}, int nativeCode = 0)
        : m_kind(kind), m_message(std::move(message)), m_engineText(std::move(engineText)),
          m_nativeCode(nativeCode) {}

    bool isError() const { return m_kind != Kind::None; }
    explicit operator bool() const { return isError(); }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const QString &engineText() const { return m_engineText; }
    int nativeCode() const { return m_nativeCode; }

    // Message and engine text together, for logs and test failures.
    QString text() const
    {
        return m_engineText.isEmpty() ? m_message : m_message + QStringLiteral(": ") + m_engineText;
    }

private:
    Kind m_kind = Kind::None;
    QString m_message;
    QString m_engineText;
    int m_nativeCode = 0;
};

} // namespace db
