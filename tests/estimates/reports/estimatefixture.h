#pragma once

// An estimate on the estimate screen's work table and its screen fields,
// the company settings the papers print, and the print context over them.

#include "core/printform.h"
#include "estimates/estimatetables.h"
#include "estimates/reports/estimateprintrun.h"
#include "platform/report/textdump.h"
#include "tests/support/expectedfile.h"
#include "tests/support/printers.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <optional>

namespace estimates_testing {

using base::Currency;

struct EstimateFixture : ::testing::Test
{
    testing_support::TestFiles files;
    db::Database data = files.openData();
    db::Database work = files.openWork();
    core::PrintFormCache forms;
    core::PrintHeader prn;
    core::Settings settings;
    estimates::EstimatePrintFields fields;
    estimates::EstimatePrintContext context{data, work, forms, prn, settings};

    EstimateFixture()
    {
        const db::Error e = estimates::Clear見積明細(work);
        EXPECT_FALSE(e) << qPrintable(e.message());
        settings.g自社名 = QStringLiteral("有限会社ルモ商事");
        settings.g自社名2 = QStringLiteral("営業部");
        settings.g郵便番号 = QStringLiteral("5300001");
        settings.g住所1 = QStringLiteral("大阪府大阪市北区梅田1-1");
        settings.g電話番号 = QStringLiteral("06-1111-2222");
        settings.gFAX = QStringLiteral("06-1111-3333");
        settings.g年号 = QStringLiteral("西暦");
        settings.g税計算 = true;

        fields.伝票番号 = QStringLiteral("57");
        fields.日付 = QStringLiteral("2007/07/01");
        fields.郵便番号 = QStringLiteral("1000001");
        fields.住所1 = QStringLiteral("東京都千代田区千代田1-1");
        fields.住所2 = QStringLiteral("千代田ビル3階");
        fields.電話番号 = QStringLiteral("03-1234-5678");
        fields.顧客名 = QStringLiteral("株式会社山田商店");
        fields.敬称 = QStringLiteral("御中");
        fields.担当 = QStringLiteral("佐藤");
        fields.有効期限 = QStringLiteral("発行より30日");
        fields.支払条件 = QStringLiteral("月末締め翌月末払い");
        fields.受渡場所 = QStringLiteral("貴社指定場所");
        fields.件名 = QStringLiteral("事務用品一式");
        fields.納期 = QDate(2007, 7, 20);
        fields.税抜計 = Currency::fromYen(123456);
        fields.税計 = Currency::fromYen(6172);
        fields.合計 = Currency::fromYen(129628);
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

    // One line into its row of the grid's table.
    void line(int row, const db::Value &name, const db::Value &quantity = 1.0,
              const db::Value &price = Currency::fromYen(1000), const db::Value &amount = Currency::fromYen(1000),
              const db::Value &unit = QStringLiteral("個"), bool memo = false)
    {
        exec(QStringLiteral("UPDATE w見積明細 SET 商品名 = ?, 数量 = ?, 単価 = ?, 金額 = ?, 単位 = ?, メモ = ? "
                            "WHERE 行番号 = ?"),
             {name, quantity, price, amount, unit, memo ? db::Value(true) : db::Value(), row});
    }
    // Lines from 1 to n: 商品n, quantity n, price 100 × n.
    void lines(int n, int from = 1)
    {
        for (int i = from; i < from + n; ++i)
            line(i, QStringLiteral("商品%1").arg(i), double(i), Currency::fromYen(100 * i), Currency::fromYen(100 * i * i));
    }

    report::PageList print(estimates::EstimatePaper paper)
    {
        const estimates::EstimatePrintRun run = estimates::runEstimatePrint(paper, fields, context);
        EXPECT_FALSE(run.failed()) << qPrintable(run.error);
        return run.pages;
    }
    report::PageList sheet() { return print(estimates::EstimatePaper::E401); }
    report::PageList a4() { return print(estimates::EstimatePaper::A4); }
};

// A run against its expected dump under tests/estimates/reports/expected/.
inline void expectDump(const report::PageList &pages, const QString &name)
{
    testing_support::expectMatchesFile(report::textDump(pages),
                                       QStringLiteral("tests/estimates/reports/expected/") + name);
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

} // namespace estimates_testing
