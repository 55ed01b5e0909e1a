// The converter part of the maintenance screen's tab データコンバータ, used as
// a clerk would: the edition and its path, the folder pick, 読込 with the
// recalculation question after it, and the class fill.
#include "maintenance/screens/hosyu.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/ui/listfield.h"
#include "platform/ui/textfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"
#include "tests/support/sourcebuilder.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using core::session;
using testing_support::child;
using testing_support::click;
using testing_support::settle;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// Opens a session over fresh files and shows the real Hosyu screen on its converter tab. Screens
// are registered after the session is open and unloaded before it closes, so a live screen has its
// database throughout.
class ConverterTab : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::openSession(files);
        session().paths.gDataFolder = files.dataFolder();
        core::registerScreen(S("Hosyu"), [] { return static_cast<QWidget *>(new maintenance::Hosyu); });
        // The neighbouring screens are plain widgets that carry just the object name, enough for
        // navigation to find them. The lambda copies the pointer, which stays valid because it
        // points to a string literal.
        for (const char *name : {"MainMenu", "Hint", "Frmデータ変換"})
            core::registerScreen(S(name), [name] {
                auto *w = new QWidget;
                w->setObjectName(S(name));
                return w;
            });
        hosyu = qobject_cast<maintenance::Hosyu *>(core::showScreen(S("Hosyu")));
        ASSERT_TRUE(hosyu);
        // Tab indexes start at 0, so this is the fifth tab.
        hosyu->tabs()->setCurrentIndex(4);
        settle();
    }
    void TearDown() override
    {
        testing_support::unloadScreens();
        for (const char *name : {"Hosyu", "MainMenu", "Hint", "Frmデータ変換"})
            core::unregisterScreen(S(name));
        testing_support::closeSession();
    }
    ui::ListField *edition() { return child<ui::ListField>(hosyu, S("cmbアプリ名")); }
    ui::TextField *path() { return child<ui::TextField>(hosyu, S("txtSrcPath")); }
    void choose(const QString &item)
    {
        // An index set from code does not count as a user's pick in Qt, so activated is emitted by
        // hand to run what a choice in the list would run.
        edition()->setCurrentIndex(edition()->findText(item));
        emit edition()->activated(edition()->currentIndex());
        settle();
    }
    QStringList messages()
    {
        // Reading also empties the record, so each expectation covers just the boxes asked since
        // the previous call.
        QStringList out;
        for (const ui::ModalRequest &r : modal.asked)
            out << r.text;
        modal.asked.clear();
        return out;
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    maintenance::Hosyu *hosyu = nullptr;
};

} // namespace

TEST_F(ConverterTab, TheEditionSetsThePathAndAPickedFolderGetsTheEditionsFileName)
{
    EXPECT_EQ(edition()->text(), S("販売管理Ru"));
    EXPECT_EQ(path()->text(), S("c:\\HanbaiRu\\data\\RuData.mdb"));
    // Choosing an edition must replace even a path typed by hand.
    path()->setText(S("/typed/by/hand.mdb"));
    choose(S("販売管理Rumo"));
    EXPECT_EQ(path()->text(), S("c:\\HanbaiRu\\data\\RumoData.mdb"));

    // Answers are used up in order: the first click gets a folder, the second an empty path, which
    // is how a cancelled pick looks.
    modal.answers = {ui::ModalAnswer::ofPath(S("/mnt/old/data")), ui::ModalAnswer::ofPath(QString())};
    click(hosyu, S("cmdCnv参照"));
    EXPECT_EQ(path()->text(), S("/mnt/old/data/RumoData.mdb"));
    click(hosyu, S("cmdCnv参照"));  // cancelled
    EXPECT_EQ(path()->text(), S("/mnt/old/data/RumoData.mdb"));

    // With an edition the tab does not know there is no file name to append, so the picked folder
    // is ignored and the old path stays.
    edition()->setText(S("ほかの何か"));
    modal.answers = {ui::ModalAnswer::ofPath(S("/mnt/other"))};
    click(hosyu, S("cmdCnv参照"));
    EXPECT_EQ(path()->text(), S("/mnt/old/data/RumoData.mdb"));
}

TEST_F(ConverterTab, ReadingAMissingFileSaysSoAndStillOffersTheRecalculation)
{
    // The first answer closes the notice about the missing file, the second says No to the
    // recalculation, so no closing message follows.
    modal.answers = {ui::ModalAnswer::ofCode(0), ui::ModalAnswer::ofCode(QMessageBox::No)};
    click(hosyu, S("cmdCnv読込"));
    EXPECT_EQ(messages(), (QStringList{S("指定された場所にデータはありません。"), S("残高再計算をします、よろしいですか")}));
    EXPECT_FALSE(child<QFrame>(hosyu, S("Cnコンバート"))->isVisible());
}

TEST_F(ConverterTab, ReadingARumoFileConvertsItShowsTheLastStepAndOffersTheRecalculation)
{
    const QString file = files.folder() + S("/RumoData.mdb");
    // Each table is given as name, column definitions and rows, and an empty result means the file
    // was written. Slip number 5 ties the header to its one line, and customer code 1 ties that
    // line to 山田.
    ASSERT_TRUE(testing_support::writeSourceFile(
                    file, {{S("顧客マスタ"), {S("code long"), S("名称 text")}, {{db::Value(1), S("山田")}}},
                           {S("顧客元帳ヘッダ"), {S("伝票番号 long"), S("名称 text")}, {{db::Value(5), S("山田")}}},
                           {S("顧客元帳"), {S("顧客コード long"), S("日付 date"), S("伝票番号 long"), S("伝票区分 integer"), S("行番号 integer"), S("金額 currency")},
                            {{db::Value(1), db::Value(QDateTime(QDate(2023, 1, 5), QTime(10, 0))), db::Value(5), db::Value(1), db::Value(1),
                              db::Value(base::Currency::fromYen(300))}}}})
                    .isEmpty());
    // The edition comes first because choosing it overwrites the path field.
    choose(S("販売管理Rumo"));
    path()->setText(file);
    click(hosyu, S("cmdCnv読込"));
    // No answer is queued here and the question still goes through as agreed, as the third message
    // shows.
    EXPECT_EQ(messages(), (QStringList{S("コンバートが終了しました"), S("残高再計算をします、よろしいですか"), S("残高の再計算を終わりました")}));
    EXPECT_EQ(child<QLabel>(hosyu, S("Lblコンバート"))->text(), S("売上実績をコンバートしています････"));
    EXPECT_EQ(child<QLabel>(hosyu, S("lblコンバート2"))->text(), S("山田"));
    EXPECT_FALSE(hosyu->isBusy());
    // The source customer has no 残高 column, so the balance has to be worked out from the single
    // line of 300 yen.
    EXPECT_EQ(session().gDataDB.scalar(S("SELECT 残高 FROM 顧客マスタ WHERE 名称 = '山田'")).toCurrency().roundedYen(), 300);
}

TEST_F(ConverterTab, TheClassFillAsksFirstAndThenStampsTheSlips)
{
    ASSERT_FALSE(session().gDataDB.exec(S("INSERT INTO 顧客マスタ (名称, 顧客区分) VALUES ('山田', '卸')")));
    ASSERT_FALSE(session().gDataDB.exec(S("INSERT INTO 顧客元帳ヘッダ (伝票番号, 名称) VALUES (1, '山田')")));
    modal.answers = {ui::ModalAnswer::ofCode(QMessageBox::No)};
    click(hosyu, S("cmd区分追加"));
    EXPECT_EQ(messages(), QStringList{S("売上データの顧客区分、商品区分を変更します、よろしいですか")});
    EXPECT_EQ(child<QLabel>(hosyu, S("lblコンバートタイトル"))->text(), S("データコンバート"));
    // After No the title is unchanged and the slip still has no class, so the question comes
    // before any write.
    EXPECT_TRUE(session().gDataDB.scalar(S("SELECT 顧客区分 FROM 顧客元帳ヘッダ")).isNull());

    click(hosyu, S("cmd区分追加"));
    EXPECT_EQ(messages(), (QStringList{S("売上データの顧客区分、商品区分を変更します、よろしいですか"), S("変更が終了しました")}));
    EXPECT_EQ(child<QLabel>(hosyu, S("lblコンバートタイトル"))->text(), S("顧客区分、商品区分の変更"));
    // The slip was inserted without a class; 卸 comes from the customer with the same 名称.
    EXPECT_EQ(session().gDataDB.scalar(S("SELECT 顧客区分 FROM 顧客元帳ヘッダ")).toString(), S("卸"));
}

TEST_F(ConverterTab, 変換OpensTheDataChangeScreen)
{
    click(hosyu, S("cmdデータ変換"));
    EXPECT_TRUE(core::loadedScreen(S("Frmデータ変換")));
}
