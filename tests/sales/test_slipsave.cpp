/*
 * Checks what a save does to the data file, to the work file's recovery copies and to the watch
 * record of the stage reached. A test puts the entered lines into w売伝明細 with lines(), builds the
 * slip's header fields with slip(), and then calls save(), so lines must be in place before the
 * save. Results are read back by SQL, mostly as one joined string for each row. Tests on refused
 * or failed saves take a dataState() text beforehand and expect the same text afterwards.
 */
#include "postingfixture.h"

#include "core/watch.h"
#include "sales/recovery.h"
#include "sales/registration.h"

using namespace sales;
using sales_testing::PostingFixture;

namespace {

using SlipSave = PostingFixture;
const QString A = QStringLiteral("A商店");

// Everything a save may touch in the data file, as text.
QString dataState(sales_testing::PostingFixture &f)
{
    QStringList out;
    // Rows are read in stored order, so a row deleted and added again at another position also
    // changes the text. From コードマスタ only sname is compared, so a change to its other columns goes
    // unnoticed here.
    for (const char *sql : {"SELECT * FROM 顧客元帳 ORDER BY rowid", "SELECT * FROM 顧客元帳ヘッダ ORDER BY rowid",
                            "SELECT * FROM 顧客マスタ ORDER BY rowid", "SELECT * FROM 商品マスタ ORDER BY rowid",
                            "SELECT * FROM 商品売上実績 ORDER BY rowid", "SELECT * FROM 売伝備考 ORDER BY rowid",
                            "SELECT * FROM 見積書ヘッダ ORDER BY rowid", "SELECT sname FROM コードマスタ ORDER BY rowid"}) {
        db::Recordset rs = f.data.query(QString::fromUtf8(sql));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                out << rs.value(i).debugString();
        // The bar closes each table, so a value that left the end of one table and turned up at
        // the start of the next cannot give an equal text.
        out << QStringLiteral("|");
    }
    return out.join(u',');
}

} // namespace

// The check stops at the first gap. The "no date" case clears the customer as well and still
// expects 日付, which fixes the order number, date, customer. The reserved numbers 0 and 9999999
// count as a missing number.
TEST_F(SlipSave, TheCheckNamesTheFirstMissingFieldAndALineWithAnAmountButNoName)
{
    lines({{QStringLiteral("品"), 100}});
    struct Case
    {
        const char *name;
        std::function<void(売上伝票 &)> change;
        EntryMissing missing;
    };
    const QList<Case> cases = {
        {"complete", [](売上伝票 &) {}, EntryMissing::None},
        {"no number", [](売上伝票 &s) { s.伝票番号.clear(); }, EntryMissing::伝票番号},
        {"opening-balance number", [](売上伝票 &s) { s.伝票番号 = QStringLiteral("0"); }, EntryMissing::伝票番号},
        {"payment number", [](売上伝票 &s) { s.伝票番号 = QStringLiteral("9999999"); }, EntryMissing::伝票番号},
        {"no date", [](売上伝票 &s) { s.日付 = QDate(); s.顧客名.clear(); }, EntryMissing::日付},
        {"no customer", [](売上伝票 &s) { s.顧客名.clear(); }, EntryMissing::顧客名},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new complete slip, so one case's change does not reach the next.
        売上伝票 s = slip(5, QDate(2007, 7, 1), A);
        c.change(s);
        EXPECT_EQ(EntryCheck(work, s).missing, c.missing);
    }
    // Row 4 now has an amount but no name. The result gives the line as a zero-based index, so 行番号
    // 4 is reported as row 3.
    run(work, QStringLiteral("UPDATE w売伝明細 SET 金額 = 500 WHERE 行番号 = 4"));
    const EntryCheckResult r = EntryCheck(work, slip(5, QDate(2007, 7, 1), A));
    EXPECT_EQ(r.missing, EntryMissing::明細);
    EXPECT_EQ(r.row, 3);
}

// Empty lines between named ones must neither end the save nor leave gaps. Work rows 1 and 4 hold
// names, and the ledger numbers them 0 and 1.
TEST_F(SlipSave, EveryNamedLineIsSavedWhereverItStands)
{
    lines({{QStringLiteral("品1"), 100}, {QString()}, {QString()}, {QStringLiteral("品2"), 200}});
    売上伝票 s = slip(5, QDate(2007, 7, 1), A);
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    EXPECT_EQ(column(data, QStringLiteral("SELECT 行番号 || 商品名 FROM 顧客元帳 WHERE 伝票番号 = 5 ORDER BY 行番号")),
              QStringList({QStringLiteral("0品1"), QStringLiteral("1品2")}));
}

// This test does not set 読込番号, so the slip counts as new although number 5 is taken. The save then
// depends on the answer to the replace question. The failure test below sets 読込番号 and gets past
// this point without an answer.
TEST_F(SlipSave, ANewSlipUnderTheNumberOfASavedOneIsSavedOnlyWhenTheUserSaysSo)
{
    sell(5, QDate(2007, 7, 1), A, {{QStringLiteral("品1"), 100}});
    const QString before = dataState(*this);
    lines({{QStringLiteral("別の品"), 999}});
    売上伝票 s = slip(5, QDate(2007, 7, 2), QStringLiteral("B工業"));
    EXPECT_EQ(save(s), SaveOutcome::Declined);
    // A declined save must not have written even a registration or a remark count, so the whole
    // state is compared and not just slip 5.
    EXPECT_EQ(dataState(*this), before);
    answerReplace = true;
    EXPECT_EQ(save(s), SaveOutcome::Saved);
    // The rows with 伝票区分 1 are the item lines. Finding only the new one shows that the old line
    // was removed and not merely joined by another.
    EXPECT_EQ(column(data, QStringLiteral("SELECT 商品名 FROM 顧客元帳 WHERE 伝票番号 = 5 AND 伝票区分 = 1")), QStringList({QStringLiteral("別の品")}));
    // The former billing customer lost the slip from its balance too.
    EXPECT_EQ(cached(A), 0);
}

// Opening balances and payments sit in the same ledger table as the slips, under the shared
// numbers 0 and 9999999. A delete by either number would remove such rows for every customer, so
// Del売上伝票 reports no error and deletes nothing.
TEST_F(SlipSave, ASlipNumberNeverReachesOpeningBalancesOrPayments)
{
    opening(A, QDate(2007, 1, 1), 1000);
    run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 伝票区分, 行番号, 請求先名, 入金額) VALUES (9999999, '2007-01-05 23:59:59', 21, 0, ?, 100)"), {A});
    for (qint64 n : {0, 9999999})
        ASSERT_FALSE(Del売上伝票(data, n));
    // The two rows are the opening balance and the payment inserted above.
    EXPECT_EQ(column(data, QStringLiteral("SELECT count(*) FROM 顧客元帳")), QStringList({QStringLiteral("2")}));
    売上伝票 s = slip(0, QDate(2007, 7, 1), A);
    EXPECT_EQ(save(s), SaveOutcome::Declined);
}

TEST_F(SlipSave, RegistrationsFollowTheirSwitches)
{
    settings.g顧客登録 = true;
    settings.g商品登録 = true;
    settings.g売上実績 = true;
    settings.g商品区分登録 = true;
    // Code 3 is the product a line refers to. Code 57 only raises the highest code, so that the
    // next new product must become 58 and not 4.
    product(3, QStringLiteral("既存"), QStringLiteral("きそん"));
    product(57, QStringLiteral("高い番号"), QStringLiteral("たかい"));
    // The first phrase is the beginning of the second, so a match by prefix would raise both
    // counts. The apostrophe checks that the remark reaches the SQL intact.
    run(data, QStringLiteral("INSERT INTO 売伝備考 (sname, cnt) VALUES ('O''Brien様 向け', 4), ('O''Brien様 向け2', 1)"));
    run(data, QStringLiteral("INSERT INTO 顧客マスタ (code, 名称, 住所1, 残高) VALUES (40, ?, '旧住所', 777)"), {A});

    // 新品 stands on three lines, once with leading spaces, and must become one product. The third
    // line carries code 3, and メモ品 is a memo line, which registers nothing.
    lines({{QStringLiteral("  新品"), 100}, {QStringLiteral("新品"), 150}, {QStringLiteral("既存"), 900, false, false, 3},
           {QStringLiteral("メモ品"), 0, true}, {QStringLiteral("新品"), 120}});
    // Row 3 loses its unit, so product 3 must keep 個 from the master instead of being set to null.
    // The new category 果物 must be added to コードマスタ.
    run(work, QStringLiteral("UPDATE w売伝明細 SET 単位 = NULL, 商品区分 = '果物' WHERE 行番号 = 3"));
    売上伝票 s = slip(5, QDate(2007, 7, 1), A);
    s.住所1 = QStringLiteral("新住所");
    s.掛率 = db::Value(80.0);
    s.備考 = QStringLiteral("O'Brien様 向け");
    ASSERT_EQ(save(s), SaveOutcome::Saved);

    // The customer is updated in place: code kept, balance from the walk.
    EXPECT_EQ(column(data, QStringLiteral("SELECT code || ' ' || 住所1 || ' ' || 掛率 || ' ' || 請求先名 FROM 顧客マスタ")),
              QStringList({QStringLiteral("40 新住所 80.0 A商店")}));
    // One new product for three lines, after the highest code; a known one takes the line's price, keeps its unit.
    EXPECT_EQ(column(data, QStringLiteral("SELECT code || ' ' || 名称 || ' ' || ifnull(単位, '-') || ' ' || 単価 FROM 商品マスタ ORDER BY code")),
              QStringList({QStringLiteral("3 既存 個 900"), QStringLiteral("57 高い番号 個 100"), QStringLiteral("58 新品 個 120")}));
    // Only row 1, which created the product, gets code 58 back. Rows 2 and 5 have the same name
    // but stay without a code, which is why the history below counts 58 once and not three times.
    EXPECT_EQ(column(work, QStringLiteral("SELECT ifnull(商品コード, '-') FROM w売伝明細 WHERE 行番号 <= 5 ORDER BY 行番号")),
              QStringList({QStringLiteral("58"), QStringLiteral("-"), QStringLiteral("3"), QStringLiteral("-"), QStringLiteral("-")}));
    // The history counts the lines with a code; the remark count only the exact phrase.
    EXPECT_EQ(column(data, QStringLiteral("SELECT code || ' ' || 回数 FROM 商品売上実績 ORDER BY code")),
              QStringList({QStringLiteral("3 1"), QStringLiteral("58 1")}));
    // The exact phrase goes from 4 to 5, and the longer one stays at 1.
    EXPECT_EQ(column(data, QStringLiteral("SELECT cnt FROM 売伝備考 ORDER BY rowid")), QStringList({QStringLiteral("5"), QStringLiteral("1")}));
    EXPECT_EQ(column(data, QStringLiteral("SELECT count(*) FROM コードマスタ WHERE kcode = '商品区分' AND sname = '果物'")),
              QStringList({QStringLiteral("1")}));

    // Switches off: nothing but the ledger moves.
    settings = core::Settings();
    const QString masters = column(data, QStringLiteral("SELECT group_concat(名称) FROM 商品マスタ")).join(u',');
    lines({{QStringLiteral("また新品"), 100}});
    s = slip(6, QDate(2007, 7, 2), QStringLiteral("新顧客"));
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    EXPECT_EQ(column(data, QStringLiteral("SELECT group_concat(名称) FROM 商品マスタ")).join(u','), masters);
    // The two rows are those for codes 3 and 58 from the first save; the second save added none.
    EXPECT_EQ(column(data, QStringLiteral("SELECT count(*) FROM 商品売上実績")), QStringList({QStringLiteral("2")}));
}

// One row is kept for a customer and product code. A repeated entry raises 回数 and overwrites unit
// and price, so two calls for code 7 leave count 2 with 箱 and 120.
TEST_F(SlipSave, TheHistoryKeepsTheLatestLineAndCountsEachOne)
{
    ASSERT_FALSE(Entry売上実績(data, QStringLiteral("O'Hara"), {7, QStringLiteral("品"), {}, QStringLiteral("個"), yen(100)}));
    ASSERT_FALSE(Entry売上実績(data, QStringLiteral("O'Hara"), {7, QStringLiteral("品"), {}, QStringLiteral("箱"), yen(120)}));
    // A line with code 0 or a null code has no product to count. The call succeeds without writing
    // a row.
    ASSERT_FALSE(Entry売上実績(data, QStringLiteral("O'Hara"), {0, QStringLiteral("無"), {}, {}, yen(1)}));
    ASSERT_FALSE(Entry売上実績(data, QStringLiteral("O'Hara"), {db::Value(), QStringLiteral("無"), {}, {}, yen(1)}));
    EXPECT_EQ(column(data, QStringLiteral("SELECT 顧客名称 || ' ' || code || ' ' || 回数 || ' ' || 単位 || ' ' || 単価 FROM 商品売上実績")),
              QStringList({QStringLiteral("O'Hara 7 2 箱 120")}));
    // A null count stays null when the next line is entered; it does not restart at 1, and the
    // entry still reports no error.
    run(data, QStringLiteral("UPDATE 商品売上実績 SET 回数 = NULL"));
    ASSERT_FALSE(Entry売上実績(data, QStringLiteral("O'Hara"), {7, QStringLiteral("品"), {}, QStringLiteral("個"), yen(100)}));
    EXPECT_EQ(column(data, QStringLiteral("SELECT 回数 FROM 商品売上実績")), QStringList({QStringLiteral("<null>")}));
}

// Header and lines are copied separately, and both copies must be taken before the lines are
// cleared. The restore fills the lines in the work table and the fields of the slip passed to it.
TEST_F(SlipSave, TheRecoveryCopiesGiveTheSlipBackAsItWas)
{
    lines({{QStringLiteral("品1"), 100}, {QStringLiteral("メモ"), 0, true}, {QString()}, {QStringLiteral("品2"), 200}});
    売上伝票 s = slip(12, QDate(2007, 7, 1), A);
    s.時刻 = QStringLiteral("08:15:00");
    s.印刷名称 = QStringLiteral("A商店 御中");
    s.印刷名 = QStringLiteral("担当 山田様");
    s.顧客区分 = QStringLiteral("卸");
    s.税計 = yen(15);
    s.合計 = yen(315);
    s.備考 = QStringLiteral("至急");
    s.締日 = QStringLiteral("20");
    BackUp売上伝票ヘッダ(work, s);
    BackUp売上伝票明細(work);
    // ifnull is needed because joining a null with || gives null in SQL, which would hide the name
    // or amount of a partly filled row.
    const QStringList savedLines = column(work, QStringLiteral("SELECT ifnull(商品名, '') || '/' || ifnull(金額, '') || '/' || メモ FROM w売伝明細 ORDER BY rowid"));

    ASSERT_FALSE(Clear伝票明細(work));
    // The receiving slip starts with a different number, date and customer, so a field that the
    // restore skipped would show up in the checks below.
    売上伝票 opened = slip(99, QDate(2020, 1, 1), QString());
    opened.税抜計 = yen(1);
    ASSERT_TRUE(Restore売上伝票(work, opened));
    EXPECT_EQ(opened.伝票番号, QStringLiteral("12"));
    EXPECT_EQ(opened.日付, QDate(2007, 7, 1));
    EXPECT_EQ(opened.顧客名, A);
    EXPECT_EQ(opened.時刻, QStringLiteral("08:15:00"));
    EXPECT_EQ(opened.印刷名称, QStringLiteral("A商店 御中"));
    EXPECT_EQ(opened.印刷名, QStringLiteral("担当 山田様"));
    EXPECT_EQ(opened.顧客区分, QStringLiteral("卸"));
    EXPECT_EQ(opened.税計, yen(15));
    EXPECT_EQ(opened.合計, yen(315));
    EXPECT_EQ(opened.税抜計, yen(1));            // shown nothing: left as the opening left it
    EXPECT_EQ(opened.入金, yen(0));              // an empty payment comes back as 0
    EXPECT_EQ(opened.掛率.toDouble(), 0.0);
    EXPECT_FALSE(opened.入金日付.isValid());
    EXPECT_EQ(opened.備考, QStringLiteral("至急"));
    EXPECT_EQ(opened.締日, QStringLiteral("20"));
    EXPECT_EQ(opened.読込番号, std::optional<qint64>(12));  // a saved slip being corrected
    EXPECT_EQ(column(work, QStringLiteral("SELECT ifnull(商品名, '') || '/' || ifnull(金額, '') || '/' || メモ FROM w売伝明細 ORDER BY rowid")),
              savedLines);
}

// A save that fails at any stage leaves the data file as it was, keeps the
// recovery copies and names the stage reached; the copies give the slip
// back (再表示) or go (中止).
TEST_F(SlipSave, AFailureAtAnyStageRollsBackAndLeavesTheSlipForRecovery)
{
    // With these switches off, the registration and history stages would write nothing and their
    // triggers would not fire.
    settings.g顧客登録 = true;
    settings.g商品登録 = true;
    settings.g売上実績 = true;
    // An UPDATE trigger fires only for a row that exists, so the remark, the estimate 300 and the
    // old slip 20 are set up first. Each gives one of the cases below something to hit.
    run(data, QStringLiteral("INSERT INTO 売伝備考 (sname, cnt) VALUES ('至急', 1)"));
    run(data, QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号) VALUES (300)"));
    sell(20, QDate(2007, 7, 1), A, {{QStringLiteral("前の品"), 500}});

    struct Case
    {
        const char *name;
        // Timing, event, table and optional condition of the trigger; it is put between the
        // trigger's name and its body.
        const char *trigger;
        // Number of stages completed before the failure, as left in gWatch工程. A save that goes
        // through ends at 6.
        int reached;
    };
    // The cases follow the order in which the save works. The "lines" trigger waits for 行番号 1, the
    // second line because numbering starts at 0, so one line is already written when the failure
    // comes.
    const QList<Case> cases = {
        {"registrations", "BEFORE UPDATE ON 売伝備考", 0},
        {"old rows", "BEFORE DELETE ON 顧客元帳ヘッダ", 0},
        {"lines", "BEFORE INSERT ON 顧客元帳 WHEN NEW.伝票区分 = 1 AND NEW.行番号 = 1", 1},
        {"history", "BEFORE INSERT ON 商品売上実績", 1},
        {"slip tax", "BEFORE INSERT ON 顧客元帳 WHEN NEW.伝票区分 = 5", 2},
        {"payment", "BEFORE INSERT ON 顧客元帳 WHEN NEW.伝票区分 = 7", 3},
        {"header", "BEFORE INSERT ON 顧客元帳ヘッダ", 3},
        {"estimate link", "BEFORE UPDATE ON 見積書ヘッダ", 4},
        {"invoice tax", "BEFORE INSERT ON 顧客元帳 WHEN NEW.伝票区分 = 15", 4},
        {"balances", "BEFORE UPDATE OF 残高 ON 顧客元帳", 5},
        {"cached balance", "BEFORE UPDATE OF 残高 ON 顧客マスタ", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lines({{QStringLiteral("品1"), 1000}, {QStringLiteral("新しい品"), 2000}});
        // The product code is part of the text because registration writes codes into w売伝明細. After
        // the restore, the lines must again be as they were before that.
        const QStringList shown = column(work, QStringLiteral("SELECT ifnull(商品名, '') || ifnull(商品コード, '') FROM w売伝明細 ORDER BY rowid"));
        // Slip 20 read back, corrected and moved to another date.
        売上伝票 s = slip(20, QDate(2007, 6, 25), A);
        // Marks the slip as a correction of saved slip 20, so replacing the old rows needs no
        // answer from the user.
        s.読込番号 = 20;
        s.時刻 = QStringLiteral("14:05:30");
        // Tax, payment, remark and estimate number must be filled for the save to reach the
        // statements that the matching triggers wait for.
        s.税計 = yen(150);
        s.入金 = yen(1000);
        s.備考 = QStringLiteral("至急");
        s.見積番号 = QStringLiteral("300");
        if (QString::fromUtf8(c.name) == u"invoice tax")
            s.税処理 = QStringLiteral("請求書");
        const QString before = dataState(*this);
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves an open
        // transaction as it is. Earlier writes therefore disappear only if the save itself rolls
        // back.
        run(data, QStringLiteral("CREATE TEMP TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(QString::fromUtf8(c.trigger)));

        EXPECT_EQ(save(s), SaveOutcome::Failed);
        // Every round uses the same trigger name, so the old one must go before the next can be
        // created.
        run(data, QStringLiteral("DROP TRIGGER injected"));
        EXPECT_EQ(watch.gWatch工程, c.reached);
        EXPECT_EQ(watch.gWatch工程数, 6);
        EXPECT_EQ(watch.gWatch処理区分, QStringLiteral("売上伝票"));
        EXPECT_EQ(watch.gWatch伝票番号, QStringLiteral("20"));
        EXPECT_EQ(dataState(*this), before);

        // 再表示: the slip comes back as it was when the save began.
        const QString screen = core::ReopenWatchSlip(watch);
        EXPECT_EQ(screen, QStringLiteral("Uden"));
        ASSERT_FALSE(Clear伝票明細(work));
        売上伝票 back = slip(99, QDate(2020, 1, 1), QString());
        ASSERT_TRUE(Restore売上伝票(work, back));
        // Cleared by hand, so that the request to show the slip again does not carry over into the
        // next round.
        watch.gWatch売上再表示 = false;
        EXPECT_EQ(back.伝票番号, QStringLiteral("20"));
        EXPECT_EQ(back.顧客名, A);
        EXPECT_EQ(back.税計, yen(150));
        EXPECT_EQ(back.入金, yen(1000));
        EXPECT_EQ(back.時刻, QStringLiteral("14:05:30"));  // saved again at its own time
        EXPECT_EQ(back.読込番号, std::optional<qint64>(20));
        EXPECT_EQ(column(work, QStringLiteral("SELECT ifnull(商品名, '') || ifnull(商品コード, '') FROM w売伝明細 ORDER BY rowid")), shown);
    }
    // 中止 empties the copies; the restored slip still saves whole.
    EXPECT_TRUE(core::DiscardWatchSlip(work, watch));
    EXPECT_EQ(column(work, QStringLiteral("SELECT count(*) FROM w売伝明細バック")), QStringList({QStringLiteral("0")}));
    // With no trigger left, a new slip must pass through all six stages, which shows that the
    // failed rounds left nothing behind that blocks a save.
    売上伝票 s = slip(21, QDate(2007, 6, 25), A);
    lines({{QStringLiteral("品1"), 1000}});
    EXPECT_EQ(save(s), SaveOutcome::Saved);
    EXPECT_EQ(watch.gWatch工程, 6);
}
