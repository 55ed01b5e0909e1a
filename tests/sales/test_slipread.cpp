#include "postingfixture.h"

#include "sales/linemoney.h"
#include "sales/slipread.h"
#include "tests/support/printers.h"

using namespace sales;
using sales_testing::PostingFixture;

namespace {

const QString A = QStringLiteral("A商店");
const QString B = QStringLiteral("B工業");

class SlipRead : public PostingFixture
{
protected:
    // The slip screen just cleared for a read: the number stays, the date is
    // today, cmbクイック shows the company default, every other field empty.
    売上伝票 cleared(int number)
    {
        売上伝票 s;
        s.伝票番号 = QString::number(number);
        s.日付 = QDate(2024, 4, 15);
        s.クイック = settings.g顧客クイック;
        return s;
    }
    // Every field of a slip value, as text.
    static QStringList fields(const 売上伝票 &s)
    {
        auto v = [](const db::Value &x) { return x.debugString(); };
        return {s.伝票番号, s.日付.toString(u"yyyy/MM/dd"), s.時刻, s.顧客名, s.請求先, s.担当, s.敬称, s.ふりがな, s.郵便番号,
                s.住所1, s.住所2, s.電話番号, s.FAX, s.Mail, s.顧客区分, s.クイック, s.締日, v(s.掛率), s.印刷名, s.印刷名称,
                s.備考, s.税区分, s.税処理, s.税端数, v(s.税計), v(s.税抜計), v(s.合計), v(s.入金),
                s.入金日付.toString(u"yyyy/MM/dd"), s.見積番号,
                s.読込番号 ? QString::number(*s.読込番号) : QStringLiteral("-")};
    }
    // The line table as the grid shows it: every row in stored order.
    QStringList lineTable()
    {
        QStringList out;
        db::Recordset rs = work.query(QStringLiteral("SELECT * FROM w売伝明細 ORDER BY rowid"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                f << rs.value(i).debugString();
            out << f.join(u'|');
        }
        return out;
    }
    // A slip's ledger rows and header (all columns but none of the row ids),
    // and every balance of the ledger.
    QStringList stored(int number)
    {
        QStringList out;
        for (const char *sql : {"SELECT * FROM 顧客元帳 WHERE 伝票番号 = ? ORDER BY 伝票区分, 行番号",
                                "SELECT * FROM 顧客元帳ヘッダ WHERE 伝票番号 = ?"}) {
            db::Recordset rs = data.query(QString::fromUtf8(sql), {number});
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldNames().size(); ++i)
                    out << rs.fieldNames()[i] + u'=' + rs.value(i).debugString();
        }
        out << column(data, QStringLiteral("SELECT ifnull(残高, 'null') FROM 顧客元帳 ORDER BY 日付, 伝票番号, 伝票区分, 行番号"));
        out << column(data, QStringLiteral("SELECT 名称 || ' ' || ifnull(残高, 'null') FROM 顧客マスタ ORDER BY 名称"));
        return out;
    }
};

} // namespace

// A slip read back is the slip that was saved, and saving it again writes
// the same rows: over slips taxed per slip (added, included, none) and per
// invoice, with a payment, memo lines, an exempt line and indentation.
TEST_F(SlipRead, ASlipReadBackIsTheSlipSavedAndSavesAgainUnchanged)
{
    settings.gメモインデント数 = 2;
    settings.g商品インデント数 = 1;
    settings.g顧客クイック = QStringLiteral("する");
    run(data, QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号) VALUES (300)"));
    opening(A, QDate(2007, 1, 1), 1000);
    sell(1, QDate(2007, 3, 1), A, {{QStringLiteral("先の品"), 700}});
    sell(2, QDate(2007, 3, 9), B, {{QStringLiteral("他の品"), 900}});

    struct Case
    {
        const char *name;
        const char *税区分;
        const char *税処理;
        const char *税端数;
        QList<Line> lines;
        qint64 payment;
        bool everyField;
    };
    const QList<Case> cases = {
        {"added tax per slip, every field, a payment", "外税", "伝票", "切り捨て",
         {{QStringLiteral(" りんご"), 1234}, {QStringLiteral(" 送料"), 500, false, true}, {QStringLiteral(" みかん"), -200}},
         5000, true},
        {"included tax per slip, memo lines", "内税", "伝票", "四捨五入",
         {{QStringLiteral("  お届けは月曜"), 0, true}, {QStringLiteral(" りんご"), 1050}, {QStringLiteral("  以上"), 0, true}},
         0, false},
        {"no tax", "非課税", "伝票", "切り上げ", {{QStringLiteral(" 手数料"), 300}}, 0, false},
        {"tax per invoice", "外税", "請求書", "切り捨て",
         {{QStringLiteral(" りんご"), 3000}, {QStringLiteral("  月末締め"), 0, true}}, 1000, false},
    };
    int number = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++number;
        lines(c.lines);
        売上伝票 s = slip(number, QDate(2007, 3, 5), A);
        s.税区分 = QString::fromUtf8(c.税区分);
        s.税処理 = QString::fromUtf8(c.税処理);
        s.税端数 = QString::fromUtf8(c.税端数);
        s.請求先 = A;  // a read shows the billing customer the save stored
        if (c.everyField) {
            s.請求先 = B;
            s.担当 = QStringLiteral("佐藤");
            s.敬称 = QStringLiteral("様");
            s.ふりがな = QStringLiteral("えーしょうてん");
            s.郵便番号 = QStringLiteral("100-0001");
            s.住所1 = QStringLiteral("千代田区");
            s.住所2 = QStringLiteral("1-1 'ビル'");
            s.電話番号 = QStringLiteral("03-1111-2222");
            s.FAX = QStringLiteral("03-1111-3333");
            s.Mail = QStringLiteral("a@example.jp");
            s.顧客区分 = QStringLiteral("卸");
            s.クイック = QStringLiteral("しない");
            s.締日 = QStringLiteral("20");
            s.掛率 = 80.0;
            s.印刷名称 = QStringLiteral("A商店 本店");
            s.備考 = QStringLiteral("至急");
            s.見積番号 = QStringLiteral("300");
            s.入金日付 = QDate(2007, 3, 6);
        }
        s.入金 = c.payment ? yen(c.payment) : db::Value();
        Calc伝票合計of(work, settings, s);
        const QStringList shown = lineTable();
        ASSERT_EQ(save(s), SaveOutcome::Saved);
        const QStringList before = stored(number);

        ASSERT_FALSE(Clear伝票明細(work));
        run(work, QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'stale' WHERE 行番号 = 50"));
        売上伝票 back = cleared(number);
        ASSERT_TRUE(Read売上伝票(data, work, settings, number, back));

        売上伝票 expected = s;
        expected.時刻 = QStringLiteral("14:05:30");
        expected.読込番号 = number;
        EXPECT_EQ(fields(back), fields(expected));
        EXPECT_EQ(lineTable(), shown);

        // Corrected later in the day: the same rows, times and balances.
        clock = QTime(18, 0, 0);
        ASSERT_EQ(save(back), SaveOutcome::Saved);
        EXPECT_EQ(stored(number), before);
        clock = QTime(14, 5, 30);
    }
}

// Null columns leave the cleared fields; empty tax columns take the company's
// settings; 敬称, 掛率, 印刷名称 and 入金日 are emptied, クイック becomes
// しない. A header without ledger rows keeps today's date and no time.
TEST_F(SlipRead, AHeaderOfNullsKeepsTheClearedFieldsAndTheCompanyTaxSettings)
{
    settings.g税区分 = QStringLiteral("内税");
    settings.g税処理 = QStringLiteral("請求書");
    settings.g税端数 = QStringLiteral("四捨五入");
    run(data, QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 税区分, 税処理) VALUES (5, '', NULL)"));
    売上伝票 s = cleared(5);
    s.顧客名 = QStringLiteral("kept");
    s.備考 = QStringLiteral("kept");
    s.敬称 = QStringLiteral("殿");
    s.印刷名称 = QStringLiteral("gone");
    s.掛率 = 90.0;
    s.入金日付 = QDate(2020, 1, 1);
    s.クイック = QStringLiteral("する");
    run(work, QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'stale' WHERE 行番号 = 1"));

    ASSERT_TRUE(Read売上伝票(data, work, settings, 5, s));
    EXPECT_EQ(s.顧客名, QStringLiteral("kept"));
    EXPECT_EQ(s.備考, QStringLiteral("kept"));
    EXPECT_EQ(s.税区分, QStringLiteral("内税"));
    EXPECT_EQ(s.税処理, QStringLiteral("請求書"));
    EXPECT_EQ(s.税端数, QStringLiteral("四捨五入"));
    EXPECT_EQ(s.敬称, QString());
    EXPECT_EQ(s.印刷名称, QString());
    EXPECT_TRUE(s.掛率.isNull());
    EXPECT_FALSE(s.入金日付.isValid());
    EXPECT_EQ(s.クイック, QStringLiteral("しない"));
    EXPECT_EQ(s.日付, QDate(2024, 4, 15));
    EXPECT_EQ(s.時刻, QString());
    EXPECT_EQ(s.読込番号, 5);
    EXPECT_EQ(column(work, QStringLiteral("SELECT count(*) FROM w売伝明細 WHERE 商品名 IS NOT NULL")), QStringList{"0"});
    EXPECT_EQ(column(work, QStringLiteral("SELECT count(*) FROM w売伝明細")), QStringList{"100"});
}

// A number without a header reads nothing: the slip and its lines stay as
// the clearing left them, and no slip is marked as read.
TEST_F(SlipRead, ANumberWithoutAHeaderReadsNothing)
{
    sell(1, QDate(2007, 3, 1), A, {{QStringLiteral("品"), 700}});
    run(data, QStringLiteral("DELETE FROM 顧客元帳ヘッダ"));
    run(work, QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'on screen' WHERE 行番号 = 1"));
    for (int number : {1, 2}) {
        売上伝票 s = cleared(number);
        EXPECT_FALSE(Read売上伝票(data, work, settings, number, s));
        EXPECT_EQ(fields(s), fields(cleared(number)));
        EXPECT_EQ(column(work, QStringLiteral("SELECT 商品名 FROM w売伝明細 WHERE 行番号 = 1")), QStringList{"on screen"});
    }
}

// A slip of more lines than the grid's 100 rows (data from elsewhere) comes
// back whole, in rows of its own after the 100th, and saving it again keeps
// every line.
TEST_F(SlipRead, MoreThanAHundredLinesComeBackWhole)
{
    run(data, QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 名称, 請求先名, 税区分, 税処理, 税端数) "
                             "VALUES (8, '2007-04-01 00:00:00', ?, ?, '外税', '請求書', '切り捨て')"),
        {A, A});
    for (int i = 0; i < 120; ++i)
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 金額, メモ, 非課税, 顧客名, 請求先名) "
                                 "VALUES (8, '2007-04-01 10:00:00', ?, 1, ?, 10, 0, 0, ?, ?)"),
            {i, QStringLiteral("品%1").arg(i, 3, 10, QLatin1Char('0')), A, A});
    売上伝票 s = cleared(8);
    ASSERT_TRUE(Read売上伝票(data, work, settings, 8, s));
    const QStringList rows = column(work, QStringLiteral("SELECT 行番号 || ' ' || 商品名 FROM w売伝明細 ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 120);
    EXPECT_EQ(rows[0], QStringLiteral("1 品000"));
    EXPECT_EQ(rows[99], QStringLiteral("100 品099"));
    EXPECT_EQ(rows[119], QStringLiteral("120 品119"));
    EXPECT_EQ(s.税抜計.toCurrency(), base::Currency::fromYen(1200));
    EXPECT_EQ(s.時刻, QStringLiteral("10:00:00"));

    ASSERT_EQ(save(s), SaveOutcome::Saved);
    EXPECT_EQ(column(data, QStringLiteral("SELECT count(*) || ' ' || sum(金額) || ' ' || max(行番号) FROM 顧客元帳 "
                                          "WHERE 伝票番号 = 8 AND 伝票区分 = 1")),
              QStringList{"120 1200 119"});
}

// The estimate's header and lines become a new slip under the handed-over
// number; empty flags of the estimate's lines become No; the link between
// the two is written when the slip is saved.
TEST_F(SlipRead, AnEstimateBecomesANewSlipAndIsLinkedWhenSaved)
{
    settings.g税区分 = QStringLiteral("外税");
    settings.g税処理 = QStringLiteral("伝票");
    settings.g税端数 = QStringLiteral("切り捨て");
    settings.g顧客クイック = QStringLiteral("しない");
    run(data, QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号) VALUES (300)"));
    run(work, QStringLiteral("INSERT INTO w見積転記ヘッダ (伝票番号, 日付, 名称, 担当者, ふりがな, 郵便番号, 住所1, 住所2, 税区分, "
                             "税端数, 電話番号, 敬称, Email, クイック, 顧客区分, 掛率, FAX, 締日, 税処理) "
                             "VALUES (42, '2007/06/25', ?, '佐藤', 'えー', '100-0001', '千代田区', '1-1', '', NULL, "
                             "'03-1', '', 'a@example.jp', NULL, '卸', NULL, '03-2', '0', NULL)"),
        {A});
    // Three product lines and a memo line, as the estimate screen holds them
    // (its flags start empty), then its empty rows.
    run(work, QStringLiteral("INSERT INTO w見積明細 (行番号, 商品コード, 商品名, 数量, 単価, 金額, 非課税, メモ, Bold) VALUES "
                             "(1, 7, ' りんご', 2, 500, 1000, NULL, NULL, NULL), (2, NULL, ' 新しい品', 1, 300, 300, 0, 0, 0), "
                             "(3, NULL, '  お届けは月曜', NULL, NULL, NULL, NULL, 1, 1), (4, NULL, ' 送料', 1, 200, 200, 1, 0, 0)"));
    for (int i = 5; i <= 30; ++i)
        run(work, QStringLiteral("INSERT INTO w見積明細 (行番号) VALUES (?)"), {i});

    売上伝票 s;
    s.日付 = QDate(2024, 4, 15);
    ASSERT_TRUE(Read見積転記(work, settings, QStringLiteral("42"), QStringLiteral("300"), s, QDate(2024, 4, 15)));
    EXPECT_EQ(s.伝票番号, QStringLiteral("42"));
    EXPECT_EQ(s.見積番号, QStringLiteral("300"));
    EXPECT_EQ(s.日付, QDate(2007, 6, 25));
    EXPECT_EQ(s.顧客名, A);
    EXPECT_EQ(s.担当, QStringLiteral("佐藤"));
    EXPECT_EQ(s.住所2, QStringLiteral("1-1"));
    EXPECT_EQ(s.締日, QStringLiteral("0"));
    EXPECT_EQ(s.税区分, QStringLiteral("外税"));
    EXPECT_EQ(s.税端数, QStringLiteral("切り捨て"));
    EXPECT_EQ(s.税処理, QStringLiteral("伝票"));
    EXPECT_EQ(s.敬称, QString());
    EXPECT_EQ(s.クイック, QStringLiteral("しない"));
    EXPECT_TRUE(s.掛率.isNull());
    EXPECT_EQ(s.Mail, QStringLiteral("a@example.jp"));
    EXPECT_EQ(s.FAX, QStringLiteral("03-2"));
    EXPECT_FALSE(s.読込番号.has_value());
    EXPECT_EQ(s.時刻, QString());
    // 1,300 taxable (the empty flag counts as taxable), 200 exempt, 5 % added.
    EXPECT_EQ(s.税抜計.toCurrency(), base::Currency::fromYen(1500));
    EXPECT_EQ(s.税計.toCurrency(), base::Currency::fromYen(65));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 行番号 || ' ' || ifnull(商品名, '') || ' ' || 非課税 || メモ || Bold || 実績取得 || 小計 "
                                          "FROM w売伝明細 ORDER BY rowid LIMIT 5")),
              QStringList({"1  りんご 00000", "2  新しい品 00000", "3   お届けは月曜 01100", "4  送料 10000", "5  00000"}));
    EXPECT_EQ(column(work, QStringLiteral("SELECT count(*) FROM w売伝明細")), QStringList{"30"});

    // Saved: the slip carries the estimate's number and the estimate the slip's.
    settings.g商品登録 = true;
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    EXPECT_EQ(column(data, QStringLiteral("SELECT 見積番号 FROM 顧客元帳ヘッダ WHERE 伝票番号 = 42")), QStringList{"300"});
    EXPECT_EQ(column(data, QStringLiteral("SELECT 売上伝票番号 FROM 見積書ヘッダ WHERE 伝票番号 = 300")), QStringList{"42"});
    EXPECT_EQ(column(data, QStringLiteral("SELECT 商品名 || ' ' || 非課税 || メモ FROM 顧客元帳 WHERE 伝票番号 = 42 AND 伝票区分 = 1 "
                                          "ORDER BY 行番号")),
              QStringList({"りんご 00", "新しい品 00", "お届けは月曜 01", "送料 10"}));
    // A typed product of the estimate is registered like one typed on a slip.
    EXPECT_EQ(column(data, QStringLiteral("SELECT count(*) FROM 商品マスタ WHERE 名称 = '新しい品'")), QStringList{"1"});
}

// Without a header row the lines still come over and are totalled, and the
// header and numbers stay; an estimate without a date gives today's slip;
// an unsaved slip leaves the estimate unlinked.
TEST_F(SlipRead, AnEstimateWithoutHeaderOrDateStillBringsItsLines)
{
    run(work, QStringLiteral("INSERT INTO w見積明細 (行番号, 商品名, 数量, 単価, 金額) VALUES (1, 'りんご', 1, 1000, 1000)"));
    売上伝票 s;
    s.伝票番号 = QStringLiteral("kept");
    EXPECT_FALSE(Read見積転記(work, settings, QStringLiteral("42"), QStringLiteral("300"), s, QDate(2024, 4, 15)));
    EXPECT_EQ(s.伝票番号, QStringLiteral("kept"));
    EXPECT_EQ(s.見積番号, QString());
    EXPECT_EQ(s.税抜計.toCurrency(), base::Currency::fromYen(1000));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 商品名 FROM w売伝明細")), QStringList{"りんご"});

    run(work, QStringLiteral("INSERT INTO w見積転記ヘッダ (伝票番号, 日付, 名称, 締日) VALUES (42, '', ?, NULL)"), {A});
    s = 売上伝票();
    ASSERT_TRUE(Read見積転記(work, settings, QStringLiteral("42"), QStringLiteral("300"), s, QDate(2024, 4, 15)));
    EXPECT_EQ(s.日付, QDate(2024, 4, 15));
    EXPECT_EQ(s.締日, QString());
}
