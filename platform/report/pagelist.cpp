#include "platform/report/pagelist.h"

namespace report {

struct PageList::Data
{
    QString caption;
    PageSetup setup;
    QList<Page> pages;
};

const PageItem *Page::find(const QString &name) const
{
    for (const PageItem &item : m_items) {
        if (item.name == name)
            return &item;
    }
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
    : d(std::make_shared<Data>(Data{caption, setup, std::move(pages)}))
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
    return d->pages.size();
}

const Page &PageList::page(qsizetype index) const
{
    return d->pages.at(index);
}

const QList<Page> &PageList::pages() const
{
    return d->pages;
}

} // namespace report
