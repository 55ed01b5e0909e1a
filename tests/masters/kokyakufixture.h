#pragma once

// Business verbs for the customer tests: customers in 顧客マスタ, ledger rows
// billed to a name, ticks in the customer list.

#include "fixture.h"
#include "tests/support/printers.h"

namespace masters_testing {

struct KokyakuFixture : MastersFixture
{
    // Stores a customer directly; code given by the table.
    qint64 customer(const QString &name, const QString &reading, const QString &cls = {}, const QString &postal = {},
                    const QString &honorific = {})
    {
        run(data,
            "INSERT INTO 顧客マスタ (名称, ふりがな, 顧客区分, 郵便番号, 住所1, 住所2, 電話番号, 敬称, 請求先名) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {name, reading, cls.isEmpty() ? db::Value() : db::Value(cls), postal.isEmpty() ? db::Value() : db::Value(postal),
             name + "の住所1", db::Value(), "03-0000-0000", honorific.isEmpty() ? db::Value() : db::Value(honorific), name});
        return data.lastInsertRowId();
    }
    // A sales line posted to the ledger under a billing customer.
    void sale(const QString &billedTo, const QString &deliveredTo = {})
    {
        run(data,
            "INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 顧客名, 請求先名, 金額, 残高) "
            "VALUES (1, '2024-04-01 10:00:00', 1, 1, ?, ?, 1000, 1000)",
            {deliveredTo.isEmpty() ? billedTo : deliveredTo, billedTo});
    }
    void tick(const QString &name)
    {
        run(work, "UPDATE w顧客一覧 SET チェック = 1 WHERE 名称 = ?", {name});
    }
    QStringList customers() { return column(data, "SELECT 名称 FROM 顧客マスタ ORDER BY code"); }
    QStringList listed() { return column(work, "SELECT 名称 FROM w顧客一覧 ORDER BY rowid"); }
};

} // namespace masters_testing
