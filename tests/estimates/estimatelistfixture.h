#pragma once

// Business verbs for the estimate list tests: estimates stored straight into
// 見積書ヘッダ and 見積書, and what the list holds.

#include "tests/support/datafiles.h"
#include "tests/support/printers.h"

#include <QDate>

namespace estimates_testing {

// One stored estimate; empty texts and a null date are stored as no value.
struct Estimate
{
    qint32 number;
    QDate date;
    QString name;
    qint64 amount = 0;  // yen
    QString subject;
    QString person;
    QString rank;
    QString slip;       // the sales slip it went into
};

inline db::Value orNull(const QString &s) { return s.isEmpty() ? db::Value() : db::Value(s); }

inline void execOrFail(db::Database &d, const QString &sql, const db::Params &p)
{
    const db::Error e = d.exec(sql, p);
    ASSERT_FALSE(e) << qPrintable(e.text());
}

// The header and two item lines and a tax row, as a save writes them.
inline void storeEstimate(db::Database &d, const Estimate &e)
{
    execOrFail(d,
               "INSERT INTO 見積書ヘッダ (伝票番号, 日付, 名称, 金額, 件名, 担当者, ランク, 売上伝票番号, 税抜計, 消費税) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
               {e.number, e.date.isValid() ? db::Value(e.date) : db::Value(), orNull(e.name),
                db::Value(base::Currency::fromYen(e.amount)), orNull(e.subject), orNull(e.person), orNull(e.rank),
                orNull(e.slip), db::Value(base::Currency::fromYen(e.amount))});
    for (int line = 0; line < 2; ++line)
        execOrFail(d, "INSERT INTO 見積書 (伝票番号, 顧客名, 伝票区分, 日付, 行番号, 商品名) VALUES (?, ?, 1, ?, ?, ?)",
                   {e.number, orNull(e.name), db::Value(e.date), line, QStringLiteral("品%1").arg(line)});
    execOrFail(d, "INSERT INTO 見積書 (伝票番号, 顧客名, 伝票区分, 日付, 行番号, 商品名) VALUES (?, ?, 5, ?, 1, ' 消費税')",
               {e.number, orNull(e.name), db::Value(e.date)});
}

// The first column of every row, "<null>" for no value.
inline QStringList columnOf(db::Database &d, const QString &sql)
{
    QStringList out;
    db::Recordset rs = d.query(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
    return out;
}

struct EstimateFiles : testing_support::DataFilesTest
{
    void estimate(const Estimate &e) { storeEstimate(data, e); }
    // The estimate numbers as the list holds them, in its order.
    QStringList listed() { return columnOf(work, "SELECT 伝票番号 FROM w見積一覧 ORDER BY rowid"); }
    QStringList headers() { return columnOf(data, "SELECT 伝票番号 FROM 見積書ヘッダ ORDER BY 伝票番号"); }
    QStringList linesOf() { return columnOf(data, "SELECT DISTINCT 伝票番号 FROM 見積書 ORDER BY 伝票番号"); }
};

} // namespace estimates_testing
