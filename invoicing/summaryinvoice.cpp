/*
 * Prepares the rows of w合計請求書印刷 along two paths that share the text helpers and insertRow. The
 * batch path looks up each name in 顧客マスタ, sums its amounts from 顧客元帳 through Calc合計請求書 and gathers
 * the finished rows in memory. The sales list path reads one customer into the current record and
 * parses most amounts back from the texts of the list's header boxes. In both, reading from the
 * data database ends before the transaction on the work database begins; the table is then
 * emptied, filled and committed.
 */
#include "invoicing/summaryinvoice.h"

#include "core/postal.h"
#include "core/records.h"
#include "invoicing/ledgerread.h"
#include "platform/base/format.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <QTime>

#include <cmath>
#include <optional>

namespace invoicing {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

using ledgerread::from;
using ledgerread::money;
using ledgerread::upTo;

// A text that parseCurrency cannot read counts as zero instead of stopping the print.
Currency boxAmount(const QString &shown)
{
    return base::parseCurrency(shown).value_or(Currency());
}

bool western(const core::Settings &s) { return s.g年号 == u"西暦"; }

// Any 年号 setting other than 西暦 gives the era form; with 西暦, 1 April 2024 prints as 2024/04/01.
QString dayText(const QDate &d, const core::Settings &s)
{
    return western(s) ? base::formatDate(d, u"yyyy/mm/dd") : base::formatDate(d, u"gggee年mm月dd日");
}

// An end that holds no valid date is left out, so a period with just an end begins with the wave
// mark. With 西暦 the text carries no label: 2024/04/01 ～ 2024/04/30.
QString periodText(const QString &開始, const QString &終了, const core::Settings &s)
{
    const QDate start = periodDate(開始);
    const QDate end = periodDate(終了);
    QString out = western(s) ? QString() : QStringLiteral("請求期間  ");
    if (start.isValid())
        out += dayText(start, s);
    if (end.isValid())
        out += QStringLiteral(" ～ ") + dayText(end, s);
    return out;
}

// The company block; the sales list labels its bank lines, the batch does not.
QString companyBlock(const core::Settings &s, bool bankLabels)
{
    QString out;
    if (!s.g郵便番号.isEmpty())
        out += QStringLiteral("〒") + core::Fmt郵便番号(s.g郵便番号) + kCrLf;
    if (!s.g住所1.isEmpty())
        out += s.g住所1 + kCrLf;
    // The telephone line is closed here only when there is no fax number, because the fax
    // continues on the same line and closes it.
    if (!s.g電話番号.isEmpty())
        out += QStringLiteral("TEL ") + s.g電話番号 + (s.gFAX.isEmpty() ? kCrLf : QString());
    if (!s.gFAX.isEmpty())
        out += QStringLiteral("  FAX ") + s.gFAX + kCrLf;
    // Four full-width spaces and a half-width one, matching 取引銀行 and its space, so that the second
    // and third banks line up under the first.
    const QString continuation = QStringLiteral("　　　　 ");
    if (!s.g取引銀行1.isEmpty())
        out += (bankLabels ? QStringLiteral("取引銀行 ") : QString()) + s.g取引銀行1 + kCrLf;
    if (!s.g取引銀行2.isEmpty())
        out += (bankLabels ? continuation : QString()) + s.g取引銀行2 + kCrLf;
    if (!s.g取引銀行3.isEmpty())
        out += (bankLabels ? continuation : QString()) + s.g取引銀行3 + kCrLf;
    return out;
}

struct Row
{
    // Held as Values so that a batch name without a customer row leaves them unset rather than as
    // empty texts.
    db::Value 顧客名, 顧客情報;
    QString 請求期間, 印刷日;
    SummaryAmounts amounts;
};

// The fourteen values bind by position, so the column list, the placeholders and the value list
// must change together. The caller owns the transaction.
db::Error insertRow(db::Database &work, const core::Settings &s, const Row &r, const QString &company)
{
    const SummaryAmounts &a = r.amounts;
    return work.exec(QStringLiteral("INSERT INTO w合計請求書印刷 (顧客名, 顧客情報, 自社名, 自社名2, 自社情報, 請求期間, 印刷日, "
                                    "前回請求額, 税抜額, 税額, 入金額, 入金値引き, 繰越額, 合計金額) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {r.顧客名, r.顧客情報, s.g自社名, s.g自社名2, company, r.請求期間, r.印刷日, a.前回請求額, a.税抜額,
                      a.税額, a.入金額, a.入金値引き, a.繰越額, a.合計金額});
}

// Gives nothing for a blank text or one that is no number, leaving the default to the caller.
// Fractions are cut toward zero: 2.9 gives 2 and 0.4 gives 0.
std::optional<int> countOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> n = base::parseNumber(text);
    if (!n)
        return std::nullopt;
    return int(std::trunc(*n));
}

} // namespace

db::Error Calc合計請求書(db::Database &data, const QString &name, const QDate &start, const QDate &end,
                      SummaryAmounts &out)
{
    // Cleared first, so that a return on an error leaves zeros and not the amounts of an earlier
    // customer.
    out = {};
    db::Error e;
    const db::Value last = ledgerread::balanceBefore(data, name, start, e);
    if (e)
        return e;
    const ledgerread::PeriodTerms &k = ledgerread::periodTerms();
    // One pass over the period's rows yields all five sums, each column adding the rows its own
    // rule takes. The aliases given here are the names the amounts are read by below.
    db::Recordset rs = data.query(
        QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ?")
            .arg(ledgerread::sumWhen(k.期首, QStringLiteral("金額"), QStringLiteral("期首")),
                 ledgerread::sumWhen(k.売上, QStringLiteral("金額"), QStringLiteral("税抜")),
                 ledgerread::sumWhen(k.外税, QStringLiteral("金額"), QStringLiteral("税")),
                 ledgerread::sumWhen(k.入金, QStringLiteral("入金額"), QStringLiteral("入金")),
                 ledgerread::sumWhen(k.値引, QStringLiteral("入金額"), QStringLiteral("値引"))),
        {name, from(start), upTo(end)});
    if (rs.error())
        return rs.error();
    // A query of sums without grouping gives one row even when the customer has no ledger rows in
    // the period.
    rs.moveFirst();
    // An opening balance inside the period is owed like the previous
    // balance; left out, the amount due would differ from the ledger's.
    out.前回請求額 = money(last) + money(rs["期首"]);
    out.税抜額 = money(rs["税抜"]);
    out.税額 = money(rs["税"]);
    out.入金額 = money(rs["入金"]);
    out.入金値引き = money(rs["値引"]);
    out.繰越額 = out.前回請求額 - out.入金額 - out.入金値引き;
    // With 10,000 owed before, 5,000 sales, 500 tax, 8,000 paid and 200 discount, the carry-over
    // is 1,800 and the amount due 7,300, which is the carry-over plus sales and tax.
    out.合計金額 = out.前回請求額 + out.税抜額 + out.税額 - out.入金額 - out.入金値引き;
    return {};
}

int batchSummaryCopies(const QString &countText)
{
    // A text that is no number also counts as 1.
    return countOf(countText).value_or(1);
}

db::Error Fill合計請求書_一括(db::Database &data, db::Database &work, const core::Settings &s,
                          const QStringList &names, const QString &開始, const QString &終了,
                          const QString &countText, const QDate &printDate, const QDate &today)
{
    const QDate start = periodDate(開始);
    const QDate end = periodDate(終了);
    const int copies = batchSummaryCopies(countText);
    const QString company = companyBlock(s, false);
    const QString period = periodText(開始, 終了, s);
    const QString printed = dayText(printDate.isValid() ? printDate : today, s);

    // All customers are read before the work table is touched, so a failed read returns without
    // having deleted or written a row.
    QList<Row> rows;
    for (const QString &name : names) {
        Row r;
        r.請求期間 = period;
        r.印刷日 = printed;
        // Where several customers share a name, the first by code is printed.
        db::Recordset c = data.query(QStringLiteral("SELECT 名称, 敬称, 郵便番号, 住所1, 住所2, 電話番号 FROM 顧客マスタ "
                                                    "WHERE 名称 = ? ORDER BY code LIMIT 1"),
                                     {name});
        if (c.error())
            return c.error();
        // Without a customer row the name and address stay unset, but the amounts are still summed
        // and the row still printed.
        if (!c.isEmpty()) {
            c.moveFirst();
            QString line = c["名称"].toString();
            if (!c["敬称"].isNull())
                line += QStringLiteral(" ") + c["敬称"].toString();
            r.顧客名 = line;
            QString block;
            if (const QString postal = c["郵便番号"].toString(); !postal.isEmpty())
                block += QStringLiteral("〒") + core::Fmt郵便番号(postal) + kCrLf;
            if (!c["住所1"].isNull())
                block += c["住所1"].toString() + kCrLf;
            if (!c["住所2"].isNull())
                block += c["住所2"].toString() + kCrLf;
            if (const QString tel = c["電話番号"].toString(); !tel.isEmpty())
                block += QStringLiteral("TEL ") + tel;
            r.顧客情報 = block;
        }
        if (db::Error e = Calc合計請求書(data, name, start, end, r.amounts))
            return e;
        // The copies of one customer stand together. With a count of 0 or less nothing is added,
        // and the table is left empty after the commit.
        for (int i = 0; i < copies; ++i)
            rows.append(r);
    }

    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w合計請求書印刷")))
        return e;
    for (const Row &r : rows)
        if (db::Error e = insertRow(work, s, r, company))
            return e;
    return t.commit();
}

db::Error Fill合計請求書_売上一覧(db::Database &data, db::Database &work, const core::Settings &s,
                              core::CurrentRecords &current, const SalesListSummaryFields &f, bool *filled)
{
    *filled = false;
    // This is no error, and the table keeps its rows, so the caller must look at *filled before
    // printing.
    if (f.customer.isEmpty())
        return {};
    current.gKokyaku名称 = f.customer;
    core::Read顧客マスタ(data, s, current, QStringLiteral("名称"));
    // The name set above is the key of the read; finding it emptied afterwards is how a missing
    // customer is recognised.
    const bool found = !current.gKokyaku名称.isEmpty();

    Row r;
    // A name without a customer row must not print the print name another
    // customer left in the record.
    QString line = found && !current.gKokyaku印刷名.isEmpty() ? current.gKokyaku印刷名 : f.顧客名;
    if (found && !current.gKokyaku敬称.isEmpty())
        line += QStringLiteral(" ") + current.gKokyaku敬称;
    r.顧客名 = line;
    QString block;
    if (found) {
        if (!current.gKokyaku郵便番号.isEmpty())
            block += QStringLiteral("〒") + core::Fmt郵便番号(current.gKokyaku郵便番号) + kCrLf;
        if (!current.gKokyaku住所1.isEmpty())
            block += current.gKokyaku住所1 + kCrLf;
        if (!current.gKokyaku住所2.isEmpty())
            block += current.gKokyaku住所2 + kCrLf;
        if (!current.gKokyaku電話番号.isEmpty())
            block += QStringLiteral("TEL ") + current.gKokyaku電話番号;
    }
    r.顧客情報 = block;
    r.請求期間 = periodText(f.開始, f.終了, s);
    r.印刷日 = f.printDate.isValid() ? dayText(f.printDate, s) : QString();
    SummaryAmounts &a = r.amounts;
    a.前回請求額 = boxAmount(f.繰越);
    a.税抜額 = boxAmount(f.売上計);
    // The sheet has no box for the included tax: the tax box holds what the
    // amount due adds, so that 繰越 + 売上 + 税 is the amount due.
    a.税額 = f.外税;
    a.入金額 = boxAmount(f.入金額);
    // The discount leaves the carry-over as it leaves the balance; the
    // sheet prints it among the payments.
    a.入金値引き = boxAmount(f.入金値引);
    a.繰越額 = a.前回請求額 - a.入金額 - a.入金値引き;
    // Taken from the balance box as shown, where the batch computes the amount due from its sums.
    a.合計金額 = boxAmount(f.残高);

    const std::optional<int> n = countOf(f.countText);
    // A blank or unreadable count and 0 all give one copy here, whereas the batch keeps an entered
    // 0. A fraction such as 0.4 is cut to 0 first and so also gives one.
    const int copies = n && *n != 0 ? *n : 1;

    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w合計請求書印刷")))
        return e;
    for (int i = 0; i < copies; ++i)
        if (db::Error e = insertRow(work, s, r, companyBlock(s, true)))
            return e;
    // *filled turns true only after the commit has succeeded.
    if (db::Error e = t.commit())
        return e;
    *filled = true;
    return {};
}

} // namespace invoicing
