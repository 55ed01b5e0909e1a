/*
 * Ties a product code to the panel's name by remembering what the box last showed.
 */
#include "core/productpanelcode.h"

#include "core/smallhelpers.h"

namespace core {

void ProductPanelCode::clear()
{
    *this = ProductPanelCode();
}

void ProductPanelCode::read(qint64 code, const QString &name)
{
    m_code = code;
    m_name = trimBlanks(name);
    m_read = true;
    m_shown = code;
}

void ProductPanelCode::registered(qint64 code, const QString &name)
{
    // A product read and then saved stays the clerk's deliberate choice.
    m_read = m_read && m_code == code;
    m_code = code;
    m_name = trimBlanks(name);
    m_shown = code;
}

std::optional<qint64> ProductPanelCode::follow(std::optional<qint64> shown, const QString &name,
                                               std::optional<qint64> lineCode)
{
    if (!m_code)
        return shown;
    // A box that differs from the last answer was changed by the clerk.
    if (shown != m_shown) {
        clear();
        return shown;
    }
    const bool keep = (m_read && lineCode == m_code) || trimBlanks(name) == m_name;
    // m_code survives an emptied box, and m_shown must record the emptying, or the next call would
    // take it for the clerk's typing.
    m_shown = keep ? m_code : std::nullopt;
    return m_shown;
}

} // namespace core
