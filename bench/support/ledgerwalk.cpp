/*
 * Fills a test ledger and times three ways of going over it with plain SQLite calls: recomputing
 * every balance, only reading the rows, and moving one customer's later rows. Each timed function
 * opens its own connection by path, starts its clock after that, and carries an ok flag through
 * its steps, so the first failure skips the later statements and the result is -1. fillLedger()
 * comes first, and balanceFingerprint() afterwards lets the balances left by two runs be compared.
 */
#include "bench/support/ledgerwalk.h"
#include "bench/support/iterations.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace bench_support {

void fillLedger(db::Database &data, int customers, int rowsPerCustomer, int years)
{
    // The fixed seed gives the same amounts each time, so ledgers filled with the same arguments
    // can be compared.
    QRandomGenerator rng(19);
    db::Transaction t(data);
    for (int c = 0; c < customers; ++c) {
        const QString name = QStringLiteral("顧客%1").arg(c);
        for (int i = 0; i < rowsPerCustomer; ++i) {
            // Of each ten rows, 0 to 7 are kind 1, row 8 is kind 5 and row 9 is kind 7.
            const int kind = (i % 10 == 9) ? 7 : (i % 10 == 8 ? 5 : 1);
            // Spreads the rows evenly over the months: with 120 rows and one year, row 60 gives 60
            // * 12 / 120 = 6, which is July 2007. The result stays below 12 * years, so the last
            // year is 2007. The product is taken in 64 bits so that long ledgers do not overflow
            // it.
            const qint64 month = qint64(i) * 12 * years / rowsPerCustomer;
            const QString when = QStringLiteral("%1-%2-%3 10:%4:%5")
                                     .arg(2007 - years + 1 + month / 12)
                                     .arg(1 + month % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + (i % 28), 2, 10, QLatin1Char('0'))
                                     .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            const qint64 amount = rng.bounded(50000);
            // The slip number grows with each row across all customers, so no two rows of a fill
            // share one. A payment (kind 7) has no amount and carries half the random figure,
            // rounded down, in 入金額; the other kinds leave 入金額 empty.
            data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 担当者, 日付, 行番号, 伝票区分, 商品コード, 単位, 単価, 数量, "
                                     "金額, 商品名, メモ, 非課税, 税区分, 税処理, 顧客名, 請求先名, 入金額) "
                                     "VALUES (?, '山田', ?, ?, ?, 1, '個', ?, 1, ?, '品', 0, 0, '外税', '伝票', ?, ?, ?)"),
                      {1000000 + c * rowsPerCustomer + i, when, kind == 1 ? i % 10 : 1, kind, amount,
                       kind == 7 ? db::Value() : db::Value(amount), name, name,
                       kind == 7 ? db::Value(amount / 2) : db::Value()});
        }
        data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称) VALUES (?)"), {name});
        data.exec(QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称) VALUES (?, '2007-01-01', ?, ?)"),
                  {c + 1, name, name});
    }
    t.commit();
}

namespace {

struct Walked
{
    sqlite3_int64 rowId;
    sqlite3_int64 balance;
};

// The balances in rowid order; the UPDATE below scans the table in that
// order, so the next one is the one asked for.
struct Written
{
    std::vector<Walked> rows;
    // Moves only forward, so one pass over the table costs one pass over the list. The rows must
    // be sorted by rowid before the first call.
    size_t next = 0;
};

// SQL function (rowid, present balance): steps to the asked rowid and gives its new balance. A
// rowid that is not in the list gets its present balance back, so that row keeps its value.
void walkedBalance(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *w = static_cast<Written *>(sqlite3_user_data(ctx));
    const sqlite3_int64 id = sqlite3_value_int64(argv[0]);
    while (w->next < w->rows.size() && w->rows[w->next].rowId < id)
        ++w->next;
    if (w->next < w->rows.size() && w->rows[w->next].rowId == id)
        sqlite3_result_int64(ctx, w->rows[w->next].balance);
    else
        sqlite3_result_value(ctx, argv[1]);
}

sqlite3 *openPlain(const QString &path)
{
    sqlite3 *h = nullptr;
    // Without the create flag a wrong path fails instead of making an empty database. SQLite can
    // hand out a handle even when opening fails, so it is closed here too.
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return nullptr;
    }
    // A negative cache size counts in KiB, so this is 64 MB.
    sqlite3_exec(h, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    return h;
}

} // namespace

double referenceWalk(const QString &path)
{
    sqlite3 *h = openPlain(path);
    if (!h)
        return -1;
    QElapsedTimer t;
    t.start();
    // If a later step fails, COMMIT is skipped and closing the connection rolls the transaction
    // back, so the file keeps its old balances.
    bool ok = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    Written w;
    std::vector<std::pair<std::string, sqlite3_int64>> last;
    sqlite3_stmt *st = nullptr;
    ok = ok && sqlite3_prepare_v2(h,
                                  "SELECT rowid, 請求先名, 伝票区分, 金額, 入金額, 税区分, メモ FROM 顧客元帳 "
                                  "ORDER BY 請求先名, 日付, 伝票番号, 伝票区分, 行番号",
                                  -1, &st, nullptr) == SQLITE_OK;
    static const char outside[] = "外税", mixed[] = "混在";
    const auto taxIs = [&](const char *what, int n) {
        // The length is compared first, so a NULL column, which has 0 bytes, never reaches memcmp.
        // The 6 passed below is the UTF-8 length of these two-character words.
        return sqlite3_column_bytes(st, 5) == n && std::memcmp(sqlite3_column_text(st, 5), what, size_t(n)) == 0;
    };
    std::string current;
    sqlite3_int64 balance = 0;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
        const int nameBytes = sqlite3_column_bytes(st, 1);
        // A new name means a new customer only because the query sorts by 請求先名 first. Rows with an
        // empty or NULL name come at the front and match the empty start value; they get balances,
        // but no entry for the master.
        if (size_t(nameBytes) != current.size() || std::memcmp(name, current.data(), current.size()) != 0) {
            if (!current.empty())
                last.emplace_back(current, balance);
            current.assign(name, size_t(nameBytes));
            balance = 0;
        }
        const bool hasAmount = sqlite3_column_type(st, 3) != SQLITE_NULL;
        // Kinds 0, 1, 5 and 15 add the amount, each under its own condition, and 7, 21 and 23
        // subtract the payment, where NULL reads as 0. A sale of 1000, a 外税 tax row of 200 and a
        // payment of 600 leave 1000, 1200 and 600.
        switch (sqlite3_column_int(st, 2)) {
        case 0: if (hasAmount) balance += sqlite3_column_int64(st, 3); break;
        case 1: if (hasAmount && sqlite3_column_int(st, 6) == 0) balance += sqlite3_column_int64(st, 3); break;
        case 5: if (hasAmount && taxIs(outside, 6)) balance += sqlite3_column_int64(st, 3); break;
        case 15: if (hasAmount && (taxIs(outside, 6) || taxIs(mixed, 6))) balance += sqlite3_column_int64(st, 3); break;
        case 7: case 21: case 23: balance -= sqlite3_column_int64(st, 4); break;
        default: break;
        }
        // Rows of other kinds are recorded too, with the balance carried on unchanged.
        w.rows.push_back({sqlite3_column_int64(st, 0), balance});
    }
    if (!current.empty())
        last.emplace_back(current, balance);
    // The loop also ends on a read error; only SQLITE_DONE shows that the whole ledger was read.
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(st);
    // The rows were gathered in ledger order, while walkedBalance() needs them by rowid.
    std::sort(w.rows.begin(), w.rows.end(), [](const Walked &a, const Walked &b) { return a.rowId < b.rowId; });
    // SQLite keeps only the address of w, so w has to outlive the connection's use of the
    // function; the connection is closed before this function returns.
    ok = ok && sqlite3_create_function_v2(h, "walked_balance", 2, SQLITE_UTF8, &w, walkedBalance, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(h, "UPDATE 顧客元帳 SET 残高 = walked_balance(rowid, 残高)", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Cleared because the old statement is finalized; if the prepare is skipped, the second
    // finalize then gets null, which does nothing.
    st = nullptr;
    ok = ok && sqlite3_prepare_v2(h, "UPDATE 顧客マスタ SET 残高 = ? WHERE 名称 = ?", -1, &st, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < last.size(); ++i) {
        sqlite3_bind_int64(st, 1, last[i].second);
        // SQLITE_STATIC makes no copy, so last must not change until the step is done.
        sqlite3_bind_text(st, 2, last[i].first.data(), int(last[i].first.size()), SQLITE_STATIC);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = msSince(t);
    sqlite3_close(h);
    return ok ? ms : -1;
}

double readInLedgerOrder(const QString &path)
{
    sqlite3 *h = openPlain(path);
    if (!h)
        return -1;
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_prepare_v2(h,
                                 "SELECT rowid, 伝票区分, 金額, 入金額, 税区分, メモ, 残高 FROM 顧客元帳 "
                                 "ORDER BY 請求先名, 日付, 伝票番号, 伝票区分, 行番号",
                                 -1, &st, nullptr) == SQLITE_OK;
    // What was read is added up, so that no fetch can be left out.
    sqlite3_int64 sum = 0;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < 7; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: sum += sqlite3_int64(sqlite3_column_double(st, i)); break;
            // Adding the length and the first byte makes SQLite hand over the text itself; an
            // empty text adds its terminator, 0.
            case SQLITE_TEXT: sum += sqlite3_column_bytes(st, i) + *sqlite3_column_text(st, i); break;
            default: break;
            }
        }
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(st);
    const double ms = msSince(t);
    sqlite3_close(h);
    // The sum is kept where the compiler cannot drop the read that makes it.
    static volatile sqlite3_int64 kept;
    kept = sum;
    (void)kept;
    return ok ? ms : -1;
}

double shiftLaterRows(const QString &path, const QString &billing, const QString &after, qint64 delta)
{
    sqlite3 *h = openPlain(path);
    if (!h)
        return -1;
    QElapsedTimer t;
    t.start();
    bool ok = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *st = nullptr;
    // The dates compare as text and strictly: a row dated exactly `after` stays, but an `after` of
    // "2007-03-05" without a time also moves that day's "2007-03-05 10:00:00". An empty balance
    // stays empty, since NULL plus delta is NULL.
    ok = ok && sqlite3_prepare_v2(h, "UPDATE 顧客元帳 SET 残高 = 残高 + ? WHERE 請求先名 = ? AND 日付 > ?", -1, &st, nullptr) == SQLITE_OK;
    // Named variables, because the bindings below point into these bytes until the step has run.
    const QByteArray name = billing.toUtf8(), when = after.toUtf8();
    if (ok) {
        sqlite3_bind_int64(st, 1, delta);
        sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, when.constData(), int(when.size()), SQLITE_STATIC);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = msSince(t);
    sqlite3_close(h);
    return ok ? ms : -1;
}

QString balanceFingerprint(db::Database &data)
{
    // The weight of 1 to 90 ties a balance to its row: 100 and 200 in rows 1 and 2 give 800,
    // swapped they give 700. count() tells an empty balance from 0, and total() gives 0 where
    // sum() would give NULL and blank the whole text.
    return data.scalar(QStringLiteral("SELECT (SELECT total(残高 * (rowid % 89 + 1)) || '/' || count(残高) FROM 顧客元帳) || ' ' || "
                                      "(SELECT total(残高) || '/' || count(残高) FROM 顧客マスタ)"))
        .toString();
}

} // namespace bench_support
