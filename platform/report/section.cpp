/*
 * Keeps a section's controls and calls its event handlers. The add functions all end in add(def),
 * which appends the control to m_controls and files it in m_byName, where find and control look it
 * up. The section owns its controls through unique_ptr, so the references and pointers handed out
 * stay valid as the vector grows and die with the section.
 */
#include "platform/report/section.h"

#include <stdexcept>

namespace report {

Section::Section(SectionKind kind) : m_kind(kind) {}

QString Section::name() const
{
    switch (m_kind) {
    case SectionKind::PageHeader: return QStringLiteral("PageHeader");
    case SectionKind::GroupHeader: return QStringLiteral("GroupHeader1");
    case SectionKind::Detail: return QStringLiteral("Detail");
    case SectionKind::GroupFooter: return QStringLiteral("GroupFooter1");
    case SectionKind::PageFooter: return QStringLiteral("PageFooter");
    }
    return QString();
}

void Section::setColumns(int count, int spacing)
{
    // At least one column and no negative spacing, since the column width is a division by the
    // count: setColumns(0, -20) stores 1 and 0.
    m_columns = count < 1 ? 1 : count;
    m_columnSpacing = spacing < 0 ? 0 : spacing;
}

Control &Section::add(const ControlDef &def)
{
    m_controls.push_back(std::make_unique<Control>(def));
    Control *added = m_controls.back().get();
    // A repeated name still adds a control that prints, but lookups keep returning the first one.
    if (!m_byName.contains(added->name()))
        m_byName.insert(added->name(), added);
    return *added;
}

void Section::add(std::initializer_list<ControlDef> table)
{
    for (const ControlDef &def : table)
        add(def);
}

Control &Section::addLine(const QString &name, int x1, int y1, int x2, int y2, double weight)
{
    // The end point becomes a signed run: from x1 = 100 to x2 = 40 the width is -60, so a line's
    // direction survives.
    Control &line = add({name, ControlKind::Line, x1, y1, x2 - x1, y2 - y1});
    line.setLineWeight(weight);
    return line;
}

Control &Section::addRectangle(const QString &name, int left, int top, int width, int height)
{
    return add({name, ControlKind::Rectangle, left, top, width, height});
}

Control &Section::addRoundRectangle(const QString &name, int left, int top, int width, int height)
{
    return add({name, ControlKind::RoundRectangle, left, top, width, height});
}

Control &Section::addPicture(const QString &name, int left, int top, int width, int height,
                             const QImage &picture)
{
    Control &control = add({name, ControlKind::Picture, left, top, width, height});
    control.setPicture(picture);
    return control;
}

Control &Section::addSubReport(const QString &name, int left, int top, int width, int height)
{
    return add({name, ControlKind::SubReport, left, top, width, height});
}

QList<Control *> Section::controls() const
{
    QList<Control *> list;
    list.reserve(qsizetype(m_controls.size()));
    for (const auto &control : m_controls)
        list.append(control.get());
    return list;
}

Control *Section::find(const QString &name) const
{
    return m_byName.value(name, nullptr);
}

Control &Section::control(const QString &name) const
{
    // Use find instead where a missing control is acceptable; it returns null.
    if (Control *c = find(name))
        return *c;
    // The parameter hides the method, hence this->name() for the section's own name.
    throw std::invalid_argument(
        QStringLiteral("%1 has no control named %2").arg(this->name(), name).toStdString());
}

void Section::fireFormat() const
{
    // Calling an empty std::function throws, so a section without a handler is passed over.
    if (m_format)
        m_format();
}

void Section::fireBeforePrint() const
{
    if (m_beforePrint)
        m_beforePrint();
}

void Section::fireAfterPrint() const
{
    if (m_afterPrint)
        m_afterPrint();
}

} // namespace report
