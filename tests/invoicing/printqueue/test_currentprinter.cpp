// The current printer of a session: a print without a dialog goes to the
// queue last chosen in a print dialog, not to the system default, and the
// next dialog opens on it.

#include "core/session.h"
#include "invoicing/screens/uriagelist.h"
#include "platform/report/layout.h"
#include "platform/report/printing.h"
#include "platform/ui/listfield.h"
#include "platform/ui/datefield.h"
#include "tests/support/printqueue.h"

#include <QComboBox>
#include <QFile>
#include <QPrintDialog>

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

    // The sales list of a customer whose one line is named token.
    invoicing::UriageList *showList(const QString &token)
    {
        testing_support::runData(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日) VALUES ('山田商店', 'やまだ', 20)"));
        testing_support::runData(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 税区分, "
                                                "金額, 残高) VALUES (101, '2007-07-02 09:00:00', 1, 1, '山田商店', '山田商店', ?, "
                                                "'外税', 1000, 1000)"),
                                 {token});
        auto *list = testing_support::showActive<invoicing::UriageList>(QStringLiteral("UriageList"));
        if (!list)
            return nullptr;
        testing_support::child<ui::ListField>(list, QStringLiteral("cmb顧客名"))->setText(QStringLiteral("山田商店"));
        testing_support::child<ui::DateField>(list, QStringLiteral("txt開始"))->setDate(QDate(2007, 6, 21));
        testing_support::child<ui::DateField>(list, QStringLiteral("txt終了"))->setDate(QDate(2007, 7, 20));
        testing_support::click(list, QStringLiteral("cmd読込"));
        return list;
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
    auto *list = showList(token);
    ASSERT_TRUE(list);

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

// A clerk who chose a queue once and then just presses Enter in the next
// dialog prints on that queue again, not on the system's first printer.
TEST_F(CurrentPrinter, TheNextPrintDialogOpensOnTheQueueChosenLast)
{
    // A queue that sorts before every other: the system's first printer,
    // where a new printer points unless told otherwise.
    const QString first = QStringLiteral("RumoPDF-0first");
    ASSERT_EQ(testing_support::PrintDaemon::instance().addQueue(first), QString());
    ASSERT_EQ(QPrinter(QPrinter::HighResolution).printerName(), first);

    const QString token = QStringLiteral("角材") + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
    auto *list = showList(token);
    ASSERT_TRUE(list);

    // The dialog's printer list as the clerk sees it; the first dialog picks
    // this test's queue there, the later ones are accepted as they open.
    QStringList opened;
    testing_support::ModalScript clerk;
    clerk.answerWith([&](const ui::ModalRequest &r) {
        auto *d = qobject_cast<QPrintDialog *>(r.dialog);
        auto *printers = d ? d->findChild<QComboBox *>(QStringLiteral("printers")) : nullptr;
        if (!printers)
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        opened << printers->currentText();
        if (opened.size() == 1)
            printers->setCurrentIndex(printers->findText(pdf.queue));
        d->accept();
        return ui::ModalAnswer::ofCode(d->result());
    });

    QString file;
    QDateTime since = QDateTime::currentDateTime();
    list->PrnLG401(false);
    ASSERT_EQ(opened.size(), 1);
    ASSERT_FALSE(pdf.awaitOutput(token, since, &file).isEmpty()) << "LG-401 did not reach " << qPrintable(pdf.queue);
    QFile::remove(file);

    // A new print (a new printer): the dialog opens on the queue chosen, and
    // Enter prints there.
    since = QDateTime::currentDateTime();
    list->PrnLG401(false);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], pdf.queue) << "opened on " << qPrintable(opened[1]);
    EXPECT_FALSE(pdf.awaitOutput(token, since, &file).isEmpty()) << "the second LG-401 did not reach " << qPrintable(pdf.queue);
    QFile::remove(file);

    // So does the dialog of a job fed document by document (the batches).
    QPrinter printer(QPrinter::HighResolution);
    report::PrintJob job(printer);
    report::Layout note;
    note.detail().add({"lbl", report::ControlKind::Label, 0, 0, 2000, 300, "ＭＳ Ｐ明朝", 10, report::Alignment::Left, "", "", "請求書"});
    clerk.answerWith([&](const ui::ModalRequest &r) {
        if (auto *printers = r.dialog ? r.dialog->findChild<QComboBox *>(QStringLiteral("printers")) : nullptr)
            opened << printers->currentText();
        return ui::ModalAnswer::ofCode(QDialog::Rejected);
    });
    EXPECT_EQ(job.add(note.run()), report::PrintOutcome::Cancelled);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2], pdf.queue) << "opened on " << qPrintable(opened[2]);
}
