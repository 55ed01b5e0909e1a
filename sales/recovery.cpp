/*
 * Keeps a copy of one slip in the work file and reads it back. The backup functions empty their
 * table before filling it, so a copy replaces the one before; Shelter売上伝票 puts the slip's number,
 * date, customer, tax settings and totals into the watch record. Restore売上伝票 reverses the two
 * backups and depends on their column names and text forms. Errors of the statements are not
 * handed back.
 */
#include "sales/recovery.h"

#include "core/watch.h"
#include "platform/base/format.h"

namespace sales {

namespace {

// Stores an empty text as NULL, which Restore売上伝票 reads as a column left empty: it then keeps the
// field or sets the blank named for it.
db::Value textOrNull(const QString &s)
{
    return s.isEmpty() ? db::Value() : db::Value(s);
}

// Text that is not wholly a number becomes Null: " 120 " gives 120, "12a" gives Null.
db::Value numberOf(const QString &s)
{
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return ok ? db::Value(n) : db::Value();
}

} // namespace

void BackUp売上伝票ヘッダ(db::Database &work, const 売上伝票 &slip)
{
    work.exec(QStringLiteral("DELETE FROM \"w顧客元帳ヘッダバック\""));
    // Values are bound by position, after the fixed 0 for Judge, so a new column needs its value
    // at the same place in the list. Some names differ between the two sides: 名称 takes 顧客名, 消費税
    // takes 税計 and 金額 takes 合計.
    work.exec(QStringLiteral(
                  "INSERT INTO \"w顧客元帳ヘッダバック\" (\"Judge\", \"伝票番号\", \"日付\", \"名称\", \"担当者\", \"敬称\", "
                  "\"ふりがな\", \"郵便番号\", \"住所1\", \"住所2\", \"入金日\", \"入金額\", \"税区分\", \"税処理\", \"税端数\", "
                  "\"電話番号\", \"FAX\", \"クイック\", \"顧客区分\", \"Mail\", \"締日\", \"掛率\", \"請求先\", \"印刷名\", "
                  "\"備考\", \"消費税\", \"見積番号\", \"税抜計\", \"金額\", \"入力時刻\", \"印刷名称\") "
                  "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {numberOf(slip.伝票番号), slip.日付.isValid() ? db::Value(slip.日付) : db::Value(), slip.顧客名, slip.担当,
               textOrNull(slip.敬称), slip.ふりがな, slip.郵便番号, slip.住所1, slip.住所2,
               slip.入金日付.isValid() ? db::Value(slip.入金日付.toString(u"yyyy/MM/dd")) : db::Value(), slip.入金,
               slip.税区分, slip.税処理, slip.税端数, slip.電話番号, slip.FAX, slip.クイック, slip.顧客区分, slip.Mail,
               slip.締日Value(), slip.掛率, slip.請求先, slip.印刷名, slip.備考, slip.税計, numberOf(slip.見積番号),
               slip.税抜計, slip.合計, textOrNull(slip.時刻), slip.印刷名称});
}

void BackUp売上伝票明細(db::Database &work)
{
    work.exec(QStringLiteral("DELETE FROM \"w売伝明細バック\""));
    // SELECT * pairs columns by position, so both tables must have the same columns in the same
    // order. The rows go in sorted by line number, with rowid settling equal numbers.
    work.exec(QStringLiteral("INSERT INTO \"w売伝明細バック\" SELECT * FROM \"w売伝明細\" ORDER BY \"行番号\", rowid"));
}

void Shelter売上伝票(core::WatchRecord &w, const 売上伝票 &slip)
{
    w.gWatch伝票番号 = slip.伝票番号;
    w.gWatch日付 = slip.日付.isValid() ? slip.日付.toString(u"yyyy/MM/dd") : QString();
    w.gWatch顧客名 = slip.顧客名;
    w.gWatch税区分 = slip.税区分;
    w.gWatch税端数 = slip.税端数;
    w.gWatch税処理 = slip.税処理;
    // An amount that is Null leaves the watch record's former figure standing, unlike the texts
    // above, which are overwritten even when empty.
    if (!slip.税抜計.isNull())
        w.gWatch税抜計 = slip.税抜計.toCurrency();
    if (!slip.税計.isNull())
        w.gWatch税計 = slip.税計.toCurrency();
    if (!slip.合計.isNull())
        w.gWatch合計 = slip.合計.toCurrency();
}

bool Restore売上伝票(db::Database &work, 売上伝票 &slip)
{
    db::Recordset rs = work.query(QStringLiteral("SELECT * FROM \"w顧客元帳ヘッダバック\" ORDER BY rowid LIMIT 1"));
    const bool found = rs.isValid() && !rs.isEmpty();
    if (found) {
        // A filled column overwrites the field. An empty one sets the blank if the call names one,
        // and otherwise leaves what the slip already holds.
        auto text = [&](const char16_t *column, QString &field, std::optional<QString> blank = std::nullopt) {
            const db::Value v = rs.value(QString::fromUtf16(column));
            if (!v.isNull())
                field = v.toString();
            else if (blank)
                field = *blank;
        };
        auto value = [&](const char16_t *column, db::Value &field, std::optional<db::Value> blank = std::nullopt) {
            const db::Value v = rs.value(QString::fromUtf16(column));
            if (!v.isNull())
                field = v;
            else if (blank)
                field = *blank;
        };
        const QString none;
        text(u"伝票番号", slip.伝票番号);
        if (const db::Value d = rs.value(QStringLiteral("日付")); !d.isNull())
            slip.日付 = d.toDate();
        text(u"名称", slip.顧客名);
        text(u"担当者", slip.担当);
        text(u"敬称", slip.敬称);
        text(u"ふりがな", slip.ふりがな);
        text(u"郵便番号", slip.郵便番号);
        text(u"住所1", slip.住所1);
        text(u"住所2", slip.住所2);
        const db::Value paidOn = rs.value(QStringLiteral("入金日"));
        // The payment date was stored as yyyy/MM/dd text, so it is parsed here. An empty or
        // unreadable one clears the field, whereas an empty slip date above leaves the slip's own.
        slip.入金日付 = paidOn.isNull() ? QDate() : base::parseDate(paidOn.toString()).value_or(QDate());
        value(u"入金額", slip.入金, db::Value(base::Currency()));
        text(u"税区分", slip.税区分);
        text(u"税処理", slip.税処理);
        text(u"税端数", slip.税端数);
        text(u"電話番号", slip.電話番号);
        text(u"FAX", slip.FAX);
        text(u"クイック", slip.クイック, none);
        text(u"顧客区分", slip.顧客区分);
        text(u"Mail", slip.Mail, none);
        text(u"締日", slip.締日);
        value(u"掛率", slip.掛率, db::Value(0.0));
        text(u"請求先", slip.請求先, none);
        text(u"印刷名", slip.印刷名, none);
        text(u"備考", slip.備考, none);
        value(u"消費税", slip.税計);
        text(u"見積番号", slip.見積番号, none);
        value(u"税抜計", slip.税抜計);
        value(u"金額", slip.合計);
        text(u"入力時刻", slip.時刻, none);
        text(u"印刷名称", slip.印刷名称, none);
        // A slip with a time of first save was a saved slip being corrected:
        // saving it again replaces that slip without asking.
        slip.読込番号 = slip.時刻.isEmpty() ? std::nullopt : std::optional(numberOf(slip.伝票番号).toLongLong());
    }
    // Runs even when no header copy was found, so an empty line copy leaves w売伝明細 empty.
    work.exec(QStringLiteral("DELETE FROM \"w売伝明細\""));
    work.exec(QStringLiteral("INSERT INTO \"w売伝明細\" SELECT * FROM \"w売伝明細バック\" ORDER BY \"行番号\", rowid"));
    return found;
}

} // namespace sales
