#pragma once

// A slip on the slip screen's work table and its screen fields, the company
// settings the slip sheets print, and the print context over them.

#include "reports/reports/slipsheets.h"
#include "sales/worktables.h"
#include "sheetfixture.h"

namespace reports_testing {

struct SlipLine
{
    int row;                      // 行番号
    QVariant 商品名 = QStringLiteral("商品");
    QVariant 数量 = 1.0;
    QVariant 単価 = 1000LL;       // yen
    QString 単位 = QStringLiteral("個");
    QVariant 金額 = 1000LL;
    bool メモ = false;
    bool Bold = false;
    int 商品コード = 0;
};

struct SlipFixture : SheetFixture
{
    reports::SlipFields fields;
    reports::SlipPrintContext context{data, work, forms, prn, settings};

    SlipFixture()
    {
        const db::Error e = sales::Clear伝票明細(work);
        EXPECT_FALSE(e) << qPrintable(e.message());
        setCompany();
        settings.g取引銀行1 = QStringLiteral("北浜銀行 本店 普通 1234567");
        settings.g取引銀行2 = QStringLiteral("梅田銀行 駅前支店 当座 7654321");
        settings.g年号 = QStringLiteral("和暦");

        fields.伝票番号 = QStringLiteral("1024");
        fields.日付 = QStringLiteral("平成 13年05月20日");
        fields.郵便番号 = QStringLiteral("1000001");
        fields.住所1 = QStringLiteral("東京都千代田区千代田1-1");
        fields.住所2 = QStringLiteral("千代田ビル3階");
        fields.電話番号 = QStringLiteral("03-1234-5678");
        fields.顧客名 = QStringLiteral("株式会社山田商店");
        fields.敬称 = QStringLiteral("御中");
        fields.担当 = QStringLiteral("佐藤");
        fields.入金 = Currency::fromYen(5000);
        fields.入金日付 = QDate(2001, 5, 20);
        fields.税抜計 = Currency::fromYen(123456);
        fields.税計 = Currency::fromYen(6172);
        fields.合計 = Currency::fromYen(129628);
        fields.備考 = QStringLiteral("毎度ありがとうございます");
        fields.但書 = QStringLiteral("お品代として");
    }

    static db::Value value(const QVariant &v)
    {
        if (!v.isValid())
            return {};
        switch (v.typeId()) {
        case QMetaType::Double: return db::Value(v.toDouble());
        case QMetaType::LongLong: return db::Value(Currency::fromYen(v.toLongLong()));
        default: return db::Value(v.toString());
        }
    }

    // One line into its row of the grid's table.
    void line(const SlipLine &l)
    {
        exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 数量 = ?, 単価 = ?, 単位 = ?, 金額 = ?, メモ = ?, Bold = ?, "
                            "商品コード = ? WHERE 行番号 = ?"),
             {value(l.商品名), value(l.数量), value(l.単価), db::Value(l.単位), value(l.金額), l.メモ, l.Bold,
              l.商品コード, l.row});
    }
    // Lines 1 to n: 商品n, quantity n, price 100 × n.
    void lines(int n, int from = 1)
    {
        for (int i = from; i < from + n; ++i)
            line({i, QStringLiteral("商品%1").arg(i), double(i), 100LL * i, QStringLiteral("個"), 100LL * i * i});
    }

    reports::SlipPrintRun print(const QString &paper, bool withDate = true)
    {
        return reports::runSlipPrint(reports::slipPaper(paper), fields, withDate, context);
    }
    // All pages of a print's runs, one list (each run one sheet page).
    static QList<report::Page> pagesOf(const reports::SlipPrintRun &run)
    {
        QList<report::Page> pages;
        for (const report::PageList &r : run.runs)
            for (qsizetype i = 0; i < r.count(); ++i)
                pages.append(r.page(i));
        return pages;
    }
    // The 商品名 column of w売伝明細印刷 in the order written.
    QStringList printTable(const QString &column = QStringLiteral("商品名"))
    {
        QStringList out;
        db::Recordset rs = work.query(QStringLiteral("SELECT %1 FROM w売伝明細印刷 ORDER BY rowid").arg(column));
        for (; !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
        return out;
    }
};

} // namespace reports_testing
