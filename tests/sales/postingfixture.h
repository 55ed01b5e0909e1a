#pragma once

#include "core/balance.h"
#include "sales/slipsave.h"
#include "sales/worktables.h"
#include "salesfixture.h"

#include <QDateTime>
#include <QList>

namespace sales_testing {

// A shop with business verbs: slips are written into the screen's lines and
// saved as the screen saves them; the ledger is read back in ledger order.
struct PostingFixture : SalesFixture
{
    core::Settings settings = [] {
        core::Settings s;
        s.g内税消費税表示 = QStringLiteral("しない");
        return s;
    }();
    core::WatchRecord watch;
    QTime clock = QTime(14, 5, 30);
    bool answerReplace = false;

    void SetUp() override { ASSERT_FALSE(sales::Clear伝票明細(work)); }

    sales::売上伝票 slip(int number, QDate date, const QString &customer, const QString &taxing = QStringLiteral("伝票"))
    {
        sales::売上伝票 s;
        s.伝票番号 = QString::number(number);
        s.日付 = date;
        s.顧客名 = customer;
        s.税区分 = QStringLiteral("外税");
        s.税処理 = taxing;
        s.税端数 = QStringLiteral("切り捨て");
        s.クイック = QStringLiteral("する");
        return s;
    }
    // The slip's lines, from the top of the grid; an empty name leaves a blank row.
    struct Line
    {
        QString name;
        qint64 amount = 0;
        bool memo = false;
        bool exempt = false;
        int code = 0;
    };
    void lines(const QList<Line> &ls)
    {
        ASSERT_FALSE(sales::Clear伝票明細(work));
        int row = 1;
        for (const Line &l : ls) {
            if (!l.name.isEmpty())
                run(work, QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 金額 = ?, 数量 = ?, 単価 = ?, メモ = ?, 非課税 = ?, "
                                         "商品コード = ?, 単位 = ? WHERE 行番号 = ?"),
                    {l.name, l.memo ? db::Value() : yen(l.amount), l.memo ? db::Value() : db::Value(1.0),
                     l.memo ? db::Value() : yen(l.amount), l.memo, l.exempt, l.code ? db::Value(l.code) : db::Value(),
                     l.memo ? db::Value() : db::Value(QStringLiteral("個")), row});
            ++row;
        }
    }
    sales::SaveOutcome save(sales::売上伝票 &s)
    {
        sales::SaveContext ctx{data, work, settings, watch};
        ctx.now = [this] { return clock; };
        ctx.confirmReplace = [this](qint64) { return answerReplace; };
        return sales::Entry売上伝票(ctx, s);
    }
    // A sale: lines, tax per slip at 5 % added, saved.
    sales::売上伝票 sell(int number, QDate date, const QString &customer, const QList<Line> &ls,
                         qint64 payment = 0, const QString &billing = {})
    {
        lines(ls);
        sales::売上伝票 s = slip(number, date, customer);
        s.請求先 = billing;
        qint64 total = 0;
        for (const Line &l : ls)
            total += l.memo ? 0 : l.amount;
        s.税計 = yen(total * 5 / 100);
        s.税抜計 = yen(total);
        s.合計 = yen(total + total * 5 / 100);
        s.入金 = payment ? yen(payment) : db::Value();
        EXPECT_EQ(save(s), sales::SaveOutcome::Saved);
        return s;
    }
    // A day's payment of the payment slip, as it posts it.
    void payment(const QString &billing, QDate day, qint64 amount)
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 入金額) "
                                 "VALUES (9999999, ?, 0, 21, '現金', ?, ?, ?)"),
            {db::storageDateTime(QDateTime(day, QTime(23, 59, 59))), billing, billing, yen(amount)});
        ASSERT_FALSE(core::Calc残高(data, billing, QDateTime(day, QTime(0, 0))));
    }
    // The customer's own closing day (Null: month end), which its invoice
    // periods follow.
    void closes(const QString &billing, const db::Value &day)
    {
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM 顧客マスタ WHERE 名称 = ?)"),
            {billing, billing});
        run(data, QStringLiteral("UPDATE 顧客マスタ SET 締日 = ? WHERE 名称 = ?"), {day, billing});
    }
    void opening(const QString &billing, QDate day, qint64 amount)
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, 残高) "
                                 "VALUES (0, ?, 0, 0, '売上期首', ?, ?, ?, ?)"),
            {db::storageDateTime(QDateTime(day, QTime(0, 0, 1))), billing, billing, yen(amount), yen(amount)});
    }
    // Rows of a slip as "kind/line/日付/金額/入金額/商品名".
    QStringList slipRows(int number)
    {
        return joinedRows(data, QStringLiteral("SELECT 伝票区分, 行番号, 日付, 金額, 入金額, 商品名, 顧客名, 請求先名 "
                                               "FROM 顧客元帳 WHERE 伝票番号 = ? ORDER BY 伝票区分, 行番号"),
                          {number});
    }
    // The invoice-period tax rows of a billing customer: "日付 kind 税区分 金額 内税額".
    QStringList taxRows(const QString &billing)
    {
        return joinedRows(data, QStringLiteral("SELECT 日付, 伝票区分, 税区分, 金額, 内税額 FROM 顧客元帳 "
                                               "WHERE 請求先名 = ? AND 伝票区分 IN (15, 16) ORDER BY 日付"),
                          {billing}, u' ');
    }
};

} // namespace sales_testing
