// The master writes killed at any moment: each is whole or absent afterwards.
#include "masters/codemaster.h"
#include "masters/kokyakudetail.h"
#include "masters/syohin.h"
#include "tests/support/crashloop.h"

#include <gtest/gtest.h>

using namespace masters;
using testing_support::CrashLoop;
using testing_support::TestFiles;

namespace {

QStringList kindNames(db::Database &data, const QString &kind)
{
    QStringList out;
    db::Recordset rs = data.query(QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = ? ORDER BY code"), {kind});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

// Only updates, so the kind's rows must exist already; a name without a matching code changes
// nothing. Index 0 is padded to code "01", index 9 gives "10".
void fillKind(db::Database &data, const QString &kind, const QStringList &names)
{
    db::Transaction t(data);
    for (int i = 0; i < names.size(); ++i)
        data.exec(QStringLiteral("UPDATE コードマスタ SET sname = ? WHERE kcode = ? AND code = ?"),
                  {names[i], kind, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))});
    t.commit();
}

QStringList numbered(const QString &stem, int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << stem + QString::number(i);
    return r;
}

// Fills up to the 99 slots a kind reads back as, so that a missing or surplus row shows in the
// comparison; a longer list is left as it is.
QStringList padded(QStringList names)
{
    while (names.size() < 99)
        names << QString();
    return names;
}

// One verdict for every write: the state read back is one of the two allowed.
QString oneOf(const QString &seen, const QString &before, const QString &after, bool completed)
{
    // The old state is allowed only for a killed run. The new one is allowed for both, since a
    // kill may land after the commit. An empty result means the state is accepted.
    if (seen == after || (!completed && seen == before))
        return {};
    return QStringLiteral("neither before nor after: %1").arg(seen.left(300));
}

} // namespace

TEST(CrashSafety, TheProductSaveAllIsWholeOrAbsent)
{
    // The same test body plays two roles: as the child it performs the write that gets killed,
    // otherwise it prepares the files and judges them. The return keeps the child out of the loop.
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData(), work = CrashLoop::childWork();
        // Called with the databases open and the write next, so that opening them is not part of
        // what is tested.
        CrashLoop::ready();
        Entry商品マスタ(data, work);
        return;
    }
    // Puts all products into one string in code order, so a single row left behind or ahead
    // changes it. The inner query is what fixes that order.
    auto stored = [](db::Database d) {
        return d.scalar(QStringLiteral("SELECT group_concat(名称 || ':' || 単価, ',') FROM "
                                       "(SELECT 名称, 単価 FROM 商品マスタ ORDER BY code)")).toString();
    };
    QString before, after;
    CrashLoop loop;
    loop.prepare = [&](TestFiles &f) {
        db::Database data = f.openData(), work = f.openWork();
        db::Transaction t(data);
        // 400 rows make the write long enough to be caught half done.
        for (int i = 1; i <= 400; ++i)
            data.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, 単価) VALUES (?, ?, ?)"),
                      {i, QStringLiteral("品%1").arg(i), db::Value(base::Currency::fromYen(100))});
        t.commit();
        Read商品マスタ(data, work, QString());
        // The changes are made in the work table only; they reach the stored products through the
        // child's write and in no other way.
        work.exec(QStringLiteral("UPDATE w商品マスタ SET 名称 = 名称 || '改', 単価 = 250"));
        before = stored(data);
        after = before;
        // Turns 品1:100 into 品1改:250. The colon keeps the number in a name out of it, so 品100:100
        // becomes 品100改:250.
        after.replace(QStringLiteral(":100"), QStringLiteral("改:250"));
    };
    loop.verdict = [&](TestFiles &f, bool completed) { return oneOf(stored(f.openData()), before, after, completed); };
    loop.run();
    // Without a single kill the verdict would have seen completed writes only and proved nothing
    // about interrupted ones.
    EXPECT_GT(loop.kills, 0);
}

TEST(CrashSafety, TheCustomerRegistrationIsWholeOrAbsent)
{
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData();
        core::Settings s;
        顧客詳細 d = New顧客詳細(s, QStringLiteral("山田商店"));
        d.ふりがな = QStringLiteral("やまだ");
        d.電話番号 = QStringLiteral("03-0000-0002");
        d.住所1 = QStringLiteral("新住所");
        CrashLoop::ready();
        Entry顧客詳細(data, d);
        return;
    }
    // ifnull is needed because joining a NULL makes the whole text NULL, and group_concat would
    // then leave that row out unnoticed.
    auto stored = [](db::Database d) {
        return d.scalar(QStringLiteral("SELECT group_concat(code || ':' || 電話番号 || ':' || ifnull(住所1, '') || ':' || 残高, ',') "
                                       "FROM (SELECT * FROM 顧客マスタ WHERE 名称 = '山田商店' ORDER BY rowid)")).toString();
    };
    CrashLoop loop;
    loop.prepare = [](TestFiles &f) {
        db::Database data = f.openData();
        // Two rows share the name. A whole registration leaves one, with code 7 and the balance
        // 5000 kept and the new telephone and address, so a half-done one could show as a changed
        // row beside the old second one.
        data.exec(QStringLiteral("INSERT INTO 顧客マスタ (code, 名称, 電話番号, 住所1, 残高) VALUES "
                                 "(7, '山田商店', '03-0000-0001', '旧住所', 5000), (8, '山田商店', '03-0000-0001', '旧住所', 0)"));
        db::Transaction t(data);
        for (int i = 0; i < 300; ++i)
            data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, 電話番号) VALUES (?, '0')"), {QStringLiteral("他%1").arg(i)});
        t.commit();
    };
    loop.verdict = [&](TestFiles &f, bool completed) {
        return oneOf(stored(f.openData()), QStringLiteral("7:03-0000-0001:旧住所:5000,8:03-0000-0001:旧住所:0"),
                     QStringLiteral("7:03-0000-0002:新住所:5000"), completed);
    };
    loop.run();
    EXPECT_GT(loop.kills, 0);
}

TEST(CrashSafety, RegisteringACodeListIsWholeOrAbsent)
{
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData(), work = CrashLoop::childWork();
        CrashLoop::ready();
        Entryコードマスタ(data, work, QStringLiteral("担当"));
        return;
    }
    CrashLoop loop;
    loop.prepare = [](TestFiles &f) {
        db::Database data = f.openData(), work = f.openWork();
        fillKind(data, QStringLiteral("担当"), numbered(QStringLiteral("旧"), 40));
        Readコードマスタ(data, work, QStringLiteral("担当"));
        // Covers the 40 old names and fills 20 free slots more. The cast makes 07 into 7, so the
        // names equal those of numbered(), and slots 61 to 99 stay empty.
        work.exec(QStringLiteral("UPDATE wコードマスタ SET sname = '新' || CAST(code AS INTEGER) WHERE CAST(code AS INTEGER) <= 60"));
    };
    loop.verdict = [](TestFiles &f, bool completed) {
        db::Database data = f.openData();
        return oneOf(kindNames(data, QStringLiteral("担当")).join(u','),
                     padded(numbered(QStringLiteral("旧"), 40)).join(u','),
                     padded(numbered(QStringLiteral("新"), 60)).join(u','), completed);
    };
    loop.run();
    EXPECT_GT(loop.kills, 0);
}

TEST(CrashSafety, DeletingTickedCodeEntriesIsWholeOrAbsent)
{
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData(), work = CrashLoop::childWork();
        CrashLoop::ready();
        Deleteコードマスタ(data, work, QStringLiteral("単位"));
        return;
    }
    const QStringList all = numbered(QStringLiteral("単"), 50);
    QStringList kept;
    // Index 0 is code 01, so even indexes are the odd codes: the 25 entries the statement in
    // prepare does not tick.
    for (int i = 0; i < all.size(); ++i)
        if (i % 2 == 0)
            kept << all[i];
    CrashLoop loop;
    loop.prepare = [&](TestFiles &f) {
        db::Database data = f.openData(), work = f.openWork();
        fillKind(data, QStringLiteral("単位"), all);
        Readコードマスタ(data, work, QStringLiteral("単位"));
        // Ticks the even codes up to 50 and leaves the unnamed slots beyond alone.
        work.exec(QStringLiteral("UPDATE wコードマスタ SET チェック = 1 WHERE CAST(code AS INTEGER) % 2 = 0 "
                                 "AND CAST(code AS INTEGER) <= 50"));
    };
    loop.verdict = [&](TestFiles &f, bool completed) {
        db::Database data = f.openData();
        // Afterwards the 25 kept entries must stand closed up in slots 01 to 25. Entries deleted
        // but not yet moved up would match neither string.
        return oneOf(kindNames(data, QStringLiteral("単位")).join(u','), padded(all).join(u','), padded(kept).join(u','),
                     completed);
    };
    loop.run();
    EXPECT_GT(loop.kills, 0);
}
