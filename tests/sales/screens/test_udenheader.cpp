// The slip screen's header: what leaving its fields fills in, checks and
// registers. The line rules are the shared lines' (tests/sales/lineui).
#include "udenfixture.h"

#include "core/postal.h"

using namespace sales_testing;
using base::Currency;
using core::session;

namespace {

enum { C商品名 = 2, C単位 = 5, C数量 = 6, C単価 = 7 };

class UdenHeader : public UdenScreen
{
protected:
    void SetUp() override
    {
        UdenScreen::SetUp();
        data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税) VALUES "
                            "(1, 'りんご', 'りんご', '果物', '個', 1200, 0), (2, '切手', 'きって', NULL, '枚', 84, 1), "
                            "(3, 'みかん', 'みかん', NULL, '箱', 99.5, 0)"));
        data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 掛率, 締日, 住所1, 税区分, クイック) VALUES "
                            "('山田商店', 'やまだ', 80, 20, '東京都', '内税', 'する'), "
                            "('鈴木屋', 'すずき', 0, 0, '大阪市', NULL, 'する')"));
    }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    void type(const QString &text) { testing_support::typeKeys(text); }
    // Types into a cell and ends the edit with Enter, as the clerk does.
    void enter(int row, int col, const QString &text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, col);
        type(text);
        press(Qt::Key_Return);
    }
    QString cell(int row, int col) { return grid()->text(row, col); }
    // Leaves a header field for the date, as a click elsewhere does.
    void leave(const char *name)
    {
        focus(name);
        child("txt見積番号")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(UdenHeader, ChoosingACustomerFillsTheHeaderAndRepricesNothing)
{
    ASSERT_TRUE(open());
    enter(0, C商品名, QStringLiteral("りんご"));
    enter(0, C数量, QStringLiteral("1"));

    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("山田商店"));
    leave("cmb顧客名");
    EXPECT_EQ(text("txt住所1"), "東京都");
    EXPECT_EQ(text("cmb税区分"), "内税");
    EXPECT_EQ(child<ui::NumberField>("num掛率")->doubleValue(), 80);
    EXPECT_EQ(child<ui::NumberField>("txt締日")->intValue(), 20);
    EXPECT_EQ(cell(0, C単価), "1,200") << "a typed line keeps its price";

    // Another customer without rate and closing day: both emptied; empty
    // tax settings are the company's.
    child<ui::TextField>("txt印刷名")->setText(QStringLiteral("宛名"));
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("鈴木屋"));
    leave("cmb顧客名");
    EXPECT_TRUE(child<ui::NumberField>("num掛率")->isNull());
    EXPECT_TRUE(child<ui::NumberField>("txt締日")->isNull());
    EXPECT_EQ(text("cmb税区分"), session().settings.g税区分);
    EXPECT_EQ(text("txt印刷名"), "") << "the print name belonged to the customer before";

    // A name not in the master changes nothing else; in the history mode the
    // product list is still refilled for it.
    session().settings.g売上実績 = true;
    session().settings.g商品参照リスト = QStringLiteral("実績");
    ASSERT_FALSE(session().gDataDB.exec(QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code, 名称, 単位, 単価, 回数) "
                                                       "VALUES ('山田商店', 1, 'りんご', '個', 1100, 3)")));
    uden->Read売上実績(QStringLiteral("山田商店"));
    ASSERT_EQ(workCount("w売伝商品"), 1);
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("新規のお客様"));
    leave("cmb顧客名");
    EXPECT_EQ(text("txt住所1"), "大阪市");
    EXPECT_EQ(workCount("w売伝商品"), 0);
    // An empty name clears the block.
    child<ui::ListField>("cmb顧客名")->setText(QString());
    leave("cmb顧客名");
    EXPECT_EQ(text("txt住所1"), "");

    // A long name is cut to 40 bytes without splitting a character.
    child<ui::ListField>("cmb顧客名")->setText(QString(25, QChar(u'漢')));
    leave("cmb顧客名");
    EXPECT_EQ(text("cmb顧客名"), QString(20, QChar(u'漢')));
}

TEST_F(UdenHeader, HeaderFieldsCheckWhatTheyHoldWhenLeft)
{
    code(QStringLiteral("顧客区分"), 1, QStringLiteral("卸"));
    data(QStringLiteral("UPDATE コードマスタ SET 掛率 = 70 WHERE kcode = '顧客区分' AND code = '01'"));
    ASSERT_TRUE(open());
    auto *rate = child<ui::NumberField>("num掛率");

    child<ui::ListField>("cmb顧客区分")->setText(QStringLiteral("卸"));
    leave("cmb顧客区分");
    EXPECT_EQ(rate->doubleValue(), 70);
    rate->setDoubleValue(80);
    leave("cmb顧客区分");
    EXPECT_EQ(rate->doubleValue(), 80) << "a rate given stays";

    for (const auto &[typed, kept] : {std::pair{0, false}, {32, false}, {31, true}, {1, true}}) {
        child<ui::NumberField>("txt締日")->setIntValue(typed);
        leave("txt締日");
        EXPECT_EQ(!child<ui::NumberField>("txt締日")->isNull(), kept) << typed;
    }

    child<ui::DateField>("txt日付")->clear();
    leave("txt日付");
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate::currentDate());

    // The tax settings recompute the totals when left.
    enter(0, C商品名, QStringLiteral("りんご"));
    enter(0, C数量, QStringLiteral("1"));
    child<ui::ListField>("cmb税区分")->setText(QStringLiteral("非課税"));
    leave("cmb税区分");
    EXPECT_FALSE(child<ui::NumberField>("txt税計")->value());
    EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), Currency::fromYen(1200));

    // Keys of the table: Enter in 税処理 goes to the mail, ← in 税区分 into the grid.
    focus("cmb税処理");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "txtMail");
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 1);
    focus("cmb税区分");
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), "Grid明細");
    focus("txt住所2");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "txt電話番号");
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 1);
}

TEST_F(UdenHeader, NewValuesAreRegisteredWhenLeftAndRemarksCounted)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    db::Database &data = session().gDataDB;
    auto registered = [&](const char *kind, const QString &value) {
        return data.scalar(QStringLiteral("SELECT count(*) FROM コードマスタ WHERE kcode = ? AND sname = ?"),
                           {QString::fromUtf8(kind), value}).toInt();
    };

    st.g敬称登録 = false;
    child<ui::ListField>("cmb敬称")->setText(QStringLiteral("殿"));
    leave("cmb敬称");
    EXPECT_EQ(registered("敬称", QStringLiteral("殿")), 0);
    st.g敬称登録 = true;
    leave("cmb敬称");
    EXPECT_EQ(registered("敬称", QStringLiteral("殿")), 1);
    EXPECT_TRUE(items("cmb敬称").contains(QStringLiteral("殿")));
    EXPECT_EQ(text("cmb敬称"), "殿");

    // A receipt note too long is cut, the focus goes back, nothing registered.
    auto *note = child<ui::ListField>("cmb但書");
    child("SelEnt")->show();
    child("Cn但書")->show();
    note->setText(QString(21, QChar(u'品')));
    leave("cmb但書");
    EXPECT_EQ(note->text(), QString(20, QChar(u'品')));
    EXPECT_EQ(focused(), "cmb但書");
    EXPECT_EQ(registered("領収書但書", note->text()), 0);
    leave("cmb但書");
    EXPECT_EQ(registered("領収書但書", note->text()), 1);

    // A unit typed in the grid joins its drop-down when its switch is on.
    st.g単位登録 = true;
    enter(0, C単位, QStringLiteral("ケース"));
    EXPECT_EQ(registered("単位", QStringLiteral("ケース")), 1);
    EXPECT_EQ(workCount("w売伝単位参照"), 1);

    // The postal code fills an empty first address line only.
    const QString address = core::Seek住所with郵便番号(files.yubinPath(), QStringLiteral("1000001"));
    ASSERT_FALSE(address.isEmpty());
    child<ui::TextField>("txt郵便番号")->setText(QStringLiteral("1000001"));
    leave("txt郵便番号");
    EXPECT_EQ(text("txt住所1"), address);
    child<ui::TextField>("txt住所1")->setText(QStringLiteral("手書きの住所"));
    leave("txt郵便番号");
    EXPECT_EQ(text("txt住所1"), "手書きの住所");

    // The same remark twice: one phrase counted twice; an empty one asks nothing.
    messages();
    child<ui::TextField>("txt備考")->setText(QStringLiteral("いつもありがとうございます"));
    uden->Entry売伝備考();
    uden->Entry売伝備考();
    EXPECT_EQ(messages().size(), 4);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT cnt FROM 売伝備考 WHERE sname = 'いつもありがとうございます'")).toInt(), 2);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT count(*) FROM 売伝備考")).toInt(), 1);
    child<ui::TextField>("txt備考")->clear();
    uden->Entry売伝備考();
    EXPECT_TRUE(messages().isEmpty());

    // A write that fails is told as such.
    ASSERT_FALSE(data.exec(QStringLiteral("DROP TABLE 売伝備考")));
    child<ui::TextField>("txt備考")->setText(QStringLiteral("新しい備考"));
    uden->Entry売伝備考();
    const QStringList told = messages();
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains(QStringLiteral("登録できませんでした"))) << told[1].toStdString();
    ASSERT_FALSE(data.exec(QStringLiteral("DROP TABLE コードマスタ")));
    child<ui::ListField>("cmb敬称")->setText(QStringLiteral("御中"));
    leave("cmb敬称");
    const QStringList codeTold = messages();
    ASSERT_EQ(codeTold.size(), 1);
    EXPECT_TRUE(codeTold[0].contains(QStringLiteral("御中 を登録できませんでした"))) << codeTold[0].toStdString();
}
