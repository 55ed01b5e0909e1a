/*
 * Checks, saves, reads back and deletes estimates, moving them between the screen's work table
 * w見積明細 and the data file's tables 見積書 and 見積書ヘッダ. A stored estimate is a set of item rows with
 * 伝票区分 1, an optional tax row with 伝票区分 5 and a header row, tied together by 伝票番号. Entry見積書
 * replaces an estimate by deleting these and writing them anew. Read見積書明細 goes the other way and
 * relies on the same 伝票区分 values. Check見積書 is a separate call: Entry見積書 itself tests only the
 * number, the date and the replacement.
 */
#include "estimates/estimatesave.h"

#include "core/counters.h"
#include "core/smallhelpers.h"
#include "core/sqltext.h"
#include "platform/base/currency.h"
#include "estimates/estimatetables.h"
#include "platform/db/transaction.h"
#include "sales/registration.h"

namespace estimates {

namespace {

// Keeps an empty field apart from a filled one as Null. writeHeader applies it to 件名, ランク and
// 売上伝票番号 and passes the other texts on unchanged.
db::Value textOrNull(const QString &s)
{
    return s.isEmpty() ? db::Value() : db::Value(s);
}

// 0 counts like Null, so a nameless line with an amount of 0 passes Check見積書.
bool isZeroOrNull(const db::Value &v)
{
    return v.isNull() || v.toCurrency() == base::Currency();
}

// writeLines binds its 15 values by position, so this order and its value list must change
// together.
const QString kItemColumns = QStringLiteral(
    "\"伝票番号\", \"顧客名\", \"担当者\", \"伝票区分\", \"日付\", \"行番号\", \"商品コード\", \"商品名\", \"単位\", "
    "\"商品区分\", \"単価\", \"数量\", \"金額\", \"非課税\", \"メモ\"");

// The header columns in the order of the table.
const QStringList kHeaderColumns = {
    QStringLiteral("伝票番号"), QStringLiteral("日付"),     QStringLiteral("名称"),     QStringLiteral("ふりがな"),
    QStringLiteral("担当者"),   QStringLiteral("郵便番号"), QStringLiteral("住所1"),    QStringLiteral("住所2"),
    QStringLiteral("税区分"),   QStringLiteral("税端数"),   QStringLiteral("電話番号"), QStringLiteral("敬称"),
    QStringLiteral("件名"),     QStringLiteral("ランク"),   QStringLiteral("消費税"),   QStringLiteral("税抜計"),
    QStringLiteral("金額"),     QStringLiteral("納期"),     QStringLiteral("締日"),     QStringLiteral("売上伝票番号"),
    QStringLiteral("FAX"),      QStringLiteral("掛率"),     QStringLiteral("Email"),    QStringLiteral("顧客区分"),
    QStringLiteral("クイック"), QStringLiteral("支払条件"), QStringLiteral("受渡場所"), QStringLiteral("有効期限")};

db::Error writeLines(db::Database &data, db::Database &work, qint32 number, const 見積書 &e)
{
    db::Recordset lines = work.query(QStringLiteral(
        "SELECT \"商品コード\", \"商品名\", \"単位\", \"商品区分\", \"単価\", \"数量\", \"金額\", \"非課税\", \"メモ\" "
        "FROM \"w見積明細\" ORDER BY \"行番号\", rowid"));
    if (!lines.isValid())
        return lines.error();
    const QString insert = QStringLiteral("INSERT INTO \"見積書\" (%1) VALUES (%2)").arg(kItemColumns, core::paramMarks(15));
    int line = 0;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        // The trimmed name decides whether the line is kept and is also what gets stored;
        // Read見積書明細 puts the indentation in front again.
        const QString name = core::trimBlanks(lines.value(1).toString());
        if (name.isEmpty())
            continue;
        if (db::Error err = data.exec(insert, {number, e.名称, e.担当者, db::Value::int16(1), db::Value(e.日付),
                                               db::Value::int16(line), lines.value(0), name, lines.value(2),
                                               lines.value(3), lines.value(4), lines.value(5), lines.value(6),
                                               lines.value(7), lines.value(8)}))
            return err;
        ++line;
    }
    return {};
}

// The tax row shares the item table, and 伝票区分 5 is the mark by which Read見積書明細 tells it apart. Its
// 行番号 1 may equal an item's, because reading sorts by 伝票区分 first.
db::Error writeTaxRow(db::Database &data, const core::Settings &s, qint32 number, const 見積書 &e)
{
    // Only Null means no tax: an amount of 0 still gets its row.
    if (!s.g税計算 || e.消費税.isNull())
        return {};
    return data.exec(QStringLiteral("INSERT INTO \"見積書\" (\"顧客名\", \"日付\", \"伝票番号\", \"伝票区分\", \"行番号\", "
                                    "\"商品名\", \"金額\", \"非課税\") VALUES (?, ?, ?, 5, 1, ' 消費税', ?, 0)"),
                     {e.名称, db::Value(e.日付), number, e.消費税});
}

// The values are bound by position and must follow kHeaderColumns exactly. Read見積書ヘッダ uses the
// same list, so a column added there also appears in the row it returns.
db::Error writeHeader(db::Database &data, qint32 number, const 見積書 &e)
{
    const db::Params values = {number,      db::Value(e.日付), e.名称,     e.ふりがな,          e.担当者,
                               e.郵便番号,  e.住所1,           e.住所2,    e.税区分,            e.税端数,
                               e.電話番号,  e.敬称,            textOrNull(e.件名), textOrNull(e.ランク), e.消費税,
                               e.税抜計,    e.金額,            db::Value(e.納期), e.締日, textOrNull(e.売上伝票番号),
                               e.FAX,       e.掛率,            e.Email,    e.顧客区分,          e.クイック,
                               e.支払条件,  e.受渡場所,        e.有効期限};
    return data.exec(QStringLiteral("INSERT INTO \"見積書ヘッダ\" (%1) VALUES (%2)")
                         .arg(core::columnList(kHeaderColumns), core::paramMarks(kHeaderColumns.size())),
                     values);
}

} // namespace

// Stops at the first thing missing, so the caller learns one reason per call.
EntryCheckResult Check見積書(db::Database &work, const 見積書 &e, const QString &topName, bool withLines)
{
    if (!見積番号Of(e.伝票番号))
        return {EntryMissing::伝票番号};
    if (!e.日付.isValid())
        return {EntryMissing::日付};
    if (e.名称.isEmpty())
        return {EntryMissing::顧客名};
    if (core::trimBlanks(topName).isEmpty())
        return {EntryMissing::商品};
    if (!withLines)
        return {};
    db::Recordset lines = work.query(QStringLiteral("SELECT \"商品名\", \"金額\" FROM \"w見積明細\" ORDER BY \"行番号\", rowid"));
    int row = 0;
    // row advances on blank lines too, so it is a position in the work table and not the number
    // writeLines gives. If the third line has an amount of 500 and no name, row is 2.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++row)
        if (core::trimBlanks(lines.value(0).toString()).isEmpty() && !isZeroOrNull(lines.value(1)))
            return {EntryMissing::明細, row};
    return {};
}

db::Error AutoEntry顧客マスタin見積書(db::Database &data, const core::Settings &s, const 見積書 &e)
{
    // With the switch off this returns success, so the save goes on without registering the
    // customer.
    if (!s.g顧客登録)
        return {};
    return sales::Register顧客(data, e.名称,
                              {{QStringLiteral("名称"), e.名称},
                               {QStringLiteral("顧客区分"), e.顧客区分},
                               {QStringLiteral("ふりがな"), e.ふりがな},
                               {QStringLiteral("電話番号"), e.電話番号},
                               {QStringLiteral("郵便番号"), e.郵便番号},
                               {QStringLiteral("住所1"), e.住所1},
                               {QStringLiteral("住所2"), e.住所2},
                               {QStringLiteral("税区分"), e.税区分},
                               {QStringLiteral("税端数"), e.税端数},
                               {QStringLiteral("税処理"), e.税処理, true},
                               {QStringLiteral("クイック"), e.クイック},
                               {QStringLiteral("敬称"), e.敬称},
                               {QStringLiteral("Email"), e.Email},
                               {QStringLiteral("FAX"), e.FAX},
                               {QStringLiteral("掛率"), e.掛率}});
}

db::Error AutoEntry商品in見積書(db::Database &data, db::Database &work, const core::Settings &s)
{
    return sales::AutoEntry商品(data, work, s, {k見積明細, false});
}

// Opens no transaction of its own, so that Delete見積書 and Entry見積書 can each run it inside theirs.
// The tax row goes too, since it lies in the same table.
db::Error Del見積書(db::Database &data, qint32 number)
{
    return data.exec(QStringLiteral("DELETE FROM \"見積書\" WHERE \"伝票番号\" = ?"), {number});
}

db::Error Del見積書ヘッダ(db::Database &data, qint32 number)
{
    return data.exec(QStringLiteral("DELETE FROM \"見積書ヘッダ\" WHERE \"伝票番号\" = ?"), {number});
}

db::Error Delete見積書(db::Database &data, qint32 number)
{
    db::Transaction t(data);
    // Checked before the first delete: without an open transaction the rows could go while the
    // header stays.
    if (db::Error e = t.error())
        return e;
    if (db::Error e = Del見積書(data, number))
        return e;
    if (db::Error e = Del見積書ヘッダ(data, number))
        return e;
    return t.commit();
}

bool replacesUnread(db::Database &data, const 見積書 &e)
{
    const std::optional<qint32> number = 見積番号Of(e.伝票番号);
    // If the screen read estimate 12 and the number was changed to 15, a stored 15 makes this
    // true; saving under 12 again returns false without a query. An unset 読込番号 equals no number,
    // so a new estimate is looked up.
    if (!number || e.読込番号 == number)
        return false;
    return !data.scalar(QStringLiteral("SELECT 1 FROM \"見積書ヘッダ\" WHERE \"伝票番号\" = ? LIMIT 1"), {*number}).isNull();
}

QString replaceQuestion(qint32 number)
{
    return QStringLiteral("見積番号 %1 の見積書はすでに登録されています。\r\nこの見積書で置き換えますか").arg(number);
}

SaveOutcome Entry見積書(SaveContext &ctx, const 見積書 &e)
{
    const std::optional<qint32> number = 見積番号Of(e.伝票番号);
    // Keeps *number and the date valid for everything below, even if the caller did not run
    // Check見積書.
    if (!number || !e.日付.isValid())
        return SaveOutcome::Declined;
    // Asked before the transactions open, so neither file is held in one while the user decides.
    if (replacesUnread(ctx.data, e) && !(ctx.confirmReplace && ctx.confirmReplace(*number)))
        return SaveOutcome::Declined;
    {
        // The lines' new product codes live in the work file: they go with
        // the save or not at all, so a failed save leaves the screen as it was.
        db::Transaction lines(ctx.work);
        db::Transaction t(ctx.data);
        // A transaction that did not open counts as a failed step, so the loop below runs nothing.
        db::Error failed = t.error() ? t.error() : lines.error();
        // The order matters. Product registration puts new codes into w見積明細 before writeLines
        // reads them, and the deletes come before the inserts, which would otherwise leave old
        // rows beside the new ones. Every step runs on the connections of the two transactions
        // above, so none may commit on its own account.
        const std::function<db::Error()> steps[] = {
            [&] { return AutoEntry顧客マスタin見積書(ctx.data, ctx.settings, e); },
            [&] { return AutoEntry商品in見積書(ctx.data, ctx.work, ctx.settings); },
            [&] { return Del見積書(ctx.data, *number); },
            [&] { return Del見積書ヘッダ(ctx.data, *number); },
            [&] { return writeLines(ctx.data, ctx.work, *number, e); },
            [&] { return writeTaxRow(ctx.data, ctx.settings, *number, e); },
            [&] { return writeHeader(ctx.data, *number, e); },
            // With the estimate, so that it is never stored while the
            // counter still offers its number.
            [&] {
                db::Error err;
                core::Ctl番号MAX(ctx.data, QStringLiteral("見積書番号"), QStringLiteral("Set"), db::Value(qint64(*number)), &err);
                return err;
            },
        };
        for (const auto &step : steps) {
            if (failed)
                break;
            failed = step();
        }
        // The commit counts as the last step, and the assignment makes its error end in the same
        // rollback. The data file commits before the work file, so the new product codes are not
        // committed for an estimate that was not stored.
        if (failed || (failed = t.commit())) {
            t.rollback();
            lines.rollback();
            return SaveOutcome::Failed;
        }
        lines.commit();
    }
    return SaveOutcome::Saved;
}

std::optional<見積書ヘッダRow> Read見積書ヘッダ(db::Database &data, qint32 number)
{
    db::Recordset rs = data.query(
        QStringLiteral("SELECT %1 FROM \"見積書ヘッダ\" WHERE \"伝票番号\" = ? LIMIT 1").arg(core::columnList(kHeaderColumns)),
        {number});
    // A failed query and a number without a header both give nullopt.
    if (!rs.isValid() || rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    見積書ヘッダRow row;
    // The position in kHeaderColumns is also the position in the SELECT, which is built from the
    // same list.
    for (int i = 0; i < kHeaderColumns.size(); ++i)
        row.insert(kHeaderColumns[i], rs.value(i));
    return row;
}

見積明細Read Read見積書明細(db::Database &data, db::Database &work, qint32 number, const core::Settings &s,
                          db::Error *error)
{
    見積明細Read out;
    // Returns what was gathered so far, so a caller must tell failure by error and not by lines or
    // 日付.
    auto fail = [&](const db::Error &e) {
        if (error)
            *error = e;
        return out;
    };
    // Creates the numbered rows that the UPDATEs below fill; an UPDATE for a missing row would
    // change nothing. The clearing commits on its own, so if the query after it fails, the table
    // is left cleared and does not get its former lines back.
    if (db::Error e = Clear見積明細(work))
        return fail(e);
    // Sorting by 伝票区分 before 行番号 puts the items ahead of the tax row.
    db::Recordset rs = data.query(
        QStringLiteral("SELECT \"日付\", \"伝票区分\", \"商品コード\", \"商品名\", \"数量\", \"単位\", \"単価\", \"商品区分\", "
                       "\"金額\", \"非課税\", \"メモ\" FROM \"見積書\" WHERE \"伝票番号\" = ? "
                       "ORDER BY \"伝票番号\", \"伝票区分\", \"行番号\""),
        {number});
    if (!rs.isValid())
        return fail(rs.error());
    // A negative setting counts as no indentation.
    const QString memoIndent(qMax(0, s.gメモインデント数), QLatin1Char(' '));
    const QString lineIndent(qMax(0, s.g商品インデント数), QLatin1Char(' '));
    db::Transaction t(work);
    bool first = true;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Taken before the kind of row is looked at, so an estimate that has only a tax row still
        // gives its date.
        if (first)
            out.日付 = rs.value(0);
        first = false;
        if (rs.value(1).toInt() == 5) {
            out.税計 = rs.value(8);
            continue;
        }
        // Goes on instead of leaving the loop, because the tax row sorts after the items and must
        // still be found when there are more than 100 of them.
        if (out.lines >= k見積明細行数)
            continue;  // the grid holds no more
        const bool memo = rs.value(10).toBool();
        const QString name = (memo ? memoIndent : lineIndent) + rs.value(3).toString();
        ++out.lines;
        // A Null name stays Null. With the indentation added it would become a text, and
        // fillEstimatePrintTable would no longer skip the row.
        if (db::Error e = work.exec(
                QStringLiteral("UPDATE \"w見積明細\" SET \"商品コード\" = ?, \"商品名\" = ?, \"数量\" = ?, \"単位\" = ?, "
                               "\"単価\" = ?, \"商品区分\" = ?, \"金額\" = ?, \"非課税\" = ?, \"メモ\" = ? "
                               "WHERE \"行番号\" = ?"),
                {rs.value(2), rs.value(3).isNull() ? db::Value() : db::Value(name), rs.value(4), rs.value(5),
                 rs.value(6), rs.value(7), rs.value(8), rs.value(9), rs.value(10), out.lines}))
            return fail(e);
    }
    if (db::Error e = t.commit())
        return fail(e);
    return out;
}

db::Error Write見積転記ヘッダ(db::Database &work, std::optional<qint64> slipNumber, const 見積書 &e)
{
    db::Transaction t(work);
    if (db::Error err = t.error())
        return err;
    // In the same transaction as the insert, so the table ends with one row, or with the previous
    // one if the insert fails.
    if (db::Error err = work.exec(QStringLiteral("DELETE FROM \"w見積転記ヘッダ\"")))
        return err;
    const QStringList columns = {
        QStringLiteral("伝票番号"), QStringLiteral("日付"),     QStringLiteral("名称"),     QStringLiteral("担当者"),
        QStringLiteral("ふりがな"), QStringLiteral("郵便番号"), QStringLiteral("住所1"),    QStringLiteral("住所2"),
        QStringLiteral("税区分"),   QStringLiteral("税端数"),   QStringLiteral("電話番号"), QStringLiteral("敬称"),
        QStringLiteral("Email"),    QStringLiteral("クイック"), QStringLiteral("顧客区分"), QStringLiteral("掛率"),
        QStringLiteral("FAX"),      QStringLiteral("締日")};
    // Follows the order of columns above. The date and 締日 are handed over as text, the date as
    // yyyy/MM/dd, and a Null 締日 stays Null instead of turning into "0".
    const db::Params values = {db::Value::from(slipNumber), e.日付.toString(u"yyyy/MM/dd"), e.名称, e.担当者, e.ふりがな, e.郵便番号,
                               e.住所1, e.住所2, e.税区分, e.税端数, e.電話番号, e.敬称, e.Email, e.クイック,
                               e.顧客区分, e.掛率, e.FAX,
                               e.締日.isNull() ? db::Value() : db::Value(QString::number(e.締日.toLongLong()))};
    if (db::Error err = work.exec(
            QStringLiteral("INSERT INTO \"w見積転記ヘッダ\" (%1) VALUES (%2)").arg(core::columnList(columns), core::paramMarks(columns.size())),
            values))
        return err;
    return t.commit();
}

} // namespace estimates
