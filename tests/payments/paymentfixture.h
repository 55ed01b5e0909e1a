/*
 * Gives the payment tests a small shop to work on and an independent check of its balances. The
 * fixture writes customers, opening balances and sales straight into the data file and lets
 * core::Calc残高 bring the running balances up to date. Payments take the way of the screen: rows go
 * into the work table w入金伝票, and save() hands both files to Entry入金伝票. Afterwards a test can read
 * back ledger, cached balance, grid or the whole state as plain values. balanceMismatch() adds
 * everything up again by its own rules, so that an error in the balance code does not confirm
 * itself.
 */
#pragma once

#include "core/balance.h"
#include "payments/paymentslip.h"
#include "tests/support/datafiles.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <gtest/gtest.h>

namespace payments_testing {

// Every stored balance against a recomputation from the rows alone, in
// ledger order; and every cached balance of a customer row against the
// last one. Empty when all agree, else the first difference.
inline QString balanceMismatch(db::Database &data)
{
    // Both maps are keyed by the name in lower case, so spellings that differ only in Latin case
    // share one balance. spelling keeps a name as the ledger writes it, which is needed to look up
    // the customer below.
    QHash<QString, qint64> running;
    QHash<QString, QString> spelling;
    QString bad;
    data.forEach(QStringLiteral("SELECT 請求先名, 伝票区分, 金額, 入金額, 税区分, メモ, 残高, rowid FROM 顧客元帳 "
                                "ORDER BY 請求先名, 日付, 伝票番号, 伝票区分, 行番号"),
                 {}, [&](const QList<db::Value> &r) {
                     const QString key = r[0].toString().toLower();
                     spelling.insert(key, r[0].toString());
                     // The first row of a name creates its entry with 0, the balance before any
                     // row.
                     qint64 &b = running[key];
                     const int kind = r[1].toInt();
                     const qint64 amount = r[2].toCurrency().roundedYen();
                     const qint64 paid = r[3].toCurrency().roundedYen();
                     const QString tax = r[4].toString();
                     // Kinds 0 and 1 add their amount, but kind 1 only while メモ is not set. Kind 5
                     // counts only with 外税, kind 15 with 外税 or 混在. Kinds 7, 21 and 23 take off the
                     // amount paid. For example, an opening of 1000, a sale of 500 and a payment
                     // of 300 must show 1000, 1500 and 1200. A row of any other kind moves
                     // nothing, yet its stored balance must still equal the running one.
                     if (kind == 0 || (kind == 1 && !r[5].toBool()))
                         b += amount;
                     else if (kind == 5 && tax == u"外税")
                         b += amount;
                     else if (kind == 15 && (tax == u"外税" || tax == u"混在"))
                         b += amount;
                     else if (kind == 7 || kind == 21 || kind == 23)
                         b -= paid;
                     // A missing balance counts as a difference, even where the sum is 0.
                     if (r[6].isNull() || r[6].toCurrency().roundedYen() != b) {
                         bad = QStringLiteral("row %1 of %2: %3 stored, %4 recomputed")
                                   .arg(r[7].toLongLong()).arg(r[0].toString()).arg(r[6].toString()).arg(b);
                         // Ends the walk, so that bad keeps the first difference; later rows of
                         // the same customer would mostly differ as a result of it.
                         return false;
                     }
                     return true;
                 });
    if (!bad.isEmpty())
        return bad;
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        const db::Value cached = data.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = ?"), {spelling.value(it.key())});
        // A customer without a row or without a cached balance is passed over; only a cached value
        // that contradicts the ledger is reported.
        if (!cached.isNull() && cached.toCurrency().roundedYen() != it.value())
            return QStringLiteral("cached balance of %1: %2, recomputed %3").arg(it.key(), cached.toString()).arg(it.value());
    }
    return {};
}

// A shop with the verbs of the payment slip: customers, sales and opening
// balances in the ledger, a grid of payments typed, saved, read and deleted
// as the screen does it.
struct PaymentFixture : testing_support::DataFilesTest
{
    core::Settings settings;
    core::WatchRecord watch;

    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }

    // Without a reading the name serves as its own. The balance starts at 0 and not NULL, so
    // cached() gives a real number from the start.
    void customer(const QString &name, const QString &reading = QString(), bool quick = true)
    {
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック, 残高) VALUES (?, ?, ?, 0)"),
            {name, reading.isEmpty() ? name : reading, quick ? QStringLiteral("する") : QStringLiteral("しない")});
    }
    // A sales line of slip number at the given moment, balances walked as
    // the sales save walks them.
    void sale(int number, const QString &billing, const QDateTime &when, qint64 amount, int line = 0)
    {
        // The row is written without 残高; the walk below fills it in and moves the rows after it.
        // メモ is 0, so the sale counts in the balance.
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, メモ) "
                                 "VALUES (?, ?, ?, 1, '品', ?, ?, ?, 0)"),
            {number, db::storageDateTime(when), line, billing, billing, yen(amount)});
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // as failed but runs on.
        ASSERT_FALSE(core::Calc残高(data, billing, when));
    }
    void opening(const QString &billing, QDate day, qint64 amount)
    {
        // An opening is kind 0 with slip number 0, one second after midnight. It carries its own
        // balance, and the walk below starts at midnight so that it takes this row in.
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, 残高) "
                                 "VALUES (0, ?, 0, 0, '売上期首', ?, ?, ?, ?)"),
            {db::storageDateTime(QDateTime(day, QTime(0, 0, 1))), billing, billing, yen(amount), yen(amount)});
        ASSERT_FALSE(core::Calc残高(data, billing, QDateTime(day, QTime(0, 0))));
    }

    // One row of the grid; an amount of nullopt leaves the cell empty.
    struct Row
    {
        // An empty name or kind is stored as NULL, which is how a cell that was never filled
        // looks.
        QString name;
        std::optional<qint64> amount;
        bool discount = false;
        QString kind = QStringLiteral("現金");
    };
    void addRows(const QList<Row> &rows)
    {
        for (const Row &r : rows)
            run(work, QStringLiteral("INSERT INTO w入金伝票 (チェック, 名称, 金種, 入金額, 値引き) VALUES (0, ?, ?, ?, ?)"),
                {r.name.isEmpty() ? db::Value() : db::Value(r.name), r.kind.isEmpty() ? db::Value() : db::Value(r.kind),
                 r.amount ? yen(*r.amount) : db::Value(), r.discount});
    }
    // Replaces the grid, while addRows() appends to what is there, for instance after read().
    void grid(const QList<Row> &rows)
    {
        run(work, QStringLiteral("DELETE FROM w入金伝票"));
        addRows(rows);
    }
    void read(QDate day) { ASSERT_FALSE(payments::Read入金伝票(data, work, day)); }
    // The outcome is returned unchecked, so that a test can also expect a save that does not
    // succeed.
    payments::SaveOutcome save(QDate day)
    {
        payments::PaymentSaveContext ctx{data, work, settings, watch};
        return payments::Entry入金伝票(ctx, day);
    }
    // A day's payments typed into a fresh grid and saved.
    void pay(QDate day, const QList<Row> &rows)
    {
        grid(rows);
        // This table is emptied too, so that nothing an earlier read left in the work file takes
        // part in the save.
        run(work, QStringLiteral("DELETE FROM w入金伝票控"));
        ASSERT_EQ(save(day), payments::SaveOutcome::Saved);
    }

    // The running balances of a billing customer in ledger order.
    QList<qint64> balances(const QString &billing)
    {
        QList<qint64> out;
        db::Recordset rs = data.query(QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? "
                                                     "ORDER BY 日付, 伝票番号, 伝票区分, 行番号"),
                                      {billing});
        // -999999 stands for a missing balance, which a plain 0 would hide. cached() uses the same
        // mark, also for a name without a customer row.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? -999999 : rs.value(0).toCurrency().roundedYen());
        return out;
    }
    qint64 cached(const QString &name)
    {
        const db::Value v = data.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = ?"), {name});
        return v.isNull() ? -999999 : v.toCurrency().roundedYen();
    }
    // The payment rows of a day as "請求先名/顧客名/伝票番号/日付/kind/行番号/商品名/入金額".
    QStringList dayRows(QDate day)
    {
        QStringList out;
        // The time is matched exactly: the payments of a day are stored at 23:59:59, so they come
        // after the sales of that day in ledger order.
        db::Recordset rs = data.query(QStringLiteral("SELECT 請求先名, 顧客名, 伝票番号, 日付, 伝票区分, 行番号, 商品名, 入金額 "
                                                     "FROM 顧客元帳 WHERE 日付 = ? AND 伝票区分 IN (21, 23) ORDER BY 行番号, rowid"),
                                      {db::storageDateTime(QDateTime(day, QTime(23, 59, 59)))});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 8; ++i)
                f << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
            out << f.join(u'/');
        }
        return out;
    }
    // The grid's rows as "名称/金種/入金額/値引き".
    QStringList gridRows()
    {
        QStringList out;
        db::Recordset rs = work.query(QStringLiteral("SELECT 名称, 金種, 入金額, 値引き FROM w入金伝票 ORDER BY 行番号"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 4; ++i)
                f << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
            out << f.join(u'/');
        }
        return out;
    }
    // Everything a payment save may touch in the data file, as text.
    QString dataState()
    {
        QStringList out;
        // Taken before and after a call, two equal texts show that the call left these tables
        // alone. The order by rowid makes the text repeatable, and it also shows a row that was
        // deleted and written again under another rowid order.
        for (const char *sql : {"SELECT * FROM 顧客元帳 ORDER BY rowid", "SELECT * FROM 顧客マスタ ORDER BY rowid",
                                "SELECT sname FROM コードマスタ ORDER BY rowid"}) {
            db::Recordset rs = data.query(QString::fromUtf8(sql));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldNames().size(); ++i)
                    out << rs.value(i).debugString();
            // Marks the end of a table, so that values moving from one table to the next cannot
            // give the same text.
            out << QStringLiteral("|");
        }
        return out.join(u',');
    }
};

} // namespace payments_testing
