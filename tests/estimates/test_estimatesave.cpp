/*
 * Saves estimates through Entry見積書 and checks what is then stored in the data and work files,
 * together with the reading, deleting, input checks, number counter and transfer header around it.
 * A test fills the work table with lines(), builds the header values with estimate() and passes
 * them to save(). The order matters, because the saved lines are taken from the work table and not
 * from the 見積書. The callback given to the save counts the replace questions and returns a preset
 * answer. Triggers that abort a chosen statement stand in for failures, and the stored contents
 * are compared before and after.
 */
#include "core/counters.h"
#include "estimates/estimatesave.h"
#include "estimates/estimatetables.h"
#include "tests/support/datafiles.h"

using namespace estimates;

namespace {

// The apostrophe would end an SQL text early, so a statement that pasted the name in unescaped
// would fail in most of these tests.
const QString kShop = QStringLiteral("山田'商店");

struct EstimateSave : testing_support::DataFilesTest
{
    // Tax calculation is on from the start because the tax row depends on it. The row also needs a
    // tax value, so an estimate without 消費税 saves none.
    core::Settings settings = [] {
        core::Settings s;
        s.g税計算 = true;
        return s;
    }();
    int asked = 0;
    // The default is No. A test that saves over a stored number must set 読込番号 or change this, or
    // the save comes back Declined.
    bool answer = false;

    void SetUp() override { ASSERT_FALSE(Clear見積明細(work)); }

    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }

    struct Line
    {
        QString name;  // empty: the row stays as cleared
        qint64 price = 0;
        double quantity = 1;
        // A memo line keeps its name, but price, quantity, amount and unit are written as Null.
        bool memo = false;
        QString unit = QStringLiteral("個");
    };
    // Each call clears the table first, so the given lines replace those of the call before.
    void lines(const QList<Line> &ls)
    {
        ASSERT_FALSE(Clear見積明細(work));
        int row = 1;
        for (const Line &l : ls) {
            // An entry without a name writes nothing but still takes up its row number, which
            // leaves a gap between the lines.
            if (!l.name.isEmpty())
                run(work, QStringLiteral("UPDATE w見積明細 SET 商品名 = ?, 単価 = ?, 数量 = ?, 金額 = ?, 単位 = ?, メモ = ?, "
                                         "非課税 = 0, 商品区分 = '区分' WHERE 行番号 = ?"),
                    {l.name, l.memo ? db::Value() : yen(l.price), l.memo ? db::Value() : db::Value(l.quantity),
                     l.memo ? db::Value() : yen(qint64(l.price * l.quantity)), l.memo ? db::Value() : db::Value(l.unit),
                     l.memo, row});
            ++row;
        }
    }
    // 読込番号 stays unset, so the estimate counts as typed in and not as read from the file.
    見積書 estimate(int number, const QString &customer = kShop)
    {
        見積書 e;
        e.伝票番号 = QString::number(number);
        e.日付 = QDate(2007, 7, 2);
        e.名称 = customer;
        e.担当者 = QStringLiteral("鈴木");
        e.税区分 = QStringLiteral("外税");
        e.税端数 = QStringLiteral("切り捨て");
        e.クイック = QStringLiteral("しない");
        e.支払条件 = QStringLiteral("現金");
        return e;
    }
    // The context is built anew for each save, so a change to settings or answer between two saves
    // takes effect. The callback disregards the number it is asked about.
    SaveOutcome save(const 見積書 &e)
    {
        SaveContext ctx{data, work, settings, [this](qint32) {
                            ++asked;
                            return answer;
                        }};
        return Entry見積書(ctx, e);
    }
    // Everything a save may touch, as text.
    QString state()
    {
        QStringList out;
        // Each value goes in through debugString(), and a bar closes each table so that values of
        // one cannot pass for values of the next.
        auto dump = [&](db::Database &db, const char *sql) {
            db::Recordset rs = db.query(QString::fromUtf8(sql));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldNames().size(); ++i)
                    out << rs.value(i).debugString();
            out << QStringLiteral("|");
        };
        for (const char *sql : {"SELECT * FROM 見積書 ORDER BY rowid", "SELECT * FROM 見積書ヘッダ ORDER BY rowid",
                                "SELECT * FROM 顧客マスタ ORDER BY rowid", "SELECT * FROM 商品マスタ ORDER BY rowid",
                                "SELECT 見積書番号MAX FROM 自社情報"})
            dump(data, sql);
        // The lines live in the work file, so they are dumped apart from the tables of the data
        // file. They belong in the comparison because a save that adds a product also gives its
        // line a code.
        dump(work, "SELECT * FROM w見積明細 ORDER BY rowid");
        return out.join(u',');
    }
    QStringList rows(int number)
    {
        // In SQL, joining a Null makes the whole text Null, so the amount, which memo lines lack,
        // and the person, which the tax row lacks, are turned into empty texts first.
        return column(data, QStringLiteral("SELECT 伝票区分 || '/' || 行番号 || '/' || 商品名 || '/' || ifnull(金額, '') || '/' || "
                                           "顧客名 || '/' || ifnull(担当者, '') FROM 見積書 WHERE 伝票番号 = ? "
                                           "ORDER BY 伝票区分, 行番号"),
                      {number});
    }
};

} // namespace

TEST_F(EstimateSave, EveryNamedLineIsSavedWhereverItStandsWithTheTaxRowAndTheHeader)
{
    // The counter needs a value here: from 40 a save of 57 raises it to 57 and the next number is
    // 58. An empty counter behaves differently, as the next test shows.
    run(data, QStringLiteral("UPDATE 自社情報 SET 見積書番号MAX = 40"));
    lines({{QStringLiteral("  りんご "), 100, 3}, {QStringLiteral("  別途御見積"), 0, 0, true}, {QString()},
           {QStringLiteral("みかん"), 50, 2}});
    見積書 e = estimate(57);
    e.消費税 = yen(20);
    e.税抜計 = yen(400);
    e.金額 = yen(420);
    e.締日 = 20;
    e.掛率 = 85.0;
    e.FAX = QStringLiteral("03-2222");
    ASSERT_EQ(save(e), SaveOutcome::Saved);
    EXPECT_EQ(asked, 0) << "a new number asks nothing";

    // The lines are numbered from 0 and close up over the empty third row, so みかん in row 4 is
    // saved as 2. Names lose their outer spaces. The tax row has its own 伝票区分 of 5, starts at 1
    // and carries no person.
    EXPECT_EQ(rows(57), (QStringList{QStringLiteral("1/0/りんご/300/山田'商店/鈴木"), QStringLiteral("1/1/別途御見積//山田'商店/鈴木"),
                                     QStringLiteral("1/2/みかん/100/山田'商店/鈴木"), QStringLiteral("5/1/ 消費税/20/山田'商店/")}));
    // Joining an empty text returns the date as it is stored, with its time part. DISTINCT shows
    // that the tax row has the same date as the lines.
    EXPECT_EQ(column(data, QStringLiteral("SELECT DISTINCT 日付 || '' FROM 見積書")), QStringList{"2007-07-02 00:00:00"});
    EXPECT_EQ(column(data, QStringLiteral("SELECT メモ + 0 FROM 見積書 WHERE 伝票区分 = 1 ORDER BY 行番号")),
              (QStringList{"0", "1", "0"}));
    // The four values are joined without a separator: 区分, 個, 3.0 and 100 read as 区分個3.0100.
    EXPECT_EQ(column(data, QStringLiteral("SELECT 商品区分 || 単位 || 数量 || 単価 FROM 見積書 WHERE 行番号 = 0 AND 伝票区分 = 1")),
              QStringList{"区分個3.0100"});

    db::Recordset h = data.query(QStringLiteral("SELECT 日付 || '', 名称, 件名, ランク, 消費税, 税抜計, 金額, 納期, 締日, 売上伝票番号, "
                                                "FAX, 掛率, 支払条件 FROM 見積書ヘッダ WHERE 伝票番号 = 57"));
    ASSERT_FALSE(h.isEmpty());
    h.moveFirst();
    EXPECT_EQ(h.value(0).toString(), "2007-07-02 00:00:00");
    EXPECT_EQ(h.value(1).toString(), kShop);
    // These positions are 件名, ランク, 納期 and 売上伝票番号, which the test leaves unset.
    for (int empty : {2, 3, 7, 9})
        EXPECT_TRUE(h.value(empty).isNull()) << "column " << empty << " is Null when its field is empty";
    EXPECT_EQ(h.value(4).toCurrency(), base::Currency::fromYen(20));
    EXPECT_EQ(h.value(6).toCurrency(), base::Currency::fromYen(420));
    EXPECT_EQ(h.value(8).toInt(), 20);
    EXPECT_EQ(h.value(10).toString(), "03-2222");
    EXPECT_EQ(h.value(11).toDouble(), 85.0);
    EXPECT_EQ(h.value(12).toString(), "現金");
    EXPECT_EQ(Get新見積番号(data), "58") << "the counter is raised after the save";
}

TEST_F(EstimateSave, TheCounterFollowsTheSavedNumberAndAnEmptyOneBecomesOne)
{
    lines({{QStringLiteral("品"), 100}});
    ASSERT_EQ(save(estimate(57)), SaveOutcome::Saved);
    EXPECT_EQ(Get新見積番号(data), "2") << "an empty counter is set to 1, whatever was saved";
    // The counter now holds 1, so 5 is higher and raises it, and the next number is 6.
    ASSERT_EQ(save(estimate(5)), SaveOutcome::Saved);
    EXPECT_EQ(Get新見積番号(data), "6");
}

TEST_F(EstimateSave, SavingAgainReplacesTheWholeEstimateAndItsTaxRow)
{
    lines({{QStringLiteral("品1"), 100}, {QStringLiteral("品2"), 200}});
    見積書 e = estimate(8);
    e.消費税 = yen(15);
    e.売上伝票番号 = QStringLiteral("31");
    ASSERT_EQ(save(e), SaveOutcome::Saved);

    // The tax value of 15 is still in the estimate, so it is the setting that keeps a new tax row
    // from being written. The old one must go with the old lines.
    settings.g税計算 = false;
    lines({{QStringLiteral("新しい品"), 700}});
    // Naming the stored number as the one read makes this a plain update, so the callback is not
    // called.
    e.読込番号 = 8;
    e.名称 = QStringLiteral("青木工務店");
    e.売上伝票番号.clear();
    ASSERT_EQ(save(e), SaveOutcome::Saved);
    EXPECT_EQ(asked, 0) << "the estimate the screen read is replaced without a question";
    EXPECT_EQ(rows(8), QStringList{QStringLiteral("1/0/新しい品/700/青木工務店/鈴木")});
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 || '/' || ifnull(売上伝票番号, '') FROM 見積書ヘッダ")),
              QStringList{"青木工務店/"});
}

TEST_F(EstimateSave, AStoredEstimateTheScreenDidNotReadIsReplacedOnlyWhenTheUserSaysSo)
{
    lines({{QStringLiteral("前の品"), 100}});
    ASSERT_EQ(save(estimate(5)), SaveOutcome::Saved);

    lines({{QStringLiteral("別の品"), 999}});
    // Taken after lines(), because the work table is part of the state and the new lines would
    // otherwise count as a difference.
    const QString shown = state();
    EXPECT_TRUE(replacesUnread(data, estimate(5)));
    EXPECT_EQ(save(estimate(5, QStringLiteral("B工業"))), SaveOutcome::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(state(), shown) << "No writes nothing";
    EXPECT_EQ(rows(5), QStringList{QStringLiteral("1/0/前の品/100/山田'商店/鈴木")});

    // The same save goes through once the callback says Yes, and line, amount and customer all
    // come from the new estimate.
    answer = true;
    ASSERT_EQ(save(estimate(5, QStringLiteral("B工業"))), SaveOutcome::Saved);
    EXPECT_EQ(rows(5), QStringList{QStringLiteral("1/0/別の品/999/B工業/鈴木")});

    // The number read from, or one without a stored estimate, asks nothing.
    見積書 read = estimate(5);
    read.読込番号 = 5;
    EXPECT_FALSE(replacesUnread(data, read));
    EXPECT_FALSE(replacesUnread(data, estimate(6)));
    EXPECT_EQ(replaceQuestion(5), "見積番号 5 の見積書はすでに登録されています。\r\nこの見積書で置き換えますか");
}

TEST_F(EstimateSave, AFailureAtAnyStepLeavesBothFilesAndTheCounterAsTheyWere)
{
    // With both switches on, a save also writes to the customer and product masters, which gives
    // the failures more to undo. The first save registers the customer, so the later ones update
    // it and the customer trigger has something to fire on.
    settings.g顧客登録 = true;
    settings.g商品登録 = true;
    lines({{QStringLiteral("前の品"), 100}, {QStringLiteral("前の品2"), 100}});
    見積書 old = estimate(9);
    old.消費税 = yen(10);
    ASSERT_EQ(save(old), SaveOutcome::Saved);
    // The counter is put below 9 so that a raise by a failed save would show in the state.
    run(data, QStringLiteral("UPDATE 自社情報 SET 見積書番号MAX = 3"));

    // Each trigger stops a different statement of the save. Some let part of the work through
    // first: 新品1 is added before 新品2 is refused, and the row numbered 1 is the second line, since
    // saved lines count from 0.
    const struct
    {
        const char *name;
        const char *trigger;
    } cases[] = {
        {"customer", "BEFORE UPDATE ON 顧客マスタ"},
        {"new product", "BEFORE INSERT ON 商品マスタ WHEN NEW.名称 = '新品2'"},
        {"old rows", "BEFORE DELETE ON 見積書"},
        {"old header", "BEFORE DELETE ON 見積書ヘッダ"},
        {"second line", "BEFORE INSERT ON 見積書 WHEN NEW.伝票区分 = 1 AND NEW.行番号 = 1"},
        {"tax row", "BEFORE INSERT ON 見積書 WHEN NEW.伝票区分 = 5"},
        {"header", "BEFORE INSERT ON 見積書ヘッダ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        lines({{QStringLiteral("新品1"), 300}, {QStringLiteral("新品2"), 400}});
        見積書 e = estimate(9);
        e.読込番号 = 9;
        e.消費税 = yen(35);
        e.住所1 = QStringLiteral("新しい住所");
        // The state is taken after the new lines are in and before the trigger exists, so what
        // differs later can only come from the save.
        const QString before = state();
        // A TEMP trigger belongs to the connection and is not written to the data file. It is
        // dropped again before the comparison, so each case meets one trigger alone.
        run(data, QStringLiteral("CREATE TEMP TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                      .arg(QString::fromUtf8(c.trigger)));
        EXPECT_EQ(save(e), SaveOutcome::Failed);
        run(data, QStringLiteral("DROP TRIGGER injected"));
        EXPECT_EQ(state(), before) << "the stored estimate, the masters, the counter and the lines' codes";
    }
    // After the failed saves the first estimate still stands with both lines and its tax of 10,
    // not 35.
    EXPECT_EQ(rows(9), (QStringList{QStringLiteral("1/0/前の品/100/山田'商店/鈴木"), QStringLiteral("1/1/前の品2/100/山田'商店/鈴木"),
                                    QStringLiteral("5/1/ 消費税/10/山田'商店/")}));
}

TEST_F(EstimateSave, TheChecksFindTheFirstMissingInput)
{
    lines({{QStringLiteral("品"), 100}, {QString()}, {QString()}});
    // Row 3 has an amount but no name, and it stays so for all the cases. The earlier checks
    // therefore have to win over it: with the number and the customer both missing, the number is
    // reported.
    run(work, QStringLiteral("UPDATE w見積明細 SET 金額 = 500 WHERE 行番号 = 3"));
    const struct
    {
        const char *name;
        std::function<void(見積書 &)> change;
        // The top line's product is passed as text apart from the work table. Blanks alone count
        // as no product, even though row 1 of the table has one.
        const char *top;
        // False leaves out the look through the work table, so the last case finds nothing missing
        // although row 3 is still wrong.
        bool lines;
        EntryMissing missing;
    } cases[] = {
        {"no number", [](見積書 &e) { e.伝票番号.clear(); e.名称.clear(); }, "", true, EntryMissing::伝票番号},
        {"no estimate number", [](見積書 &e) { e.伝票番号 = QStringLiteral("0"); }, "品", true, EntryMissing::伝票番号},
        {"no date", [](見積書 &e) { e.日付 = QDate(); }, "品", true, EntryMissing::日付},
        {"no customer", [](見積書 &e) { e.名称.clear(); }, "品", true, EntryMissing::顧客名},
        {"no product on top", [](見積書 &) {}, "  ", true, EntryMissing::商品},
        {"an amount without a name", [](見積書 &) {}, "品", true, EntryMissing::明細},
        {"the transfer looks at the top line only", [](見積書 &) {}, "品", false, EntryMissing::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        見積書 e = estimate(3);
        c.change(e);
        const EntryCheckResult r = Check見積書(work, e, QString::fromUtf8(c.top), c.lines);
        EXPECT_EQ(r.missing, c.missing);
        if (c.missing == EntryMissing::明細) {
            // The row is counted from 0, so row number 3 is reported as 2.
            EXPECT_EQ(r.row, 2);
        }
    }
}

TEST_F(EstimateSave, TheCustomerIsRegisteredUnderItsSwitchAndKeepsItsOwnTaxHandling)
{
    lines({{QStringLiteral("品"), 100}});
    見積書 e = estimate(1, QStringLiteral("新しいお客"));
    e.ふりがな = QStringLiteral("あたらしい");
    e.住所1 = QStringLiteral("東京都");
    e.顧客区分 = QStringLiteral("卸");
    e.掛率 = 90.0;
    e.クイック = QStringLiteral("する");
    e.税処理 = QStringLiteral("伝票");
    ASSERT_EQ(save(e), SaveOutcome::Saved);
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客マスタ")), 0) << "顧客登録 off";

    settings.g顧客登録 = true;
    // The estimate is already stored from the save above. Without this the second save would ask,
    // get No and register no customer.
    e.読込番号 = 1;
    ASSERT_EQ(save(e), SaveOutcome::Saved);
    const QString registered = QStringLiteral(
        "SELECT 名称 || ふりがな || 住所1 || 顧客区分 || 掛率 || クイック || 税区分 || 税端数 || ifnull(税処理, '-') || "
        "(code IS NOT NULL) || ifnull(締日, '-') FROM 顧客マスタ");
    // The text ends in 伝票, then 1 for a code that is not Null, then a dash for the missing closing
    // day.
    EXPECT_EQ(column(data, registered), QStringList{"新しいお客あたらしい東京都卸90.0する外税切り捨て伝票1-"})
        << "a new customer gets a code from the table and no closing day";

    // A known customer takes the header's values but keeps its tax handling.
    run(data, QStringLiteral("UPDATE 顧客マスタ SET 税処理 = '請求書', 締日 = 20"));
    e.住所1 = QStringLiteral("大阪府");
    e.税処理.clear();
    // An empty rate is passed on and clears the 90 in the master, unlike the empty 税処理, which
    // leaves 請求書 in place.
    e.掛率 = db::Value();
    ASSERT_EQ(save(e), SaveOutcome::Saved);
    EXPECT_EQ(column(data, QStringLiteral("SELECT 住所1 || '/' || ifnull(掛率, '-') || '/' || 税処理 || '/' || 締日 FROM 顧客マスタ")),
              QStringList{"大阪府/-/請求書/20"});
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客マスタ")), 1);
}

TEST_F(EstimateSave, ProductsAreRegisteredWithoutWipingWhatTheMasterKnows)
{
    settings.g商品登録 = true;
    // The highest code is 120, so the first product added gets 121. The free codes below it are
    // not filled.
    run(data, QStringLiteral("INSERT INTO 商品マスタ (code, 名称, 単位, 単価, 商品区分) VALUES (120, 'E', '箱', 5000, '既存'), "
                             "(7, '値なし', '本', 800, NULL)"));
    // N comes twice, once with leading spaces, and both must end up as one product. The memo line
    // is text and must not become a product.
    lines({{QStringLiteral("  N"), 100}, {QStringLiteral("見出し"), 0, 0, true}, {QStringLiteral("E"), 300},
           {QStringLiteral("N"), 150}, {QStringLiteral("値なし"), 0, 0}});
    // The existing product's line without a unit; the last line with neither price nor quantity.
    run(work, QStringLiteral("UPDATE w見積明細 SET 単位 = NULL WHERE 行番号 = 3"));
    run(work, QStringLiteral("UPDATE w見積明細 SET 単価 = NULL, 数量 = NULL, 金額 = NULL WHERE 行番号 = 5"));
    ASSERT_EQ(save(estimate(2)), SaveOutcome::Saved);

    // E takes the new price of 300 but keeps 箱, since its line has no unit, and 値なし keeps 800,
    // since its line has no price. N is added at 100 and then set to 150 by its second line.
    EXPECT_EQ(column(data, QStringLiteral("SELECT code || '/' || 名称 || '/' || ifnull(単位, '') || '/' || 単価 || '/' || "
                                          "ifnull(商品区分, '-') FROM 商品マスタ ORDER BY code")),
              (QStringList{"7/値なし/本/800/-", "120/E/箱/300/既存", "121/N/個/150/-"}))
        << "N added once by its first line and updated by the second; E keeps its unit and class";
    // The other lines stay without a code, including the second N, although its product exists by
    // then.
    EXPECT_EQ(column(data, QStringLiteral("SELECT ifnull(商品コード, '-') FROM 見積書 WHERE 伝票区分 = 1 ORDER BY 行番号")),
              (QStringList{"121", "-", "-", "-", "-"}))
        << "only the line that added the product gets its code";

    // An empty master starts at 1.
    run(data, QStringLiteral("DELETE FROM 商品マスタ"));
    lines({{QStringLiteral("最初"), 10}});
    見積書 e = estimate(2);
    // Estimate 2 is stored already, so it has to count as read for the save to go through without
    // a question.
    e.読込番号 = 2;
    ASSERT_EQ(save(e), SaveOutcome::Saved);
    EXPECT_EQ(column(data, QStringLiteral("SELECT code FROM 商品マスタ")), QStringList{"1"});
}

TEST_F(EstimateSave, ReadingGivesTheHeaderAndTheLinesWithTheirIndentation)
{
    // The save strips outer spaces from names, so the indentation is put back on reading: two
    // spaces for a memo line and one for a product.
    settings.gメモインデント数 = 2;
    settings.g商品インデント数 = 1;
    lines({{QStringLiteral("りんご"), 100, 2.5}, {QStringLiteral("見出し"), 0, 0, true}, {QString()}, {QStringLiteral("梨"), 70}});
    見積書 e = estimate(4);
    e.消費税 = yen(16);
    e.件名 = QStringLiteral("改装");
    ASSERT_EQ(save(e), SaveOutcome::Saved);
    // Junk in each row shows that the read clears the table before it fills it. Otherwise ごみ would
    // still stand in the rows after the lines.
    run(work, QStringLiteral("UPDATE w見積明細 SET 商品名 = 'ごみ'"));

    const std::optional<見積書ヘッダRow> h = Read見積書ヘッダ(data, 4);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value(QStringLiteral("件名")).toString(), "改装");
    EXPECT_TRUE(h->value(QStringLiteral("納期")).isNull());
    EXPECT_EQ(h->value(QStringLiteral("名称")).toString(), kShop);

    const 見積明細Read r = Read見積書明細(data, work, 4, settings);
    // The tax row is not counted among the three lines. Its amount comes back in 税計 instead.
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.日付.toDate(), QDate(2007, 7, 2));
    EXPECT_EQ(r.税計.toCurrency(), base::Currency::fromYen(16));
    // The lines come back in rows 1 to 3, because the gap of the third row was closed when they
    // were saved. The fourth row is blank.
    EXPECT_EQ(column(work, QStringLiteral("SELECT ifnull(商品名, '-') || '/' || ifnull(数量, '') || '/' || ifnull(メモ, '') "
                                          "FROM w見積明細 ORDER BY rowid LIMIT 4")),
              (QStringList{" りんご/2.5/0", "  見出し//1", " 梨/1.0/0", "-//"}));
    // The read leaves the table at its full hundred rows, so blank rows remain below the lines.
    EXPECT_EQ(count(work, QStringLiteral("SELECT count(*) FROM w見積明細")), 100);

    // Rows without a header are no estimate.
    run(data, QStringLiteral("DELETE FROM 見積書ヘッダ"));
    EXPECT_FALSE(Read見積書ヘッダ(data, 4));
}

TEST_F(EstimateSave, ADeleteRemovesTheEstimateWholeOrNotAtAll)
{
    lines({{QStringLiteral("品"), 100}});
    ASSERT_EQ(save(estimate(6)), SaveOutcome::Saved);
    ASSERT_EQ(save(estimate(7)), SaveOutcome::Saved);
    // The trigger refuses the header alone. The lines can stay only if their removal is undone
    // with it or has not yet taken place.
    run(data, QStringLiteral("CREATE TEMP TRIGGER injected BEFORE DELETE ON 見積書ヘッダ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_TRUE(Delete見積書(data, 6));
    EXPECT_EQ(rows(6).size(), 1) << "the rows stay with their header";
    run(data, QStringLiteral("DROP TRIGGER injected"));

    EXPECT_FALSE(Delete見積書(data, 6));
    EXPECT_TRUE(rows(6).isEmpty());
    EXPECT_FALSE(Read見積書ヘッダ(data, 6));
    EXPECT_EQ(rows(7).size(), 1) << "another estimate stays";
    EXPECT_FALSE(Delete見積書(data, 99)) << "a number never saved deletes nothing and fails nothing";
    // The first save set the empty counter to 1 and the second raised it to 7, so the next number
    // is still 8.
    EXPECT_EQ(Get新見積番号(data), "8") << "a delete does not lower the counter";
}

TEST_F(EstimateSave, TheTransferHeaderIsOneRowOfTheEstimatesHeader)
{
    // Two old rows show that the write empties the table and does not just add to it or update
    // one.
    run(work, QStringLiteral("INSERT INTO w見積転記ヘッダ (伝票番号, 名称) VALUES (1, '前の転記'), (2, 'もう一つ')"));
    見積書 e = estimate(12);
    e.住所1 = QStringLiteral("東京都");
    e.掛率 = 80.0;
    e.件名 = QStringLiteral("渡らない");
    // The row takes the number passed in, 31, and not the estimate's own 12.
    ASSERT_FALSE(Write見積転記ヘッダ(work, 31, e));
    // The date is stored here as plain text with slashes, which is why it looks like three fields
    // among the separators. In the saved estimate it is a date with a time.
    EXPECT_EQ(column(work, QStringLiteral("SELECT 伝票番号 || '/' || 日付 || '/' || 名称 || '/' || 担当者 || '/' || 住所1 || '/' || "
                                          "掛率 || '/' || 税区分 || '/' || ifnull(締日, '-') || '/' || ifnull(顧客コード, '-') || "
                                          "'/' || ifnull(税処理, '-') FROM w見積転記ヘッダ")),
              QStringList{"31/2007/07/02/山田'商店/鈴木/東京都/80.0/外税/-/-/-"});
    e.締日 = 15;
    // The second write replaces the first, so the query finds one closing day and no Null row
    // beside it.
    ASSERT_FALSE(Write見積転記ヘッダ(work, 32, e));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 締日 FROM w見積転記ヘッダ")), QStringList{"15"});
}
