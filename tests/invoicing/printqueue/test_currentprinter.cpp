// The current printer of a session: a print without a dialog goes to the
// queue last chosen in a print dialog, not to the system default.

#include "core/session.h"
#include "invoicing/screens/uriagelist.h"
#include "platform/report/printing.h"
#include "platform/ui/listfield.h"
#include "platform/ui/datefield.h"
#include "tests/support/printqueue.h"

#include <QFile>

using core::session;

namespace {

class CurrentPrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::openSession(files);
        session().settings.g年号 = QStringLiteral("西暦");
        screens.add(QStringLiteral("UriageList"), &invoicing::createUriageList);
        screens.standIns({"Nden", "Uden", "MainMenu"});
        ASSERT_NO_FATAL_FAILURE(pdf.setUp(QStringLiteral("currentprinter")));
    }
    void TearDown() override
    {
        testing_support::unloadScreens();
        screens.unregister();
        testing_support::closeSession();
    }

    testing_support::TestFiles files;
    testing_support::TestScreens screens;
    testing_support::PdfQueue pdf;
};

} // namespace

TEST_F(CurrentPrinter, LG402WithoutADialogPrintsOnTheQueueLG401Chose)
{
    // A product name of this run alone finds its jobs among the queue's output.
    const QString token = QStringLiteral("杉板") + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
    testing_support::runData(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日) VALUES ('山田商店', 'やまだ', 20)"));
    testing_support::runData(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 税区分, "
                                            "金額, 残高) VALUES (101, '2007-07-02 09:00:00', 1, 1, '山田商店', '山田商店', ?, "
                                            "'外税', 1000, 1000)"),
                             {token});
    auto *list = testing_support::showActive<invoicing::UriageList>(QStringLiteral("UriageList"));
    ASSERT_TRUE(list);
    testing_support::child<ui::ListField>(list, QStringLiteral("cmb顧客名"))->setText(QStringLiteral("山田商店"));
    testing_support::child<ui::DateField>(list, QStringLiteral("txt開始"))->setDate(QDate(2007, 6, 21));
    testing_support::child<ui::DateField>(list, QStringLiteral("txt終了"))->setDate(QDate(2007, 7, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));

    QString file;
    QDateTime since = QDateTime::currentDateTime();
    list->PrnLG401(false);
    ASSERT_FALSE(pdf.awaitOutput(token, since, &file).isEmpty()) << "LG-401 did not reach " << qPrintable(pdf.queue);
    EXPECT_EQ(report::currentPrinterName(), pdf.queue);
    QFile::remove(file);

    since = QDateTime::currentDateTime();
    list->PrnLG402(false);
    EXPECT_FALSE(pdf.awaitOutput(token, since, &file).isEmpty()) << "LG-402 did not reach " << qPrintable(pdf.queue);
    QFile::remove(file);
}
