/*
 * Writes ledger rows whose balance the test states itself; nothing here recalculates it. The verbs
 * each fill a Row and pass it to add, the one place that inserts, and the invoice-period tax row
 * is then changed once more. Fixed times set the order within a day: opening balance at 00:00:01,
 * sales at 10:00 unless told otherwise, period tax at 23:59:50, payments at 23:59:59.
 */
#pragma once

#include "core/settings.h"
#include "tests/support/datafiles.h"

#include <QDateTime>

namespace invoicing_testing {

// One ledger row as the posting writes it; the balance is given, not walked,
// so that a test can see which row's balance a total takes.
struct Row
{
    // The number that tells rows apart: 1 a sales line, 5 or 6 the slip's tax, 15 or 16 the
    // period's tax, 21 a payment, 23 a discount, 0 an opening balance.
    int kind = 1;
    qint64 slip = 0;
    QDateTime when;
    QString billing;
    QString delivery;        // empty: the billing customer
    QString name = QStringLiteral("品");
    int line = 1;
    // From here on an optional left unset reaches the table as NULL, which a total can treat
    // differently from zero.
    std::optional<double> quantity;
    std::optional<qint64> price;
    std::optional<qint64> amount;
    std::optional<qint64> paid;
    std::optional<qint64> inner;
    QString tax = QStringLiteral("外税");
    std::optional<qint64> balance;
    bool memo = false;
};

// A shop's ledger with the verbs of the sales list: sales lines, the slip's
// tax, payments, invoice-period tax rows and opening balances.
struct LedgerFixture : testing_support::DataFilesTest
{
    core::Settings settings;

    static QDateTime at(int y, int m, int d, int h = 10, int min = 0, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    }
    // Zero stays zero yen; only an unset value becomes NULL.
    static db::Value money(const std::optional<qint64> &v) { return v ? yen(*v) : db::Value(); }

    void add(const Row &r)
    {
        // An empty delivery name falls back to the billing customer. A null product name is stored
        // as NULL, but an empty one stays empty text.
        run(data,
            QStringLiteral("INSERT INTO 顧客元帳 (伝票区分, 伝票番号, 日付, 請求先名, 顧客名, 商品名, 行番号, 数量, 単価, 金額, "
                           "入金額, 内税額, 税区分, 残高, メモ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.kind, r.slip, db::storageDateTime(r.when), r.billing, r.delivery.isEmpty() ? r.billing : r.delivery,
             r.name.isNull() ? db::Value() : db::Value(r.name), r.line, r.quantity ? db::Value(*r.quantity) : db::Value(),
             money(r.price), money(r.amount), money(r.paid), money(r.inner), r.tax, money(r.balance), r.memo});
    }
    void sale(qint64 slip, const QDateTime &when, const QString &billing, qint64 amount, qint64 balance, int line = 1,
              const QString &delivery = {}, const QString &tax = QStringLiteral("外税"))
    {
        Row r;
        r.slip = slip, r.when = when, r.billing = billing, r.delivery = delivery, r.line = line, r.quantity = 1,
        r.price = amount, r.amount = amount, r.balance = balance, r.tax = tax;
        r.name = QStringLiteral("商品%1").arg(line);
        add(r);
    }
    void slipTax(qint64 slip, const QDateTime &when, const QString &billing, qint64 tax, qint64 balance,
                 const QString &kind = QStringLiteral("外税"))
    {
        Row r;
        r.kind = kind == u"内税" ? 6 : 5, r.slip = slip, r.when = when, r.billing = billing, r.amount = tax, r.tax = kind,
        r.balance = balance, r.name = QStringLiteral("消費税"), r.line = 99;
        add(r);
    }
    void payment(QDate day, const QString &billing, qint64 amount, qint64 balance, bool discount = false, int line = 1)
    {
        Row r;
        // The money goes into the paid column and the amount stays NULL, for a discount as well.
        r.kind = discount ? 23 : 21, r.slip = 9999999, r.when = QDateTime(day, QTime(23, 59, 59)), r.billing = billing,
        r.paid = amount, r.balance = balance, r.name = discount ? QStringLiteral("値引") : QStringLiteral("現金"), r.line = line,
        r.tax = QString();
        add(r);
    }
    void opening(QDate day, const QString &billing, qint64 amount, qint64 balance)
    {
        Row r;
        r.kind = 0, r.slip = 0, r.when = QDateTime(day, QTime(0, 0, 1)), r.billing = billing, r.amount = amount,
        r.balance = balance, r.name = QStringLiteral("期首残高"), r.line = 0, r.tax = QString();
        add(r);
    }
    // An invoice-period tax row: kind 15 ("外税" or "混在") or 16 ("内税").
    void periodTax(QDate closing, const QString &billing, const QString &tax, qint64 outer, qint64 inner, qint64 balance)
    {
        Row r;
        // Only 内税 gives 16; 外税 and 混在 both give 15. Outer tax goes into the amount and inner tax
        // into its own column, so a 混在 row can carry both.
        r.kind = tax == u"内税" ? 16 : 15, r.when = QDateTime(closing, QTime(23, 59, 50)), r.billing = billing,
        r.amount = outer, r.inner = inner, r.tax = tax, r.balance = balance, r.name = QStringLiteral("請求書消費税"),
        r.line = 0;
        // The update that follows finds its row through last_insert_rowid(), so no other insert on
        // this connection may come between the two.
        add(r);
        // The posting writes no number on these rows.
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 伝票番号 = NULL WHERE rowid = last_insert_rowid()"));
    }
};

} // namespace invoicing_testing
