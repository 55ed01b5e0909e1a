#pragma once

// The work file, print settings, list header and company settings the sheet
// layouts read, with verbs that write their work tables, and the comparison
// of a run with its expected dump.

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

namespace reports_testing {

using base::Currency;

// A run against its expected dump under tests/reports/reports/expected/.
inline void expectDump(const report::PageList &pages, const QString &name)
{
    testing_support::expectMatchesFile(report::textDump(pages), QStringLiteral("tests/reports/reports/expected/") + name);
}

struct SheetFixture : ::testing::Test
{
    testing_support::TestFiles files;
    db::Database data = files.openData();
    db::Database work = files.openWork();
    core::PrintFormCache forms;
    core::ListHeader list;
    core::Settings settings;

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

    report::PageList runLayout(report::Layout &layout)
    {
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
};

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

} // namespace reports_testing
