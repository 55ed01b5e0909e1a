#pragma once

#include "platform/base/currency.h"
#include "tests/support/testfiles.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

// A logic test over fresh data and work files, both open, with the plain
// verbs every subsystem's fixture builds its business verbs on, and the
// ledger's balances read back.
struct DataFilesTest : ::testing::Test
{
    TestFiles files;
    db::Database data = files.openData();
    db::Database work = files.openWork();

    // A statement that must succeed.
    void run(db::Database &db, const QString &sql, const db::Params &p = {})
    {
        const db::Error e = db.exec(sql, p);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    // The first column of every row, "<null>" for no value.
    QStringList column(db::Database &db, const QString &sql, const db::Params &p = {})
    {
        QStringList out;
        db::Recordset rs = db.query(sql, p);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
        return out;
    }
    qint64 count(db::Database &db, const QString &sql, const db::Params &p = {})
    {
        return db.scalar(sql, p).toLongLong();
    }
    // Every row as its columns joined by sep, "-" for no value.
    QStringList joinedRows(db::Database &db, const QString &sql, const db::Params &p = {}, QChar sep = u'/')
    {
        QStringList out;
        db::Recordset rs = db.query(sql, p);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                f << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
            out << f.join(sep);
        }
        return out;
    }
    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }

    // The running balances of a billing customer in ledger order, -999999
    // for an empty one.
    QList<qint64> balances(const QString &billing)
    {
        QList<qint64> out;
        db::Recordset rs = data.query(QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? "
                                                     "ORDER BY 日付, 伝票番号, 伝票区分, 行番号"),
                                      {billing});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? -999999 : rs.value(0).toCurrency().roundedYen());
        return out;
    }
    // The balance the customer's row keeps, -999999 for none.
    qint64 cached(const QString &name)
    {
        const db::Value v = data.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = ?"), {name});
        return v.isNull() ? -999999 : v.toCurrency().roundedYen();
    }
};

} // namespace testing_support
