#pragma once

// Slip headers and sales lines as the slip save leaves them, for the totals
// and the rankings to read, and their work tables read back.

#include "tests/support/datafiles.h"

#include <QDate>
#include <QDateTime>

namespace aggregates_testing {

struct AggregateFixture : testing_support::DataFilesTest
{
    int nextSlip = 1;

    // A sales slip of that day: its header with the totals before and after tax.
    void slip(QDate day, const QString &customer, qint64 beforeTax, qint64 amount, const QString &klass = {})
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称, 顧客区分, 税抜計, 金額) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {nextSlip++, db::storageDateTime(QDateTime(day, QTime(0, 0))), customer,
             customer.isNull() ? db::Value() : db::Value(customer), klass.isEmpty() ? db::Value() : db::Value(klass),
             yen(beforeTax), yen(amount)});
    }
    // A slip of that day whose totals are both one amount.
    void sale(QDate day, qint64 amount, const QString &customer = QStringLiteral("山田商店"))
    {
        slip(day, customer, amount, amount);
    }
    // A ledger line of a kind (1: a sales line) at that moment.
    void line(const QDateTime &when, const db::Value &product, double quantity, const db::Value &amount,
              const QString &category = {}, int kind = 1)
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 伝票区分, 行番号, 請求先名, 顧客名, 商品名, 商品区分, 数量, 金額) "
                                 "VALUES (?, ?, ?, ?, '山田商店', '山田商店', ?, ?, ?, ?)"),
            {nextSlip++, db::storageDateTime(when), kind, 1, product,
             category.isEmpty() ? db::Value() : db::Value(category), quantity, amount});
    }
    // Every row of a work table in table order: its columns joined by "/",
    // "-" for no value, a double with two decimals.
    QStringList table(const QString &name)
    {
        QStringList out;
        db::Recordset rs = work.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoteName(name)));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldNames().size(); ++i) {
                const db::Value v = rs.value(i);
                if (v.isNull())
                    f << QStringLiteral("-");
                else if (v.kind() == db::Value::Kind::Double)
                    f << QString::number(v.toDouble(), 'f', 2);
                else
                    f << v.toString();
            }
            out << f.join(u'/');
        }
        return out;
    }
};

} // namespace aggregates_testing
