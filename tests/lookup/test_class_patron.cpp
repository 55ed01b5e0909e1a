// The customer lookup: kana buttons, the field search, choosing and closing.
#include "lookupfixture.h"

#include "platform/com/patronseek.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace lookup_tests;

namespace {

// Seeds a small set of customers and drives the customer dialog through its kana buttons, field
// search and closing keys, checking the grid, the count field and the name handed back. Most tests
// pass a script to lookupOnce, which registers it, builds a fresh object, shows the dialog and
// calls SetRetVal before the result is read. The expected grid lists end with one blank row that
// the count field leaves out, so list sizes are one above the number of customers found.
struct CustomerLookup : LookupFixture
{
    void SetUp() override
    {
        LookupFixture::SetUp();
        db::Database d = files.openData();
        struct C { const char *name, *kana, *addr, *tel, *cls; };
        // Eight customers, seven of them with a reading. かとう appears in hiragana, full-width and
        // half-width katakana, and the others bring a voiced first kana, an apostrophe, a percent
        // sign and a leading full-width space. Later tests rely on the totals 7 and 8, so a new
        // row changes their expectations.
        const C rows[] = {
            {"加藤商店", "かとう", "東京都府中市", "042-111-2222", "小売"},
            {"カトウ工業", "カトウコウギョウ", "大阪府", "06-333-4444", "卸"},
            {"ｶﾄｳ食品", "ｶﾄｳｼｮｸﾋﾝ", "東京都渋谷区", "03-555-6666", nullptr},
            {"学研", "がっけん", "東京都品川区", "03-777-8888", nullptr},
            {"井上's", "ゐのうえ", "京都府", "075-000-1111", "小売"},
            {"空白読み", "　くうはく", "札幌市", nullptr, nullptr},
            {"読みなし", nullptr, "函館市", nullptr, nullptr},
            {"100%堂", "ひゃくぱー", "那覇市", nullptr, nullptr},
        };
        for (const C &c : rows) {
            // A null pointer becomes a database null and not an empty text, which is what makes
            // 読みなし a customer without a reading.
            auto v = [](const char *s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(); };
            ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (\"名称\", \"ふりがな\", \"住所1\", \"電話番号\", \"顧客区分\") VALUES (?, ?, ?, ?, ?)"),
                                {v(c.name), v(c.kana), v(c.addr), v(c.tel), v(c.cls)}));
        }
        // 9999 occurs only in TEL2 of this customer and in no 電話番号, so the data mode test can tell
        // which columns were searched.
        d.exec(QStringLiteral("UPDATE \"顧客マスタ\" SET \"TEL1\" = '090-1234', \"TEL2\" = '080-9999' WHERE \"名称\" = '学研'"));
        // 卸 gets the higher code and is written first, so finding 小売 at the top of the class list
        // shows sorting by code.
        d.exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = '卸' WHERE \"kcode\" = '顧客区分' AND \"code\" = '05'"));
        d.exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = '小売' WHERE \"kcode\" = '顧客区分' AND \"code\" = '02'"));
    }

    com::Ptr<com::ClsPatronSeek2> lookupOnce(std::function<void(QDialog *)> drive, db::Value mode = {})
    {
        // The script must be in place before FormShow, which does not return until the dialog has
        // been answered.
        answer(std::move(drive));
        auto p = com::create<com::ClsPatronSeek2>();
        p->setPcDataFile(files.dataPath());
        if (!mode.isNull())
            p->setPcDataMode(mode);
        EXPECT_TRUE(p->FormShow());
        EXPECT_TRUE(p->SetRetVal().isNull());
        return p;
    }
    static QStringList names(QDialog *d) { return column(grid(d, "Grid参照"), 0); }
    static QString count(QDialog *d) { return d->findChild<QLineEdit *>(QStringLiteral("num顧客数"))->text(); }
    static void kana(QDialog *d, int index)
    {
        // The byte array is a temporary, but it lives to the end of the full expression, so the
        // pointer stays valid during the click.
        click(d, QStringLiteral("cmd50(%1)").arg(index).toUtf8().constData());
    }
    static void type(QDialog *d, const char *field, const QString &text)
    {
        // This only fills the field; the tests start the search themselves with a button or F5.
        d->findChild<QLineEdit *>(QString::fromUtf8(field))->setText(text);
    }
};

TEST_F(CustomerLookup, OpensEmptyWithTheClassesInCodeOrder)
{
    lookupOnce([&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("顧客参照"));
        EXPECT_EQ(names(d), QStringList{QString()});
        // Before any search the count is empty, not 0.
        EXPECT_EQ(count(d), QString());
        auto *cmb = d->findChild<QComboBox *>(QStringLiteral("cmb顧客区分"));
        // ASSERT inside a script leaves only the lambda, not the test. It keeps the itemText
        // checks from running on a list of the wrong length.
        ASSERT_EQ(cmb->count(), 2);
        EXPECT_EQ(cmb->itemText(0), QStringLiteral("小売"));
        EXPECT_EQ(cmb->itemText(1), QStringLiteral("卸"));
        EXPECT_EQ(cmb->currentText(), QString());
        auto *clear = d->findChild<QPushButton *>(QStringLiteral("cmdクリア"));
        EXPECT_EQ(clear->text(), QString()) << "the clear button is a picture without caption";
        EXPECT_FALSE(clear->icon().isNull());
    });
}

TEST_F(CustomerLookup, KanaButtonsFindEachFormOfTheReading)
{
    struct Case { int button; QStringList expected; };
    const Case cases[] = {
        {5, {QStringLiteral("加藤商店"), QStringLiteral("カトウ工業"), QStringLiteral("ｶﾄｳ食品"), QString()}},  // か, not が
        {36, {QStringLiteral("井上's"), QString()}},                                                         // ゐ
        {48, {QStringLiteral("空白読み"), QString()}},                                                       // full-width space
        {47, {QString()}},                                                                                   // ん: nobody
    };
    for (const Case &c : cases) {
        lookupOnce([&](QDialog *d) {
            kana(d, c.button);
            // Sorting stops one short of the end, so the blank row keeps its place and is compared
            // there too. With nobody found the range is empty and nothing moves.
            QStringList got = names(d);
            // Reading order puts the three forms of かとう side by side; compare as sets.
            std::sort(got.begin(), got.end() - 1);
            QStringList want = c.expected;
            std::sort(want.begin(), want.end() - 1);
            EXPECT_EQ(got, want) << "button " << c.button;
        });
    }
}

TEST_F(CustomerLookup, TheButtonWithoutCaptionListsEveryReadingAndKeepsTheClass)
{
    lookupOnce([&](QDialog *d) {
        kana(d, 49);
        EXPECT_EQ(names(d).size(), 8) << "seven readings and the blank row";
        EXPECT_EQ(count(d), QStringLiteral("7"));
        // Index 0 is 小売. Of the three かとう customers only 加藤商店 has that class, so the list shrinks
        // from three to one.
        d->findChild<QComboBox *>(QStringLiteral("cmb顧客区分"))->setCurrentIndex(0);
        // 加藤商店 does not contain カトウ, so it would drop out of the expected list if the name counted
        // here.
        type(d, "txt顧客名", QStringLiteral("カトウ"));  // ignored by the kana search
        kana(d, 5);
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("加藤商店"), QString()}));
    });
}

TEST_F(CustomerLookup, TheFieldSearchCombinesItsFields)
{
    struct Case { const char *field; QString text; QString field2; QString text2; QStringList expected; };
    lookupOnce([&](QDialog *d) {
        type(d, "txt顧客名", QStringLiteral("食品"));
        click(d, "cmd顧客参照");
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("ｶﾄｳ食品"), QString()})) << "anywhere in the name";
        // 商 fits only 加藤商店 and 渋谷 only ｶﾄｳ食品. Each field alone would find somebody, but no
        // customer meets both.
        type(d, "txt顧客名", QStringLiteral("商"));
        type(d, "txt住所1", QStringLiteral("渋谷"));
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("txt住所1")), Qt::Key_F5);
        EXPECT_EQ(names(d), QStringList{QString()}) << "both fields must match";
        EXPECT_EQ(count(d), QString());
        type(d, "txt顧客名", QStringLiteral("井上'"));
        // Fields keep their text from one search to the next, so the address must be emptied or 渋谷
        // would still narrow this search.
        type(d, "txt住所1", QString());
        click(d, "cmd顧客参照");
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("井上's"), QString()})) << "an apostrophe";
        type(d, "txt顧客名", QStringLiteral("100%"));
        click(d, "cmd顧客参照");
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("100%堂"), QString()})) << "% is literal";
        type(d, "txt顧客名", QStringLiteral("*工*"));
        click(d, "cmd顧客参照");
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("カトウ工業"), QString()})) << "* keeps its meaning";
        type(d, "txt顧客名", QString());
        type(d, "txt電話番号", QStringLiteral("03-"));
        click(d, "cmd顧客参照");
        // Two customers have a number with 03-, and the blank row makes three.
        EXPECT_EQ(names(d).size(), 3);
        click(d, "cmdクリア");
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("txt電話番号"))->text(), QString());
        click(d, "cmd顧客参照");
        // All eight customers and the blank row, including the one without a reading, whom the
        // kana button for every reading leaves out.
        EXPECT_EQ(names(d).size(), 9) << "no condition lists everybody";
    });
}

TEST_F(CustomerLookup, DataMode1LooksForTheTelephoneInTel1AndTel2)
{
    lookupOnce(
        [&](QDialog *d) {
            type(d, "txt電話番号", QStringLiteral("9999"));
            click(d, "cmd顧客参照");
            EXPECT_EQ(names(d), (QStringList{QStringLiteral("学研"), QString()}));
        },
        1);
}

TEST_F(CustomerLookup, ChoosingHandsBackTheNameAndNothingCarriesOver)
{
    auto chosen = lookupOnce([&](QDialog *d) {
        // Button 36 finds one customer, so row 0 is 井上's and row 1 is the blank row in all three
        // parts of this test.
        kana(d, 36);
        QTableView *g = grid(d, "Grid参照");
        // visualRect gives viewport coordinates, so the mouse events have to go to the viewport
        // and not to the view itself.
        const QPoint at = g->visualRect(g->model()->index(0, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(chosen->pc顧客名().toString(), QStringLiteral("井上's"));

    auto closed = lookupOnce([&](QDialog *d) {
        kana(d, 36);
        QTest::keyClick(grid(d, "Grid参照"), Qt::Key_Escape);
    });
    EXPECT_TRUE(closed->pc顧客名().isNull());

    auto blank = lookupOnce([&](QDialog *d) {
        kana(d, 36);
        // Choosing the blank row is a completed choice with F10, unlike the Esc case above.
        setCurrentRow(grid(d, "Grid参照"), 1);
        QTest::keyClick(grid(d, "Grid参照"), Qt::Key_F10);
    });
    EXPECT_EQ(blank->pc顧客名().toString(), QString()) << "the blank row hands back the empty text";
}

// Descriptors of this process open on a file.
int openHandles(const QString &path)
{
    int n = 0;
    // The links under /proc/self/fd show resolved paths, so the given path is made canonical
    // before comparing. This way of counting works only where /proc exists, as on Linux.
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        n += fd.symLinkTarget() == target ? 1 : 0;
    return n;
}

TEST_F(CustomerLookup, TheDataFileIsClosedWhenTheDialogCloses)
{
    int whileOpen = 0;
    lookupOnce([&](QDialog *d) {
        whileOpen = openHandles(files.dataPath());
        click(d, "cmd閉じる");
    });
    // At least one open descriptor during the dialog proves that the path comparison works;
    // otherwise the zero below could mean that nothing was ever matched.
    EXPECT_GE(whileOpen, 1);
    // The pointer returned by lookupOnce was a temporary and is already gone, so this count is
    // taken after both the dialog and the object are finished with.
    EXPECT_EQ(openHandles(files.dataPath()), 0);
}

TEST_F(CustomerLookup, ADataFileThatCannotBeOpenedShowsNoDialog)
{
    // The script does nothing, but answer() still counts each dialog, so dialogsShown can prove
    // that none came up.
    answer([](QDialog *) {});
    auto p = com::create<com::ClsPatronSeek2>();
    p->setPcDataFile(files.folder() + QStringLiteral("/missing.mdb"));
    EXPECT_FALSE(p->FormShow());
    EXPECT_EQ(dialogsShown, 0);
    p->SetRetVal();
    EXPECT_TRUE(p->pc顧客名().isNull());
}

TEST_F(CustomerLookup, ASearchListsAtMostAThousandCustomers)
{
    db::Database d = files.openData();
    {
        db::Transaction t(d);
        // Five more than the limit of 1000. Padding to four digits makes text order equal number
        // order, so たすう0999 is the thousandth reading.
        for (int i = 0; i < 1005; ++i)
            d.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (\"名称\", \"ふりがな\") VALUES (?, ?)"),
                   {QStringLiteral("多数%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("たすう%1").arg(i, 4, 10, QLatin1Char('0'))});
        // The lookup opens the data file itself, so the rows must be committed before it starts.
        t.commit();
    }
    lookupOnce([&](QDialog *dlg) {
        kana(dlg, 15);  // た
        const QStringList got = names(dlg);
        // A thousand customers and the blank row; index 999 is therefore the last customer and
        // index 1000 the blank.
        EXPECT_EQ(got.size(), 1001);
        EXPECT_EQ(count(dlg), QStringLiteral("1000"));
        EXPECT_EQ(got.first(), QStringLiteral("多数0000"));
        EXPECT_EQ(got[999], QStringLiteral("多数0999")) << "the first thousand in reading order";
    });
}

} // namespace
