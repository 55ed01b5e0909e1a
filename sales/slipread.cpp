/*
 * Fills a slip value and the work table of its lines, either from a saved slip or from an
 * estimate. Both ways take the header first, then rebuild w売伝明細 in one transaction, and end in
 * Calc伝票合計of, which computes the totals from the finished lines. The slip's date and tax settings
 * must therefore be in place before that last step. The work table is shared with the screen and
 * the save, so whatever it held before is replaced.
 */
#include "sales/slipread.h"

#include "core/ledger.h"
#include "core/taxrate.h"
#include "platform/base/format.h"
#include "sales/linemoney.h"
#include "sales/worktables.h"

namespace sales {

namespace {

// A text column into its field; Null leaves the field as it is.
void take(const db::Recordset &rs, const char16_t *column, QString &field)
{
    const db::Value v = rs.value(QString::fromUtf16(column));
    if (!v.isNull())
        field = v.toString();
}

// Null or empty: the company's setting.
QString orSetting(const db::Value &v, const QString &setting)
{
    return v.isNull() || v.toString().isEmpty() ? setting : v.toString();
}

QString blanks(int n)
{
    // A negative indent setting counts as 0.
    return QString(std::max(n, 0), u' ');
}

} // namespace

bool Read売上伝票ヘッダ(db::Database &data, const core::Settings &s, qint64 number, 売上伝票 &slip)
{
    db::Recordset rs = data.query(QStringLiteral("SELECT * FROM \"顧客元帳ヘッダ\" WHERE \"伝票番号\" = ? LIMIT 1"), {number});
    if (!rs.isValid() || rs.isEmpty())
        return false;
    rs.moveFirst();
    take(rs, u"名称", slip.顧客名);
    take(rs, u"ふりがな", slip.ふりがな);
    take(rs, u"顧客区分", slip.顧客区分);
    take(rs, u"担当者", slip.担当);
    take(rs, u"郵便番号", slip.郵便番号);
    take(rs, u"住所1", slip.住所1);
    take(rs, u"住所2", slip.住所2);
    slip.税区分 = orSetting(rs.value(QStringLiteral("税区分")), s.g税区分);
    slip.税処理 = orSetting(rs.value(QStringLiteral("税処理")), s.g税処理);
    slip.税端数 = orSetting(rs.value(QStringLiteral("税端数")), s.g税端数);
    take(rs, u"電話番号", slip.電話番号);
    take(rs, u"FAX", slip.FAX);
    take(rs, u"請求先名", slip.請求先);
    take(rs, u"Email", slip.Mail);
    slip.掛率 = rs.value(QStringLiteral("掛率"));
    take(rs, u"締日", slip.締日);
    // Assigned even when Null, unlike the fields that go through take, so that no text of an
    // earlier slip remains.
    slip.印刷名称 = rs.value(QStringLiteral("印刷名称")).toString();
    const db::Value quick = rs.value(QStringLiteral("クイック"));
    slip.クイック = quick.isNull() ? QStringLiteral("しない") : quick.toString();
    slip.敬称 = rs.value(QStringLiteral("敬称")).toString();
    take(rs, u"備考", slip.備考);
    slip.入金日付 = rs.value(QStringLiteral("入金日")).toDate();
    take(rs, u"見積番号", slip.見積番号);
    return true;
}

bool Read売上伝票(db::Database &data, db::Database &work, const core::Settings &s, qint64 number, 売上伝票 &slip,
                 const std::function<void(int percent)> &progress)
{
    auto step = [&](int p) {
        if (progress)
            progress(p);
    };
    // The header is tried before the work table is touched, so an unknown number leaves the lines
    // on the screen alone.
    if (!Read売上伝票ヘッダ(data, s, number, slip))
        return false;
    // The save compares this number with the one it stores under and asks no replace question when
    // they agree. slip.伝票番号 itself is not set here; that is left to the caller.
    slip.読込番号 = number;
    step(10);

    // The slip's own kinds only: the rows a save writes and a deletion removes.
    db::Recordset rows = data.query(
        QStringLiteral("SELECT \"日付\", \"伝票区分\", \"商品コード\", \"商品名\", \"数量\", \"単位\", \"単価\", \"金額\", "
                       "\"非課税\", \"商品区分\", \"メモ\", \"入金額\" FROM \"顧客元帳\" "
                       "WHERE \"伝票番号\" = ? AND \"伝票区分\" IN (") + core::sqlKinds(core::k売上伝票Kinds) +
            QStringLiteral(") ORDER BY \"伝票番号\", \"伝票区分\", \"行番号\""),
        {number});
    {
        // The clearing and the filling form one transaction, so the table does not keep a
        // half-read slip.
        db::Transaction t(work);
        Clear伝票明細(work);
        // The rowids are collected after the clearing, as the updates below must address the fresh
        // empty rows.
        db::Recordset table = work.query(QStringLiteral("SELECT rowid, \"行番号\" FROM \"w売伝明細\" ORDER BY \"行番号\", rowid"));
        step(50);
        QList<qint64> rowIds;
        qint64 lastNo = 0;
        for (table.moveFirst(); !table.eof(); table.moveNext()) {
            rowIds << table.value(0).toLongLong();
            // The highest line number in use; lines that find no free row are numbered on from it,
            // so that they sort last. With 100 as the highest, the first added row gets 101.
            lastNo = std::max(lastNo, table.value(1).toLongLong());
        }
        qsizetype next = 0;
        bool first = true;
        for (rows.moveFirst(); rows.isValid() && !rows.eof(); rows.moveNext()) {
            // The date is taken before the kind is looked at, so a slip whose only row is its
            // payment still gets its date and time.
            if (first) {
                const QDateTime when = rows.value(0).toDateTime();
                if (when.isValid()) {
                    slip.日付 = when.date();
                    slip.時刻 = when.time().toString(u"hh:mm:ss");
                }
                first = false;
            }
            const int kind = rows.value(1).toInt();
            // The payment belongs to the slip's header, not to its lines: it uses up no row of the
            // table.
            if (kind == core::k伝票入金) {
                slip.入金 = rows.value(11);
                continue;
            }
            // Tax rows would otherwise turn up as product lines and be saved as such the next
            // time.
            if (kind == core::k伝票外税 || kind == core::k伝票内税)
                continue;
            const bool memo = rows.value(10).toBool();
            // The save stores names without their surrounding blanks, so the indent has to be put
            // back. With an indent of 2, "ABC" becomes "  ABC".
            const QString name = blanks(memo ? s.gメモインデント数 : s.g商品インデント数) + rows.value(3).toString();
            // A flag the ledger holds empty (older data) is No, as on every slip line.
            const db::Params values = {rows.value(2), name, rows.value(4), rows.value(5), rows.value(6), rows.value(7),
                                       rows.value(8).toBool(), rows.value(9), memo};
            if (next < rowIds.size()) {
                db::Params p = values;
                // The rowid goes last, to match the placeholder of the WHERE clause.
                p << rowIds[next];
                work.exec(QStringLiteral("UPDATE \"w売伝明細\" SET \"商品コード\" = ?, \"商品名\" = ?, \"数量\" = ?, \"単位\" = ?, "
                                         "\"単価\" = ?, \"金額\" = ?, \"非課税\" = ?, \"商品区分\" = ?, \"メモ\" = ? "
                                         "WHERE rowid = ?"),
                          p);
            } else {
                // More lines than the slip's rows: they go into rows of their own.
                db::Params p = values;
                // The line number goes in front, as the INSERT names 行番号 first; the other values
                // keep the order they share with the UPDATE.
                p.prepend(++lastNo);
                work.exec(QStringLiteral("INSERT INTO \"w売伝明細\" (\"行番号\", \"商品コード\", \"商品名\", \"数量\", \"単位\", "
                                         "\"単価\", \"金額\", \"非課税\", \"商品区分\", \"メモ\") "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          p);
            }
            ++next;
        }
        t.commit();
    }
    step(60);
    // This needs the lines written above and the date of the first ledger row, which decides the
    // tax rate.
    Calc伝票合計of(work, s, slip);
    step(80);
    return true;
}

void Calc伝票合計of(db::Database &work, const core::Settings &s, 売上伝票 &slip)
{
    const 明細合計 sums = Sum明細(work, QStringLiteral("w売伝明細"));
    const QDate date = slip.日付;
    const 伝票合計 r = Calc伝票合計(sums.total, sums.taxable, {slip.税区分, slip.税処理, slip.税端数},
                                  [&] { return core::GetZeiPer(date.isValid() ? db::Value(date) : db::Value(), s); });
    slip.税抜計 = r.税抜計;
    slip.税計 = db::Value::from(r.税計);
    slip.合計 = db::Value::from(r.合計);
}

bool Read見積転記(db::Database &work, const core::Settings &s, const QString &売伝番号, const QString &見積番号,
                 売上伝票 &slip, const QDate &today)
{
    db::Recordset rs = work.query(QStringLiteral("SELECT * FROM \"w見積転記ヘッダ\" ORDER BY rowid LIMIT 1"));
    const bool found = rs.isValid() && !rs.isEmpty();
    if (found) {
        rs.moveFirst();
        slip.伝票番号 = 売伝番号;
        slip.見積番号 = 見積番号;
        const db::Value date = rs.value(QStringLiteral("日付"));
        // A date that is missing or cannot be parsed becomes today.
        slip.日付 = base::parseDate(date.toString()).value_or(today);
        take(rs, u"名称", slip.顧客名);
        take(rs, u"顧客区分", slip.顧客区分);
        take(rs, u"ふりがな", slip.ふりがな);
        take(rs, u"担当者", slip.担当);
        take(rs, u"郵便番号", slip.郵便番号);
        take(rs, u"住所1", slip.住所1);
        take(rs, u"住所2", slip.住所2);
        take(rs, u"締日", slip.締日);
        slip.税区分 = orSetting(rs.value(QStringLiteral("税区分")), s.g税区分);
        slip.税処理 = orSetting(rs.value(QStringLiteral("税処理")), s.g税処理);
        slip.税端数 = orSetting(rs.value(QStringLiteral("税端数")), s.g税端数);
        take(rs, u"電話番号", slip.電話番号);
        slip.敬称 = rs.value(QStringLiteral("敬称")).toString();
        const db::Value quick = rs.value(QStringLiteral("クイック"));
        slip.クイック = quick.isNull() ? s.g顧客クイック : quick.toString();
        slip.掛率 = rs.value(QStringLiteral("掛率"));
        take(rs, u"Email", slip.Mail);
        take(rs, u"FAX", slip.FAX);
    }

    // Whole rows: the two line tables have the same columns in the same order.
    db::Error e;
    {
        db::Transaction t(work);
        // Each step runs only while e is clear, so the first error is kept, the later steps are
        // skipped and nothing is committed.
        e = t.error();
        if (!e)
            e = work.exec(QStringLiteral("DELETE FROM \"w売伝明細\""));
        // The order by rowid keeps the estimate's lines in their sequence.
        if (!e)
            e = work.exec(QStringLiteral("INSERT INTO \"w売伝明細\" SELECT * FROM \"w見積明細\" ORDER BY rowid"));
        // The estimate's lines start with empty flags; a slip line's are never empty.
        if (!e)
            e = work.exec(QStringLiteral("UPDATE \"w売伝明細\" SET \"非課税\" = ifnull(\"非課税\", 0), "
                                         "\"メモ\" = ifnull(\"メモ\", 0), \"Bold\" = ifnull(\"Bold\", 0), "
                                         "\"実績取得\" = ifnull(\"実績取得\", 0), \"小計\" = ifnull(\"小計\", 0)"));
        if (!e)
            e = t.commit();
    }
    // This stands outside the block on purpose: the failed transaction has ended by now, and the
    // clearing does not get caught up in its rollback.
    if (e)
        Clear伝票明細(work);
    // Computed even without a header row, because the lines have changed either way.
    Calc伝票合計of(work, s, slip);
    return found;
}

} // namespace sales
