/*
 * Supplies the data an invoice layout reads, so that a test states just what differs from an
 * ordinary invoice. The constructor fills inv and settings, and googletest builds a new fixture
 * for each test, so changes do not leak from one test to the next. A test then loads a print form,
 * writes rows with one of the two helpers and runs a layout over the tables and inv. Both helpers
 * append, so a test that loops over cases has to empty the table between them.
 */
#pragma once

// The invoice layouts over their work tables: an invoice print header with a
// customer and amounts, the company settings, and verbs that write the
// lines of w請求明細印刷 and the rows of w請求明細.

#include "sheetfixture.h"

#include "core/smallhelpers.h"

namespace reports_testing {

struct InvoiceFixture : SheetFixture
{
    core::PrintHeader inv;

    InvoiceFixture()
    {
        core::Clear請求書引数(inv);
        inv.gInv郵便番号 = QStringLiteral("1000001");
        inv.gInv住所1 = QStringLiteral("東京都千代田区千代田1-1");
        inv.gInv住所2 = QStringLiteral("ルモビル3階");
        inv.gInv名称 = QStringLiteral("株式会社山田商店");
        inv.gInv敬称 = QStringLiteral("様");
        // The amounts agree with each other: 100,000 - 30,000 - 1,000 leaves 69,000 carried
        // forward, and 50,000 sales plus 5,000 tax bring it to 124,000.
        inv.gInv前回請求額 = Currency::fromYen(100000);
        inv.gInv入金計 = Currency::fromYen(30000);
        inv.gInv入金値引 = Currency::fromYen(1000);
        inv.gInv売上計 = Currency::fromYen(50000);
        inv.gInv税計 = Currency::fromYen(5000);
        inv.gInv合計金額 = Currency::fromYen(124000);
        inv.gInv請求期間開始 = QStringLiteral("2007/06/01");
        inv.gInv請求期間終了 = QStringLiteral("2007/06/30");
        inv.gInv印刷日付 = QDate(2007, 7, 2);
        inv.gInv印刷部数 = 1;

        settings.g年号 = QStringLiteral("西暦");
        setCompany();
        settings.g取引銀行1 = QStringLiteral("北浜銀行 本店 普通 1234567");
        settings.g取引銀行2 = QStringLiteral("梅田信金 駅前 当座 7654321");
    }

    // Lines for the sheets: the first of each slip carries date and number.
    void addSheetLines(int count)
    {
        db::Transaction t(work);
        for (int i = 1; i <= count; ++i) {
            const bool first = i % 5 == 1;
            exec(QStringLiteral("INSERT INTO w請求明細印刷 (行番号, 日付, 伝票番号, 商品名, 数量, 単位, 単価, 金額, 残高) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {i, first ? db::Value(QDate(2007, 6, 1).addDays(i / 5)) : db::Value(),
                  first ? db::Value(1000 + i / 5) : db::Value(), QStringLiteral("商品%1").arg(i), 2,
                  QStringLiteral("個"), Currency::fromYen(1500), Currency::fromYen(3000),
                  Currency::fromYen(70000 + 3000 * i)});
        }
        // commit() hands back an error that tests true on failure. The ASSERT leaves this helper
        // alone, so the calling test runs on after it.
        ASSERT_FALSE(t.commit());
    }

    void addA4Rows(int count)
    {
        db::Transaction t(work);
        // Dates are text here, and 1 + i % 28 keeps the day within 01 to 28: row 27 falls on the
        // 28th and row 28 on the 1st.
        for (int i = 1; i <= count; ++i)
            exec(QStringLiteral("INSERT INTO w請求明細 (日付, 伝票番号, 商品名, 数量, 単位, 単価, 金額) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("2007/06/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), 1000 + i,
                  QStringLiteral("商品%1").arg(i), 2, QStringLiteral("個"), Currency::fromYen(1500),
                  Currency::fromYen(3000)});
        ASSERT_FALSE(t.commit());
        // The layout takes its page count from this field, so it has to follow the rows written; a
        // test that inserts rows itself sets it by hand.
        inv.gInvページ行数 = count;
    }
};

} // namespace reports_testing
