/*
 * Builds a customer ledger in the data database for tests that need true running balances. The
 * verbs for sales, payments and opening balances shape a Line and hand it to post, which inserts
 * one row and has the customer's balances recalculated. A balance can therefore be read after any
 * of these calls. The customer's master row is separate and has to be added by the test itself.
 * The time of day given to a row decides where it stands among the rows of its day.
 */
#pragma once

#include "core/balance.h"
#include "core/settings.h"
#include "tests/support/datafiles.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace invoicing_testing {

// A shop with a ledger written as the slip, payment and maintenance saves
// write it: customers, sales lines, tax lines, payments and opening
// balances, each walked into the running balances.
struct InvoiceFixture : testing_support::DataFilesTest
{
    // Base members are built before those of a derived fixture, so a print context declared there
    // can already take these settings.
    core::Settings settings = [] {
        core::Settings s;
        s.g年号 = QStringLiteral("西暦");
        s.g税端数 = QStringLiteral("切り捨て");
        s.g内税消費税表示 = QStringLiteral("する");
        return s;
    }();

    void customer(const QString &name, const QString &honorific = QStringLiteral("様"),
                  const QString &postal = QStringLiteral("1500001"), const QString &fax = QString())
    {
        // A null honorific is stored as NULL while an empty one stays empty text; for the fax
        // number both become NULL.
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 敬称, 郵便番号, 住所1, 住所2, 電話番号, FAX, 締日, 残高) "
                                 "VALUES (?, ?, ?, ?, '東京都渋谷区神宮前1-1', '青山ビル3F', '03-1111-2222', ?, 20, 0)"),
            {name, name, honorific.isNull() ? db::Value() : db::Value(honorific), postal,
             fax.isEmpty() ? db::Value() : db::Value(fax)});
    }

    // Callers fill this with designated initialisers, which must follow the order of the fields,
    // so moving a field can stop them compiling. An amount left unset is stored as NULL, not as
    // zero.
    struct Line
    {
        int kind = 1;
        qint64 number = 1001;
        int line = 0;
        QString product = QStringLiteral("商品");
        std::optional<qint64> amount;
        std::optional<qint64> paid;
        QString tax = QStringLiteral("外税");
        QString treatment = QStringLiteral("伝票");
        std::optional<double> quantity;
        std::optional<double> price;
        QString delivery;  // empty: the billing customer
        bool nullProduct = false;
        bool memo = false;
        std::optional<qint64> inner;  // 内税額
        bool exempt = false;          // 非課税, written as a slip writes it
    };
    void post(const QString &billing, const QDateTime &when, const Line &l)
    {
        // The price is cut to whole yen on its way in: 12.5 is stored as 12.
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 数量, 単位, 単価, 金額, 入金額, "
                                 "税区分, 税処理, 顧客名, 請求先名, メモ, 内税額, 非課税) VALUES (?, ?, ?, ?, ?, ?, '個', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {l.number, db::storageDateTime(when), l.line, l.kind,
             l.nullProduct ? db::Value() : db::Value(l.product), db::Value::from(l.quantity),
             l.price ? yen(qint64(*l.price)) : db::Value(), l.amount ? yen(*l.amount) : db::Value(),
             l.paid ? yen(*l.paid) : db::Value(), l.tax.isEmpty() ? db::Value() : db::Value(l.tax), l.treatment,
             l.delivery.isEmpty() ? billing : l.delivery, billing, l.memo, l.inner ? yen(*l.inner) : db::Value(), l.exempt});
        // The date handed over is well before the 2024 rows the batch test posts, so that test can
        // post its customers' sales without regard to it.
        ASSERT_FALSE(core::Calc残高(data, billing, QDateTime(QDate(1990, 1, 1), QTime(0, 0))));
    }
    // A sales line of a slip with its outer tax line.
    void sale(const QString &billing, const QDateTime &when, qint64 number, qint64 amount, qint64 tax)
    {
        // The tax is the caller's figure and is not worked out here. Sales of 30,000 with 3,000
        // tax and 45,678 with 4,567 tax come to 83,245, the total the batch test looks for.
        post(billing, when, {.kind = 1, .number = number, .amount = amount, .quantity = 1, .price = double(amount)});
        post(billing, when, {.kind = 5, .number = number, .product = QStringLiteral("消費税"), .amount = tax});
    }
    void payment(const QString &billing, QDate day, qint64 amount, bool discount = false, int line = 0)
    {
        // The last second of the day puts a payment after that day's sales. Payments of one day
        // share number and time, so only kind and line tell them apart.
        post(billing, QDateTime(day, QTime(23, 59, 59)),
             {.kind = discount ? 23 : 21, .number = 9999999, .line = line,
              .product = discount ? QStringLiteral("値引") : QStringLiteral("現金"), .paid = amount, .tax = {}});
    }
    void opening(const QString &billing, QDate day, qint64 amount)
    {
        // One second past midnight, so the opening balance comes before sales made later that day.
        post(billing, QDateTime(day, QTime(0, 0, 1)),
             {.kind = 0, .number = 0, .product = QStringLiteral("売上期首"), .amount = amount, .tax = {}});
    }
    // The stored balance of the customer at a moment (its last row up to then).
    qint64 ledgerBalance(const QString &billing, const QDateTime &at)
    {
        // Rows of the same moment are ranked by slip number, kind and line. The tax row (kind 5)
        // of a slip thus wins over its sales line (kind 1), and the balance returned includes the
        // tax.
        return data.scalar(QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 <= ? "
                                          "ORDER BY 日付 DESC, 伝票番号 DESC, 伝票区分 DESC, 行番号 DESC LIMIT 1"),
                           {billing, db::storageDateTime(at)})
            .toCurrency()
            .roundedYen();
    }
};

inline QDateTime at(int y, int m, int d, int h = 10, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

} // namespace invoicing_testing
