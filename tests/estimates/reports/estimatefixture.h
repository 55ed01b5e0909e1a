#pragma once

// An estimate on the estimate screen's work table and its screen fields,
// the company settings the papers print, and the print context over them,
// on the shared sheet fixture (tests/support/sheetfixture.h).

#include "estimates/estimatetables.h"
#include "estimates/reports/estimateprintrun.h"
#include "tests/support/sheetfixture.h"

namespace estimates_testing {

using base::Currency;
using testing_support::itemOn;
using testing_support::textOn;
using testing_support::textsOn;

struct EstimateFixture : testing_support::SheetFixture
{
    estimates::EstimatePrintFields fields;
    estimates::EstimatePrintContext context{data, work, forms, prn, settings};

    EstimateFixture()
    {
        const db::Error e = estimates::Clear見積明細(work);
        EXPECT_FALSE(e) << qPrintable(e.message());
        setCompany();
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
    testing_support::expectDumpIn(QStringLiteral("tests/estimates/reports/expected/"), pages, name);
}

} // namespace estimates_testing
