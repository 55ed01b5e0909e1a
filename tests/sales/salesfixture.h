/*
 * Puts rows into the master and history tables of the data database, so that sales tests start
 * from known products, customers and codes.
 */
#pragma once

#include "tests/support/datafiles.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace sales_testing {

// Fresh data and work files, and the master rows the slip's lists read.
struct SalesFixture : testing_support::DataFilesTest
{
    void product(int code, const QString &name, const QString &reading, bool quick = false, qint64 price = 100)
    {
        run(data, QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 単位, 単価, クイック) VALUES (?, ?, ?, '個', ?, ?)"),
            {code, name, reading, db::Value(base::Currency::fromYen(price)), quick});
    }
    void customer(const QString &name, const QString &reading, const QString &quick = QStringLiteral("する"))
    {
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック) VALUES (?, ?, ?)"), {name, reading, quick});
    }
    // Stores the unit as 箱 where product() stores 個, so a row's unit tells which table it was read
    // from.
    void history(const QString &customer, int code, const QString &name, int times, qint64 price = 100)
    {
        run(data, QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code, 名称, 単位, 単価, 回数) VALUES (?, ?, ?, '箱', ?, ?)"),
            {customer, code, name, db::Value(base::Currency::fromYen(price)), times});
    }
    // Puts a value into the code of a kind ("01" … "99").
    void code(const QString &kind, int code, const QString &value)
    {
        // Codes are stored as two digits, so 3 becomes "03". As an UPDATE it only changes a row
        // that already exists; an unknown kind or code leaves the table as it was.
        run(data, QStringLiteral("UPDATE コードマスタ SET sname = ? WHERE kcode = ? AND code = ?"),
            {value, kind, QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))});
    }
};

} // namespace sales_testing
