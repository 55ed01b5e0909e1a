/*
 * Runs the estimate screen's save, read, delete and transfer to a sales slip, and checks the
 * messages, the fields and the stored tables after each. fill puts an estimate on the screen, with
 * lines writing straight into the work table; saveBy opens the save panel and clicks one of its
 * buttons; stored, storedLines and dataState read the data tables back. The screens and the tests
 * share the session's two databases, settings and hand-over. A save that succeeds moves the screen
 * on to the next number, so a test that goes on with the saved estimate enters its number again.
 */
#include "mitumorifixture.h"

#include "estimates/estimatesave.h"
#include "estimates/estimatetables.h"
#include "sales/screens/uden.h"

#include <QPushButton>

using namespace estimates_testing;
using core::session;

namespace {

const QString kShop = QStringLiteral("山田商店");
// Both texts hold the name in kShop and so fit only an estimate that keeps the customer fill gives
// it.
const QString kDone = QStringLiteral("データ  山田商店  を登録しました。");
const QString kFailed = QStringLiteral("データ  山田商店  を登録できませんでした。");

// The estimate screen with its save: message boxes answered by the first
// key their text contains (unlisted boxes take messageAnswer).
class MitumoriSave : public MitumoriScreen
{
protected:
    // A QHash has no fixed order, so a box should contain no more than one of the keys. を登録します
    // does not match the notice を登録しました, which therefore falls through to the base answer.
    ui::ModalAnswer answer(const ui::ModalRequest &r) override
    {
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            if (r.text.contains(it.key()))
                return ui::ModalAnswer::ofCode(it.value());
        return MitumoriScreen::answer(r);
    }
    QHash<QString, int> answers;

    // The screen opened with the consumption tax computed (5 %).
    estimates::Mitumori *openTaxed()
    {
        // The main menu comes up before the settings are written, and the screen opens after them,
        // so it starts with the 5 % in force.
        mainMenu();
        core::Settings &s = session().settings;
        s.g税計算 = true;
        s.g税率 = 5;
        s.g税実施 = QDate(1997, 4, 1);
        // The same rate on both sides of the change date, so the date of an estimate does not
        // matter unless a test sets other rates.
        s.g税率2 = 5;
        return open();
    }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    db::Database &dataDB() { return session().gDataDB; }
    db::Database &workDB() { return session().gWorkDB; }

    struct Line
    {
        QString name;  // empty: the row stays as cleared
        qint64 amount = 0;
    };
    // Lines written into the grid's table from the top.
    void lines(const QList<Line> &ls)
    {
        // The clearing leaves the numbered rows in place, and the lines are filled in by UPDATE.
        // An entry without a matching row would change nothing and raise no error.
        ASSERT_FALSE(estimates::Clear見積明細(workDB()));
        int row = 1;
        for (const auto &[name, amount] : ls) {
            if (!name.isEmpty()) {
                // With a quantity of 1 the unit price equals the amount, so a recalculation gives
                // the same figure.
                ASSERT_FALSE(workDB().exec(QStringLiteral("UPDATE w見積明細 SET 商品名 = ?, 数量 = 1, 単価 = ?, 金額 = ?, 単位 = '個', "
                                                          "非課税 = 0, メモ = 0 WHERE 行番号 = ?"),
                                           {name, base::Currency::fromYen(amount), base::Currency::fromYen(amount), row}));
            }
            ++row;
        }
        // The table was changed past the grid, so the grid reads it again first, and then the
        // totals are worked out from the new lines.
        grid()->refresh();
        screen->Calc明細();
    }
    // An estimate on the screen under a number the clerk typed.
    void fill(const QString &number, const QList<Line> &ls = {{QStringLiteral("りんご"), 1000}})
    {
        // The number goes in first, because leaving its field reads the estimate stored under it
        // and would overwrite fields set earlier.
        enter("txt伝票番号", number);
        child<ui::DateField>("txt日付")->setDate(QDate(2024, 4, 15));
        setText("cmb顧客名", kShop);
        setText("txt住所1", QStringLiteral("東京都"));
        setText("txt件名", QStringLiteral("改装工事"));
        lines(ls);
    }
    // Button 0 saves and prints, 1 saves, 2 and 3 print and preview, 4 closes the panel. The
    // panel's own F5 comes first, so this is for a panel that is not yet open.
    void saveBy(int index)
    {
        press(Qt::Key_F5);
        EXPECT_TRUE(child("SelEnt")->isVisible());
        child<QPushButton>(QStringLiteral("cmd登録サブ_%1").arg(index).toUtf8().constData())->click();
        shelltest::settle();
    }
    QStringList stored(const QString &sql, const db::Params &p = {})
    {
        QStringList out;
        db::Recordset rs = dataDB().query(sql, p);
        // Takes the first column of each row; a NULL is written as <null> so that it differs from
        // an empty text.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
        return out;
    }
    // The columns of the one row the statement gives, as stored.
    QStringList joinedRowsOf(const QString &sql, int number)
    {
        QStringList out;
        db::Recordset rs = dataDB().query(sql, {number});
        rs.moveFirst();
        // The test for eof stands in the loop's condition, so a statement without a row gives an
        // empty list.
        for (int i = 0; !rs.eof() && i < rs.fieldNames().size(); ++i)
            out << rs.value(i).toString();
        return out;
    }
    QStringList storedLines(int number)
    {
        return stored(QStringLiteral("SELECT 伝票区分 || '/' || 行番号 || '/' || 商品名 || '/' || ifnull(金額, '') FROM 見積書 WHERE 伝票番号 = ? "
                                     "ORDER BY 伝票区分, 行番号"),
                      {number});
    }
    QStringList gridNames(int count)
    {
        QStringList out;
        for (int r = 0; r < count; ++r)
            out << grid()->value(r, QStringLiteral("商品名")).toString();
        return out;
    }
    // Everything the save writes, as text.
    QString dataState()
    {
        QStringList out;
        // The fixed row order makes two states comparable as plain text. A test takes one before a
        // step that must write nothing and compares it afterwards.
        for (const char *sql : {"SELECT * FROM 見積書 ORDER BY rowid", "SELECT * FROM 見積書ヘッダ ORDER BY rowid",
                                "SELECT * FROM 顧客マスタ ORDER BY rowid", "SELECT * FROM 商品マスタ ORDER BY rowid",
                                "SELECT 見積書番号MAX FROM 自社情報"}) {
            db::Recordset rs = dataDB().query(QString::fromUtf8(sql));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldNames().size(); ++i)
                    out << rs.value(i).debugString();
            // The bar closes each table, so a value moving from the end of one to the start of the
            // next still changes the text.
            out << QStringLiteral("|");
        }
        return out.join(u',');
    }
};

} // namespace

TEST_F(MitumoriSave, TheSavePanelSavesAndStartsTheNextEstimate)
{
    counter(40);
    ASSERT_TRUE(openTaxed());
    // 1000 + 500 = 1500, and 5 % of it is 75, which makes the 1575 below. The number 57 lies above
    // the counter's 40.
    fill(QStringLiteral("57"), {{QStringLiteral("りんご"), 1000}, {QString()}, {QStringLiteral("みかん"), 500}});
    EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), base::Currency::fromYen(1575));

    press(Qt::Key_F5);
    EXPECT_TRUE(child("SelEnt")->isVisible());
    EXPECT_EQ(focused(), "cmd登録サブ_0");
    child<QPushButton>("cmd登録サブ_1")->click();
    shelltest::settle();
    EXPECT_EQ(messages(), QStringList{kDone}) << "登録 asks no question";
    EXPECT_FALSE(child("SelEnt")->isVisible());

    EXPECT_EQ(storedLines(57), (QStringList{"1/0/りんご/1000", "1/1/みかん/500", "5/1/ 消費税/75"}))
        << "every named line, wherever it stands";
    EXPECT_EQ(stored(QStringLiteral("SELECT 名称 || '/' || 住所1 || '/' || 件名 || '/' || 金額 FROM 見積書ヘッダ")),
              QStringList{"山田商店/東京都/改装工事/1575"});
    EXPECT_EQ(text("txt伝票番号"), "58") << "the next number after the counter was raised";
    EXPECT_EQ(text("cmb顧客名"), "");
    EXPECT_EQ(gridNames(1), QStringList{""});
    EXPECT_EQ(focused(), "txt伝票番号");
}

// Enter takes the clerk on from the date, and that leave re-taxes the
// estimate at its new date's rate: the tax and total shown after Enter are
// the ones the save stores.
TEST_F(MitumoriSave, EnterLeavesAMovedDateAndTheEstimateSavesTheTotalsItShows)
{
    counter(40);
    ASSERT_TRUE(openTaxed());
    core::Settings &s = session().settings;
    // Replaces the flat 5 % of openTaxed: 8 % up to 2019-09-30 and 10 % from the day after, so
    // 1000 yen carry 80 or 100.
    s.g税率 = 8;
    s.g税実施 = QDate(2019, 10, 1);
    s.g税率2 = 10;
    fill(QStringLiteral("57"));
    child<ui::DateField>("txt日付")->setDate(QDate(2019, 10, 1));
    screen->Calc明細();
    EXPECT_EQ(child<ui::NumberField>("txt税計")->value(), base::Currency::fromYen(100));

    focus("txt日付");
    auto *date = child<ui::DateField>("txt日付");
    // The old date is selected first, so that the typed one replaces it.
    date->selectAll();
    // One day back is enough to cross the change of rate. Nothing calls Calc明細 after this, so the
    // 80 below comes from leaving the field.
    testing_support::typeText(date, QStringLiteral("2019/09/30"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "cmb担当");
    EXPECT_EQ(child<ui::NumberField>("txt税計")->value(), base::Currency::fromYen(80));
    EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), base::Currency::fromYen(1080));

    saveBy(1);
    EXPECT_EQ(messages(), QStringList{kDone});
    // The header keeps the tax and the total with tax; the tax line checked next must carry the
    // same 80.
    EXPECT_EQ(stored(QStringLiteral("SELECT 消費税 || '/' || 金額 FROM 見積書ヘッダ WHERE 伝票番号 = 57")), QStringList{"80/1080"});
    EXPECT_EQ(storedLines(57), (QStringList{"1/0/りんご/1000", "5/1/ 消費税/80"}));
}

TEST_F(MitumoriSave, OnlyTheSavingButtonsCheckAndOnlyAYesSaves)
{
    ASSERT_TRUE(openTaxed());
    // Print and preview check and save nothing, even with nothing entered.
    for (int print : {2, 3}) {
        // No estimate has been filled in yet, so a check for the required fields would have to
        // show its notice here.
        saveBy(print);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_FALSE(child("SelEnt")->isVisible());
    }
    saveBy(4);
    EXPECT_FALSE(child("SelEnt")->isVisible()) << "閉じる";

    fill(QStringLiteral("3"));
    answers.insert(QStringLiteral("を登録します"), ui::No);
    saveBy(0);
    EXPECT_EQ(messages(), QStringList{"山田商店  を登録します。よろしいですか"});
    EXPECT_TRUE(child("SelEnt")->isVisible()) << "a No keeps the panel";
    EXPECT_TRUE(stored(QStringLiteral("SELECT 伝票番号 FROM 見積書ヘッダ")).isEmpty());

    // Inserting under the same key replaces the No given above.
    answers.insert(QStringLiteral("を登録します"), ui::Yes);
    // The No left the panel open, so the button is clicked directly instead of through saveBy,
    // which would press F5 again.
    child<QPushButton>("cmd登録サブ_0")->click();
    shelltest::settle();
    EXPECT_EQ(messages(), (QStringList{"山田商店  を登録します。よろしいですか", QString(), kDone}))
        << "the printer dialog between the question and the save";
    EXPECT_EQ(storedLines(3), (QStringList{"1/0/りんご/1000", "5/1/ 消費税/50"}));
}

TEST_F(MitumoriSave, TheChecksStopTheSaveWithTheirNoticeAndFocus)
{
    ASSERT_TRUE(openTaxed());
    // One way to spoil a complete estimate, with the notice it must bring and the name of the
    // widget that must then have the focus.
    struct Case
    {
        const char *name;
        std::function<void()> change;
        QString notice;
        const char *focus;
    };
    const QList<Case> cases = {
        {"no customer", [&] { setText("cmb顧客名", QString()); }, QStringLiteral("入力必須項目が空白です。"), "cmb顧客名"},
        {"no date", [&] { child<ui::DateField>("txt日付")->clear(); }, QStringLiteral("入力必須項目が空白です。"), "txt日付"},
        {"no product on the top line",
         [&] { lines({{QString()}, {QStringLiteral("みかん"), 500}}); },
         QStringLiteral("登録商品データがありません。"), "Grid明細"},
        {"an amount without a name",
         [&] {
             lines({{QStringLiteral("りんご"), 100}});
             ASSERT_FALSE(workDB().exec(QStringLiteral("UPDATE w見積明細 SET 金額 = 300 WHERE 行番号 = 4")));
             grid()->refresh();
         },
         QStringLiteral("入力必須項目が空白です。"), "Grid明細"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a complete estimate, so that the one change is what stops the
        // save.
        fill(QStringLiteral("3"));
        c.change();
        saveBy(1);
        EXPECT_EQ(messages(), QStringList{c.notice});
        EXPECT_EQ(focused(), c.focus);
        EXPECT_FALSE(child("SelEnt")->isVisible());
        EXPECT_TRUE(stored(QStringLiteral("SELECT 伝票番号 FROM 見積書ヘッダ")).isEmpty());
    }
    EXPECT_EQ(grid()->currentRow(), 3) << "the line with the amount";
}

TEST_F(MitumoriSave, AFailedSaveSaysSoAndKeepsTheStoredEstimateAndTheScreen)
{
    counter(10);
    ASSERT_TRUE(openTaxed());
    fill(QStringLiteral("8"), {{QStringLiteral("前の品"), 100}});
    saveBy(1);
    ASSERT_EQ(messages(), QStringList{kDone});
    // The estimate is read back, so the screen knows the stored one and the next save replaces it
    // without a question.
    enter("txt伝票番号", QStringLiteral("8"));
    ASSERT_EQ(gridNames(1), QStringList{"前の品"});

    // With this setting a save enters unknown product names into the product master, which gives
    // the failing save more to take back than the estimate itself.
    session().settings.g商品登録 = true;
    lines({{QStringLiteral("新しい品"), 2000}, {QStringLiteral("次の品"), 300}});
    setText("txt住所1", QStringLiteral("大阪府"));
    const QString before = dataState();
    // A TEMP trigger exists only on the connection that made it, so it has to be created on the
    // session's own database, the one the save uses.
    ASSERT_FALSE(dataDB().exec(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE INSERT ON 見積書ヘッダ "
                                              "BEGIN SELECT RAISE(ABORT, 'injected'); END")));
    saveBy(1);
    // Dropped before the checks, so that the second save can go through.
    ASSERT_FALSE(dataDB().exec(QStringLiteral("DROP TRIGGER injected")));

    EXPECT_EQ(messages(), QStringList{kFailed});
    EXPECT_EQ(dataState(), before) << "the stored estimate, the products and the counter";
    EXPECT_EQ(text("txt伝票番号"), "8");
    EXPECT_EQ(text("cmb顧客名"), kShop);
    EXPECT_EQ(text("txt住所1"), "大阪府");
    EXPECT_EQ(gridNames(2), (QStringList{"新しい品", "次の品"}));
    // The save writes new product codes into the work table as well. They lie in another database
    // than the estimate, so their return is checked separately.
    EXPECT_EQ(workDB().scalar(QStringLiteral("SELECT count(*) FROM w見積明細 WHERE 商品コード IS NOT NULL")).toInt(), 0)
        << "the codes of products not registered went back too";
    EXPECT_NE(focused(), "txt伝票番号") << "leaving the number would read the stored estimate over this one";

    // Tried again, it saves.
    saveBy(1);
    EXPECT_EQ(messages(), QStringList{kDone});
    // 2000 + 300 = 2300, and 5 % of it is 115.
    EXPECT_EQ(storedLines(8), (QStringList{"1/0/新しい品/2000", "1/1/次の品/300", "5/1/ 消費税/115"}));
    // The codes start at 1, as if the failed attempt had never handed any out.
    EXPECT_EQ(stored(QStringLiteral("SELECT 名称 || code FROM 商品マスタ ORDER BY code")), (QStringList{"新しい品1", "次の品2"}));
}

TEST_F(MitumoriSave, SavingOverAStoredEstimateTheScreenDidNotReadAsksFirst)
{
    counter(4);
    ASSERT_TRUE(openTaxed());
    fill(QStringLiteral("5"), {{QStringLiteral("前の品"), 100}});
    saveBy(1);
    ASSERT_EQ(messages(), QStringList{kDone});

    // The counter lowered on the settings screen proposes the stored number again.
    counter(4);
    // F9 starts a new estimate under the next number, 4 + 1 = 5, without reading the one stored
    // there.
    press(Qt::Key_F9);
    ASSERT_EQ(text("txt伝票番号"), "5");
    // The proposed number is left as it stands, and an unchanged number reads nothing, so the
    // screen still does not know the stored estimate.
    focus("txt日付");
    setText("cmb顧客名", QStringLiteral("青木工務店"));
    lines({{QStringLiteral("別の品"), 999}});
    const QString before = dataState();
    const QString question = QStringLiteral("見積番号 5 の見積書はすでに登録されています。\r\nこの見積書で置き換えますか");

    answers.insert(QStringLiteral("置き換えますか"), ui::No);
    saveBy(1);
    EXPECT_EQ(messages(), QStringList{question});
    EXPECT_EQ(dataState(), before) << "No writes nothing";
    EXPECT_EQ(text("cmb顧客名"), "青木工務店");
    EXPECT_EQ(gridNames(1), QStringList{"別の品"});

    // 登録+印刷 asks before anything is printed; a No ends it there.
    answers.insert(QStringLiteral("を登録します"), ui::Yes);
    saveBy(0);
    // The replace question follows the save question, and no printer dialog comes after its No.
    EXPECT_EQ(messages(), (QStringList{"青木工務店  を登録します。よろしいですか", question}));
    EXPECT_EQ(dataState(), before);

    answers.insert(QStringLiteral("置き換えますか"), ui::Yes);
    saveBy(0);
    EXPECT_EQ(messages(), (QStringList{"青木工務店  を登録します。よろしいですか", question, QString(),
                                       "データ  青木工務店  を登録しました。"}))
        << "the printer dialog between the question and the save";
    // 5 % of 999 is 49.95, and the fraction is dropped.
    EXPECT_EQ(storedLines(5), (QStringList{"1/0/別の品/999", "5/1/ 消費税/49"}));
}

TEST_F(MitumoriSave, ReadingAnEstimateShowsItsHeaderLinesAndTotals)
{
    // Stored before the screen opens, so that 現金 is the first entry of its list when the empty
    // 支払条件 falls back to it.
    code(QStringLiteral("支払条件"), 1, QStringLiteral("現金"));
    ASSERT_TRUE(openTaxed());
    // Names are shown behind spaces, two for a memo line and one for a product, so the grid gives
    // "  別途" and " りんご".
    session().settings.gメモインデント数 = 2;
    session().settings.g商品インデント数 = 1;
    fill(QStringLiteral("12"), {{QStringLiteral("りんご"), 1000}, {QString()}, {QStringLiteral("梨"), 300}});
    ASSERT_FALSE(workDB().exec(QStringLiteral("UPDATE w見積明細 SET メモ = 1, 金額 = NULL, 単価 = NULL, 数量 = NULL, "
                                              "商品名 = '別途' WHERE 行番号 = 2")));
    grid()->refresh();
    screen->Calc明細();
    setText("cmbクイック", QString());
    child<ui::DateField>("txt日付")->setDate(QDate(2024, 3, 31));
    saveBy(1);
    ASSERT_EQ(messages(), QStringList{kDone});
    // The stored header is changed while the screen already shows the next estimate; the values
    // checked below can therefore come only from reading number 12 again.
    ASSERT_FALSE(dataDB().exec(QStringLiteral("UPDATE 見積書ヘッダ SET 売上伝票番号 = '77', 支払条件 = NULL")));

    enter("txt伝票番号", QStringLiteral("12"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(text("cmb顧客名"), kShop);
    EXPECT_EQ(text("txt住所1"), "東京都");
    EXPECT_EQ(text("txt件名"), "改装工事");
    EXPECT_EQ(text("txt売上伝票番号"), "77");
    EXPECT_EQ(text("cmbクイック"), "しない") << "empty: しない";
    EXPECT_EQ(text("cmb支払条件"), "現金") << "empty: the first entry";
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate(2024, 3, 31)) << "the lines' date";
    EXPECT_EQ(gridNames(4), (QStringList{" りんご", "  別途", " 梨", ""}));
    // 1000 + 300 = 1300, plus 65 of tax; the memo line adds nothing.
    EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), base::Currency::fromYen(1365)) << "the totals recomputed";

    // Saved again as read: the link stays and nothing is asked.
    saveBy(1);
    // No question comes up, because the screen had read this estimate before it replaced it.
    EXPECT_EQ(messages(), QStringList{kDone});
    EXPECT_EQ(stored(QStringLiteral("SELECT 売上伝票番号 FROM 見積書ヘッダ")), QStringList{"77"});
    EXPECT_EQ(storedLines(12), (QStringList{"1/0/りんご/1000", "1/1/別途/", "1/2/梨/300", "5/1/ 消費税/65"}))
        << "names stored without their indentation";

    // A number without a header shows an empty estimate under it, whatever rows it has.
    ASSERT_FALSE(dataDB().exec(QStringLiteral("UPDATE 見積書 SET 伝票番号 = 13")));
    enter("txt伝票番号", QStringLiteral("13"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(text("txt伝票番号"), "13");
    EXPECT_EQ(text("cmb顧客名"), "");
    EXPECT_EQ(gridNames(1), QStringList{""});

    // Left empty, the field takes the next number.
    enter("txt伝票番号", QString());
    // Saving number 12 raised the counter to 12. Looking at 13 saved nothing, so 13 is still the
    // next number.
    EXPECT_EQ(text("txt伝票番号"), "13");
}

TEST_F(MitumoriSave, LeavingTheNumberUnchangedKeepsWhatTheScreenHolds)
{
    ASSERT_TRUE(openTaxed());
    fill(QStringLiteral("4"), {{QStringLiteral("りんご"), 1000}});
    saveBy(1);
    // After the save the screen stands on another number, so this entry is a real change and reads
    // estimate 4.
    enter("txt伝票番号", QStringLiteral("4"));
    lines({{QStringLiteral("直した品"), 10}});
    setText("txt住所1", QStringLiteral("直した住所"));
    // The field is entered and left with the same number; a read at this point would bring back
    // りんご and the old address.
    focus("txt伝票番号");
    focus("txt日付");
    EXPECT_EQ(text("txt住所1"), "直した住所");
    EXPECT_EQ(gridNames(1), QStringList{"直した品"});
}

TEST_F(MitumoriSave, ADeleteAsksAndRemovesTheEstimateWhole)
{
    counter(20);
    ASSERT_TRUE(openTaxed());
    fill(QStringLiteral("15"));
    saveBy(1);
    enter("txt伝票番号", QStringLiteral("15"));
    // Takes away the notice of the save, so that the checks below see just the boxes of the
    // delete.
    messages();

    answers.insert(QStringLiteral("を削除します"), ui::No);
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"15  を削除します。よろしいですか"});
    EXPECT_EQ(text("cmb顧客名"), kShop);
    // One goods line and the tax line.
    EXPECT_EQ(storedLines(15).size(), 2);

    // A delete that fails says so and changes nothing.
    answers.insert(QStringLiteral("を削除します"), ui::Yes);
    // The header refuses to go, and the two lines must still be there afterwards: the delete takes
    // back whatever it had removed.
    ASSERT_FALSE(dataDB().exec(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE DELETE ON 見積書ヘッダ "
                                              "BEGIN SELECT RAISE(ABORT, 'injected'); END")));
    press(Qt::Key_F6);
    ASSERT_FALSE(dataDB().exec(QStringLiteral("DROP TRIGGER injected")));
    EXPECT_EQ(messages(), (QStringList{"15  を削除します。よろしいですか", "データ  15  を削除できませんでした。"}));
    EXPECT_EQ(storedLines(15).size(), 2);
    EXPECT_EQ(text("cmb顧客名"), kShop);

    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"15  を削除します。よろしいですか"}) << "no message follows";
    EXPECT_TRUE(storedLines(15).isEmpty());
    EXPECT_TRUE(stored(QStringLiteral("SELECT 伝票番号 FROM 見積書ヘッダ")).isEmpty());
    // The counter still stands at 20, so 21 follows, although 15 is free again.
    EXPECT_EQ(text("txt伝票番号"), "21") << "the counter is not lowered";
    EXPECT_EQ(text("cmb顧客名"), "");
    EXPECT_EQ(focused(), "txt伝票番号");
}

TEST_F(MitumoriSave, TheTransferLeavesTheHandOverAndOpensTheSlipScreenAfresh)
{
    data(QStringLiteral("UPDATE 自社情報 SET 売上伝票番号MAX = 300"));
    ASSERT_TRUE(openTaxed());
    // The top line is empty, so the first F10 meets the same check that stops a save.
    fill(QStringLiteral("9"), {{QString()}, {QStringLiteral("みかん"), 500}});
    // A slip screen is opened in advance, to see what the transfer does with one that is already
    // there.
    auto *uden = core::showScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(uden);
    shelltest::settle();
    activate(screen);
    focus("txt日付");
    // The keys that follow are meant for the estimate screen, so it has to be the active window
    // again.
    ASSERT_EQ(QApplication::activeWindow(), screen);

    // Refused like a save, without a question.
    press(Qt::Key_F10);
    EXPECT_EQ(messages(), QStringList{"登録商品データがありません。"});
    EXPECT_EQ(focused(), "Grid明細");

    lines({{QStringLiteral("りんご"), 1000}, {QString()}, {QStringLiteral("みかん"), 500}});
    answers.insert(QStringLiteral("に転記します"), ui::No);
    press(Qt::Key_F10);
    EXPECT_EQ(messages(), QStringList{"見積書を売上伝票 に転記します。よろしいですか"});
    EXPECT_EQ(core::loadedScreen(QStringLiteral("Uden")), uden) << "a No leaves the slip screen as it was";
    EXPECT_FALSE(session().handover.g見積転記);

    answers.insert(QStringLiteral("に転記します"), ui::Yes);
    const QStringList before = history();
    press(Qt::Key_F10);
    // The log tells that the old screen was closed. A new object may lie at the same address as a
    // freed one, so the pointers would prove nothing.
    EXPECT_EQ(log.order, QStringList{"Uden"}) << "the open slip screen was closed first";
    QWidget *fresh = core::loadedScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(history(), before) << "no history entry";
    const core::HandOver &h = session().handover;
    EXPECT_TRUE(h.g見積転記);
    // The slip counter stands at 300, so the transferred slip gets 301.
    EXPECT_EQ(h.g見積転記売伝番号, "301");
    EXPECT_EQ(h.g見積転記見積番号, "9");
    // The header handed over already carries the number of the slip; the estimate's own number
    // goes through the session.
    EXPECT_EQ(workDB().scalar(QStringLiteral("SELECT 伝票番号 || '/' || 名称 || '/' || 住所1 FROM w見積転記ヘッダ")).toString(),
              "301/山田商店/東京都");
    // scalar gives one value however many rows there are, so the count shows separately that a
    // single header was handed over.
    EXPECT_EQ(workDB().scalar(QStringLiteral("SELECT count(*) FROM w見積転記ヘッダ")).toInt(), 1);
    EXPECT_TRUE(stored(QStringLiteral("SELECT 伝票番号 FROM 見積書ヘッダ")).isEmpty()) << "the estimate is not saved by it";
    EXPECT_EQ(core::loadedScreen(QStringLiteral("Mitumori")), screen);
    EXPECT_EQ(text("cmb顧客名"), kShop) << "the estimate screen keeps the estimate";
}

TEST_F(MitumoriSave, TheSlipsEstimateButtonShowsTheEstimateAtOnce)
{
    // The name is freed before the sales slip's screen is registered under it, and both happen
    // before anything shows Uden.
    core::unregisterScreen(QStringLiteral("Uden"));
    core::registerScreen(QStringLiteral("Uden"), &sales::createUden);
    ASSERT_TRUE(openTaxed());
    fill(QStringLiteral("15"), {{QStringLiteral("りんご"), 1000}});
    saveBy(1);
    ASSERT_EQ(messages(), QStringList{kDone});

    auto *uden = core::showScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(uden);
    activate(uden);
    // The save moved the estimate screen on to a new number, so estimate 15 can come back only
    // through the slip's button and the hand-over it leaves.
    uden->findChild<QLineEdit *>(QStringLiteral("txt見積番号"))->setText(QStringLiteral("15"));
    shelltest::click(uden, "cmd見積");
    activate(screen);
    EXPECT_EQ(text("txt伝票番号"), "15");
    EXPECT_EQ(text("cmb顧客名"), kShop);
    EXPECT_EQ(gridNames(1), QStringList{"りんご"});
}

TEST_F(MitumoriSave, AnEstimateWhoseLinesCouldNotBeReadIsNotReplacedWithoutAQuestion)
{
    ASSERT_TRUE(openTaxed());
    fill(QStringLiteral("6"), {{QStringLiteral("りんご"), 1000}});
    saveBy(1);
    ASSERT_EQ(messages(), QStringList{kDone});
    // With the table renamed, reading the lines fails while the header can still be read. The name
    // is put back before the save, which needs the table.
    ASSERT_FALSE(dataDB().exec(QStringLiteral("ALTER TABLE 見積書 RENAME TO 見積書x")));
    enter("txt伝票番号", QStringLiteral("6"));
    ASSERT_FALSE(dataDB().exec(QStringLiteral("ALTER TABLE 見積書x RENAME TO 見積書")));
    EXPECT_EQ(text("cmb顧客名"), kShop);
    EXPECT_EQ(gridNames(1), QStringList{""});

    answers.insert(QStringLiteral("置き換えますか"), ui::No);
    lines({{QStringLiteral("みかん"), 10}});
    saveBy(1);
    // The screen shows the customer but never got the lines, so the save treats the estimate as
    // one it has not read and asks. The No keeps りんご.
    EXPECT_EQ(messages(), QStringList{"見積番号 6 の見積書はすでに登録されています。\r\nこの見積書で置き換えますか"});
    EXPECT_EQ(storedLines(6), (QStringList{"1/0/りんご/1000", "5/1/ 消費税/50"}));
}

TEST_F(MitumoriSave, ATransferredEstimateSavedAsASlipLinksBothWithTheSameLinesAndTotals)
{
    core::unregisterScreen(QStringLiteral("Uden"));
    core::registerScreen(QStringLiteral("Uden"), &sales::createUden);
    data(QStringLiteral("UPDATE 自社情報 SET 売上伝票番号MAX = 300"));
    ASSERT_TRUE(openTaxed());
    core::Settings &st = session().settings;
    st.g税率2 = 5;  // the slip's rate from the same day
    st.g税処理 = QStringLiteral("伝票");
    fill(QStringLiteral("9"), {{QStringLiteral("りんご"), 1000}, {QString()}, {QStringLiteral("みかん"), 500}});
    saveBy(1);
    ASSERT_EQ(messages(), QStringList{kDone});
    // The transfer starts from a saved estimate that was read back, so there is a stored header to
    // receive the slip's number.
    enter("txt伝票番号", QStringLiteral("9"));
    ASSERT_EQ(text("cmb顧客名"), kShop);
    // Kept for comparison with the slip screen, which works out its total by itself from the lines
    // handed over.
    const std::optional<base::Currency> total = child<ui::NumberField>("txt合計")->value();
    ASSERT_EQ(total, base::Currency::fromYen(1575));

    press(Qt::Key_F10);
    EXPECT_EQ(messages(), QStringList{"見積書を売上伝票 に転記します。よろしいですか"});
    auto *uden = core::loadedScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(uden);
    shelltest::settle();
    activate(uden);
    // Reads a field of the slip screen by its name, whether it is a list or a plain edit field. A
    // name not found gives an empty text, so the comparison fails instead of the program. uden is
    // captured by reference, so after it is set again below the lambda reads the newer screen.
    auto udenText = [&](const char *name) {
        QWidget *w = uden->findChild<QWidget *>(QString::fromUtf8(name));
        if (auto *l = qobject_cast<ui::ListField *>(w))
            return l->text();
        if (auto *t = qobject_cast<QLineEdit *>(w))
            return t->text();
        return QString();
    };
    EXPECT_EQ(udenText("txt伝票番号"), "301");
    EXPECT_EQ(udenText("txt見積番号"), "9");
    EXPECT_EQ(udenText("cmb顧客名"), kShop);
    EXPECT_EQ(udenText("txt住所1"), "東京都");
    EXPECT_EQ(uden->findChild<ui::NumberField *>(QStringLiteral("txt合計"))->value(), total);
    EXPECT_FALSE(session().handover.g見積転記) << "the hand-over is taken once";

    // Saved on the slip screen: its ledger lines, its link and the estimate's.
    shelltest::click(uden, "cmd登録");
    shelltest::click(uden, "cmd登録サブ_2");
    shelltest::settle();
    // The slip numbers its lines from 0 without the empty one, just as the estimate does.
    EXPECT_EQ(stored(QStringLiteral("SELECT 行番号 || '/' || 商品名 || '/' || 金額 FROM 顧客元帳 WHERE 伝票番号 = 301 AND 伝票区分 = 1 "
                                    "ORDER BY 行番号")),
              (QStringList{"0/りんご/1000", "1/みかん/500"}));
    EXPECT_EQ(stored(QStringLiteral("SELECT 金額 || '/' || 消費税 || '/' || 見積番号 FROM 顧客元帳ヘッダ WHERE 伝票番号 = 301")),
              QStringList{"1575/75/9"});
    // Each header names the other: the slip carries estimate 9 and the estimate slip 301, with the
    // same total and tax.
    EXPECT_EQ(stored(QStringLiteral("SELECT 金額 || '/' || 消費税 || '/' || 売上伝票番号 FROM 見積書ヘッダ WHERE 伝票番号 = 9")),
              QStringList{"1575/75/301"});

    // The estimate read again shows its slip; 売上伝票 (F8) opens that slip.
    activate(screen);
    focus("txt日付");
    // Another number is entered first, because entering 9 over an unchanged 9 would read nothing
    // and leave the link field as it was.
    enter("txt伝票番号", QStringLiteral("1"));
    enter("txt伝票番号", QStringLiteral("9"));
    EXPECT_EQ(text("txt売上伝票番号"), "301");
    press(Qt::Key_F8);
    uden = core::loadedScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(uden);
    shelltest::settle();
    activate(uden);
    EXPECT_EQ(udenText("txt伝票番号"), "301");
    EXPECT_EQ(udenText("cmb顧客名"), kShop);
}

TEST_F(MitumoriSave, PastedTextsAreStoredAsTheFieldsShowThemWithoutControlCharacters)
{
    ASSERT_TRUE(openTaxed());
    // Raised before each use, so every text is saved under a number of its own, from 101 on, and
    // no replace question comes up.
    int number = 100;
    for (const testing_support::HostileText &h : testing_support::hostileTexts()) {
        SCOPED_TRACE(h.name);
        enter("txt伝票番号", QString::number(++number));
        child<ui::DateField>("txt日付")->setDate(QDate(2024, 4, 15));
        for (const char *field : {"cmb顧客名", "txt住所1", "txt住所2"}) {
            focus(field);
            // The number in front keeps the field filled even if nothing of the pasted text
            // remains; an empty customer would stop the save.
            testing_support::pasteOver(QString::number(number) + h.text);
            // Leaving the field finishes the entry before its text is read for comparison.
            focus("txt日付");
        }
        grid()->setFocus();
        grid()->setCurrentCell(0, grid()->columnOf(QStringLiteral("商品名")));
        testing_support::pasteOver(h.text);
        press(Qt::Key_Return);
        // Taken before the save, which clears the screen, and in the order of the columns selected
        // below.
        const QStringList shown = {text("cmb顧客名"), text("txt住所1"), text("txt住所2"),
                                   grid()->value(0, QStringLiteral("商品名")).toString()};
        // Drops boxes that came up during the entry, so that the next check sees those of the save
        // alone.
        messages();
        saveBy(1);
        ASSERT_EQ(messages(), QStringList{QStringLiteral("データ  %1  を登録しました。").arg(shown[0])});
        // The join takes the first goods line of the estimate, 伝票区分 1 and 行番号 0; without one the
        // list is empty and the comparison fails.
        const QStringList kept = joinedRowsOf(QStringLiteral(
            "SELECT h.名称, h.住所1, h.住所2, l.商品名 FROM 見積書ヘッダ h JOIN 見積書 l ON l.伝票番号 = h.伝票番号 "
            "AND l.伝票区分 = 1 AND l.行番号 = 0 WHERE h.伝票番号 = ?"), number);
        EXPECT_EQ(kept, shown);
        for (const QString &t : kept)
            EXPECT_FALSE(testing_support::hasControlCharacter(t)) << qPrintable(t.left(40));
    }
}
