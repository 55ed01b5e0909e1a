/*
 * Brings stored balances and classes into line once the tables are converted. The recalculation
 * gathers billing names through the work file, reads them into memory and then walks each one in
 * the data file; the class fill likewise reads the masters first and updates afterwards. Neither
 * stops at a failure: one keeps the first error, the other counts them.
 */
#include "conversion/balances.h"

#include "core/balance.h"

namespace conversion {

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
}

namespace {

// A customer without ledger rows from start keeps its cached balance.
db::Error walkFrom(db::Database &data, const QString &billingName, const QDateTime &start)
{
    db::Error e;
    const db::Value rows = data.scalar(S("SELECT COUNT(*) FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 >= ?"),
                                       {db::Value(billingName), db::Value(start)}, &e);
    // With no rows e is empty, so the caller sees success.
    if (e || rows.toLongLong() == 0)
        return e;
    return core::Calc残高_売掛期首(data, billingName, start);
}
} // namespace

db::Error Recalc売上残高(db::Database &data, db::Database &work, const QString &dataPath, const Progress &progress)
{
    db::Error first;
    auto note = [&first](const db::Error &e) { if (e && !first) first = e; };
    note(work.exec(S("DELETE FROM w期首")));
    // Without the attach the insert is skipped, and the loop below gets only what the DELETE left
    // in w期首.
    if (db::Error e = work.attach(dataPath, S("src")); e) {
        note(e);
    } else {
        note(work.exec(S("INSERT INTO w期首 (名称) SELECT DISTINCT 請求先名 FROM src.顧客元帳ヘッダ")));
        // Runs even if the insert failed, so src does not stay attached.
        note(work.detach(S("src")));
    }
    QStringList names;
    bool hasNull = false;
    note(work.forEach(S("SELECT 名称 FROM w期首 ORDER BY rowid"), {}, [&](const QList<db::Value> &row) {
        if (row[0].isNull())
            hasNull = true;
        else
            names << row[0].toString();
        return true;
    }));
    Q_UNUSED(hasNull);  // a slip without a billing customer has no balance to keep
    const QDateTime start(QDate(1990, 1, 1), QTime(0, 0));
    for (const QString &name : names) {
        progress.letRepaint();
        if (name.isEmpty())
            continue;
        note(walkFrom(data, name, start));
    }
    return first;
}

ClassFillResult ExecAdd区分(db::Database &data, const Progress &progress)
{
    ClassFillResult r;
    // An UPDATE that matches no row is not an error and is not counted.
    auto run = [&](const QString &sql, const db::Params &p) {
        if (data.exec(sql, p))
            ++r.failed;
    };
    QList<std::pair<db::Value, db::Value>> customers, products;
    // A failed read adds one to the count, and the rows received before it are still applied.
    if (data.forEach(S("SELECT 名称, 顧客区分 FROM 顧客マスタ ORDER BY rowid"), {}, [&](const QList<db::Value> &row) {
            customers << std::pair(row[0], row[1]);
            return true;
        }))
        ++r.failed;
    if (data.forEach(S("SELECT 名称, 商品区分 FROM 商品マスタ ORDER BY rowid"), {}, [&](const QList<db::Value> &row) {
            products << std::pair(row[0], row[1]);
            return true;
        }))
        ++r.failed;
    for (const auto &[name, cls] : customers) {
        // Only null is skipped; an empty class is written like any other.
        if (cls.isNull()) {
            progress.setRow(QString());
        } else {
            run(S("UPDATE 顧客元帳ヘッダ SET 顧客区分 = ? WHERE 名称 = ?"), {cls, name});
            run(S("UPDATE 顧客元帳 SET 顧客区分 = ? WHERE 請求先名 = ?"), {cls, name});
            progress.setRow(name.toString());
        }
        progress.letRepaint();
    }
    for (const auto &[name, cls] : products) {
        if (cls.isNull()) {
            progress.setRow(QString());
        } else {
            run(S("UPDATE 顧客元帳 SET 商品区分 = ? WHERE 商品名 = ?"), {cls, name});
            progress.setRow(name.toString());
        }
        progress.letRepaint();
    }
    return r;
}

} // namespace conversion
