#pragma once

// The work file, print settings, list header and company settings the sheet
// layouts read, with verbs that write their work tables, and the comparison
// of a run with its expected dump (RUMO_UPDATE_EXPECTED=1 writes it afresh).

#include "core/printform.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/report/layout.h"
#include "platform/report/textdump.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace reports_testing {

using base::Currency;

inline void expectDump(const report::PageList &pages, const QString &name)
{
    const QString dump = report::textDump(pages);
    const QString path = qEnvironmentVariable("RUMO_SOURCE_DIR") + QStringLiteral("/tests/reports/reports/expected/") + name;
    if (qEnvironmentVariableIntValue("RUMO_UPDATE_EXPECTED") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(dump.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << qPrintable(path);
    EXPECT_EQ(dump.toStdString(), QString::fromUtf8(in.readAll()).toStdString()) << qPrintable(name);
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

// The text a control prints on a page, empty when it prints nothing there.
inline QString textOn(const report::PageList &pages, int page, const QString &name)
{
    const report::PageItem *item = pages.page(page - 1).find(name);
    return item ? item->text : QString();
}

} // namespace reports_testing
