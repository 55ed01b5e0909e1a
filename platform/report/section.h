#pragma once

#include "platform/report/control.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace report {

enum class SectionKind { PageHeader, GroupHeader, Detail, GroupFooter, PageFooter };

// A band of a layout: its height, its controls and its event handlers.
// The group header prints once before the first detail, the group footer
// once after the last; there are no grouping fields.
class Section
{
public:
    using Handler = std::function<void()>;

    explicit Section(SectionKind kind);
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    SectionKind kind() const { return m_kind; }
    // "PageHeader", "GroupHeader1", "Detail", "GroupFooter1", "PageFooter".
    QString name() const;

    // Twips; the height as designed, before any control grows.
    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }
    // A hidden section prints nothing and takes no room. Hiding the detail
    // in its format handler skips that row.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The detail only: bands side by side in count columns, filled across
    // and then down; each column is (print width − spacing × (count − 1)) /
    // count wide.
    int columnCount() const { return m_columns; }
    int columnSpacing() const { return m_columnSpacing; }
    void setColumns(int count, int spacing = 0);

    // Controls, in the order added (later ones print over earlier ones).
    Control &add(const ControlDef &def);
    void add(std::initializer_list<ControlDef> table);
    Control &addLine(const QString &name, int x1, int y1, int x2, int y2, double weight = 1);
    Control &addRectangle(const QString &name, int left, int top, int width, int height);
    Control &addRoundRectangle(const QString &name, int left, int top, int width, int height);
    Control &addPicture(const QString &name, int left, int top, int width, int height,
                        const QImage &picture);
    Control &addSubReport(const QString &name, int left, int top, int width, int height);

    QList<Control *> controls() const;
    // The same one by one, without a list made for each walk.
    qsizetype controlCount() const { return qsizetype(m_controls.size()); }
    Control &controlAt(qsizetype index) const { return *m_controls[size_t(index)]; }
    Control *find(const QString &name) const;
    // Throws std::invalid_argument naming the control when there is none;
    // a run reports it as its error.
    Control &control(const QString &name) const;

    // Called before the section is laid out: values, visibility, fonts,
    // positions and the height may change here.
    void onFormat(Handler handler) { m_format = std::move(handler); }
    // Called once the section's place on the page is known, just before it
    // prints; texts may still change, sizes no longer.
    void onBeforePrint(Handler handler) { m_beforePrint = std::move(handler); }
    // Called after the section printed.
    void onAfterPrint(Handler handler) { m_afterPrint = std::move(handler); }

    void fireFormat() const;
    void fireBeforePrint() const;
    void fireAfterPrint() const;

private:
    SectionKind m_kind;
    int m_height = 0;
    bool m_visible = true;
    int m_columns = 1;
    int m_columnSpacing = 0;
    std::vector<std::unique_ptr<Control>> m_controls;
    // The first control of each name: the formatting code finds its fields
    // by name for every line and page.
    QHash<QString, Control *> m_byName;
    Handler m_format, m_beforePrint, m_afterPrint;
};

} // namespace report
