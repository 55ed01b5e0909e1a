#pragma once

#include "tests/support/datafiles.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace masters_testing {

// Fresh data and work files, with a few business verbs for the tests.
struct MastersFixture : testing_support::DataFilesTest
{
    // Stores a product directly in 商品マスタ.
    void product(int code, const QString &name, const QString &cls = {}, qint64 price = 0)
    {
        run(data, QStringLiteral("INSERT INTO 商品マスタ (code, 名称, 商品区分, 単位, 単価, 非課税, クイック, 売上回数) "
                                 "VALUES (?, ?, ?, '個', ?, 0, 0, 7)"),
            {code, name, cls, db::Value(base::Currency::fromYen(price))});
    }
    // The entries of a kind as stored, "" for a free slot, in code order.
    QStringList kindNames(const QString &kind)
    {
        QStringList out;
        db::Recordset rs = data.query(QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = ? ORDER BY code"), {kind});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QString() : rs.value(0).toString());
        return out;
    }
    // Puts names into a kind's first slots.
    void fillKind(const QString &kind, const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i)
            run(data, QStringLiteral("UPDATE コードマスタ SET sname = ? WHERE kcode = ? AND code = ?"),
                {names[i], kind, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))});
    }
    // A write of the table fails from now on.
    void failWrites(const QString &table, const char *when = "INSERT")
    {
        run(data, QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                      .arg(QString::fromLatin1(when), table));
    }
};

} // namespace masters_testing
