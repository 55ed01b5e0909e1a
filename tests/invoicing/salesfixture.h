/*
 * Sets up what printing an invoice from the sales list starts from: rows in w売上一覧, the fields of
 * the invoice panel and one customer. A test adds rows, has fill turn them into print data, and
 * reads the outcome back from w請求明細印刷 as text. The panel's amounts are fixed texts and do not
 * follow the rows. A derived fixture with its own SetUp must call this one first.
 */
#pragma once

#include "invoicefixture.h"
#include "invoicing/salesinvoice.h"

namespace invoicing_testing {

using namespace invoicing;

// The sales list's rows as its read leaves them in w売上一覧, and its
// invoice panel's fields.
struct SalesListFixture : InvoiceFixture
{
    core::PrintFormCache forms;
    core::PrintHeader inv;
    core::CurrentRecords current;
    // Filled by position, so the order must match the fields of the struct. Amounts and period are
    // texts as displayed, while the day after them is a real date.
    SalesListInvoiceFields f{QStringLiteral("青山商店"), QStringLiteral("3,800"), QStringLiteral("22,500"),
                             QStringLiteral("1,770"), QStringLiteral("4,200"), QStringLiteral("300"),
                             QStringLiteral("21,570"), QStringLiteral("24/04/21"), QStringLiteral("24/05/20"),
                             QStringLiteral("B-401"), QDate(2024, 5, 21), QStringLiteral("1"), QDate(), QString(),
                             QString()};

    void SetUp() override
    {
        // The table belongs to the sales list; made here when the schema
        // does not hold it yet, with the columns the list writes.
        run(work, QStringLiteral("CREATE TABLE IF NOT EXISTS \"w売上一覧\" (\"行番号\" INTEGER, \"日付\" DATETIME, "
                                 "\"伝票番号\" INTEGER, \"伝票名\" TEXT, \"伝票区分\" INTEGER, \"商品名\" TEXT, \"数量\" DOUBLE, "
                                 "\"単位\" TEXT, \"単価\" CURRENCY, \"金額\" CURRENCY, \"残高\" CURRENCY, \"メモ\" BOOLEAN, "
                                 "\"顧客コード\" INTEGER, \"担当者\" TEXT, \"商品コード\" INTEGER, \"入金額\" CURRENCY)"));
        // CREATE TABLE IF NOT EXISTS leaves a table that is already there with its rows, so it is
        // emptied in either case.
        run(work, QStringLiteral("DELETE FROM w売上一覧"));
        customer(QStringLiteral("青山商店"));
    }
    struct Row
    {
        std::optional<QDate> day;
        std::optional<qint64> number;
        // Unset stores NULL, which differs from an empty name.
        std::optional<QString> product = QStringLiteral("品");
        std::optional<double> quantity;
        std::optional<double> price;
        qint64 amount = 0;
        bool memo = false;
    };
    void row(const Row &r)
    {
        // Row number and balance are 0 throughout, so only the order of insertion tells the
        // sequence. Unlike post in the base fixture, the price keeps its fraction: 12.5 stays
        // 12.5.
        run(work, QStringLiteral("INSERT INTO w売上一覧 (行番号, 日付, 伝票番号, 商品名, 数量, 単位, 単価, 金額, 残高, メモ) "
                                 "VALUES (0, ?, ?, ?, ?, '個', ?, ?, 0, ?)"),
            {r.day ? db::Value(*r.day) : db::Value(), db::Value::from(r.number), db::Value::from(r.product),
             db::Value::from(r.quantity), r.price ? db::Value(base::Currency::fromDouble(*r.price)) : db::Value(),
             yen(r.amount), r.memo});
    }
    bool fill(const QString &paper = QStringLiteral("B-401"))
    {
        // The paper must be a name salesListSheet knows, as its result is dereferenced at once. It
        // picks the sheet only; f.paper keeps its value. A false result means the call did not
        // report the data as ready, while an error fails the test separately.
        bool ready = false;
        const db::Error e =
            SetPrnData請求書_売上一覧(data, work, settings, forms, current, inv, *salesListSheet(paper), f, &ready);
        EXPECT_FALSE(e) << qPrintable(e.text());
        return ready;
    }
    QStringList printed()
    {
        // Ordered by rowid, so the rows come back as they were inserted.
        return joinedRows(work, QStringLiteral("SELECT 日付, 伝票番号, 商品名, 数量, 数量小数部, 単価, 単価小数部, メモ "
                                               "FROM w請求明細印刷 ORDER BY rowid"));
    }
};

// One row to a line, so a failed comparison is readable in the test output.
inline std::string lines(const QStringList &rows) { return rows.join(u'\n').toStdString(); }

} // namespace invoicing_testing
