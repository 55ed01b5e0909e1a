#pragma once

#include "core/balance.h"
#include "tests/support/datafiles.h"
#include "tests/support/ledgercheck.h"
#include "tests/support/printers.h"

#include <QDateTime>
#include <optional>

namespace maintenance_testing {

// A shop whose ledger is written row by row, as the slip, the payment slip
// and earlier saves leave it, with the verbs of the maintenance screen's
// tables.
struct MaintenanceFixture : testing_support::DataFilesTest
{
    void customer(const QString &name, const QString &billing = QString(), std::optional<qint64> balance = 0)
    {
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名, 残高) VALUES (?, ?, ?, ?)"),
            {name, name, billing.isEmpty() ? name : billing, balance ? yen(*balance) : db::Value()});
    }
    // One ledger row as stored, its balance left as given (default: none).
    void row(const QString &billing, const QDateTime &when, int kind, std::optional<qint64> amount,
             std::optional<qint64> paid = std::nullopt, const QString &tax = QString(), int number = 1, int line = 0,
             std::optional<qint64> balance = std::nullopt, const QString &item = QStringLiteral("品"))
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, 入金額, "
                                 "税区分, メモ, 残高) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            {number, db::storageDateTime(when), line, kind, item, billing, billing, amount ? yen(*amount) : db::Value(),
             paid ? yen(*paid) : db::Value(), tax.isEmpty() ? db::Value() : db::Value(tax),
             balance ? yen(*balance) : db::Value()});
    }
    void header(int number, const QString &billing, const QDate &day)
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称) VALUES (?, ?, ?, ?)"),
            {number, db::storageDate(day), billing, billing});
    }
    // A grid line of the opening-balance tab.
    void gridRow(const QString &name, std::optional<qint64> balance, bool ticked = false)
    {
        run(work, QStringLiteral("INSERT INTO w売上期首 (チェック, 請求先名, 残高) VALUES (?, ?, ?)"),
            {ticked, name.isEmpty() ? db::Value() : db::Value(name), balance ? yen(*balance) : db::Value()});
    }
    QStringList gridRows() { return joinedRows(work, QStringLiteral("SELECT チェック, 請求先名, 残高 FROM w売上期首 ORDER BY rowid")); }
    // The opening rows as "請求先名/日付/金額".
    QStringList openings()
    {
        return joinedRows(data, QStringLiteral("SELECT 請求先名, 日付, 金額 FROM 顧客元帳 WHERE 伝票区分 = 0 ORDER BY rowid"));
    }
    // Every customer's balances walked as the program walks them.
    void walkAll()
    {
        for (const QString &n : column(data, QStringLiteral("SELECT DISTINCT 請求先名 FROM 顧客元帳")))
            ASSERT_FALSE(core::Calc残高(data, n, QDateTime(QDate(1990, 1, 1), QTime(0, 0)), core::MissingCustomer::Leave));
    }
    // Every stored balance agrees with the rows, and every cached one.
    QString mismatch() { return testing_support::balanceMismatch(data, testing_support::CachedBalances::WhereKept); }
};

inline QDateTime at(int y, int m, int d, int h = 10, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

} // namespace maintenance_testing
