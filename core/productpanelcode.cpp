#include "core/productpanelcode.h"

namespace core {

namespace {

// Ordinary blanks only: the indentation the grids put before names.
QString withoutBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace

void ProductPanelCode::clear()
{
    *this = ProductPanelCode();
}

void ProductPanelCode::read(qint64 code, const QString &name)
{
    m_code = code;
    m_name = withoutBlanks(name);
    m_read = true;
    m_shown = code;
}

void ProductPanelCode::registered(qint64 code, const QString &name)
{
    // A product read and then saved stays the clerk's deliberate choice.
    m_read = m_read && m_code == code;
    m_code = code;
    m_name = withoutBlanks(name);
    m_shown = code;
}

std::optional<qint64> ProductPanelCode::follow(std::optional<qint64> shown, const QString &name,
                                               std::optional<qint64> lineCode)
{
    if (!m_code)
        return shown;
    if (shown != m_shown) {
        clear();
        return shown;
    }
    const bool keep = (m_read && lineCode == m_code) || withoutBlanks(name) == m_name;
    m_shown = keep ? m_code : std::nullopt;
    return m_shown;
}

} // namespace core
