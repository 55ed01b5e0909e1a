#pragma once

// Small helpers for report tests: rows, and the items of a page list.

#include "platform/report/layout.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace report_test {

using report::Alignment;
using report::ControlKind;
using report::PageItem;
using report::PageList;

inline std::shared_ptr<report::RowList> rows(int count,
                                             const std::function<report::Row(int)> &row)
{
    auto list = std::make_shared<report::RowList>();
    for (int i = 0; i < count; ++i)
        list->append(row(i));
    return list;
}

inline std::shared_ptr<report::RowList> numberedRows(int count, const QString &field = QStringLiteral("名称"))
{
    return rows(count, [&](int i) { return report::Row{{field, QStringLiteral("行%1").arg(i + 1)}}; });
}

// Every item of a control over the whole run, with its page (1 = first).
struct Placed
{
    int page;
    PageItem item;
};

inline QList<Placed> placed(const PageList &pages, const QString &name)
{
    QList<Placed> found;
    for (qsizetype p = 0; p < pages.count(); ++p) {
        const report::Page page = pages.page(p);
        for (const PageItem &item : page.items()) {
            if (item.name == name)
                found.append({int(p + 1), item});
        }
    }
    return found;
}

inline QStringList textsOf(const PageList &pages, int page, const QString &name)
{
    QStringList texts;
    for (const PageItem &item : pages.page(page - 1).itemsNamed(name))
        texts.append(item.text);
    return texts;
}

} // namespace report_test
