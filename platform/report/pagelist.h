#pragma once

#include "platform/report/control.h"
#include "platform/report/pagesetup.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace report {

// One thing printed on a page. Positions in twips from the top left corner
// of the paper (the margins are in them). A line runs from (left, top) to
// (left + width, top + height).
struct PageItem
{
    enum class Kind { Text, Line, Rectangle, RoundRectangle, Picture };

    Kind kind = Kind::Text;
    QString name;       // the control's name
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Text.
    QString text;
    QString fontFamily; // the face it prints in (after the substitution)
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;

    // The text colour, or the colour of a line or shape.
    QColor color = Qt::black;
    // Lines and shapes.
    int lineWidth = 0;
    int radius = 0;     // corners of a round rectangle

    QImage picture;
};

class Page
{
public:
    Page() = default;
    explicit Page(QList<PageItem> items) : m_items(std::move(items)) {}

    const QList<PageItem> &items() const & { return m_items; }
    // From a page just read (list.page(i).items() in a range-for): a list
    // of its own, as the page is gone at the end of the statement.
    QList<PageItem> items() && { return std::move(m_items); }
    // The first item of a control, or nullptr.
    const PageItem *find(const QString &name) const;
    // Every item of a control (a detail control prints once per band).
    QList<PageItem> itemsNamed(const QString &name) const;
    // The texts of the text items, in print order.
    QStringList texts() const;

private:
    QList<PageItem> m_items;
};

class PageSpool;

// The result of a run: its pages, never changed once made. Preview, printer
// and PDF paint the same list. A run's pages wait packed in a spool (in a
// temporary file once there are many), and page() unpacks one on each call:
// keep the returned Page while its items are used.
class PageList
{
public:
    PageList();
    PageList(const QString &caption, const PageSetup &setup, QList<Page> pages);
    PageList(const QString &caption, const PageSetup &setup, std::shared_ptr<const PageSpool> spool);

    QString caption() const;
    const PageSetup &setup() const;
    qsizetype count() const;
    bool isEmpty() const { return count() == 0; }
    Page page(qsizetype index) const;

private:
    struct Data;
    std::shared_ptr<const Data> d;
};

} // namespace report
