/*
 * Checks the record kept of a slip whose registration was interrupted, and what can be done with
 * it afterwards. The kind of slip in the record steers everything: the text of the notice, the
 * flag that reopening turns on, and the backup tables that discarding empties. Most tests work on
 * the record alone; the last two open a work file to look at the backup tables.
 */
#include "core/watch.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

// A sales slip stopped at step 3 of 6. ClearWatch has to run before the fields are filled, since
// it would reset the step counts, number, date and customer again.
WatchRecord interruptedSalesSlip()
{
    WatchRecord w;
    ClearWatch(w);
    w.gWatch処理区分 = QStringLiteral("売上伝票");
    w.gWatch工程数 = 6;
    w.gWatch伝票番号 = QStringLiteral("1024");
    w.gWatch日付 = QStringLiteral("2007/07/02");
    w.gWatch顧客名 = QStringLiteral("山田商店");
    w.gWatch工程 = 3;
    return w;
}

int rows(db::Database &work, const char *table)
{
    return work.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(table))).toInt();
}

} // namespace

TEST(Watch, ClearWatchKeepsTheKindAndTheFlags)
{
    WatchRecord w = interruptedSalesSlip();
    w.gWatch売上再表示 = true;
    w.gWatch処理中 = true;
    // Set to something other than zero, so that the check after the clear proves a reset.
    w.gWatch税計 = base::Currency::fromYen(80);
    w.gWatch税区分 = QStringLiteral("外税");
    ClearWatch(w);
    EXPECT_EQ(w.gWatch処理区分, "売上伝票");
    EXPECT_TRUE(w.gWatch売上再表示);
    EXPECT_FALSE(w.gWatch入金再表示);
    EXPECT_EQ(w.gWatch工程数, 0);
    EXPECT_EQ(w.gWatch工程, 0);
    // The number goes back to the text "0", while the date and customer become empty.
    EXPECT_EQ(w.gWatch伝票番号, "0");
    EXPECT_EQ(w.gWatch日付, "");
    EXPECT_EQ(w.gWatch顧客名, "");
    EXPECT_FALSE(w.gWatch処理中);
    EXPECT_TRUE(w.gWatch税計.isZero());
    EXPECT_EQ(w.gWatch税区分, "");
}

TEST(Watch, TheNoticeNamesTheSlip)
{
    const WatchRecord sale = interruptedSalesSlip();
    EXPECT_EQ(watchProcName(sale),
              QStringLiteral("処理区分　　  :  売上伝票\r\n\r\n伝票番号　　  :  1024\r\n日　　　付　　  :  2007/07/02\r\n顧客名　　　   :  山田商店\r\n"));
    WatchRecord noCustomer = sale;
    noCustomer.gWatch顧客名.clear();
    // A sales slip keeps the customer label even when there is no name to follow it.
    EXPECT_TRUE(watchProcName(noCustomer).endsWith(QStringLiteral("顧客名　　　   :  \r\n")));

    WatchRecord pay;
    pay.gWatch処理区分 = QStringLiteral("入金伝票");
    pay.gWatch日付 = QStringLiteral("2007/07/02");
    // A payment slip's notice has neither a number line nor a customer line.
    EXPECT_EQ(watchProcName(pay), QStringLiteral("処理区分　　  :  入金伝票\r\n\r\n日　　　付　　  :  2007/07/02\r\n"));
    EXPECT_TRUE(watchTitleMessage().startsWith(QStringLiteral("下記の伝票登録中に処理異常が検出されました。\r\n")));
    EXPECT_EQ(watchTitleMessage().count(QStringLiteral("\r\n")), 5);
}

TEST(Watch, ReopenTurnsOnTheFlagOfItsKind)
{
    WatchRecord w = interruptedSalesSlip();
    EXPECT_EQ(ReopenWatchSlip(w), "Uden");
    EXPECT_TRUE(w.gWatch売上再表示);
    EXPECT_FALSE(w.gWatch入金再表示);

    WatchRecord p;
    p.gWatch処理区分 = QStringLiteral("入金伝票");
    EXPECT_EQ(ReopenWatchSlip(p), "Nden");
    EXPECT_TRUE(p.gWatch入金再表示);
    EXPECT_FALSE(p.gWatch売上再表示);

    // With no kind set, the result is empty and neither flag is turned on.
    WatchRecord other;
    EXPECT_EQ(ReopenWatchSlip(other), "");
    EXPECT_FALSE(other.gWatch売上再表示 || other.gWatch入金再表示);
}

TEST(Watch, DiscardEmptiesOnlyTheBackupsOfItsKind)
{
    TestFiles f;
    db::Database work = f.openWork();
    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w顧客元帳ヘッダバック (Judge, 伝票番号, 名称) VALUES (0, 1024, '山田商店')")));
    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w売伝明細バック (行番号, 商品名) VALUES (1, 'ボルト'), (2, NULL)")));
    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w入金伝票バック (行番号, 名称, 入金額) VALUES (1, '田中', 5000)")));

    WatchRecord w = interruptedSalesSlip();
    // Both flags start on, so that discarding the sales slip can be seen to lower its own and
    // leave the payment one.
    w.gWatch売上再表示 = true;
    w.gWatch入金再表示 = true;
    EXPECT_TRUE(DiscardWatchSlip(work, w));
    EXPECT_EQ(rows(work, "w顧客元帳ヘッダバック"), 0);
    EXPECT_EQ(rows(work, "w売伝明細バック"), 0);
    // The payment row must survive here, as it may be the only copy of another interrupted slip.
    EXPECT_EQ(rows(work, "w入金伝票バック"), 1);
    EXPECT_FALSE(w.gWatch売上再表示);
    EXPECT_TRUE(w.gWatch入金再表示);

    w.gWatch処理区分 = QStringLiteral("入金伝票");
    EXPECT_TRUE(DiscardWatchSlip(work, w));
    EXPECT_EQ(rows(work, "w入金伝票バック"), 0);
    EXPECT_FALSE(w.gWatch入金再表示);

    // A kind that is neither sales nor payment is refused with false.
    w.gWatch処理区分 = QStringLiteral("見積書");
    EXPECT_FALSE(DiscardWatchSlip(work, w));
}

TEST(Watch, TheLineBackupTakesTheGridRowsWhole)
{
    // The slip grid's table has the same sixteen columns in the same order,
    // so that "insert … select *" copies whole rows both ways.
    TestFiles f;
    db::Database work = f.openWork();
    const QList<db::Column> cols = work.columns(QStringLiteral("w売伝明細バック"));
    QStringList names;
    for (const db::Column &c : cols)
        names << c.name;
    // "select *" pairs columns by position and not by name, so a moved column would put values
    // under the wrong heading.
    EXPECT_EQ(names, (QStringList{"行番号", "商品コード", "商品名", "商品名DD", "商品区分", "単位", "数量", "単価", "金額",
                                  "非課税", "メモ", "Bold", "実績取得", "かな", "クイック", "小計"}));
    QStringList pay;
    for (const db::Column &c : work.columns(QStringLiteral("w入金伝票バック")))
        pay << c.name;
    EXPECT_EQ(pay, (QStringList{"行番号", "チェック", "名称", "金種", "入金額", "値引き"}));
}
