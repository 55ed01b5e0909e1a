// The conversion runs end to end over SQLite sources, the balances after the
// earlier format, and the class fill.
#include "conversion/balances.h"
#include "conversion/drivers.h"
#include "jetfixtures.h"
#include "tests/conversion/conversionfixture.h"

#include <QDir>

using namespace conversion;
using namespace conversion_tests;
using testing_support::SourceTable;

namespace {

// Shared base of the run tests. The vectors below record, in call order, what a driver sends
// through the callbacks of ui(), so a test can compare the whole sequence and not just the end
// result.
struct Runs : ConversionTest
{
    QStringList captions, notices;
    // One entry per call, so {true, false} means the panel was switched on once and off once.
    QList<bool> panel;
    // The callbacks capture this and append to the fixture's lists, so the returned DriverUi must
    // not outlive the test. Lists keep growing over several runs in one test unless they are
    // cleared.
    DriverUi ui()
    {
        DriverUi u;
        u.stepCaption = [this](const QString &c) { captions << c; };
        u.panel = [this](bool on) { panel << on; };
        u.row = progress;
        // The three parts are joined with slashes, which lets one string check them together, as
        // in "登録/失敗/顧客元帳ヘッダ".
        u.message = [this](const QString &a, const QString &k, const QString &s) { notices << a + u'/' + k + u'/' + s; };
        return u;
    }
    static db::Value at(int y, int m, int d, int h = 0, int mi = 0)
    {
        return db::Value(QDateTime(QDate(y, m, d), QTime(h, mi)));
    }
    // A delivery customer 支店 billed to 本店, in the earlier format's ledger.
    QList<SourceTable> earlierTables()
    {
        // Each entry is a column name and its type. The ledger rows below are positional and must
        // keep this order: the last three values are 入金額, 残高 and 税区分.
        const QStringList ledger{S("請求先名 text"), S("顧客名 text"), S("日付 date"), S("伝票番号 long"), S("伝票区分 integer"),
                                 S("行番号 integer"), S("商品名 text"), S("金額 currency"), S("入金額 currency"),
                                 S("残高 currency"), S("税区分 text")};
        // The 残高 values 1, 2, 3, 999 and 4 are wrong on purpose. None of them equals the balance
        // its row should end with, so a copied value that was not recalculated shows up at once.
        return {
            {S("自社情報"), {S("顧客名 text"), S("売上伝票番号MAX long")}, {{S("旧社"), db::Value(3)}}},
            {S("顧客マスタ"), {S("名称 text"), S("ふりがな text"), S("請求先名 text"), S("印刷名称 text")},
             {{S("本店"), S("ほんてん"), S("本店"), S("本店様")}, {S("支店"), S("してん"), S("本店"), db::Value()}}},
            {S("顧客元帳ヘッダ"), {S("伝票番号 long"), S("日付 date"), S("名称 text"), S("請求先名 text")},
             {{db::Value(1), at(2023, 4, 1), S("本店"), S("本店")}, {db::Value(2), at(2023, 4, 2), S("支店"), S("本店")}}},
            {S("顧客元帳"), ledger,
             {{S("本店"), S("本店"), at(2023, 4, 1, 9), db::Value(1), db::Value(1), db::Value(1), S("りんご"), yen(100), db::Value(), yen(1), S("外税")},
              {S("本店"), S("本店"), at(2023, 4, 1, 9), db::Value(1), db::Value(5), db::Value(1), S("消費税"), yen(8), db::Value(), yen(2), S("外税")},
              {S("本店"), S("支店"), at(2023, 4, 2, 9), db::Value(2), db::Value(1), db::Value(1), S("メモ"), db::Value(), db::Value(), db::Value(), S("外税")},
              {S("本店"), S("支店"), at(2023, 4, 2, 9), db::Value(2), db::Value(1), db::Value(2), S("みかん"), yen(50), db::Value(), yen(3), S("外税")},
              {S("本店"), S("本店"), at(2023, 4, 30), db::Value(), db::Value(16), db::Value(1), S("内税"), yen(4), db::Value(), yen(999), S("混在")},
              {S("本店"), S("本店"), at(2023, 5, 1, 10), db::Value(9999999), db::Value(21), db::Value(1), S("入金"), db::Value(), yen(30), yen(4), db::Value()}}},
            {S("売伝備考"), {S("sname text"), S("cnt long")}, {{S("毎度"), db::Value(4)}}},
        };
    }
};

} // namespace

TEST_F(Runs, AnOlderEditionRunsItsStepsInOrderAndEndsWithTheClosingNotice)
{
    // The customer table has only a code and a name, so whatever else the converted row holds must
    // have been supplied by the conversion.
    source({{S("顧客マスタ"), {S("code long"), S("名称 text")}, {{db::Value(1), S("山田")}}},
            {S("顧客元帳ヘッダ"), {S("伝票番号 long"), S("名称 text")}, {{db::Value(40), S("山田")}}}});
    // Only the file is renamed; sourcePath keeps its old spelling. The run below therefore
    // succeeds only if the driver finds the file in spite of the different name.
    const QString upper = files.folder() + S("/RUMODATA.MDB");
    ASSERT_TRUE(QFile::rename(sourcePath, upper));
    const RunResult r = ConvertRumo(sourcePath, data, ui());  // the name as typed, the file as copied
    EXPECT_EQ(r.outcome, RunResult::Outcome::Converted);
    EXPECT_EQ(captions.size(), 9);
    EXPECT_EQ(captions.last(), S("売上実績をコンバートしています････"));
    EXPECT_EQ(panel, (QList<bool>{true, false}));
    EXPECT_EQ(notices, QStringList{S("その他/メッセージ/コンバートが終了しました")});
    // In SQL, || gives NULL as soon as one part is NULL, so this single string proves that all
    // three columns are filled: the billing name with the customer's own name, クイック with する.
    EXPECT_EQ(column(data, S("SELECT 名称 || 請求先名 || クイック FROM 顧客マスタ")), QStringList{S("山田山田する")});
    // The slip counter is raised past the converted slip.
    EXPECT_EQ(column(data, S("SELECT 売上伝票番号MAX FROM 自社情報")), QStringList{S("40")});

    captions.clear();
    // This driver gets the exact file name and reports eight captions for the same source, one
    // fewer than ConvertRumo. The count comes from the result itself and not from the recorded
    // callbacks.
    EXPECT_EQ(ConvertRu(upper, data, ui()).captions.size(), 8);
}

TEST_F(Runs, NoFileOrAFileThatIsNoDatabaseWritesNothingAndSaysSo)
{
    const QStringList before = dump(S("自社情報"));
    EXPECT_EQ(ConvertRu(S("c:\\HanbaiRu\\data\\RuData.mdb"), data, ui()).outcome, RunResult::Outcome::NoFile);
    // An existing file with unusable content gives NotReadable where a missing one gives NoFile,
    // but the user sees the same message for both.
    QFile junk(sourcePath);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database at all, just text");
    junk.close();
    EXPECT_EQ(ConvertRumo(sourcePath, data, ui()).outcome, RunResult::Outcome::NotReadable);
    EXPECT_EQ(notices, (QStringList{S("その他/メッセージ/指定された場所にデータはありません。"), S("その他/メッセージ/指定された場所にデータはありません。")}));
    // Both failures are found before the panel is switched on and before the first step announces
    // itself, so there is nothing to switch off again.
    EXPECT_TRUE(captions.isEmpty());
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_EQ(dump(S("自社情報")), before);

    // The earlier format has its own wording for a missing source, hence the check on the last
    // notice only.
    EXPECT_EQ(ExecChg97to2000(files.folder(), data, work, files.dataPath(), ui()).outcome, RunResult::Outcome::NoFile);
    EXPECT_EQ(notices.last(), S("その他/メッセージ/Access97のデータは見つかりませんでした。"));
}

TEST_F(Runs, AStepThatCouldNotStoreEverythingIsReportedInPlaceOfTheClosingNotice)
{
    // 伝票番号 is text here, so it can hold "十二", which does not convert to a slip number. That row
    // comes first on purpose: 青木 being stored after it shows that a refused row does not stop the
    // step.
    source({{S("顧客元帳ヘッダ"), {S("伝票番号 text"), S("名称 text")}, {{S("十二"), S("山田")}, {S("12"), S("青木")}}}});
    const RunResult r = ConvertRu(sourcePath, data, ui());
    EXPECT_EQ(r.failedSubjects(), QStringList{S("顧客元帳ヘッダ")});
    // The list holds exactly one entry, so the failure notice replaces the closing one and is not
    // added to it.
    EXPECT_EQ(notices, QStringList{S("登録/失敗/顧客元帳ヘッダ")});
    EXPECT_EQ(column(data, S("SELECT 名称 FROM 顧客元帳ヘッダ")), QStringList{S("青木")});
}

TEST_F(Runs, TheEarlierFormatIsReadFromTheDataFolderAndBalancesFollowTheBillingCustomer)
{
    // The data file lies elsewhere; the source is looked for in the program's data folder.
    sourcePath = files.dataFolder() + S("Rumo2Data.mdb");
    source(earlierTables());
    // This customer exists only in the target and has no ledger rows. Its 777 has to survive the
    // recalculation, which would fail if customers without rows were reset.
    run(data, S("INSERT INTO 顧客マスタ (名称, 残高) VALUES ('取引なし', 777)"));
    const RunResult r = ExecChg97to2000(files.dataFolder(), data, work, files.dataPath(), ui());
    ASSERT_EQ(r.outcome, RunResult::Outcome::Converted) << qPrintable(r.detail);
    EXPECT_EQ(captions.size(), 12);  // eleven steps, then the explanation emptied
    // Two consecutive steps, the fifth and sixth, announce themselves with the same ledger
    // caption, so captions cannot serve as unique step names.
    EXPECT_EQ(captions.mid(4, 2), (QStringList{S("顧客元帳をコンバートしています････"), S("顧客元帳をコンバートしています････")}));
    // The recalculation is the eleventh and last step. It needs the ledger rows, so it cannot run
    // before they have been converted.
    EXPECT_EQ(captions[10], S("残高を再計算しています････"));
    EXPECT_EQ(captions.last(), QString());
    EXPECT_EQ(notices, QStringList{S("その他/メッセージ/コンバートが終了しました")});
    // One chain per billing customer: the delivery customer's rows count in
    // 本店's balance, a memo line takes the balance before it, and the
    // included-tax line gets the running balance rather than the copied one.
    EXPECT_EQ(balances(S("本店")), (QList<qint64>{100, 108, 108, 158, 158, 128}));
    EXPECT_EQ(cached(S("本店")), 128);
    // 支店 has ledger rows only as the delivery customer. They are billed to 本店, so 支店 gets no chain
    // of its own and does not share the 128.
    EXPECT_EQ(cached(S("支店")), -999999);
    EXPECT_EQ(cached(S("取引なし")), 777);
    // The work table lists billing customers that have ledger rows, which leaves out both 支店 and
    // 取引なし.
    EXPECT_EQ(column(work, S("SELECT 名称 FROM w期首")), QStringList{S("本店")});
    // The source column is called 印刷名称 and the target column 印刷名, so this also checks the mapping
    // between the two names.
    EXPECT_EQ(column(data, S("SELECT 印刷名 FROM 顧客マスタ WHERE 名称 = '本店'")), QStringList{S("本店様")});
    EXPECT_EQ(column(data, S("SELECT sname || cnt FROM 売伝備考 WHERE sname = '毎度'")), QStringList{S("毎度4")});
    EXPECT_EQ(labels.last(), QString());

    // A second run changes nothing.
    const QStringList ledger = dump(S("顧客元帳")), customers = dump(S("顧客マスタ")), headers = dump(S("顧客元帳ヘッダ"));
    // The target now already holds every converted row. A step that added rows instead of matching
    // them would lengthen the dumps, and a balance built on the previous result would change them.
    ExecChg97to2000(files.dataFolder(), data, work, files.dataPath(), ui());
    EXPECT_EQ(dump(S("顧客元帳")), ledger);
    EXPECT_EQ(dump(S("顧客マスタ")), customers);
    EXPECT_EQ(dump(S("顧客元帳ヘッダ")), headers);
}

TEST_F(Runs, TheClassFillStampsHeadersByCustomerLedgerRowsByBillingCustomerAndByProduct)
{
    // The doubled quote is SQL escaping, so the stored name is 支店's. It makes the test fail if the
    // fill pastes names into its statements unescaped.
    run(data, S("INSERT INTO 顧客マスタ (名称, 顧客区分) VALUES ('本店', '卸'), ('支店''s', '小売'), ('無区分', NULL)"));
    run(data, S("INSERT INTO 商品マスタ (code, 名称, 商品区分) VALUES (1, 'りんご', '果物'), (2, 'みかん', NULL)"));
    run(data, S("INSERT INTO 顧客元帳ヘッダ (伝票番号, 名称, 請求先名) VALUES (1, '本店', '本店'), (2, '支店''s', '本店'), (3, '無区分', '無区分')"));
    // Rows 2 and 3 start with the old values 旧 and 桃 so that a class overwritten with NULL can be
    // told from one left alone.
    run(data, S("INSERT INTO 顧客元帳 (伝票番号, 請求先名, 顧客名, 商品名, 商品区分, 顧客区分) VALUES "
                "(1, '本店', '本店', 'りんご', NULL, NULL), (2, '本店', '支店''s', 'みかん', '旧', NULL), (3, '無区分', '無区分', 'もも', '桃', '旧')"));
    const ClassFillResult r = ExecAdd区分(data, progress);
    EXPECT_EQ(r.failed, 0);
    // Slip 2 is billed to 本店 (卸) but gets 小売, the class of its own customer: headers go by 名称 and
    // not by 請求先名.
    EXPECT_EQ(column(data, S("SELECT 伝票番号 || ':' || IFNULL(顧客区分, '-') FROM 顧客元帳ヘッダ ORDER BY 伝票番号")),
              (QStringList{S("1:卸"), S("2:小売"), S("3:-")}));
    // Row 2 gets 卸 from its billing customer although its 顧客名 is 小売. It keeps 旧 because みかん has no
    // class. Row 3 keeps both values: 無区分 has a NULL class and もも is not in the product master.
    EXPECT_EQ(column(data, S("SELECT 伝票番号 || ':' || IFNULL(顧客区分, '-') || ':' || IFNULL(商品区分, '-') FROM 顧客元帳 ORDER BY 伝票番号")),
              (QStringList{S("1:卸:果物"), S("2:卸:旧"), S("3:旧:桃")}));
    // Names without a class are not announced, so 無区分 and みかん are absent. An empty label closes
    // the customer pass and another the product pass.
    EXPECT_EQ(labels, (QStringList{S("本店"), S("支店's"), QString(), S("りんご"), QString()}));
    EXPECT_EQ(yields, 5);
}

// A Jet file of another program: staged and read, every step finds no table
// of its own, nothing is written and the run ends as any other.
TEST_F(Runs, AJetFileWithoutOurTablesIsReadAndChangesNothing)
{
    RUMO_NEEDS_JET_FILES();
    const QString copy = files.folder() + S("/RuData.mdb");
    ASSERT_TRUE(QFile::copy(jetfixtures::nwind(), copy));
    const QStringList before = dump(S("自社情報")) + dump(S("顧客マスタ"));
    const RunResult r = ConvertRu(copy, data, ui());
    EXPECT_EQ(r.outcome, RunResult::Outcome::Converted) << qPrintable(r.detail);
    // A table that the source lacks counts as zero rows read and not as a failure, which is why
    // the outcome above is still Converted.
    for (const StepCounts &s : r.steps)
        EXPECT_EQ(s.read, 0) << qPrintable(s.subject);
    EXPECT_EQ(notices, QStringList{S("その他/メッセージ/コンバートが終了しました")});
    EXPECT_EQ(dump(S("自社情報")) + dump(S("顧客マスタ")), before);
}

// A price the reader cannot read (staged as Null) over an edited row: the
// stored price stays, the rest of the row and the other rows take the
// source's values, and the step counts it, so the run ends with the 失敗
// notice naming the table.
TEST_F(Runs, AValueTheJetReaderCannotReadKeepsTheStoredValueAndFailsTheStep)
{
    RUMO_NEEDS_JET_FILES(S("nwind-unreadable-price.mdb"));
    run(data, S("CREATE TABLE 受注明細 (OrderID %1, ProductID %1, UnitPrice %2, Quantity %1)")
                  .arg(db::declTypeFor(4, 0), db::declTypeFor(5, 0)));
    // Both rows match source rows by key, so they are edited and not added. Price 13 and quantity
    // 1 are chosen to differ from the source, which makes each change visible.
    run(data, S("INSERT INTO 受注明細 VALUES (10841, 77, 13, 1), (10841, 56, 13, 1)"));
    const jet::OpenResult opened = jet::openSource(jetfixtures::path(S("nwind-unreadable-price.mdb")));
    ASSERT_EQ(opened.status, jet::OpenResult::Status::Opened) << qPrintable(opened.detail);
    ASSERT_EQ(opened.source.unreadableValues().size(), 1);
    EXPECT_EQ(opened.source.unreadableValues()[0].rows.size(), 1);

    TableMap map;
    map.subject = S("受注明細");
    map.sourceTable = S("Order Details");
    map.order = {{S("OrderID")}, {S("ProductID")}};
    map.targetTable = S("受注明細");
    // The pair decides between edit and add. OrderID alone would not do, as the two stored rows
    // share 10841.
    map.key = {S("OrderID"), S("ProductID")};
    map.columns = {copy(S("OrderID")), copy(S("ProductID")), copy(S("UnitPrice")), copy(S("Quantity"))};
    const StepCounts counts = transferTable(opened.source, data, map, progress);
    // leftOut counts the one value that could not be read, while refused stays 0 because its row
    // was still written.
    EXPECT_EQ(counts.leftOut, 1);
    EXPECT_EQ(counts.refused, 0);
    EXPECT_EQ(counts.edited, 2);
    // The two rows stored beforehand are the edited ones, so all other rows read must have been
    // added.
    EXPECT_EQ(counts.added, counts.read - 2);

    // Each stored row against its source row: the price of (10841, 77) stays 13.
    jet::SourceDatabase::Rows source = opened.source.select(S("Order Details"));
    // Each call scans again from the first row, so calls may come in any order. A pair that is not
    // found gives an empty value.
    const auto sourceValue = [&](int product, const QString &column) {
        for (source.rows.moveFirst(); !source.rows.eof(); source.rows.moveNext())
            if (source.rows.value(S("OrderID")).toLongLong() == 10841 && source.rows.value(S("ProductID")).toLongLong() == product)
                return source.rows.value(column);
        return db::Value();
    };
    // A column name cannot be bound as a parameter, so it is put into the text, while the product
    // number is bound.
    const auto stored = [&](int product, const QString &column) {
        return data.scalar(S("SELECT %1 FROM 受注明細 WHERE OrderID = 10841 AND ProductID = ?").arg(column), {db::Value(product)});
    };
    EXPECT_TRUE(sourceValue(77, S("UnitPrice")).isNull());
    // Currency counts in ten-thousandths, so 130000 units are the 13 stored at the start.
    EXPECT_EQ(stored(77, S("UnitPrice")), db::Value(base::Currency::fromUnits(130000)));
    EXPECT_EQ(stored(77, S("Quantity")).toLongLong(), sourceValue(77, S("Quantity")).toLongLong());
    // Guards the check above: were the source quantity also 1, the comparison would hold even if
    // the row had not been edited.
    EXPECT_NE(sourceValue(77, S("Quantity")).toLongLong(), 1);
    EXPECT_EQ(stored(56, S("UnitPrice")), sourceValue(56, S("UnitPrice")));
    EXPECT_EQ(data.scalar(S("SELECT COUNT(*) FROM 受注明細 WHERE UnitPrice IS NULL")).toLongLong(), 0);

    // A result built by hand from this one step shows that a left-out value alone, with nothing
    // refused, is enough to list the table as failed.
    RunResult r;
    r.steps << counts;
    EXPECT_EQ(r.failedSubjects(), QStringList{S("受注明細")});
}
