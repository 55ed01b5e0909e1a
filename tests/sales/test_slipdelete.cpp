#include "postingfixture.h"

#include "sales/slipdelete.h"
#include "tests/support/printers.h"

using namespace sales;
using sales_testing::PostingFixture;

namespace {

const QString A = QStringLiteral("A商店");
const QString B = QStringLiteral("B工業");

class SlipDelete : public PostingFixture
{
protected:
    // Every ledger row that is not the slip's, in ledger order; the
    // balances of the billing customer left out (they follow the deletion).
    QStringList otherRows(int number, const QString &billing)
    {
        QStringList out;
        db::Recordset rs = data.query(QStringLiteral("SELECT * FROM 顧客元帳 WHERE 伝票番号 IS NOT ? "
                                                     "ORDER BY 請求先名, 日付, 伝票番号, 伝票区分, 行番号"),
                                      {number});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            const bool ours = rs.value(QStringLiteral("請求先名")).toString() == billing;
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                f << (ours && rs.fieldNames()[i] == u"残高" ? QStringLiteral("*") : rs.value(i).debugString());
            out << f.join(u'|');
        }
        return out;
    }
    // What a deletion leaves alone besides the ledger.
    QStringList untouched()
    {
        QStringList out;
        for (const char *sql : {"SELECT * FROM 顧客元帳ヘッダ WHERE 伝票番号 != 2 ORDER BY 伝票番号", "SELECT * FROM 商品売上実績 ORDER BY rowid",
                                "SELECT * FROM 売伝備考 ORDER BY rowid", "SELECT * FROM 見積書ヘッダ ORDER BY rowid",
                                "SELECT * FROM 商品マスタ ORDER BY rowid", "SELECT 売上伝票番号MAX FROM 自社情報",
                                "SELECT 名称, 残高 FROM 顧客マスタ WHERE 名称 != 'A商店' ORDER BY 名称"}) {
            db::Recordset rs = data.query(QString::fromUtf8(sql));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldNames().size(); ++i)
                    out << rs.value(i).debugString();
            out << QStringLiteral("|");
        }
        return out;
    }
    // Everything in the data file.
    QString dataState()
    {
        QStringList out;
        for (const QString &t : data.tables()) {
            db::Recordset rs = data.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoteName(t)));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldNames().size(); ++i)
                    out << rs.value(i).debugString();
        }
        return out.join(u',');
    }
    // A slip taxed per invoice, closing on the 20th.
    void sellPerInvoice(int number, QDate date, qint64 amount)
    {
        closes(A, 20);
        lines({{QStringLiteral("品%1").arg(number), amount}});
        売上伝票 s = slip(number, date, A, QStringLiteral("請求書"));
        s.締日 = QStringLiteral("20");
        s.税抜計 = yen(amount);
        s.合計 = yen(amount);
        ASSERT_EQ(save(s), SaveOutcome::Saved);
    }
    int headers(int number)
    {
        return data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ WHERE 伝票番号 = ?"), {number}).toInt();
    }
};

} // namespace

// The slip's lines, tax and payment rows and its header go; the balances of
// its billing customer are recomputed without it, from the stored slip's
// customer and date even when the screen shows others by now; every other
// document stays as it was: other customers, opening balances, payments,
// the estimate link, the sales history, the remark counts and the counter.
TEST_F(SlipDelete, ADeletionTakesTheSlipAndRecomputesOnlyItsBillingCustomer)
{
    settings.g売上実績 = true;
    run(data, QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号) VALUES (300)"));
    run(data, QStringLiteral("INSERT INTO 売伝備考 (sname, cnt) VALUES ('至急', 1)"));
    opening(A, QDate(2007, 1, 1), 1000);
    opening(B, QDate(2007, 1, 1), 50);
    sell(1, QDate(2007, 3, 1), A, {{QStringLiteral("品1"), 1000}});
    lines({{QStringLiteral("品2"), 2000}, {QStringLiteral("お届け"), 0, true}});
    売上伝票 two = slip(2, QDate(2007, 3, 5), A);
    two.税計 = yen(100);
    two.入金 = yen(500);
    two.見積番号 = QStringLiteral("300");
    two.備考 = QStringLiteral("至急");
    ASSERT_EQ(save(two), SaveOutcome::Saved);
    sell(3, QDate(2007, 3, 10), A, {{QStringLiteral("品3"), 300}});
    payment(A, QDate(2007, 3, 20), 400);
    sell(4, QDate(2007, 3, 5), B, {{QStringLiteral("品4"), 900}});
    payment(B, QDate(2007, 3, 5), 100);
    ASSERT_EQ(slipRows(2).size(), 4);

    const QStringList others = otherRows(2, A);
    const QStringList rest = untouched();
    const QList<qint64> bBalances = balances(B);
    // The screen shows slip 2 moved to B and another day, not yet saved.
    売上伝票 shown = slip(2, QDate(2007, 2, 1), B);
    ASSERT_EQ(DeleteUden(data, settings, 2, shown), DeleteOutcome::Deleted);

    EXPECT_TRUE(slipRows(2).isEmpty());
    EXPECT_EQ(headers(2), 0);
    EXPECT_EQ(otherRows(2, A), others);
    EXPECT_EQ(untouched(), rest);
    // 1,000 opening; slip 1: 1,000 + 50 tax; slip 3: 300 + 15; payment 400.
    EXPECT_EQ(balances(A), QList<qint64>({1000, 2000, 2050, 2350, 2365, 1965}));
    EXPECT_EQ(cached(A), 1965);
    EXPECT_EQ(balances(B), bBalances);

    // The last slip of a customer: the cached balance is the one before it.
    ASSERT_EQ(DeleteUden(data, settings, 4, slip(4, QDate(2007, 3, 5), B)), DeleteOutcome::Deleted);
    EXPECT_EQ(balances(B), QList<qint64>({50, -50}));
    EXPECT_EQ(cached(B), -50);
}

// A customer billed per invoice: the period's tax row is recomputed without
// the slip's lines, and goes with the period's last slip.
TEST_F(SlipDelete, ThePeriodsTaxRowFollowsTheDeletion)
{
    sellPerInvoice(5, QDate(2007, 3, 1), 1000);
    sellPerInvoice(6, QDate(2007, 3, 10), 2000);
    sellPerInvoice(7, QDate(2007, 3, 25), 600);
    EXPECT_EQ(taxRows(A), QStringList({"2007/03/20 23:59:50 15 外税 150 -", "2007/04/20 23:59:50 15 外税 30 -"}));

    ASSERT_EQ(DeleteUden(data, settings, 6, slip(6, QDate(2007, 3, 10), A)), DeleteOutcome::Deleted);
    EXPECT_EQ(taxRows(A), QStringList({"2007/03/20 23:59:50 15 外税 50 -", "2007/04/20 23:59:50 15 外税 30 -"}));
    ASSERT_EQ(DeleteUden(data, settings, 5, slip(5, QDate(2007, 3, 1), A)), DeleteOutcome::Deleted);
    EXPECT_EQ(taxRows(A), QStringList({"2007/04/20 23:59:50 15 外税 30 -"}));
    EXPECT_EQ(balances(A), QList<qint64>({600, 630}));
    EXPECT_EQ(cached(A), 630);
}

// Ledger rows left without a header go too, and their own billing customer
// is recomputed.
TEST_F(SlipDelete, RowsWithoutAHeaderGoAndTheirCustomerFollows)
{
    sell(1, QDate(2007, 3, 1), A, {{QStringLiteral("品1"), 1000}});
    sell(2, QDate(2007, 3, 5), A, {{QStringLiteral("品2"), 2000}});
    run(data, QStringLiteral("DELETE FROM 顧客元帳ヘッダ WHERE 伝票番号 = 1"));
    ASSERT_EQ(DeleteUden(data, settings, 1, slip(1, QDate(2007, 3, 9), B)), DeleteOutcome::Deleted);
    EXPECT_TRUE(slipRows(1).isEmpty());
    EXPECT_EQ(balances(A), QList<qint64>({2000, 2100}));
    EXPECT_EQ(cached(A), 2100);
}

// Nothing stored under the number, or a number that marks other documents:
// nothing is touched. The opening balances (slip number 0) and a day's
// payments (9999999) are never reached.
TEST_F(SlipDelete, ANumberWithoutASlipOrAMarkerChangesNothing)
{
    opening(A, QDate(2007, 1, 1), 1000);
    sell(1, QDate(2007, 3, 1), A, {{QStringLiteral("品1"), 1000}});
    payment(A, QDate(2007, 3, 20), 400);
    run(data, QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 名称) VALUES (0, 'x'), (9999999, 'x')"));
    const QString before = dataState();
    for (qint64 number : {2LL, 0LL, 9999999LL, -1LL, 4294967296LL}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(is保存済み(data, number), number == 0 || number == 9999999);
        EXPECT_EQ(DeleteUden(data, settings, number, slip(1, QDate(2007, 3, 1), A)), DeleteOutcome::NotSaved);
        EXPECT_EQ(dataState(), before);
    }
    EXPECT_TRUE(is保存済み(data, 1));
}

// A deletion that fails at any step rolls back whole: the data file is as
// it was and the outcome says so.
TEST_F(SlipDelete, AFailureAtAnyStepChangesNothing)
{
    sellPerInvoice(5, QDate(2007, 3, 1), 1000);
    sellPerInvoice(6, QDate(2007, 3, 10), 2000);
    sell(8, QDate(2007, 3, 15), A, {{QStringLiteral("品8"), 100}});
    const struct
    {
        const char *name;
        const char *trigger;
    } cases[] = {
        {"ledger rows", "BEFORE DELETE ON 顧客元帳"},
        {"header", "BEFORE DELETE ON 顧客元帳ヘッダ"},
        {"invoice tax", "BEFORE UPDATE OF 金額 ON 顧客元帳 WHEN OLD.伝票区分 = 15"},
        {"balances", "BEFORE UPDATE OF 残高 ON 顧客元帳"},
        {"cached balance", "BEFORE UPDATE OF 残高 ON 顧客マスタ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = dataState();
        run(data, QStringLiteral("CREATE TEMP TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(QString::fromUtf8(c.trigger)));
        EXPECT_EQ(DeleteUden(data, settings, 6, slip(6, QDate(2007, 3, 10), A)), DeleteOutcome::Failed);
        run(data, QStringLiteral("DROP TRIGGER injected"));
        EXPECT_EQ(dataState(), before);
    }
    EXPECT_EQ(DeleteUden(data, settings, 6, slip(6, QDate(2007, 3, 10), A)), DeleteOutcome::Deleted);
}
