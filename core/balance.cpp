#include "core/balance.h"

#include "core/balancewrite.h"
#include "core/ledger.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <cmath>
#include <limits>
#include <vector>

namespace core {

namespace {

qint64 yenOf(const db::Value &v)
{
    bool ok = false;
    const base::Currency c = v.toCurrency(&ok);
    return ok ? c.roundedYen() : 0;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return r;
}


using Raw = db::Database::RawValue;

// The values of a ledger row as the walk reads them, undecoded: the few
// conversions below give what decoding them into db::Values would.

// A money column in whole yen (rounded as yenOf rounds); 0 for what is no amount.
qint64 rawYen(const Raw &v)
{
    switch (v.type) {
    case Raw::Type::Integer:
        if (v.integer >= base::Currency::min().toYen() && v.integer <= base::Currency::max().toYen())
            return v.integer;
        return base::Currency::fromYen(v.integer).roundedYen();
    case Raw::Type::Float: return base::Currency::fromDouble(v.real).roundedYen();
    case Raw::Type::Text:
    case Raw::Type::Blob: {
        const auto c = base::Currency::fromString(QString::fromUtf8(v.bytes));
        return c ? c->roundedYen() : 0;
    }
    case Raw::Type::Null: break;
    }
    return 0;
}

// An integer column read as the engine converts it.
qint64 rawInteger(const Raw &v)
{
    if (v.type != Raw::Type::Float)
        return v.integer;
    if (std::isnan(v.real))
        return 0;
    if (v.real <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    if (v.real >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    return qint64(v.real);
}

// 伝票区分; nullptr for a kind outside the table and for an empty one.
const LedgerLineKind *rawKind(const Raw &v)
{
    if (v.type == Raw::Type::Null)
        return nullptr;
    if (v.type == Raw::Type::Text || v.type == Raw::Type::Blob)
        return ledgerLineKind(db::Value(QString::fromUtf8(v.bytes)).toInt());
    const qint64 k = rawInteger(v);
    return ledgerLineKind(k >= INT_MIN && k <= INT_MAX ? int(k) : 0);
}

bool rawFlag(const Raw &v)
{
    if (v.type == Raw::Type::Text || v.type == Raw::Type::Blob)
        return db::Value(QString::fromUtf8(v.bytes)).toBool();
    return rawInteger(v) != 0;
}

bool rawTextIs(const Raw &v, QByteArrayView utf8)
{
    return (v.type == Raw::Type::Text || v.type == Raw::Type::Blob) && v.bytes == utf8;
}

// Whether the column already holds what writing yen would store.
bool rawHolds(const Raw &v, qint64 yen)
{
    return v.type == Raw::Type::Integer && v.integer == yen && yen >= base::Currency::min().toYen()
        && yen <= base::Currency::max().toYen();
}

// The position of the last row walked (日付, 伝票番号, 伝票区分, 行番号,
// rowid), kept to tell that the rows come in ledger order.
class LedgerPosition
{
public:
    // Whether the row at key (its four columns) and rowId lies after the
    // last one; it becomes the last one.
    bool advance(const Raw *key, qint64 rowId)
    {
        int c = m_set ? 0 : 1;
        for (int i = 0; i < 4 && c == 0; ++i)
            c = db::compareValues(key[i], m_key[i]);
        if (c == 0)
            c = rowId > m_rowId ? 1 : -1;
        for (int i = 0; i < 4; ++i) {
            m_key[i] = key[i];
            m_bytes[i].resize(key[i].bytes.size());  // keeps its room: no allocation per row
            if (!key[i].bytes.isEmpty())
                std::memcpy(m_bytes[i].data(), key[i].bytes.data(), size_t(key[i].bytes.size()));
            m_key[i].bytes = QByteArrayView(m_bytes[i]);
        }
        m_rowId = rowId;
        m_set = true;
        return c > 0;
    }

private:
    Raw m_key[4];
    QByteArray m_bytes[4];
    qint64 m_rowId = 0;
    bool m_set = false;
};

// The balance rule: moves balance over one row; the yen to store in the row,
// or nothing where the row keeps what it holds.
std::optional<qint64> walkRow(qint64 &balance, UnknownKind unknown, const Raw &kindValue, const Raw &amount, const Raw &paid,
                              const Raw &taxKind, const Raw &memo, const Raw &stored)
{
    static const QByteArray outside = QStringLiteral("外税").toUtf8();
    static const QByteArray mixed = QStringLiteral("混在").toUtf8();
    const LedgerLineKind *kind = rawKind(kindValue);
    if (!kind && unknown == UnknownKind::HandOnStored) {
        // A row of a kind the walk does not know keeps its balance and
        // hands it on.
        if (stored.type != Raw::Type::Null)
            balance = rawYen(stored);
        return std::nullopt;
    }
    const bool hasAmount = amount.type != Raw::Type::Null;
    switch (kind ? kind->effect : BalanceEffect::Carry) {
    case BalanceEffect::Add金額:
        // A memo line carries no money, whatever its amount column holds.
        if (hasAmount && !(kind->kind == k売上明細 && rawFlag(memo)))
            balance = saturatingAdd(balance, rawYen(amount));
        break;
    case BalanceEffect::Add外税金額:
        if (hasAmount && rawTextIs(taxKind, outside))
            balance = saturatingAdd(balance, rawYen(amount));
        break;
    case BalanceEffect::Add外税混在金額:
        if (hasAmount && (rawTextIs(taxKind, outside) || rawTextIs(taxKind, mixed)))
            balance = saturatingAdd(balance, rawYen(amount));
        break;
    case BalanceEffect::Sub入金額:
        if (paid.type != Raw::Type::Null)
            balance = saturatingAdd(balance, -rawYen(paid));
        break;
    case BalanceEffect::Carry:
        break;
    }
    // Only the rows whose balance changes are written.
    if (rawHolds(stored, balance))
        return std::nullopt;
    return balance;
}

// The walk in two statements: the rows read in ledger order, then the
// changed balances written back.
db::Error walkInTwo(db::Database &data, const QString &where, const db::Params &params, qint64 &balance, UnknownKind unknown)
{
    std::vector<RowYen> changed;
    db::Error e = data.forEachRaw(
        QStringLiteral("SELECT rowid, \"伝票区分\", \"金額\", \"入金額\", \"税区分\", \"メモ\", \"残高\" FROM \"顧客元帳\" WHERE ")
            + where + QStringLiteral(" ORDER BY \"日付\", \"伝票番号\", \"伝票区分\", \"行番号\""),
        params, [&](const QList<Raw> &row) {
            if (const auto yen = walkRow(balance, unknown, row[1], row[2], row[3], row[4], row[5], row[6]))
                changed.push_back({row[0].integer, *yen});
            return true;
        });
    if (e)
        return e;
    return writeBalances(data, changed, where, params);
}

// Walks the rows the where selects (the billing customer's, from a moment
// on), carrying balance over them.
db::Error walk(db::Database &data, const QString &where, const db::Params &params, qint64 &balance, UnknownKind unknown)
{
    // Balances that already hold (a healthy ledger, the recalculation's
    // usual case) are only read: the rows in ledger order, the balance
    // carried, up to the first row that is to be written.
    const qint64 before = balance;
    bool holds = true;
    db::Error e = data.forEachRaw(
        QStringLiteral("SELECT \"伝票区分\", \"金額\", \"入金額\", \"税区分\", \"メモ\", \"残高\" FROM \"顧客元帳\" WHERE ") + where
            + QStringLiteral(" ORDER BY \"日付\", \"伝票番号\", \"伝票区分\", \"行番号\", rowid"),
        params, [&](const QList<Raw> &row) {
            holds = !walkRow(balance, unknown, row[0], row[1], row[2], row[3], row[4], row[5]);
            return holds;
        });
    if (e || holds)
        return e;
    // From there on one statement reads and writes, from the start: the
    // update visits the rows through the index that holds them in ledger
    // order, and the balance is carried as it goes. Should the engine visit
    // them in another order, the walk is made again in two statements,
    // which rewrites whatever the first stored out of turn.
    balance = before;
    LedgerPosition last;
    bool inOrder = true;
    e = walkBalances(data, where, params,
                     {QStringLiteral("日付"), QStringLiteral("伝票番号"), QStringLiteral("伝票区分"), QStringLiteral("行番号"),
                      QStringLiteral("金額"), QStringLiteral("入金額"), QStringLiteral("税区分"), QStringLiteral("メモ"),
                      QStringLiteral("残高")},
                     [&](qint64 rowId, const QList<Raw> &c) -> std::optional<qint64> {
                         if (!inOrder || !(inOrder = last.advance(c.constData(), rowId)))
                             return std::nullopt;
                         return walkRow(balance, unknown, c[2], c[4], c[5], c[6], c[7], c[8]);
                     });
    if (!e && !inOrder) {
        balance = before;
        e = walkInTwo(data, where, params, balance, unknown);
    }
    return e;
}

const QString kFrom = QStringLiteral("\"請求先名\" = ? AND \"日付\" >= ?");
const QString kLater = QStringLiteral("\"請求先名\" = ? AND \"日付\" > ?");

// The rows after the moment `until`, when every one of them moves by the
// same amount: the amount is that by which the first of them moves (from
// balance, the balance before it), and all are rewritten in one statement.
// False in moved when the rows are not all of that kind (a row whose kind
// the sales side hands its stored balance on from, a balance stored other
// than as whole yen, one at the end of the range), as the rewrite itself
// counts them: nothing is then promised of the rows, and the caller walks
// them.
db::Error shiftLater(db::Database &data, const QString &billingName, const QString &until, qint64 &balance,
                     UnknownKind unknown, bool &moved)
{
    moved = false;
    const db::Params params{billingName, until};
    std::optional<qint64> delta;
    bool none = true;
    db::Error e = data.forEachRaw(
        QStringLiteral("SELECT \"伝票区分\", \"金額\", \"入金額\", \"税区分\", \"メモ\", \"残高\" FROM \"顧客元帳\" WHERE ")
            + kLater + QStringLiteral(" ORDER BY \"日付\", \"伝票番号\", \"伝票区分\", \"行番号\" LIMIT 1"),
        params, [&](const QList<Raw> &row) {
            none = false;
            if (row[5].type != Raw::Type::Integer || (!rawKind(row[0]) && unknown == UnknownKind::HandOnStored))
                return false;
            qint64 moving = balance;
            walkRow(moving, unknown, row[0], row[1], row[2], row[3], row[4], row[5]);
            if (!__builtin_sub_overflow(moving, row[5].integer, &delta.emplace()))
                return false;
            delta.reset();
            return false;
        });
    if (e || none) {
        moved = !e;
        return e;
    }
    if (!delta)
        return {};
    // A row moves when its balance is whole yen that stays inside the
    // currency's range once moved (and, where the sales side hands on what a
    // row of an unknown kind holds, when its kind is known). The test runs
    // on every later row, so it is kept to plain comparisons: the range is
    // that of the balances before the move; a number the currency column
    // holds is stored as an integer whenever it is whole, so one equal to
    // its whole part is an integer; the kinds are compared one by one.
    const __int128 maxYen = base::Currency::max().toYen();
    const __int128 lowest = -maxYen - *delta, highest = maxYen - *delta;
    if (lowest > std::numeric_limits<qint64>::max() || highest < std::numeric_limits<qint64>::min())
        return {};
    const qint64 low = qint64(std::max<__int128>(lowest, std::numeric_limits<qint64>::min()));
    const qint64 high = qint64(std::min<__int128>(highest, std::numeric_limits<qint64>::max()));
    QString fits = QStringLiteral("\"残高\" BETWEEN ? AND ? AND CAST(\"残高\" AS INTEGER) = \"残高\"");
    if (unknown == UnknownKind::HandOnStored) {
        QString kinds;
        for (const LedgerLineKind &k : ledgerLineKinds())
            kinds += QStringLiteral(" WHEN %1 THEN 1").arg(k.kind);
        fits += QStringLiteral(" AND CASE \"伝票区分\"%1 ELSE 0 END").arg(kinds);
    }
    if (*delta == 0) {
        // Nothing to move: still, every row must be one that would have.
        bool unfit = false;
        e = data.forEachRaw(QStringLiteral("SELECT 1 FROM \"顧客元帳\" WHERE ") + kLater
                                + QStringLiteral(" AND NOT (CASE WHEN %1 THEN 1 ELSE 0 END) LIMIT 1").arg(fits),
                            {billingName, until, low, high}, [&](const QList<Raw> &) {
                                unfit = true;
                                return false;
                            });
        if (e || unfit)
            return e;
    } else {
        // One statement visits every later row: those that fit move, and it
        // counts the others, which keep what they hold.
        qint64 unmoved = 0;
        e = data.execWith(QStringLiteral("UPDATE \"顧客元帳\" SET \"残高\" = CASE WHEN %1 THEN \"残高\" + ? "
                                         "ELSE rumo_unmoved(\"残高\") END WHERE ")
                                  .arg(fits)
                              + kLater,
                          {low, high, *delta, billingName, until},
                          {{"rumo_unmoved", 1, [&](const QList<Raw> &) {
                                ++unmoved;
                                return db::Database::FunctionValue::ofArgument(0);
                            }}});
        if (e || unmoved > 0)
            return e;
    }
    // The balance after the last row (one of those moved) is the one it now holds.
    const db::Value last = storedBalanceBefore(data, billingName, std::nullopt, &e);
    if (e)
        return e;
    balance = yenOf(last);
    moved = true;
    return {};
}

db::Error storeFinal(db::Database &data, const QString &billingName, qint64 balance, MissingCustomer missing)
{
    const db::Value cached(base::Currency::fromYen(balance));
    if (db::Error e = data.exec(QStringLiteral("UPDATE \"顧客マスタ\" SET \"残高\" = ? WHERE \"名称\" = ?"), {cached, billingName}))
        return e;
    if (data.changes() == 0 && missing == MissingCustomer::Add)
        return data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (\"名称\", \"残高\") VALUES (?, ?)"), {billingName, cached});
    return {};
}

} // namespace

db::Value storedBalanceBefore(db::Database &data, const QString &billingName, const std::optional<QDateTime> &before,
                              db::Error *error)
{
    // The walk that carries this balance forward reads the rows ascending in
    // this key order, so its starting row is the last one in the same order.
    QString sql = QStringLiteral("SELECT \"残高\" FROM \"顧客元帳\" WHERE \"請求先名\" = ?");
    db::Params params{billingName};
    if (before) {
        sql += QStringLiteral(" AND \"日付\" < ?");
        params << db::storageDateTime(*before);
    }
    sql += QStringLiteral(" ORDER BY \"日付\" DESC, \"伝票番号\" DESC, \"伝票区分\" DESC, \"行番号\" DESC LIMIT 1");
    return data.scalar(sql, params, error);
}

qint64 Get前回残高(db::Database &data, const QString &billingName, const QDateTime &moment, db::Error *error)
{
    if (error)
        *error = {};
    if (!moment.isValid())
        return 0;
    const db::Value balance = storedBalanceBefore(data, billingName, moment, error);
    return balance.isNull() ? 0 : yenOf(balance);
}

db::Error Calc残高(db::Database &data, const QString &billingName, const QDateTime &start, MissingCustomer missing,
                  UnknownKind unknown)
{
    if (billingName.isEmpty() || !start.isValid())
        return {};
    db::Error e;
    qint64 balance = Get前回残高(data, billingName, start, &e);
    if (e)
        return e;
    if ((e = walk(data, kFrom, {billingName, db::storageDateTime(start)}, balance, unknown)))
        return e;
    return storeFinal(data, billingName, balance, missing);
}

db::Error Calc残高(db::Database &data, const QString &billingName, const QDateTime &start, const QDateTime &changedUntil,
                  MissingCustomer missing, UnknownKind unknown)
{
    if (billingName.isEmpty() || !start.isValid())
        return {};
    if (!changedUntil.isValid() || changedUntil < start)
        return Calc残高(data, billingName, start, missing, unknown);
    db::Error e;
    const qint64 before = Get前回残高(data, billingName, start, &e);
    if (e)
        return e;
    qint64 balance = before;
    const QString from = db::storageDateTime(start), until = db::storageDateTime(changedUntil);
    if ((e = walk(data, kFrom + QStringLiteral(" AND \"日付\" <= ?"), {billingName, from, until}, balance, unknown)))
        return e;
    bool moved = false;
    if ((e = shiftLater(data, billingName, until, balance, unknown, moved)))
        return e;
    if (!moved) {
        // Walked whole instead: that rewrites whatever the shift stored.
        balance = before;
        if ((e = walk(data, kFrom, {billingName, from}, balance, unknown)))
            return e;
    }
    return storeFinal(data, billingName, balance, missing);
}

db::Error Calc残高_売掛期首(db::Database &data, const QString &billingName, const QDateTime &start)
{
    if (billingName.isEmpty() || !start.isValid())
        return {};
    db::Transaction t(data);
    if (t.error())
        return t.error();
    if (db::Error e = Calc残高(data, billingName, start, MissingCustomer::Leave, UnknownKind::Carry))
        return e;
    return t.commit();
}

} // namespace core
