/*
 * Holds the pages of a run behind a shared pointer to constant data, so copying a PageList copies
 * no pages. The pages come either as a plain list or from a spool, and count() and page() ask the
 * spool whenever there is one. The Page lookups scan the items in print order.
 */
#include "platform/report/pagelist.h"

#include "platform/report/pagespool_p.h"

namespace report {

struct PageList::Data
{
    QString caption;
    PageSetup setup;
    QList<Page> pages;
    std::shared_ptr<const PageSpool> spool;
};

const PageItem *Page::find(const QString &name) const
{
    for (const PageItem &item : m_items) {
        if (item.name == name)
            return &item;
    }
    // A pointer found above leads into this page's own items, so it is good only while the Page
    // lives.
    return nullptr;
}

QList<PageItem> Page::itemsNamed(const QString &name) const
{
    QList<PageItem> found;
    for (const PageItem &item : m_items) {
        if (item.name == name)
            found.append(item);
    }
    return found;
}

QStringList Page::texts() const
{
    QStringList list;
    for (const PageItem &item : m_items) {
        if (item.kind == PageItem::Kind::Text)
            list.append(item.text);
    }
    return list;
}

PageList::PageList() : d(std::make_shared<Data>()) {}

PageList::PageList(const QString &caption, const PageSetup &setup, QList<Page> pages)
    : d(std::make_shared<Data>(Data{caption, setup, std::move(pages), nullptr}))
{
}

// A null spool makes an empty list, since the lookups then fall back to the empty pages.
PageList::PageList(const QString &caption, const PageSetup &setup, std::shared_ptr<const PageSpool> spool)
    : d(std::make_shared<Data>(Data{caption, setup, {}, std::move(spool)}))
{
}

QString PageList::caption() const
{
    return d->caption;
}

const PageSetup &PageList::setup() const
{
    return d->setup;
}

qsizetype PageList::count() const
{
    return d->spool ? d->spool->size() : d->pages.size();
}

Page PageList::page(qsizetype index) const
{
    if (d->spool)
        return Page(d->spool->page(index, int(d->spool->size())));
    // The index must lie from 0 to count() - 1; QList::at() does not handle others.
    return d->pages.at(index);
}

} // namespace report
