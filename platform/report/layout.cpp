/*
 * Finds a layout's sections and controls, and hands what event handlers ask during a run to the
 * Run behind m_run. Outside a run that pointer is null: the queries then answer 0, false or an
 * invalid QVariant, and the requests do nothing. A handler may therefore call them without
 * checking isRunning().
 */
#include "platform/report/layout.h"

#include "platform/report/run_p.h"

#include <stdexcept>

namespace report {

Layout::Layout() = default;

Layout::~Layout() = default;

Section &Layout::section(SectionKind kind)
{
    // as_const picks the const overload; without it this would call itself for ever. The cast only
    // takes back the const added here.
    return const_cast<Section &>(std::as_const(*this).section(kind));
}

const Section &Layout::section(SectionKind kind) const
{
    switch (kind) {
    case SectionKind::PageHeader: return m_pageHeader;
    case SectionKind::GroupHeader: return m_groupHeader;
    case SectionKind::Detail: return m_detail;
    case SectionKind::GroupFooter: return m_groupFooter;
    case SectionKind::PageFooter: return m_pageFooter;
    }
    // Reached only by a value that names no section kind.
    return m_detail;
}

Control *Layout::find(const QString &name) const
{
    // The order decides when two sections hold a control of the same name: the page header's wins
    // over the detail's.
    for (const Section *s : {&m_pageHeader, &m_groupHeader, &m_detail, &m_groupFooter, &m_pageFooter}) {
        if (Control *c = s->find(name))
            return c;
    }
    return nullptr;
}

Control &Layout::control(const QString &name) const
{
    if (Control *c = find(name))
        return *c;
    throw std::invalid_argument(
        QStringLiteral("the layout \"%1\" has no control named %2").arg(m_caption, name).toStdString());
}

int Layout::pageNumber() const
{
    return m_run ? m_run->pageNumber() : 0;
}

int Layout::pageCount() const
{
    return m_run ? m_run->pageCount() : 0;
}

bool Layout::isDataExhausted() const
{
    return m_run && m_run->isDataExhausted();
}

bool Layout::isLastPage() const
{
    return m_run && m_run->isLastPage();
}

QVariant Layout::fieldValue(const QString &field) const
{
    return m_run ? m_run->fieldValue(field) : QVariant();
}

void Layout::printAgain()
{
    if (m_run)
        m_run->requestPrintAgain();
}

void Layout::newPageBefore()
{
    if (m_run)
        m_run->requestNewPageBefore();
}

void Layout::newPageAfter()
{
    if (m_run)
        m_run->requestNewPageAfter();
}

void Layout::endRun()
{
    if (m_run)
        m_run->requestEnd();
}

bool Layout::removePage(int index)
{
    return m_run && m_run->removePage(index);
}

} // namespace report
