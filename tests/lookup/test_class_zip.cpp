// The postal lookup: code and reading searches, the cascade with type-ahead,
// the local-area preset and the answer.
#include "lookupfixture.h"

#include "platform/com/zipseek.h"
#include "platform/ui/listfield.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>

using namespace lookup_tests;

namespace {

// Opens the postal lookup dialog through com::ClsZipSeek, works it with key presses and clicks,
// and checks the code and address it hands back. All tests but the last go through lookupOnce,
// which registers a lambda with the fixture's answer(), shows the dialog and returns the object.
// The lambda acts on the widgets while the dialog is open; the test reads pc郵便番号 and pc住所
// afterwards. Expected rows come from the sample dictionary, and the preset comes from 自社情報 in the
// data file, so it must be written before the dialog opens. The enumerators are grid column
// indexes, so their order must follow the grid's.
enum { k番号, k県かな, k市町村かな, k町名かな, k県漢字, k市町村漢字, k町名漢字 };

// The widget helpers find children of the open dialog by object name. The dialog keeps ownership,
// and findChild gives null when no child has that name and type.
struct PostalLookup : LookupFixture
{
    // Stores the switch and the area text of the preset. It must run before lookupOnce, since the
    // tests expect the preset to be in place when their lambda starts.
    void setLocalArea(const db::Value &on, const db::Value &area)
    {
        db::Database d = files.openData();
        // An UPDATE on an empty table changes nothing and reports no error, so a row is added
        // first.
        if (d.scalar(QStringLiteral("SELECT count(*) FROM \"自社情報\"")).toInt() == 0)
            d.exec(QStringLiteral("INSERT INTO \"自社情報\" (\"自社名\") VALUES ('自社')"));
        // There is no WHERE, so every row gets the same setting. exec returns an error that is
        // true on failure, hence ASSERT_FALSE; a failed ASSERT leaves this helper only, not the
        // calling test.
        ASSERT_FALSE(d.exec(QStringLiteral("UPDATE \"自社情報\" SET \"YubinLocalEriaSw\" = ?, \"YubinLocalEria\" = ?"), {on, area}));
    }
    // Runs one lookup with a fresh object and hands the object back, so that the answer can be
    // read once the dialog is done. EXPECT is used here because ASSERT needs a function returning
    // void.
    com::Ptr<com::ClsZipSeek> lookupOnce(std::function<void(QDialog *)> drive)
    {
        // The handler has to be registered before FormShow opens the dialog. It holds its own copy
        // of drive.
        answer([drive](QDialog *d) {
            // Focus moves need an active window, as on a desktop.
            d->activateWindow();
            QApplication::setActiveWindow(d);
            drive(d);
        });
        auto z = com::create<com::ClsZipSeek>();
        z->setPcData(files.dataPath());
        z->setPcYubin(files.yubinPath());
        // True means that the dialog was shown, not that a row was chosen: the tests that leave
        // with Esc pass through here too.
        EXPECT_TRUE(z->FormShow());
        // SetRetVal stays null even after a choice; the answer is read from pc郵便番号 and pc住所.
        EXPECT_TRUE(z->SetRetVal().isNull());
        return z;
    }
    static QComboBox *list(QDialog *d, const char *name) { return d->findChild<QComboBox *>(QString::fromUtf8(name)); }
    static QLineEdit *field(QDialog *d, const char *name) { return d->findChild<QLineEdit *>(QString::fromUtf8(name)); }
    static QStringList items(QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // A search leaves an empty row below its hits, so one hit gives {code, ""} and no hit gives
    // {""}.
    static QStringList codes(QDialog *d) { return column(grid(d, "Grid"), k番号); }
    // Keys of a kana keyboard layout: the key events carry half-width kana.
    static void typeKana(QWidget *w, const QString &text)
    {
        // The key is Key_unknown, so only the event's text tells the widget what was typed.
        // sendEvent delivers at once, which lets the events live on the stack. An empty text sends
        // nothing.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
};

TEST_F(PostalLookup, ACodeFindsItsRowsAndSetsTheThreeLists)
{
    auto z = lookupOnce([&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("郵便番号検索"));
        QLineEdit *code = field(d, "TXT郵便番号");
        EXPECT_TRUE(code->hasFocus());
        code->setText(QStringLiteral("1000005"));
        QTest::keyClick(code, Qt::Key_Return);
        // A complete code gives its one row and the empty row, and that row sets the three lists
        // below. A partial code leaves the lists alone.
        EXPECT_EQ(codes(d), (QStringList{QStringLiteral("1000005"), QString()}));
        EXPECT_EQ(list(d, "cmb都道府県")->currentText(), QStringLiteral("東京都"));
        EXPECT_EQ(list(d, "cmb市町村")->currentText(), QStringLiteral("千代田区"));
        EXPECT_EQ(list(d, "cmb町名")->currentText(), QStringLiteral("丸の内"));
        EXPECT_TRUE(code->hasFocus());
        field(d, "TXT番地")->setText(QStringLiteral("1-2-3"));
        // F10 accepts the current row. It is pressed in the code field here, and in the house
        // number field and the grid in other tests.
        QTest::keyClick(code, Qt::Key_F10);
    });
    EXPECT_EQ(z->pc郵便番号(), QStringLiteral("1000005"));
    // The address is prefecture, city, town and house number joined without separators.
    EXPECT_EQ(z->pc住所(), QStringLiteral("東京都千代田区丸の内1-2-3"));
}

TEST_F(PostalLookup, APastedHouseNumberKeepsNoControlCharacterInTheAddress)
{
    auto z = lookupOnce([&](QDialog *d) {
        QLineEdit *code = field(d, "TXT郵便番号");
        code->setText(QStringLiteral("1000005"));
        QTest::keyClick(code, Qt::Key_Return);
        QLineEdit *house = field(d, "TXT番地");
        house->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("1-2\t3") + QChar(u'\0') + QStringLiteral("\r\n4"));
        // Pasting with the keyboard takes the field's own input path, which setText would bypass.
        // Tab, NUL, CR and LF are dropped and the rest closes up: 1-2, 3 and 4 become 1-234.
        QTest::keyClick(house, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(house->text(), QStringLiteral("1-234"));
        QTest::keyClick(house, Qt::Key_F10);
    });
    EXPECT_EQ(z->pc住所(), QStringLiteral("東京都千代田区丸の内1-234"));
}

TEST_F(PostalLookup, APartialCodeListsEveryCodeItBeginsAndLeavesTheLists)
{
    lookupOnce([&](QDialog *d) {
        QLineEdit *code = field(d, "TXT郵便番号");
        code->setText(QStringLiteral("9999999"));
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(codes(d), QStringList{QString()}) << "an unknown code: the empty row alone";
        code->setText(QStringLiteral("100"));
        QTest::keyClick(code, Qt::Key_Return);
        const QStringList got = codes(d);
        // Nine codes beginning with 100, and the empty row.
        EXPECT_EQ(got.size(), 10);
        EXPECT_EQ(got.first(), QStringLiteral("1000001"));
        // The last entry is left out because the empty string sorts before every code and would
        // break the order.
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end() - 1));
        EXPECT_EQ(list(d, "cmb都道府県")->currentText(), QString());
        code->clear();
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_TRUE(list(d, "cmb都道府県")->hasFocus()) << "Enter in an empty code field moves on";
    });
}

TEST_F(PostalLookup, AReadingFindsItsRowsAcrossTheCountry)
{
    lookupOnce([&](QDialog *d) {
        // The reading may stand anywhere in the town's reading: 有楽町 and 浅間町 both end in ﾁｮｳ.
        field(d, "TXT町名かな")->setText(QStringLiteral("ﾁｮｳ"));
        click(d, "cmd検索");
        const QStringList towns = column(grid(d, "Grid"), k町名漢字);
        EXPECT_TRUE(towns.contains(QStringLiteral("有楽町")));
        EXPECT_TRUE(towns.contains(QStringLiteral("浅間町")));
        EXPECT_FALSE(towns.contains(QStringLiteral("銀座")));
        EXPECT_TRUE(grid(d, "Grid")->hasFocus());

        // The town reading has to go first, because a search with both readings filled only
        // empties the grid.
        field(d, "TXT町名かな")->clear();
        field(d, "TXT市町村かな")->setText(QStringLiteral("しんじゅく"));  // typed with the input method on
        // F5 starts the same search as cmd検索. The hiragana still finds the half-width reading
        // ｼﾝｼﾞｭｸ.
        QTest::keyClick(field(d, "TXT市町村かな"), Qt::Key_F5);
        EXPECT_EQ(column(grid(d, "Grid"), k町名漢字), (QStringList{QStringLiteral("新宿"), QString()}));

        field(d, "TXT町名かな")->setText(QStringLiteral("ｷﾞﾝｻﾞ"));
        click(d, "cmd検索");
        // Not even the empty row is left, unlike a search without a hit, which shows that row
        // alone.
        EXPECT_EQ(grid(d, "Grid")->model()->rowCount(), 0) << "both readings given: only emptied";
    });
}

TEST_F(PostalLookup, TheCascadeByTypeAheadFromALatinAndAKanaKeyboard)
{
    auto z = lookupOnce([&](QDialog *d) {
        QComboBox *pref = list(d, "cmb都道府県");
        QComboBox *city = list(d, "cmb市町村");
        QComboBox *town = list(d, "cmb町名");
        pref->setFocus();
        // Keys typed in a row add up to one reading: s gives ﾄ and 4 gives ｳ, so ﾄｳ is looked up.
        // The choice fills the city list and the grid at once, before the field is left.
        QTest::keyClicks(pref, QStringLiteral("s4"));  // ﾄｳ
        EXPECT_EQ(pref->currentText(), QStringLiteral("東京都"));
        EXPECT_TRUE(items(city).contains(QStringLiteral("府中市")));
        EXPECT_EQ(column(grid(d, "Grid"), k県漢字).first(), QStringLiteral("東京都"));
        QTest::keyClick(pref, Qt::Key_Return);
        EXPECT_TRUE(city->hasFocus());

        typeKana(city, QStringLiteral("ﾌﾁ"));
        EXPECT_EQ(city->currentText(), QStringLiteral("府中市"));
        EXPECT_TRUE(items(town).contains(QStringLiteral("浅間町")));
        // The code field follows the first grid row as soon as the city is found.
        EXPECT_EQ(field(d, "TXT郵便番号")->text(), codes(d).first());
        // Down moves on to the town field instead of stepping through the cities.
        QTest::keyClick(city, Qt::Key_Down);
        EXPECT_TRUE(town->hasFocus());

        QTest::keyClicks(town, QStringLiteral("x3"));  // ｻｱ: no town
        EXPECT_EQ(town->currentText(), QString());
        // Had the missed ｻｱ been kept, the reading would now be ｻｱｾ and find nothing.
        typeKana(town, QStringLiteral("ｾ"));  // a fresh reading after the miss
        EXPECT_EQ(town->currentText(), QStringLiteral("浅間町"));
        QTest::keyClick(town, Qt::Key_Escape);
    });
    EXPECT_EQ(z->pc郵便番号(), QString()) << "Esc in the town field closes without an answer";
}

TEST_F(PostalLookup, TypeAheadFindsATownAndTheAnswerFollowsTheGrid)
{
    auto z = lookupOnce([&](QDialog *d) {
        QComboBox *pref = list(d, "cmb都道府県");
        pref->setFocus();
        // ﾄ alone already gives 東京都; the city steps below depend on it.
        QTest::keyClick(pref, Qt::Key_S);      // ﾄ
        QTest::keyClick(pref, Qt::Key_Return);
        QComboBox *city = list(d, "cmb市町村");
        QTest::keyClicks(city, QStringLiteral("2a"));  // ﾌﾁ
        QTest::keyClick(city, Qt::Key_Return);
        QComboBox *town = list(d, "cmb町名");
        QTest::keyClicks(town, QStringLiteral("jl"));  // ﾏﾘ: nothing
        // A miss also clears the grid and the code field, so no row of the city is left as the
        // answer.
        EXPECT_EQ(codes(d), QStringList{QString()});
        EXPECT_EQ(field(d, "TXT郵便番号")->text(), QString());
        QTest::keyClicks(town, QStringLiteral("d"));  // ｼ: 清水が丘 (ｼﾐｽﾞ) before 白糸台 (ｼﾗｲﾄ)
        const QString shown = town->currentText();
        EXPECT_EQ(shown, QStringLiteral("清水が丘"));
        EXPECT_EQ(column(grid(d, "Grid"), k町名漢字).first(), shown);
        QTest::keyClick(town, Qt::Key_Return);
        EXPECT_TRUE(field(d, "TXT番地")->hasFocus());
        QTest::keyClicks(field(d, "TXT番地"), QStringLiteral("4-5"));
        click(d, "cmd選択");
    });
    // Only the leading digits are compared, as this test is about the town found by type-ahead and
    // the typed house number.
    EXPECT_TRUE(z->pc郵便番号().startsWith(QStringLiteral("18300")));
    EXPECT_TRUE(z->pc住所().startsWith(QStringLiteral("東京都府中市")));
    EXPECT_TRUE(z->pc住所().endsWith(QStringLiteral("4-5")));
}

// Leaving the prefecture field rebuilds the city list once: a trigger in
// the dictionary counts the cities written to 市町村名.
TEST_F(PostalLookup, LeavingThePrefectureRebuildsTheCityListOnce)
{
    {
        // The counter and trigger are set up through a separate handle, which goes out of scope
        // before the dialog opens.
        db::Database y = db::Database::open(files.yubinPath());
        ASSERT_FALSE(y.exec(QStringLiteral("CREATE TABLE written (n INTEGER)")));
        ASSERT_FALSE(y.exec(QStringLiteral("INSERT INTO written VALUES (0)")));
        // SQLite fires the trigger once for each inserted row, so n counts cities written, not
        // rebuilds.
        ASSERT_FALSE(y.exec(QStringLiteral(
            "CREATE TRIGGER counted AFTER INSERT ON \"市町村名\" BEGIN UPDATE written SET n = n + 1; END")));
    }
    // Stays -1 if the lambda never runs, which the check at the end would then show.
    int writes = -1;
    lookupOnce([&](QDialog *d) {
        QComboBox *pref = list(d, "cmb都道府県");
        pref->setFocus();
        // Sets the text without key events, so type-ahead has no part in it. The cast holds only
        // while the prefecture widget is a ui::ListField.
        static_cast<ui::ListField *>(pref)->setText(QStringLiteral("東京都"));
        db::Database y = db::Database::open(files.yubinPath());
        // Whatever was written up to here is not counted; only leaving the field is measured.
        y.exec(QStringLiteral("UPDATE written SET n = 0"));
        QTest::keyClick(pref, Qt::Key_Tab);
        EXPECT_FALSE(pref->hasFocus());
        EXPECT_EQ(items(list(d, "cmb市町村")).size(), 6);
        writes = y.scalar(QStringLiteral("SELECT n FROM written")).toInt();
    });
    // Six cities written once each make 6; a second rebuild would make 12.
    EXPECT_EQ(writes, 6);
}

TEST_F(PostalLookup, EscWithAPendingPrefectureReadingOnlyEmptiesIt)
{
    // Visibility is noted inside the lambda, between the two Esc presses, because the dialog is
    // gone by the time FormShow returns.
    bool stillOpen = false;
    auto z = lookupOnce([&](QDialog *d) {
        QComboBox *pref = list(d, "cmb都道府県");
        pref->setFocus();
        // Leaves ﾄ pending. The first Esc uses that reading up, so the second one finds nothing
        // pending and closes.
        QTest::keyClick(pref, Qt::Key_S);
        QTest::keyClick(pref, Qt::Key_Escape);
        stillOpen = d->isVisible();
        QTest::keyClick(pref, Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(z->pc郵便番号(), QString());
}

// Esc closes at once from every field but a prefecture field with a pending
// reading; a reading pending in the city or town field does not hold it.
TEST_F(PostalLookup, EscClosesFromEveryFieldWithoutAnAnswer)
{
    struct Case { const char *field; QString typed; };
    const Case cases[] = {
        {"cmb都道府県", QString()}, {"cmb市町村", QString()}, {"cmb市町村", QStringLiteral("ﾌ")},
        {"cmb町名", QStringLiteral("ｾ")}, {"TXT郵便番号", QString()}, {"TXT番地", QString()},
        {"TXT町名かな", QString()},
    };
    // With the preset on, the dialog opens with a current row, so the empty answers below show
    // that Esc discards it.
    setLocalArea(true, QStringLiteral("東京都府中市"));
    for (const Case &c : cases) {
        bool closed = false;
        auto z = lookupOnce([&](QDialog *d) {
            QWidget *w = d->findChild<QWidget *>(QString::fromUtf8(c.field));
            w->setFocus();
            // An empty text sends no key, so those cases press Esc with no reading pending.
            typeKana(w, c.typed);
            QTest::keyClick(w, Qt::Key_Escape);
            closed = !d->isVisible();
        });
        EXPECT_TRUE(closed) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(z->pc郵便番号(), QString());
        EXPECT_EQ(z->pc住所(), QString());
    }
}

TEST_F(PostalLookup, TheLocalAreaPresetSplitsAtTheLongestPrefectureName)
{
    setLocalArea(true, QStringLiteral("東京都府中市"));
    // 東京都府中市 is split into 東京都 and 府中市, and both lists, the towns and the grid are filled before
    // the lambda starts. The focus still begins in the code field.
    auto z = lookupOnce([&](QDialog *d) {
        EXPECT_EQ(list(d, "cmb都道府県")->currentText(), QStringLiteral("東京都"));
        EXPECT_EQ(list(d, "cmb市町村")->currentText(), QStringLiteral("府中市"));
        EXPECT_TRUE(items(list(d, "cmb町名")).contains(QStringLiteral("是政")));
        EXPECT_EQ(field(d, "TXT郵便番号")->text(), codes(d).first());
        EXPECT_TRUE(field(d, "TXT郵便番号")->hasFocus());
        click(d, "cmd閉じる");
    });
    EXPECT_EQ(z->pc郵便番号(), QString()) << "閉じる hands back nothing though a row is current";
    EXPECT_EQ(z->pc住所(), QString());
}

TEST_F(PostalLookup, WithThePresetOffTheDialogOpensEmpty)
{
    // The area text is stored all the same; only the switch keeps it from being used.
    setLocalArea(false, QStringLiteral("東京都府中市"));
    lookupOnce([&](QDialog *d) {
        EXPECT_EQ(list(d, "cmb都道府県")->currentText(), QString());
        EXPECT_EQ(list(d, "cmb市町村")->count(), 0);
        EXPECT_EQ(list(d, "cmb町名")->count(), 0);
        EXPECT_EQ(codes(d), QStringList{QString()});
        // The prefectures are listed even without a preset, while cities and towns wait for a
        // choice.
        EXPECT_EQ(list(d, "cmb都道府県")->count(), 47);
    });
}

TEST_F(PostalLookup, TheGridRowDecidesTheAnswerAndTheNextUseStartsAfresh)
{
    auto first = lookupOnce([&](QDialog *d) {
        field(d, "TXT郵便番号")->setText(QStringLiteral("1"));
        QTest::keyClick(field(d, "TXT郵便番号"), Qt::Key_Return);
        QTableView *g = grid(d, "Grid");
        g->setFocus();
        // The first row holds 1000001, so one step down reaches 1000002. The move updates the code
        // field and the prefecture list.
        QTest::keyClick(g, Qt::Key_Down);  // the second row
        EXPECT_EQ(field(d, "TXT郵便番号")->text(), codes(d).at(1));
        EXPECT_EQ(list(d, "cmb都道府県")->currentText(), QStringLiteral("東京都"));
        EXPECT_EQ(list(d, "cmb市町村")->currentText(), QString()) << "city and town stay";
        QTest::keyClick(g, Qt::Key_F10);
    });
    EXPECT_EQ(first->pc郵便番号(), QStringLiteral("1000002"));
    // City and town are taken from the grid row, since the city list is still empty at this point.
    EXPECT_EQ(first->pc住所(), QStringLiteral("東京都千代田区皇居外苑"));

    // lookupOnce creates a new object, and nothing of the first search or its answer may show in
    // it.
    auto second = lookupOnce([&](QDialog *d) {
        EXPECT_EQ(field(d, "TXT郵便番号")->text(), QString());
        EXPECT_EQ(codes(d), QStringList{QString()});
        QTest::keyClick(field(d, "TXT郵便番号"), Qt::Key_Escape);
    });
    EXPECT_EQ(second->pc郵便番号(), QString());
    EXPECT_EQ(second->pc住所(), QString());
}

TEST_F(PostalLookup, ChoosingTheEmptyRowHandsBackTheBlockNumberAlone)
{
    auto z = lookupOnce([&](QDialog *d) {
        field(d, "TXT郵便番号")->setText(QStringLiteral("1000001"));
        QTest::keyClick(field(d, "TXT郵便番号"), Qt::Key_Return);
        field(d, "TXT番地")->setText(QStringLiteral("9"));
        QTableView *g = grid(d, "Grid");
        // Row 0 is the hit and row 1 the empty row. visualRect gives viewport coordinates, so the
        // click goes to the viewport and not to the view.
        const QPoint at = g->visualRect(g->model()->index(1, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(field(d, "TXT郵便番号")->text(), QString());
        click(d, "cmd選択");
    });
    EXPECT_EQ(z->pc郵便番号(), QString());
    // The empty row adds no prefecture, city or town, which leaves the house number.
    EXPECT_EQ(z->pc住所(), QStringLiteral("9"));
}

TEST_F(PostalLookup, AFileThatCannotBeOpenedShowsNoDialog)
{
    // The handler does nothing, as no dialog is expected; dialogsShown is the real check.
    answer([](QDialog *) {});
    auto z = com::create<com::ClsZipSeek>();
    z->setPcData(files.dataPath());
    z->setPcYubin(files.folder() + QStringLiteral("/none.mdb"));
    EXPECT_FALSE(z->FormShow());
    files.openData().exec(QStringLiteral("DROP TABLE \"都道府県\""));
    // The dictionary path is made valid again, so the second failure can only come from the
    // dropped table.
    z->setPcYubin(files.yubinPath());
    EXPECT_FALSE(z->FormShow()) << "a data file without 都道府県";
    EXPECT_EQ(dialogsShown, 0);
}

} // namespace
