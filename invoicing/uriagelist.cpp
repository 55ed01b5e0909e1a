#include "invoicing/uriagelist.h"

#include "core/balance.h"
#include "core/ledger.h"
#include "invoicing/ledgerread.h"
#include "invoicing/storedvalues.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <vector>

namespace invoicing {

namespace {

constexpr qint32 k入金伝票番号 = 9999999;

QString periodStart(const 売上一覧条件 &c) { return db::storageDateTime(QDateTime(c.開始, QTime(0, 0))); }
QString periodEnd(const 売上一覧条件 &c) { return db::storageDateTime(QDateTime(c.終了, QTime(23, 59, 59))); }

// The customer column a condition compares, or none for every customer.
struct CustomerTerm
{
    QString sql;
    db::Params params;
};
CustomerTerm customerTerm(const 売上一覧条件 &c, bool billing)
{
    if (c.顧客名.isEmpty())
        return {};
    return {billing ? QStringLiteral(" AND \"請求先名\" = ?") : QStringLiteral(" AND \"顧客名\" = ?"), {c.顧客名}};
}

QString orderBy(const QString &order)
{
    const QString rest = QStringLiteral("\"伝票番号\", \"伝票区分\", \"行番号\", rowid");
    if (order == u"日付逆順")
        return QStringLiteral("\"日付\" DESC, ") + rest;
    if (order == u"納品先別日付正順")
        return QStringLiteral("japanese_key(\"顧客名\"), \"日付\", ") + rest;
    if (order == u"納品先別日付逆順")
        return QStringLiteral("japanese_key(\"顧客名\"), \"日付\" DESC, ") + rest;
    return QStringLiteral("\"日付\", ") + rest;
}

// A row's date and time as the list compares them: the stored day and time,
// or none for a value that is no date (all such rows read as one moment).
struct Moment
{
    bool valid = false;
    QDate date;
    QTime time;
    bool usual = false;  // read from the usual spelling, whose first ten bytes are the day
    bool operator==(const Moment &o) const { return valid == o.valid && (!valid || (date == o.date && time == o.time)); }
};

// The first column of the row is the ledger's 日付. Its usual spelling is
// read from the stored text; any other goes through the decoder.
Moment momentOf(const db::Database::Row &row)
{
    const db::Database::RawValue stored = row.raw(0);
    if (stored.type == db::Database::RawValue::Type::Text)
        if (const auto m = db::parseUsualStorageDateTime(stored.bytes))
            return {true, m->date, m->time, true};
    const QDateTime dt = row.value(0).toDateTime();
    return dt.isValid() ? Moment{true, dt.date(), dt.time()} : Moment{};
}

db::Value blanked(const db::Value &v, const core::Settings &s)
{
    if (!s.g単価数量ゼロ表示 && !v.isNull() && v.toDouble() == 0)
        return {};
    return v;
}

using namespace stored;

const QByteArrayView k伝票名[] = {"売上伝票", "消費税", "入金伝票"};

// Rows written a batch at a time through one INSERT of that many rows, so
// that the engine runs one statement for a batch, not one for each row. The
// values of a row are set as Prepared sets them and wait in its slot until
// its batch is written, the bytes of a text or a blob copied there (a read
// row's last only until the next row); the last rows, short of a batch, are
// written one at a time.
class BatchedInsert
{
public:
    static constexpr int kBatch = 64;

    BatchedInsert(db::Database &db, const QString &table, const QStringList &columns)
        : m_db(db), m_columns(int(columns.size())), m_cells(size_t(kBatch) * size_t(m_columns))
    {
        const QString one = QStringLiteral("(?%1)").arg(QStringLiteral(", ?").repeated(m_columns - 1));
        m_into = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                     .arg(db::Database::quoteName(table), QStringLiteral("\"%1\"").arg(columns.join(QStringLiteral("\", \""))));
        m_one = one;
    }

    void bindRaw(int i, const Raw &v)
    {
        Cell &cell = m_cells[size_t(m_rows * m_columns + i)];
        cell.decoded = false;
        cell.raw = v;
        if (v.type == Raw::Type::Text || v.type == Raw::Type::Blob) {
            cell.bytes.resize(0);
            cell.bytes.append(v.bytes.data(), v.bytes.size());
        }
    }
    void bind(int i, const db::Value &v)
    {
        Cell &cell = m_cells[size_t(m_rows * m_columns + i)];
        cell.decoded = true;
        cell.value = v;
    }
    // The row is complete; a full batch is written.
    db::Error step()
    {
        if (++m_rows < kBatch)
            return {};
        m_rows = 0;
        if (!m_batch)
            m_batch = m_db.prepare(m_into + QStringList(kBatch, m_one).join(QStringLiteral(", ")));
        return write(*m_batch, 0, kBatch);
    }
    // Writes the rows still waiting.
    db::Error finish()
    {
        const int rows = std::exchange(m_rows, 0);
        if (rows > 0 && !m_single)
            m_single = m_db.prepare(m_into + m_one);
        for (int r = 0; r < rows; ++r)
            if (db::Error e = write(*m_single, r, 1))
                return e;
        return {};
    }

private:
    struct Cell
    {
        bool decoded = false;
        Raw raw;
        QByteArray bytes;  // of a text or a blob: their room kept from batch to batch
        db::Value value;
    };
    db::Error write(db::Database::Prepared &insert, int first, int rows)
    {
        for (int r = 0; r < rows; ++r) {
            for (int i = 0; i < m_columns; ++i) {
                const Cell &cell = m_cells[size_t((first + r) * m_columns + i)];
                const int parameter = r * m_columns + i;
                if (cell.decoded) {
                    insert.bind(parameter, cell.value);
                } else if (cell.raw.type == Raw::Type::Text || cell.raw.type == Raw::Type::Blob) {
                    insert.bindRaw(parameter, {cell.raw.type, 0, 0, QByteArrayView(cell.bytes)});
                } else {
                    insert.bindRaw(parameter, cell.raw);
                }
            }
        }
        return insert.step();
    }

    db::Database &m_db;
    const int m_columns;
    QString m_into, m_one;
    std::vector<Cell> m_cells;  // kBatch rows of m_columns
    int m_rows = 0;             // rows waiting
    std::optional<db::Database::Prepared> m_batch, m_single;
};

// The day of the row's moment as the file stores a date; Null for no date.
// Of the usual spelling its digits are copied, which are those storageDate
// writes for the day they were read as; buffer keeps its room from row to row.
void bindDay(BatchedInsert &insert, int i, const db::Database::Row &row, const Moment &m, QByteArray &buffer)
{
    if (!m.valid) {
        insert.bindRaw(i, Raw());
    } else if (m.usual) {
        buffer.resize(0);
        buffer.append(row.raw(0).bytes.first(10)).append(" 00:00:00");
        insert.bindRaw(i, rawText(buffer));
    } else {
        insert.bind(i, db::storageDate(m.date));
    }
}

// The rows of sales slips, which 売伝数 counts.
QString salesSlipRows()
{
    return QStringLiteral("\"伝票区分\" NOT IN (%1)")
        .arg(core::sqlKinds({core::k期首残高, core::k請求書消費税, core::k請求書内税, core::k入金, core::k入金値引}));
}

// How many distinct numbers; sorts them.
qint64 distinct(std::vector<qint64> &numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return std::unique(numbers.begin(), numbers.end()) - numbers.begin();
}

// 売伝数: the distinct slip numbers of the view customer's rows of sales
// slips in the period (kinds other than 0, 15, 16, 21 and 23), from a read
// of the number alone, which the billing customer's index answers without
// the rows. Numbers stored whole, as the ledger holds them, are counted
// here; any other storage (a text, a fraction) leaves the count to the
// engine's DISTINCT, which takes longer than the read. 0 when a read fails.
qint64 slipCount(db::Database &data, const 売上一覧条件 &c, const CustomerTerm &view)
{
    const QString where = QStringLiteral("\"日付\" >= ? AND \"日付\" <= ?%1 AND %2").arg(view.sql, salesSlipRows());
    db::Params params{periodStart(c), periodEnd(c)};
    params << view.params;
    std::vector<qint64> numbers;
    bool whole = true;
    const db::Error e = data.forEachRow(QStringLiteral("SELECT \"伝票番号\" FROM \"顧客元帳\" WHERE ") + where, params,
                                        [&](const db::Database::Row &row) {
                                            const Raw v = row.raw(0);
                                            if (v.type == Raw::Type::Null)
                                                return true;
                                            if (v.type != Raw::Type::Integer) {
                                                whole = false;
                                                return false;
                                            }
                                            // A slip's rows mostly come one after another.
                                            if (numbers.empty() || v.integer != numbers.back())
                                                numbers.push_back(v.integer);
                                            return true;
                                        });
    if (e)
        return 0;
    if (whole)
        return distinct(numbers);
    const db::Value n = data.scalar(QStringLiteral("SELECT COUNT(DISTINCT \"伝票番号\") FROM \"顧客元帳\" WHERE ") + where, params);
    return n.isNull() ? 0 : n.toLongLong();
}

// The header's period sums, in this order, and the ledger column each adds.
enum Sum { k期首, k売上, k外税, k内税, k請求書内税, k入金額, k値引, kSums };

// The rule of each sum (ledgerread::periodTerms()) and the column it adds:
// the one place the header names them, for its query and for the walk.
struct SumTerm
{
    QString rule;
    QString column;
    QString alias;
};
const std::array<SumTerm, kSums> &sumTerms()
{
    const ledgerread::PeriodTerms &k = ledgerread::periodTerms();
    static const std::array<SumTerm, kSums> terms{{
        {k.期首, QStringLiteral("金額"), QStringLiteral("期首")},
        {k.売上, QStringLiteral("金額"), QStringLiteral("売上")},
        {k.外税, QStringLiteral("金額"), QStringLiteral("外税")},
        {k.内税, QStringLiteral("金額"), QStringLiteral("内税")},
        {k.請求書内税, QStringLiteral("内税額"), QStringLiteral("請求書内税")},
        {k.入金, QStringLiteral("入金額"), QStringLiteral("入金")},
        {k.値引, QStringLiteral("入金額"), QStringLiteral("値引")},
    }};
    return terms;
}

// The seven sums from one read of the period's rows. The sums are counted
// as the invoices count them, so the list's balance is theirs. A failed
// query counts as 0.
std::array<Currency, kSums> periodSums(db::Database &data, const 売上一覧条件 &c)
{
    const CustomerTerm billing = customerTerm(c, true);
    const CustomerTerm view = customerTerm(c, c.請求先());
    const auto term = [](const CustomerTerm &who, const QString &rule) {
        return who.sql.isEmpty() ? rule : who.sql.mid(5) + QStringLiteral(" AND ") + rule;  // past the leading " AND "
    };
    QString rows = QStringLiteral("\"日付\" >= ? AND \"日付\" <= ?");
    db::Params params{periodStart(c), periodEnd(c)};
    if (!billing.sql.isEmpty()) {
        rows += billing.sql == view.sql ? billing.sql : QStringLiteral(" AND (%1 OR %2)").arg(billing.sql.mid(5), view.sql.mid(5));
        params << billing.params;
        if (billing.sql != view.sql)
            params << view.params;
    }
    // Where the rows are one customer's already (the billing view, or every
    // customer), no column names the customer again.
    const CustomerTerm byBilling = billing.sql == view.sql ? CustomerTerm{} : billing;
    const CustomerTerm byView = billing.sql == view.sql ? CustomerTerm{} : view;
    // Each column names its customer term, so binds its name: the column
    // and its parameters are added together and cannot fall out of step.
    // Sales follow the view's customer, the rest the billing customer.
    QStringList columns;
    db::Params all;
    for (int i = 0; i < kSums; ++i) {
        const SumTerm &s = sumTerms()[i];
        const CustomerTerm &who = i == k売上 ? byView : byBilling;
        columns << ledgerread::sumWhen(term(who, s.rule), s.column, s.alias);
        all << who.params;
    }
    all << params;
    std::array<Currency, kSums> sums{};
    data.forEach(QStringLiteral("SELECT %1 FROM \"顧客元帳\" WHERE %2").arg(columns.join(QStringLiteral(", ")), rows), all,
                 [&](const QList<db::Value> &r) {
                     for (int i = 0; i < r.size(); ++i)
                         if (!r[i].isNull())
                             sums[i] = r[i].toCurrency();
                     return false;
                 });
    return sums;
}

// The boxes from the period's sums and slip count.
売上一覧Header headerOf(db::Database &data, const core::Settings &settings, const 売上一覧条件 &c,
                       const std::array<Currency, kSums> &sums, qint64 slips)
{
    売上一覧Header h;
    h.grey = c.顧客名.isEmpty() || !c.開始.isValid() || !c.終了.isValid();
    if (!c.顧客名.isEmpty()) {
        const db::Value before = core::storedBalanceBefore(data, c.顧客名, QDateTime(c.開始, QTime(0, 0)));
        // Every opening balance of the period is added, not one picked at random.
        h.繰越 = (before.isNull() ? Currency() : before.toCurrency()) + sums[k期首];
    }
    // Sales slips only are counted: payments, discounts and the
    // invoice-period tax rows carry no sales-slip number.
    h.伝票枚数 = slips;
    h.売上計 = sums[k売上];
    const Currency outer = sums[k外税];
    // The inner tax of a mixed invoice period rides on its kind-15 row.
    const Currency inner = sums[k内税] + sums[k請求書内税];
    h.税計 = settings.g内税消費税表示 == u"しない" ? outer : outer + inner;
    h.外税 = outer;
    h.入金額 = sums[k入金額];
    h.入金値引 = sums[k値引];
    if (c.請求先())
        h.残高 = h.繰越.value_or(Currency()) + h.売上計 - h.入金額 - h.入金値引 + outer;
    return h;
}

// The header's sums and slip numbers as the list's walk adds them up, where
// the rows it reads are the header's (the billing view, or every customer):
// the engine tells for each row which sums take it (by the sums' own rules)
// and whether it is a sales slip's, and the walk adds the values as the
// engine's SUM would. That holds while every value added is stored whole
// and no total leaves 64 bits, and every slip number is whole; otherwise
// the header reads its sums, or its count, itself.
struct PeriodWalk
{
    // The bits of the row's mask: listed, then one for each sum, then the
    // sales slip's.
    static constexpr qint64 kListed = 1;
    static constexpr qint64 sumBit(int i) { return qint64(2) << i; }
    static constexpr qint64 kSlip = qint64(2) << kSums;

    std::array<int, kSums> columns{};  // where each sum's column is in the row
    int slipColumn = 0;
    std::array<qint64, kSums> totals{};
    std::array<bool, kSums> added{};
    bool whole = true;
    std::vector<qint64> slips;
    bool wholeSlips = true;

    // The mask as an SQL expression over one ledger row, `listed` being the
    // rule of the rows the list shows.
    static QString mask(const QString &listed)
    {
        QStringList bits{QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(listed).arg(kListed)};
        for (int i = 0; i < kSums; ++i)
            bits << QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(sumTerms()[i].rule).arg(sumBit(i));
        bits << QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(salesSlipRows()).arg(kSlip);
        return bits.join(QStringLiteral(" + "));
    }

    void add(qint64 mask, const db::Database::Row &row)
    {
        for (int i = 0; i < kSums && whole; ++i) {
            if (!(mask & sumBit(i)))
                continue;
            const Raw v = row.raw(columns[i]);
            if (v.type == Raw::Type::Null)
                continue;
            if (v.type != Raw::Type::Integer || __builtin_add_overflow(totals[i], v.integer, &totals[i]))
                whole = false;
            added[i] = true;
        }
        if ((mask & kSlip) && wholeSlips) {
            const Raw v = row.raw(slipColumn);
            if (v.type == Raw::Type::Integer) {
                // A slip's rows mostly come one after another.
                if (slips.empty() || v.integer != slips.back())
                    slips.push_back(v.integer);
            } else if (v.type != Raw::Type::Null) {
                wholeSlips = false;
            }
        }
    }

    売上一覧Header header(db::Database &data, const core::Settings &settings, const 売上一覧条件 &c)
    {
        std::array<Currency, kSums> sums{};
        if (!whole)
            sums = periodSums(data, c);
        else
            for (int i = 0; i < kSums; ++i)
                if (added[i])
                    sums[i] = db::Value(totals[i]).toCurrency();  // as the sums' query decodes its totals
        const qint64 count = wholeSlips ? distinct(slips) : slipCount(data, c, customerTerm(c, c.請求先()));
        return headerOf(data, settings, c, sums, count);
    }
};

売上一覧結果 readRows(db::Database &data, db::Database &work, const core::Settings &settings, const 売上一覧条件 &c,
                    PeriodWalk *sums)
{
    売上一覧結果 result;
    const CustomerTerm who = customerTerm(c, c.請求先());
    // The rows listed of the period's: where the walk adds up the header's
    // sums it reads every row of the period and the engine marks the listed.
    QString listed = QStringLiteral("\"伝票区分\" <> ") + core::sqlKind(core::k請求書内税);
    db::Params listedParams;
    if (settings.g内税消費税表示 == u"しない")
        listed += QStringLiteral(" AND NOT (\"伝票区分\" IN (%1) AND \"税区分\" = '内税')")
                      .arg(core::sqlKinds({core::k伝票外税, core::k伝票内税}));
    if (!c.商品名.isEmpty()) {
        QString text = c.商品名;
        text.remove(QChar(0));  // the engine would end the pattern there
        listed += QStringLiteral(" AND \"商品名\" LIKE ? ESCAPE '\\'");
        listedParams << db::Database::likePattern(QStringLiteral("*") + text + QStringLiteral("*"));
    }
    const QStringList columns{QStringLiteral("日付"), QStringLiteral("伝票番号"), QStringLiteral("伝票区分"), QStringLiteral("行番号"),
                              QStringLiteral("商品名"), QStringLiteral("数量"), QStringLiteral("単位"), QStringLiteral("単価"),
                              QStringLiteral("金額"), QStringLiteral("入金額"), QStringLiteral("内税額"), QStringLiteral("税区分"),
                              QStringLiteral("残高"), QStringLiteral("メモ")};
    QString select = QStringLiteral("\"%1\"").arg(columns.join(QStringLiteral("\", \"")));
    QString where = QStringLiteral("\"日付\" >= ? AND \"日付\" <= ?") + who.sql;
    db::Params params;
    if (sums) {
        select += QStringLiteral(", ") + PeriodWalk::mask(listed);
        params << listedParams;
        for (int i = 0; i < kSums; ++i)
            sums->columns[i] = int(columns.indexOf(sumTerms()[i].column));
        sums->slipColumn = 1;
    } else {
        where += QStringLiteral(" AND ") + listed;
    }
    params << periodStart(c) << periodEnd(c) << who.params;
    if (!sums)
        params << listedParams;
    const QString sql = QStringLiteral("SELECT %1 FROM \"顧客元帳\" WHERE %2 ORDER BY %3").arg(select, where, orderBy(c.読込順));
    const QString memoIndent(qMax(0, settings.gメモインデント数), QLatin1Char(' '));
    const QString lineIndent(qMax(0, settings.g商品インデント数), QLatin1Char(' '));
    const bool withBalance = !c.顧客名.isEmpty();

    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if ((result.error = t.error()))
        return result;
    if ((result.error = work.exec(QStringLiteral("DELETE FROM \"w売上一覧\""))))
        return result;
    BatchedInsert insertRow(work, QStringLiteral("w売上一覧"),
                            {QStringLiteral("行番号"), QStringLiteral("日付"), QStringLiteral("伝票番号"), QStringLiteral("伝票名"),
                             QStringLiteral("伝票区分"), QStringLiteral("商品名"), QStringLiteral("数量"), QStringLiteral("単位"),
                             QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("残高"), QStringLiteral("メモ")});
    const QByteArray memoIndent8 = memoIndent.toUtf8(), lineIndent8 = lineIndent.toUtf8();
    const bool blank = !settings.g単価数量ゼロ表示;
    // Column `from` as parameter `to`: as stored where that is `plain`, else
    // decoded (and emptied where it is 0 and `zeroBlank`).
    const auto pass = [&](const db::Database::Row &row, int from, int to, bool (*plain)(const Raw &), bool zeroBlank = false) {
        const Raw v = row.raw(from);
        if (v.type == Raw::Type::Null || plain(v))
            insertRow.bindRaw(to, zeroBlank && v.type != Raw::Type::Null && isZero(v) ? Raw() : v);
        else
            insertRow.bind(to, zeroBlank ? blanked(row.value(from), settings) : row.value(from));
    };
    std::optional<Moment> lastShown;  // the date and time last written
    qint64 lastSlip = 0;
    int lastDocument = -1;
    QByteArray name, dayText;  // an indented name, a day: their room kept from row to row
    db::Error written;
    const db::Error read = data.forEachRow(sql, params, [&](const db::Database::Row &row) {
        if (sums) {
            const qint64 mask = row.raw(int(columns.size())).integer;
            sums->add(mask, row);
            if (!(mask & PeriodWalk::kListed))
                return true;
        }
        const Moment moment = momentOf(row);
        const Raw kindStored = row.raw(2), memoStored = row.raw(13);
        const int kind = isWhole(kindStored) && kindStored.integer == int(kindStored.integer) ? int(kindStored.integer)
                                                                                             : row.value(2).toInt();
        const bool memo = isWhole(memoStored) ? memoStored.integer != 0
                          : memoStored.type == Raw::Type::Null ? false
                                                               : row.value(13).toBool();
        bool day = false;
        if (!lastShown || *lastShown != moment) {
            day = true;
            lastShown = moment;
        }
        // Kinds 15 and 16 carry no number: they are no rows of a sales slip,
        // and no payments either.
        const Raw slipStored = row.raw(1);
        const db::Value slipNumber = isWhole(slipStored) ? db::Value() : row.value(1);
        const qint64 slipNo = isWhole(slipStored) ? slipStored.integer : slipNumber.toLongLong();
        const bool slip = (isWhole(slipStored) || !slipNumber.isNull()) && slipNo != 0 && slipNo != k入金伝票番号;
        bool number = false;
        const int document = slip ? 0 : kind == core::k請求書消費税 ? 1 : 2;
        if (slip && slipNo != lastSlip) {
            number = true;
            lastSlip = slipNo;
        }
        if (document != lastDocument) {
            day = true;
            lastDocument = document;
        }
        pass(row, 3, 0, isWhole);
        if (day)
            bindDay(insertRow, 1, row, moment, dayText);
        else
            insertRow.bindRaw(1, Raw());
        if (!number)
            insertRow.bindRaw(2, Raw());
        else if (isWhole(slipStored))
            insertRow.bindRaw(2, slipStored);
        else
            insertRow.bind(2, slipNumber);
        insertRow.bindRaw(3, rawText(k伝票名[document]));
        pass(row, 2, 4, isWhole);
        // An empty indent leaves the name as it reads.
        const bool indented = memo ? !memoIndent.isEmpty() : kind == core::k売上明細 && !lineIndent.isEmpty();
        if (const Raw stored = row.raw(4); stored.type == Raw::Type::Null || (!indented && isPlainText(stored))) {
            insertRow.bindRaw(5, stored);
        } else if (!indented) {
            insertRow.bind(5, row.value(4));
        } else if (isPlainText(stored)) {
            name.resize(0);
            name.append(memo ? memoIndent8 : lineIndent8).append(stored.bytes);
            insertRow.bindRaw(5, rawText(name));
        } else {
            insertRow.bind(5, (memo ? memoIndent : lineIndent) + row.value(4).toString());
        }
        pass(row, 5, 6, isReal, blank);
        pass(row, 6, 7, isPlainText);
        pass(row, 7, 8, isYen, blank);
        if (kind == core::k伝票入金 || kind == core::k入金 || kind == core::k入金値引) {
            if (const Raw paid = row.raw(9); paid.type == Raw::Type::Null || isYen(paid))
                insertRow.bindRaw(9, paid.type == Raw::Type::Null ? Raw() : whole(-paid.integer));
            else
                insertRow.bind(9, Currency() - row.value(9).toCurrency());
        } else if (kind == core::k請求書消費税) {
            db::Value amount = row.value(8);
            const QString tax = row.value(11).toString();
            const Currency outer = amount.toCurrency(), inner = row.value(10).toCurrency();
            if (tax == u"混在")
                amount = outer + inner;
            else if (tax == u"内税")
                amount = row.value(10);
            insertRow.bind(9, amount);
        } else {
            pass(row, 8, 9, isYen);
        }
        if (!withBalance)
            insertRow.bindRaw(10, Raw());
        else if (const Raw balance = row.raw(12); balance.type == Raw::Type::Null)
            insertRow.bindRaw(10, whole(0));
        else if (isYen(balance))
            insertRow.bindRaw(10, balance);
        else
            insertRow.bind(10, row.value(12));
        insertRow.bindRaw(11, whole(memo ? 1 : 0));
        if (db::Error e = insertRow.step()) {
            written = e;
            return false;
        }
        ++result.件数;
        return true;
    });
    if (!read && !written)
        written = insertRow.finish();
    if ((result.error = read ? read : written)) {
        // The list shows nothing rather than a part of the rows.
        t.rollback();
        work.exec(QStringLiteral("DELETE FROM \"w売上一覧\""));
        result.件数 = 0;
        return result;
    }
    result.error = t.commit();
    return result;
}

} // namespace

売上一覧結果 Read売上一覧(db::Database &data, db::Database &work, const core::Settings &settings, const 売上一覧条件 &c,
                          売上一覧Header *header)
{
    // The header's rows are the list's where both follow the billing
    // customer, or every customer.
    std::optional<PeriodWalk> sums;
    if (header && customerTerm(c, true).sql == customerTerm(c, c.請求先()).sql)
        sums.emplace();
    const 売上一覧結果 result = readRows(data, work, settings, c, sums ? &*sums : nullptr);
    if (header)
        *header = sums && !result.error ? sums->header(data, settings, c) : CalcHeader(data, settings, c);
    return result;
}

売上一覧Header CalcHeader(db::Database &data, const core::Settings &settings, const 売上一覧条件 &c)
{
    return headerOf(data, settings, c, periodSums(data, c), slipCount(data, c, customerTerm(c, c.請求先())));
}

int linesPerSheet(LedgerSheet sheet) { return sheet == LedgerSheet::LG401 ? 30 : 25; }

元帳印刷結果 Fill売上一覧印刷(db::Database &work, LedgerSheet sheet, int startLine)
{
    元帳印刷結果 r;
    static const QString columns = QStringLiteral(
        "\"行番号\", \"日付\", \"伝票番号\", \"伝票名\", \"伝票区分\", \"商品名\", \"数量\", \"単位\", \"単価\", \"金額\", "
        "\"残高\", \"メモ\", \"顧客コード\", \"担当者\", \"商品コード\", \"入金額\"");
    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if ((r.error = t.error()) || (r.error = work.exec(QStringLiteral("DELETE FROM \"w売上一覧印刷\""))))
        return r;
    for (int line = 1; line < startLine; ++line) {
        // A blank line of LG-401 is empty all through (メモ too, so no memo
        // style is applied); LG-402 numbers its blank lines.
        const db::Value number = sheet == LedgerSheet::LG402 ? db::Value(line) : db::Value();
        if ((r.error = work.exec(QStringLiteral("INSERT INTO \"w売上一覧印刷\" (\"行番号\", \"メモ\") VALUES (?, NULL)"), {number})))
            return r;
    }
    if ((r.error = work.exec(QStringLiteral("INSERT INTO \"w売上一覧印刷\" (%1) SELECT %1 FROM \"w売上一覧\" ORDER BY rowid")
                                 .arg(columns))))
        return r;
    // Every row prints, so every row counts toward the sheets.
    db::Error e;
    r.行数 = work.scalar(QStringLiteral("SELECT COUNT(*) FROM \"w売上一覧印刷\""), {}, &e).toInt();
    if ((r.error = e) || (r.error = t.commit()))
        return r;
    const int lines = linesPerSheet(sheet);
    r.ページ数 = (r.行数 + lines - 1) / lines;
    return r;
}

} // namespace invoicing
