/*
 * Deletes business records in bulk, either one customer with its documents or the contents of
 * whole tables. The whole-table operations hand fixed statements to runAll, which executes them in
 * one transaction. runBulkDeletion opens an outer transaction around the operations of a numbered
 * row; theirs join it, so a late failure undoes the early ones as well. Deleting one customer
 * takes its own path: it notes the document numbers in temporary tables, deletes by those numbers,
 * and then recomputes the balances of other billing customers that lost rows.
 */
#include "maintenance/bulkdeletion.h"

#include "core/balance.h"
#include "core/ledger.h"

#include <QDateTime>
#include <array>

namespace maintenance {

using db::Database;
using db::Error;

namespace {

// Runs the statements in order in one transaction (joining the caller's).
Error runAll(Database &data, std::initializer_list<QString> statements, const db::Params &params = {})
{
    db::Transaction t(data);
    if (t.error())
        return t.error();
    // The first failing statement returns before the commit, so what the earlier ones deleted is
    // rolled back. Every statement receives the same parameters.
    for (const QString &sql : statements)
        if (Error e = data.exec(sql, params))
            return e;
    return t.commit();
}

// bulkDeletionRow finds an entry by position, so the entry for row n must stay at index n - 1: row
// 3 is read from index 2.
const std::array<BulkDeletionRow, 7> kRows = {{
    {1, u"指定された顧客情報と売上伝票、見積書を削除する", u"の顧客情報、売上伝票、見積書"},
    {2, u"すべての売上伝票を削除する", u"すべての売上伝票"},
    {3, u"すべての見積書を削除する", u"すべての見積書"},
    {4, u"すべての商品情報を削除する", u"すべての商品情報"},
    {5, u"コード表を削除する", u"すべてのコード表"},
    {6, u"すべての顧客情報と売上伝票、見積書を削除する", u"すべての顧客情報、売上伝票、見積書"},
    {7, u"すべてのデータを削除し初期状態に戻す", u"すべてのデータ"},
}};

} // namespace

Error DelSiteiKokyaku(Database &data, const QString &name)
{
    db::Transaction t(data);
    if (t.error())
        return t.error();
    // The documents are chosen before anything goes: a slip's header and
    // its rows may name its customer in different columns.
    const QString slipKinds = QStringLiteral("(%1, %2, %3, %4)")
                                  .arg(core::k売上明細).arg(core::k伝票外税).arg(core::k伝票内税).arg(core::k伝票入金);
    const db::Params params = {name};
    // Temporary tables live as long as the connection, so leftovers of the same names are dropped
    // before the new ones are created.
    for (const QString &sql : {
             QStringLiteral("DROP TABLE IF EXISTS temp.削除売伝"),
             QStringLiteral("DROP TABLE IF EXISTS temp.削除見積"),
             QStringLiteral("CREATE TEMP TABLE 削除売伝 (伝票番号 INTEGER PRIMARY KEY)"),
             QStringLiteral("CREATE TEMP TABLE 削除見積 (伝票番号 INTEGER PRIMARY KEY)"),
         })
        if (Error e = data.exec(sql))
            return e;
    // The ledger also holds rows that are not slip rows, so only the slip kinds contribute numbers
    // from it. ?1 stands in both halves of the UNION but is bound once.
    if (Error e = data.exec(QStringLiteral("INSERT OR IGNORE INTO temp.削除売伝 SELECT 伝票番号 FROM 顧客元帳ヘッダ WHERE 請求先名 = ?1 "
                                           "AND 伝票番号 IS NOT NULL UNION SELECT 伝票番号 FROM 顧客元帳 WHERE 請求先名 = ?1 "
                                           "AND 伝票区分 IN %1 AND 伝票番号 IS NOT NULL").arg(slipKinds),
                            params))
        return e;
    if (Error e = data.exec(QStringLiteral("INSERT OR IGNORE INTO temp.削除見積 SELECT 伝票番号 FROM 見積書ヘッダ WHERE 名称 = ?1 "
                                           "AND 伝票番号 IS NOT NULL UNION SELECT 伝票番号 FROM 見積書 WHERE 顧客名 = ?1 "
                                           "AND 伝票番号 IS NOT NULL"),
                            params))
        return e;
    // A slip of ours whose rows another customer is billed for moves that
    // customer's balances: walked again from its first row that goes.
    QList<std::pair<QString, QDateTime>> walks;
    {
        // Has to run before the deletions, because the rows that supply the names and earliest
        // dates are about to go. The customer being deleted is left out: all its ledger rows go,
        // so no balance of its own remains to compute.
        db::Recordset rs = data.query(QStringLiteral("SELECT 請求先名, min(日付) FROM 顧客元帳 WHERE 伝票区分 IN %1 "
                                                     "AND 伝票番号 IN (SELECT 伝票番号 FROM temp.削除売伝) AND 請求先名 <> ?1 "
                                                     "GROUP BY 請求先名").arg(slipKinds),
                                      params);
        if (!rs.isValid())
            return rs.error();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (const std::optional<QDateTime> when = db::parseStorageDateTime(rs.value(1).toString()))
                walks.append({rs.value(0).toString(), *when});
    }
    // The first statement takes the chosen slips whole, including rows billed to others; the third
    // takes what is left under the customer's own name, such as payments.
    for (const QString &sql : {
             QStringLiteral("DELETE FROM 顧客元帳 WHERE 伝票区分 IN %1 AND 伝票番号 IN (SELECT 伝票番号 FROM temp.削除売伝)").arg(slipKinds),
             QStringLiteral("DELETE FROM 顧客元帳ヘッダ WHERE 伝票番号 IN (SELECT 伝票番号 FROM temp.削除売伝)"),
             QStringLiteral("DELETE FROM 顧客元帳 WHERE 請求先名 = ?1"),
             QStringLiteral("DELETE FROM 見積書 WHERE 伝票番号 IN (SELECT 伝票番号 FROM temp.削除見積)"),
             QStringLiteral("DELETE FROM 見積書ヘッダ WHERE 伝票番号 IN (SELECT 伝票番号 FROM temp.削除見積)"),
             QStringLiteral("DELETE FROM 顧客マスタ WHERE 名称 = ?1"),
             QStringLiteral("DELETE FROM 商品売上実績 WHERE 顧客名称 = ?1"),
         })
        if (Error e = data.exec(sql, sql.contains(u'?') ? params : db::Params{}))
            return e;
    // Comes after the deletions so that the walk sees only the rows that remain. A customer that
    // loses rows of 5 May and 9 May is walked once, from 5 May.
    for (const auto &[billing, from] : walks)
        if (Error e = core::Calc残高(data, billing, from, core::MissingCustomer::Leave))
            return e;
    for (const QString &sql : {QStringLiteral("DROP TABLE temp.削除売伝"), QStringLiteral("DROP TABLE temp.削除見積")})
        if (Error e = data.exec(sql))
            return e;
    return t.commit();
}

Error DelAllUriageList(Database &data)
{
    return runAll(data, {QStringLiteral("DELETE FROM 顧客元帳"), QStringLiteral("DELETE FROM 顧客元帳ヘッダ"),
                         QStringLiteral("UPDATE 自社情報 SET 売上伝票番号MAX = NULL")});
}

Error DelAllMitumoriList(Database &data)
{
    return runAll(data, {QStringLiteral("DELETE FROM 見積書"), QStringLiteral("DELETE FROM 見積書ヘッダ"),
                         QStringLiteral("UPDATE 自社情報 SET 見積書番号MAX = NULL")});
}

Error DelAllKokyaku(Database &data)
{
    return runAll(data, {QStringLiteral("DELETE FROM 顧客マスタ"), QStringLiteral("UPDATE 自社情報 SET 顧客番号MAX = NULL")});
}

Error DelAllSyohin(Database &data) { return runAll(data, {QStringLiteral("DELETE FROM 商品マスタ")}); }

Error DelAllCodeMaster(Database &data)
{
    return runAll(data, {QStringLiteral("UPDATE コードマスタ SET sname = NULL, 掛率 = NULL"), QStringLiteral("DELETE FROM 売伝備考")});
}

Error Del売上実績(Database &data) { return runAll(data, {QStringLiteral("DELETE FROM 商品売上実績")}); }

// The delete and the insert share a transaction, so a failed insert brings the old settings row
// back.
Error Delete自社情報(Database &data)
{
    // Every column not named stays Null: the profile, the rates, the other
    // papers, the counters and the schema version (the next start writes it).
    return runAll(data, {QStringLiteral("DELETE FROM 自社情報"),
                         QStringLiteral("INSERT INTO 自社情報 (年号, 売上伝票用紙, 請求書用紙, 税区分, 税端数, 税処理, 顧客登録, 商品登録, "
                                        "単位登録, 担当登録, 敬称登録, 入金金種登録, 顧客区分登録, 商品区分登録, 売上実績, 小数点) "
                                        "VALUES ('西暦', 'D-401', 'B-401', '外税', '切り捨て', '伝票', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)")});
}

// at() throws std::out_of_range for a row outside 1 to 7; row 0 wraps to a huge index and throws
// too.
const BulkDeletionRow &bulkDeletionRow(int row) { return kRows.at(std::size_t(row - 1)); }

Error runBulkDeletion(Database &data, int row)
{
    db::Transaction t(data);
    if (t.error())
        return t.error();
    Error e;
    switch (row) {
    case 2: e = DelAllUriageList(data); break;
    case 3: e = DelAllMitumoriList(data); break;
    case 4: e = DelAllSyohin(data); break;
    case 5: e = DelAllCodeMaster(data); break;
    case 6:
        // Each result is tested as it is assigned: the next operation starts only while e holds no
        // error.
        if (!(e = DelAllUriageList(data)) && !(e = DelAllMitumoriList(data)))
            e = DelAllKokyaku(data);
        break;
    case 7:
        for (auto op : {DelAllUriageList, DelAllMitumoriList, DelAllKokyaku, Del売上実績, DelAllSyohin, DelAllCodeMaster, Delete自社情報})
            if ((e = op(data)))
                break;
        break;
    // Row 1 ends here too, since it needs a customer name, which this function does not take.
    default: return Error(db::Error::Kind::Statement, QStringLiteral("no bulk deletion %1").arg(row));
    }
    if (e)
        return e;
    return t.commit();
}

} // namespace maintenance
