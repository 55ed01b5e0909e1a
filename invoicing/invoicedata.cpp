#include "invoicing/invoicedata.h"

#include "core/ledger.h"
#include "core/rounding.h"
#include "core/smallhelpers.h"
#include "core/taxrate.h"
#include "invoicing/ledgerread.h"
#include "invoicing/storedvalues.h"
#include "platform/base/format.h"
#include "platform/db/transaction.h"

#include <QTime>

#include <array>
#include <cmath>
#include <optional>

namespace invoicing {

namespace {

using Params = QList<db::Value>;

using ledgerread::from;
using ledgerread::money;
using ledgerread::upTo;

QString textOf(const db::Value &v) { return v.isNull() ? QString() : v.toString(); }

std::optional<Currency> decimalOf(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.kind() == db::Value::Kind::Currency)
        return v.toCurrency();
    return Currency::tryFromDouble(v.toDouble());
}

// The whole part of a quantity or price, and its two decimal digits when
// the setting shows decimals and the value is not 0 ("00" for a whole
// number).
struct Split
{
    db::Value whole, digits;
};

Split split(const db::Value &source, bool decimalsOn, bool money)
{
    const std::optional<Currency> value = decimalOf(source);
    if (!value)
        return {};
    const base::DecimalSplit s = base::splitDecimal(*value, base::FractionDigits::TwoDigits);
    Split out;
    out.whole = money ? db::Value(Currency::fromYen(s.whole)) : db::Value(s.whole);
    if (decimalsOn && !value->isZero())
        out.digits = db::Value(s.fraction);
    return out;
}

// The customer block of the header from 顧客マスタ; false when the name has
// no row (or the read failed), the header then keeping what was cleared.
bool readCustomer(db::Database &data, core::PrintHeader &inv, const QString &name, QString *税端数)
{
    bool found = false;
    const db::Error e = data.forEachRow(QStringLiteral("SELECT 住所1, 住所2, 名称, FAX, 敬称, 電話番号, 郵便番号, 税端数 "
                                                       "FROM 顧客マスタ WHERE 名称 = ? ORDER BY code LIMIT 1"),
                                        {name}, [&](const db::Database::Row &row) {
                                            inv.gInv住所1 = textOf(row.value(0));
                                            inv.gInv住所2 = textOf(row.value(1));
                                            inv.gInv名称 = textOf(row.value(2));
                                            inv.gInvFAX = textOf(row.value(3));
                                            inv.gInv敬称 = textOf(row.value(4));
                                            inv.gInv電話番号 = textOf(row.value(5));
                                            inv.gInv郵便番号 = textOf(row.value(6));
                                            *税端数 = textOf(row.value(7));
                                            found = true;
                                            return false;
                                        });
    return !e && found;
}

void setTotals(core::PrintHeader &inv, const InvoiceTotals &t)
{
    inv.gInv前回請求額 = t.前回請求額;
    inv.gInv売上計 = t.売上計;
    inv.gInv税計 = t.税計;
    inv.gInv入金計 = t.入金計;
    inv.gInv合計金額 = t.合計金額;
}

// Customer block, invoice date and totals, the part both builders share.
db::Error fillHeader(db::Database &data, const core::Settings &s, core::PrintHeader &inv, const QString &name,
                     const BatchInvoiceDates &dates, bool sheet)
{
    QString 税端数;
    if (readCustomer(data, inv, name, &税端数)) {
        const QDate day = dates.請求書印刷日.isValid() ? dates.請求書印刷日 : dates.today;
        inv.gInv請求日 = base::formatDate(day, u"yyyy/mm/dd");
        if (sheet)
            inv.gInv印刷日付 = dates.請求書印刷日;
    }
    InvoiceTotals totals;
    const db::Error e =
        Calc請求書合計(data, s, name, periodDate(dates.開始), periodDate(dates.終了), 税端数, totals);
    if (!e)
        setTotals(inv, totals);
    return e;
}

// A date-time column of a row in its usual stored spelling
// ("yyyy-MM-dd hh:mm:ss"), or none. The lines go through the work tables
// twice an invoice: decoding a stored moment asks the system's time zone,
// and writing the decoded value back spells it as it was stored.
std::optional<QByteArrayView> usualMoment(const db::Database::Row &row, int column)
{
    const db::Database::RawValue raw = row.raw(column);
    if (raw.type != db::Database::RawValue::Type::Text || raw.bytes.size() != 19
        || !db::parseUsualStorageDateTime(raw.bytes))
        return std::nullopt;
    return raw.bytes;
}

// The text of the decoded value (db::Value::toString(): "yyyy/MM/dd", and
// " hh:mm:ss" unless at midnight) made from the usual spelling.
QString momentText(QByteArrayView usual)
{
    QString text = QString::fromLatin1(usual.first(10));
    text[4] = u'/';
    text[7] = u'/';
    if (usual.sliced(11) != "00:00:00")
        text += u' ' + QString::fromLatin1(usual.sliced(11));
    return text;
}

// The day a sheet line shows, compared as its decoded text (momentText for
// the usual spelling): two lines in a row of the same text show it once.
// Of two usual spellings the bytes are compared, which differ where the
// texts do.
class LastDay
{
public:
    // Whether the line's day repeats the one above it; it is then the one above.
    bool repeatedBy(QByteArrayView usual)
    {
        const bool same = m_kind == Usual ? usual == QByteArrayView(m_usual) : m_kind == Text && m_text == momentText(usual);
        m_kind = Usual;
        m_usual.resize(0);
        m_usual.append(usual);
        return same;
    }
    bool repeatedBy(const QString &text)
    {
        const bool same = m_kind == Text ? text == m_text : m_kind == Usual && text == momentText(m_usual);
        m_kind = Text;
        m_text = text;
        return same;
    }

    // A line without a day: the next one shows its own.
    void clear() { m_kind = None; }

private:
    enum { None, Usual, Text } m_kind = None;
    QByteArray m_usual;
    QString m_text;
};

using namespace stored;

QString sheetPeriodText(const QString &text)
{
    const QDate d = periodDate(text);
    return d.isValid() ? base::formatDate(d, u"yyyy/mm/dd") : text;
}

// The included tax of the lines taxed per invoice, reckoned as the period's
// tax row reckons it: tax-exempt lines left out, each line at the rate of
// its own day, the lines summed per rate, each rate's tax taken in whole
// yen, so a period across a rate change or of the largest amounts shows what
// the ledger holds.
// The lines 請求書内税表示 reckons, as a condition over one 顧客元帳 row.
const QString &includedPerInvoice()
{
    static const QString term =
        QStringLiteral("伝票区分 = %1 AND 税区分 = '内税' AND 非課税 = 0 AND 税処理 = '請求書' AND 金額 IS NOT NULL")
            .arg(core::sqlKind(core::k売上明細));
    return term;
}

db::Error 請求書内税表示(db::Database &data, const core::Settings &s, const QString &name, const QDate &start,
                   const QDate &end, const QString &税端数, Currency &out)
{
    QList<std::pair<double, Currency>> sums;
    static const QString sql = QStringLiteral("SELECT substr(日付, 1, 10), SUM(金額) FROM 顧客元帳 WHERE 請求先名 = ? "
                                              "AND 日付 >= ? AND 日付 <= ? AND %1 GROUP BY 1")
                                   .arg(includedPerInvoice());
    db::Error e = data.forEach(
        sql,
        {name, from(start), upTo(end)}, [&](const QList<db::Value> &row) {
            const double r = core::GetZeiRate(row[0], s);
            qsizetype i = 0;
            while (i < sums.size() && sums[i].first != r)
                ++i;
            if (i == sums.size())
                sums.append({r, Currency()});
            sums[i].second += row[1].toCurrency();
            return true;
        });
    out = Currency();
    for (const auto &[rate, sum] : std::as_const(sums))
        out += core::請求書内税額(sum, rate, 税端数);
    return e;
}

} // namespace

QDate periodDate(const QString &text)
{
    if (const std::optional<QDate> d = base::parseDate(text.trimmed()))
        return *d;
    return {};
}

db::Error Calc請求書合計(db::Database &data, const core::Settings &s, const QString &name, const QDate &start,
                      const QDate &end, const QString &税端数, InvoiceTotals &out)
{
    out = {};
    if (name.isEmpty() || !start.isValid() || !end.isValid())
        return {};

    db::Error e;
    const db::Value last = ledgerread::balanceBefore(data, name, start, e);
    if (e)
        return e;

    // The sums of the period in one read: its statement is made once, and
    // stays prepared for the next customer of a batch.
    // Where the included tax shows, the same read counts the lines taxed per
    // invoice: without any, their grouped read is left out.
    const bool shown = s.g内税消費税表示 != u"しない";
    static const std::array<QString, 2> sums = [] {
        const ledgerread::PeriodTerms &k = ledgerread::periodTerms();
        const QString columns = QStringList{
            ledgerread::sumWhen(k.期首, QStringLiteral("金額"), QStringLiteral("期首")),
            ledgerread::sumWhen(k.売上, QStringLiteral("金額"), QStringLiteral("売上")),
            ledgerread::sumWhen(k.外税, QStringLiteral("金額"), QStringLiteral("外税")),
            ledgerread::sumWhen(k.内税, QStringLiteral("金額"), QStringLiteral("内税")),
            ledgerread::sumWhen(k.入金 + QStringLiteral(" OR ") + k.値引, QStringLiteral("入金額"), QStringLiteral("入金")),
        }.join(QStringLiteral(", "));
        const QString sql = QStringLiteral("SELECT %1 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ?");
        return std::array<QString, 2>{
            sql.arg(columns),
            sql.arg(columns + QStringLiteral(", COUNT(CASE WHEN %1 THEN 1 END)").arg(includedPerInvoice()))};
    }();
    enum { 期首, 売上, 外税, 内税, 入金, 内税行数 };
    QList<db::Value> row;
    qint64 perInvoiceLines = 0;
    if (db::Error re = data.forEachRow(sums[shown], {name, from(start), upTo(end)}, [&](const db::Database::Row &r) {
            for (int i = 期首; i <= 入金; ++i)
                row << r.value(i);
            if (shown)
                perInvoiceLines = r.raw(内税行数).integer;
            return false;
        }))
        return re;
    row.resize(入金 + 1);

    // An opening balance inside the period belongs to what was owed before
    // it: without it the amount due would miss the balance the list showed.
    out.前回請求額 = money(last) + money(row[期首]);
    out.売上計 = money(row[売上]);
    out.外税 = money(row[外税]);
    if (shown) {
        out.内税表示 = money(row[内税]);
        Currency b;
        if (perInvoiceLines > 0)
            if (db::Error be = 請求書内税表示(data, s, name, start, end, 税端数.isEmpty() ? s.g税端数 : 税端数, b))
                return be;
        out.内税表示 += b;
    }
    out.税計 = out.外税 + out.内税表示;
    out.入金計 = money(row[入金]);
    out.合計金額 = out.前回請求額 + out.売上計 + out.外税 - out.入金計;
    return {};
}

db::Error Fill請求明細_一括請求(db::Database &data, db::Database &work, const core::Settings &s, const QString &name,
                            const QDate &start, const QDate &end, int *count)
{
    *count = 0;
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細")))
        return e;
    const bool blank = !s.g単価数量ゼロ表示;
    const auto zeroEmpty = [&](const db::Value &v) { return blank && !v.isNull() && v.toDouble() == 0 ? db::Value() : v; };
    // The columns by their place in the select: every line of every
    // invoice of a batch goes through here.
    enum { 日付, 伝票番号, 伝票区分, 商品名, 単位, 単価, 数量, 金額, 入金額, 残高 };
    enum { to日付, to伝票番号, to商品名, to単位, to単価, to数量, to金額, to残高 };
    // Made once for the batch: the connection keeps it from one invoice to the next.
    db::Database::Prepared insert = work.prepareKept(
        QStringLiteral("INSERT INTO w請求明細 (日付, 伝票番号, 商品名, 単位, 単価, 数量, 金額, 残高) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const auto pass = [&](const db::Database::Row &row, int from, int to, bool (*plain)(const Raw &)) {
        passOn(insert, row, from, to, plain);
    };
    // The same, emptied where it is 0 and the setting shows no zeros.
    const auto passOrBlank = [&](const db::Database::Row &row, int from, int to, bool (*plain)(const Raw &)) {
        const Raw v = row.raw(from);
        if (v.type == Raw::Type::Null || plain(v))
            insert.bindRaw(to, blank && v.type != Raw::Type::Null && isZero(v) ? Raw() : v);
        else
            insert.bind(to, zeroEmpty(row.value(from)));
    };
    int written = 0;
    db::Error inserted;
    const db::Error read = data.forEachRow(
        QStringLiteral("SELECT 日付, 伝票番号, 伝票区分, 商品名, 単位, 単価, 数量, 金額, 入金額, 残高 FROM 顧客元帳 "
                       "WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ? "
                       "AND NOT (伝票区分 = %1 AND COALESCE(税区分, '') = '内税') "
                       "ORDER BY 日付, 伝票番号, 伝票区分, 行番号")
            .arg(core::sqlKind(core::k伝票外税)),
        {name, from(start), upTo(end)}, [&](const db::Database::Row &row) {
            const Raw kindStored = row.raw(伝票区分);
            const int kind = isWhole(kindStored) && kindStored.integer == int(kindStored.integer) ? int(kindStored.integer)
                                                                                                 : row.value(伝票区分).toInt();
            const bool payment = kind == 21 || kind == 23 || kind == 7;
            if (const std::optional<QByteArrayView> usual = usualMoment(row, 日付))
                insert.bindRaw(to日付, rawText(*usual));
            else
                insert.bind(to日付, row.value(日付));
            // 0 and 9999999 mark no slip: the lines show no number for them.
            if (const Raw number = row.raw(伝票番号); isWhole(number)) {
                insert.bindRaw(to伝票番号, number.integer == 9999999 || number.integer == 0 ? Raw() : number);
            } else {
                const db::Value decoded = row.value(伝票番号);
                const qint64 n = decoded.isNull() ? -1 : decoded.toLongLong();
                insert.bind(to伝票番号, n == 9999999 || n == 0 ? db::Value() : decoded);
            }
            // The sheet builder passes over a line without a name; a payment
            // must not vanish from the lines while it counts in the payments.
            if (const Raw product = row.raw(商品名); product.type == Raw::Type::Null)
                insert.bindRaw(to商品名, payment ? rawText("") : Raw());
            else if (isPlainText(product))
                insert.bindRaw(to商品名, product);
            else
                insert.bind(to商品名, row.value(商品名));
            pass(row, 単位, to単位, isPlainText);
            passOrBlank(row, 単価, to単価, isYen);
            passOrBlank(row, 数量, to数量, isReal);
            if (!payment) {
                pass(row, 金額, to金額, isYen);
            } else if (const Raw paid = row.raw(入金額); paid.type == Raw::Type::Null || isYen(paid)) {
                insert.bindRaw(to金額, paid.type == Raw::Type::Null ? Raw() : whole(-paid.integer));
            } else {
                insert.bind(to金額, db::Value(-money(row.value(入金額))));
            }
            pass(row, 残高, to残高, isYen);
            if ((inserted = insert.step()))
                return false;
            ++written;
            return true;
        });
    if (read)
        return read;
    if (inserted)
        return inserted;
    if (db::Error e = t.commit())
        return e;
    *count = written;
    return {};
}

db::Error SetPrnData請求書専用伝票_一括請求(db::Database &data, db::Database &work, const core::Settings &s,
                                      core::PrintHeader &inv, const QString &name, const BatchInvoiceDates &dates)
{
    core::Clear請求書引数(inv);
    inv.gInv入金値引 = {};
    inv.gInv印刷日付 = QDate();
    inv.gInv領収日付.clear();
    inv.gInv但書.clear();
    inv.gInv領収書番号 = 0;
    inv.gInvトータルページ = db::Value();
    inv.gInv請求期間開始 = sheetPeriodText(dates.開始);
    inv.gInv請求期間終了 = sheetPeriodText(dates.終了);

    {
        db::Transaction t(work);
        if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細印刷")))
            return e;
        enum { 行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 単位, 単価, 金額, 残高 };
        enum { to行番号, to日付, to伝票番号, to商品コード, to商品名, to数量, to数量小数部, to単位, to単価, to単価小数部, to金額, to残高 };
        db::Database::Prepared insert = work.prepareKept(
            QStringLiteral("INSERT INTO w請求明細印刷 (行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 数量小数部, "
                           "単位, 単価, 単価小数部, 金額, 残高) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto pass = [&](const db::Database::Row &row, int from, int to, bool (*plain)(const Raw &)) {
            passOn(insert, row, from, to, plain);
        };
        // A whole quantity or price as split shows it: itself, and "00" where
        // decimals show and it is not 0.
        const auto splitWhole = [&](qint64 value, bool decimalsOn, int to, int digitsTo) {
            insert.bindRaw(to, whole(value));
            insert.bindRaw(digitsTo, decimalsOn && value != 0 ? rawText("00") : Raw());
        };
        LastDay lastDay;
        // The slip number last shown (none before the first line: 0).
        bool lastNumberNull = false;
        qint64 lastNumber = 0;
        db::Error inserted;
        const db::Error read = work.forEachRow(
            QStringLiteral("SELECT 行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 単位, 単価, 金額, 残高 "
                           "FROM w請求明細 ORDER BY rowid"),
            {}, [&](const db::Database::Row &row) {
                const Raw product = row.raw(商品名);
                if (product.type == Raw::Type::Null)
                    return true;
                if (isPlainText(product)) {
                    insert.bindRaw(to商品名, product);
                } else {
                    const db::Value decoded = row.value(商品名);
                    if (decoded.isNull())
                        return true;
                    insert.bind(to商品名, decoded);
                }
                pass(row, 行番号, to行番号, isWhole);
                if (const std::optional<QByteArrayView> usual = usualMoment(row, 日付)) {
                    insert.bindRaw(to日付, lastDay.repeatedBy(*usual) ? Raw() : rawText(*usual));
                } else {
                    const db::Value day = row.value(日付);
                    if (day.isNull())
                        lastDay.clear();
                    insert.bind(to日付, !day.isNull() && lastDay.repeatedBy(day.toString()) ? db::Value() : day);
                }
                // A number shown once for the lines of its slip.
                if (const Raw number = row.raw(伝票番号); isWhole(number)) {
                    const bool repeated = !lastNumberNull && number.integer == lastNumber;
                    insert.bindRaw(to伝票番号, repeated ? Raw() : number);
                    lastNumberNull = false;
                    lastNumber = number.integer;
                } else {
                    const db::Value decoded = row.value(伝票番号);
                    if (!decoded.isNull() && !lastNumberNull && decoded.toLongLong() == lastNumber) {
                        insert.bindRaw(to伝票番号, Raw());
                    } else {
                        insert.bind(to伝票番号, decoded);
                        lastNumberNull = decoded.isNull();
                        lastNumber = lastNumberNull ? 0 : decoded.toLongLong();
                    }
                }
                pass(row, 商品コード, to商品コード, isWhole);
                if (const Raw q = row.raw(数量); isReal(q) && std::trunc(q.real) == q.real && std::fabs(q.real) < 1e9) {
                    splitWhole(qint64(q.real), s.g数量小数, to数量, to数量小数部);
                } else {
                    const Split quantity = split(row.value(数量), s.g数量小数, false);
                    insert.bind(to数量, quantity.whole);
                    insert.bind(to数量小数部, quantity.digits);
                }
                pass(row, 単位, to単位, isPlainText);
                if (const Raw price = row.raw(単価); isYen(price)) {
                    splitWhole(price.integer, s.g単価小数, to単価, to単価小数部);
                } else {
                    const Split parts = split(row.value(単価), s.g単価小数, true);
                    insert.bind(to単価, parts.whole);
                    insert.bind(to単価小数部, parts.digits);
                }
                pass(row, 金額, to金額, isYen);
                pass(row, 残高, to残高, isYen);
                inserted = insert.step();
                return !inserted;
            });
        if (read)
            return read;
        if (inserted)
            return inserted;
        if (db::Error e = t.commit())
            return e;
    }
    return fillHeader(data, s, inv, name, dates, true);
}

db::Error SetPrnData請求書A4_一括請求(db::Database &data, const core::Settings &s, core::PrintHeader &inv,
                                  const QString &name, const BatchInvoiceDates &dates)
{
    core::Clear請求書引数(inv);
    inv.gInv入金値引 = {};
    inv.gInv請求期間開始 = dates.開始;
    inv.gInv請求期間終了 = dates.終了;
    return fillHeader(data, s, inv, name, dates, false);
}

BatchInvoicePaper batchInvoicePaper(const QString &paper)
{
    if (paper == u"B-401")
        return {QStringLiteral("B401"), QStringLiteral("rpt請求明細401"), false};
    if (paper == u"B-402")
        return {QStringLiteral("B402"), QStringLiteral("rpt請求明細402"), false};
    if (paper == u"B-403")
        return {QStringLiteral("B403"), QStringLiteral("rptB403"), false};
    if (paper == u"B-404")
        return {QStringLiteral("B404"), QStringLiteral("rptB404"), false};
    if (paper == u"B-405")
        return {QStringLiteral("B405"), QStringLiteral("rptB405"), false};
    if (paper == u"A4白紙")
        return {QStringLiteral("BA4"), QStringLiteral("rpt請求書"), true};
    return {QStringLiteral("BA4"), QStringLiteral("rpt請求書"), false};
}

} // namespace invoicing
