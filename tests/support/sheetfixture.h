#pragma once

// What the sheet tests of every folder stand on: fresh data and work files,
// the print-form cache, the print and list headers and the company settings
// the sheet layouts read; the comparison of a run with its expected dump; and
// the readers of a run's pages.

#include "core/printform.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/textdump.h"
#include "tests/support/expectedfile.h"
#include "tests/support/printers.h"
#include "tests/support/testfiles.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace testing_support {

struct SheetFixture : ::testing::Test
{
    TestFiles files;
    db::Database data = files.openData();
    db::Database work = files.openWork();
    core::PrintFormCache forms;
    core::PrintHeader prn;
    core::ListHeader list;
    core::Settings settings;

    // The company the sheets name as the sender.
    void setCompany()
    {
        settings.g自社名 = QStringLiteral("有限会社ルモ商事");
        settings.g自社名2 = QStringLiteral("営業部");
        settings.g郵便番号 = QStringLiteral("5300001");
        settings.g住所1 = QStringLiteral("大阪府大阪市北区梅田1-1");
        settings.g電話番号 = QStringLiteral("06-1111-2222");
        settings.gFAX = QStringLiteral("06-1111-3333");
    }

    // The print-form record of a model as the print routine loads it.
    core::PrnFormRec &loadForm(const QString &key)
    {
        forms.gPrnFormSlot = core::Read印刷フォーム(data, forms, key);
        EXPECT_GT(forms.gPrnFormSlot, 0) << qPrintable(key);
        return forms.gPrnForm[size_t(forms.gPrnFormSlot)];
    }

    void exec(const QString &sql, const db::Params &params)
    {
        const db::Error e = work.exec(sql, params);
        ASSERT_FALSE(e) << qPrintable(e.message());
    }
    void setData(const QString &sql)
    {
        const db::Error e = data.exec(sql);
        ASSERT_FALSE(e) << qPrintable(e.message());
    }

    report::PageList runLayout(report::Layout &layout)
    {
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
};

// A run against its expected dump name in folder (a path from the top of the
// source tree, ending in "/").
inline void expectDumpIn(const QString &folder, const report::PageList &pages, const QString &name)
{
    expectMatchesFile(report::textDump(pages), folder + name);
}

// The first item of a control on a page (1 = first), if it prints there.
inline std::optional<report::PageItem> itemOn(const report::PageList &pages, int page, const QString &name)
{
    const report::Page p = pages.page(page - 1);
    if (const report::PageItem *item = p.find(name))
        return *item;
    return std::nullopt;
}

// The text a control prints on a page, empty when it prints nothing there.
inline QString textOn(const report::PageList &pages, int page, const QString &name)
{
    const std::optional<report::PageItem> item = itemOn(pages, page, name);
    return item ? item->text : QString();
}

// Every text a control prints on a page, in print order.
inline QStringList textsOn(const report::PageList &pages, int page, const QString &name)
{
    QStringList out;
    for (const report::PageItem &item : pages.page(page - 1).itemsNamed(name))
        out << item.text;
    return out;
}

// Where a printed text of lines that do not wrap needs more room than its
// box, which clips it: what it needs and has; empty when every line, to the
// foot of its em square, prints whole.
inline QString overflowOf(const report::PageItem &i)
{
    const QFontMetricsF fm(report::twipsFont(i.fontFamily, i.fontSize, i.bold, i.italic));
    const QStringList lines = i.text.split(QLatin1Char('\n'));
    QSizeF need(0, double(lines.size() - 1) * fm.lineSpacing() + i.fontSize * 20);
    for (const QString &line : lines)
        need.setWidth(std::max(need.width(), fm.horizontalAdvance(line)));
    if (need.width() <= i.width + 1 && need.height() <= i.height + 1)
        return {};
    return QStringLiteral("%1 at %2 pt needs %3 x %4 twips, has %5 x %6")
        .arg(i.name).arg(i.fontSize).arg(need.width(), 0, 'f', 0).arg(need.height(), 0, 'f', 0)
        .arg(i.width).arg(i.height);
}

} // namespace testing_support
