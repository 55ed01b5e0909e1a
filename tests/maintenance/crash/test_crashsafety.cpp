// The maintenance screen's balance work killed at any moment: every customer
// is walked whole or not at all, and the next run leaves every balance right.
#include "maintenance/balancerecalc.h"
#include "maintenance/openingbalance.h"
#include "tests/support/crashloop.h"
#include "tests/support/ledgercheck.h"

#include <gtest/gtest.h>

using testing_support::CrashLoop;
using testing_support::TestFiles;

namespace {

// With 40 customers of 300 lines a full walk covers 12,000 rows. The expected figures of the first
// verdict are computed from these constants, so they may be changed freely.
constexpr int kCustomers = 40, kRows = 300;

db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }

// kCustomers billing customers with a slip header and kRows sales lines of
// 10 yen each, every balance stale (-1), cached ones too.
void staleShop(db::Database &data)
{
    // One transaction around all the inserts; without it every statement would be a commit of its
    // own.
    db::Transaction t(data);
    for (int c = 1; c <= kCustomers; ++c) {
        const QString name = QStringLiteral("得意先%1").arg(c);
        data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, 請求先名, 残高) VALUES (?, ?, ?)"), {name, name, yen(-1)});
        data.exec(QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称) VALUES (?, ?, ?, ?)"),
                  {c, db::storageDate(QDate(2007, 4, 1)), name, name});
        // Each line gets its own second and its own line number, 10:00:00 to 10:04:59, so the
        // order of the running balance is never in doubt.
        for (int i = 0; i < kRows; ++i)
            data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, 税区分, メモ, 残高) "
                                     "VALUES (?, ?, ?, 1, '品', ?, ?, ?, '外税', 0, ?)"),
                      {c, db::storageDateTime(QDateTime(QDate(2007, 4, 1), QTime(10, 0)).addSecs(i)), i, name, name, yen(10),
                       yen(-1)});
    }
    t.commit();
}

} // namespace

// The same body runs in two processes: the child does the work and may be killed in it, while the
// parent prepares the files and judges what is left on them.
TEST(MaintenanceCrash, AKilledRecalculationLeavesEachCustomerWalkedWholeOrNotAtAll)
{
    // The child opens its data before it reports ready, so what follows the signal is the
    // recalculation itself. It must return here and never reach the loop below.
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData();
        CrashLoop::ready();
        maintenance::Recalc残高(data);
        return;
    }
    CrashLoop loop;
    loop.prepare = [](TestFiles &f) {
        db::Database data = f.openData();
        staleShop(data);
    };
    // Returns what is wrong as text, or an empty string when the files are in order. completed
    // tells a run that reached its end from one that was killed.
    loop.verdict = [](TestFiles &f, bool completed) -> QString {
        db::Database data = f.openData();
        // Per customer: stale rows, the sum of its balances and its cached one.
        const QString walked = QString::number(10 * kRows);
        // The running balances of one customer are 10, 20, up to 3000, which add up to 10 * 300 *
        // 301 / 2 = 451500. A single wrong balance changes the sum even when no row is stale.
        const QString sum = QString::number(qint64(10) * kRows * (kRows + 1) / 2);
        QStringList wrong;
        int done = 0;
        // The comparison with -1 yields 1 or 0, so its sum counts the stale rows. The customer's
        // cached balance is fetched beside it, since both must have changed together.
        data.forEach(QStringLiteral("SELECT l.請求先名, sum(l.残高 = -1), sum(l.残高), m.残高 FROM 顧客元帳 l "
                                    "JOIN 顧客マスタ m ON m.名称 = l.請求先名 GROUP BY l.請求先名"),
                     {}, [&](const QList<db::Value> &r) {
                         const qint64 stale = r[1].toLongLong();
                         // Walked whole means no stale row, the sum 451500 and a cached 3000.
                         // Untouched means all 300 rows stale and the cached balance still -1.
                         // Anything between the two is a half-walked customer.
                         if (stale == 0 && r[2].toString() == sum && r[3].toString() == walked)
                             ++done;
                         else if (stale != kRows || r[3].toString() != QStringLiteral("-1"))
                             wrong << QStringLiteral("%1: %2 stale, sum %3, cached %4")
                                          .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
                         return true;
                     });
        // Judged before the recalculation is run again, because that run would write over the
        // evidence.
        if (!wrong.isEmpty())
            return wrong.join(QStringLiteral("; "));
        // A killed run may have walked any number of customers, none included; one that completed
        // must have walked all 40.
        if (completed && done != kCustomers)
            return QStringLiteral("completed with %1 customers walked").arg(done);
        // The next run mends what the killed one left.
        const maintenance::RecalcResult again = maintenance::Recalc残高(data);
        if (!again.ok())
            return QStringLiteral("the run after the kill failed");
        return testing_support::balanceMismatch(data);
    };
    loop.run();
    // Had every run finished before its kill, the verdicts would say nothing about an interrupted
    // one.
    EXPECT_GT(loop.kills, 0);
}

// Here the whole save is the unit, not the customer: the openings of all 40 customers move
// together or not at all.
TEST(MaintenanceCrash, AKilledOpeningBalanceSaveIsWholeOrAbsent)
{
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData(), work = CrashLoop::childWork();
        CrashLoop::ready();
        maintenance::Entry売上期首(data, work, QDate(2007, 3, 1));
        return;
    }
    // Puts all opening rows into one string of name/date/amount, sorted by name in the inner
    // query, so that two states can be compared, and the expected one made, by plain text work.
    auto openings = [](db::Database &data) {
        return data.scalar(QStringLiteral("SELECT group_concat(請求先名 || '/' || 日付 || '/' || 金額, ',') FROM "
                                          "(SELECT * FROM 顧客元帳 WHERE 伝票区分 = 0 ORDER BY 請求先名)")).toString();
    };
    // Filled by prepare and read by verdict, which both hold them by reference.
    QString before, after;
    CrashLoop loop;
    loop.prepare = [&](TestFiles &f) {
        db::Database data = f.openData(), work = f.openWork();
        staleShop(data);
        // Every customer has an opening balance of 1000 at 2007/04/01; the
        // grid moves them to 2007/03/01 at 2000, the last one's to nothing.
        {
            db::Transaction t(data);
            for (int c = 1; c <= kCustomers; ++c)
                data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, 残高) "
                                         "VALUES (0, ?, 0, 0, '売上期首', ?, ?, ?, 0)"),
                          {db::storageDateTime(maintenance::openingMoment(QDate(2007, 4, 1))), QStringLiteral("得意先%1").arg(c),
                           QStringLiteral("得意先%1").arg(c), yen(1000)});
            t.commit();
        }
        // The seeded balances are stale. They are put right first, because the verdict checks them
        // without another recalculation and would otherwise fail on a save that was killed before
        // it wrote anything.
        maintenance::Recalc残高(data);
        before = openings(data);
        // Fills the grid's table from the stored openings, so the edits below must come after it.
        maintenance::Read売上期首(data, work);
        work.exec(QStringLiteral("UPDATE w売上期首 SET 残高 = 2000"));
        work.exec(QStringLiteral("UPDATE w売上期首 SET 残高 = NULL WHERE 請求先名 = ?"), {QStringLiteral("得意先%1").arg(kCustomers)});
        // The expected state is made from the old one: date and amount are replaced in every
        // entry, then the entry of customer 40 is taken out. Its leading comma can go with it
        // because 得意先1 sorts before it, so it is never the first entry.
        after = before;
        after.replace(QStringLiteral("2007-04-01 00:00:01/1000"), QStringLiteral("2007-03-01 00:00:01/2000"));
        after.remove(QStringLiteral(",得意先%1/2007-03-01 00:00:01/2000").arg(kCustomers));
    };
    loop.verdict = [&](TestFiles &f, bool completed) -> QString {
        db::Database data = f.openData();
        const QString seen = openings(data);
        // After a completed save only the new state will do; after a kill the old one is right as
        // well.
        if (seen != after && (completed || seen != before))
            return QStringLiteral("openings neither before nor after: %1").arg(seen.left(300));
        // No recalculation comes before this check: the save has to leave the balances right by
        // itself, in either state.
        return testing_support::balanceMismatch(data);
    };
    loop.run();
    EXPECT_GT(loop.kills, 0);
}
