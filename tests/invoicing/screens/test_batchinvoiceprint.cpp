// The invoice list's batch prints: one invoice per ticked customer after
// one printer dialog, the summary invoices in one run, and what a cancel,
// an empty period or an invoice that cannot be prepared does.

#include "../invoicefixture.h"
#include "invoicing/screens/batchinvoiceprint.h"
#include "invoicing/summaryinvoice.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>

using namespace invoicing;
using namespace invoicing_testing;

namespace {

struct BatchPrint : InvoiceFixture
{
    testing_support::ModalScript modal;
    QTemporaryDir dir;
    core::PrintFormCache forms;
    core::PrintHeader prn;
    InvoicePrintContext context{data, work, forms, prn, settings};
    BatchInvoiceRequest request;
    int dialogs = 0;
    int copiesAsked = 0;

    void SetUp() override
    {
        customer(QStringLiteral("青山商店"));
        customer(QStringLiteral("赤坂商事"));
        customer(QStringLiteral("渋谷産業"));
        opening(QStringLiteral("青山商店"), QDate(2024, 4, 21), 2000);
        sale(QStringLiteral("青山商店"), at(2024, 5, 1), 1001, 12345, 1234);
        payment(QStringLiteral("青山商店"), QDate(2024, 5, 10), 5000);
        sale(QStringLiteral("赤坂商事"), at(2024, 4, 1), 901, 30000, 3000);
        sale(QStringLiteral("赤坂商事"), at(2024, 5, 2), 1002, 45678, 4567);
        request.customers = {QStringLiteral("青山商店"), QStringLiteral("赤坂商事")};
        request.開始 = QStringLiteral("24/04/21");
        request.終了 = QStringLiteral("24/05/20");
        request.today = QDate(2024, 5, 25);
        answerPrinter(QDialog::Accepted, dir.filePath(QStringLiteral("batch.pdf")));
    }
    void answerPrinter(int code, const QString &file)
    {
        modal.answerWith([this, code, file](const ui::ModalRequest &r) {
            if (r.kind == u"printer") {
                ++dialogs;
                if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
                    d->printer()->setOutputFormat(QPrinter::PdfFormat);
                    d->printer()->setOutputFileName(file);
                    copiesAsked = d->printer()->copyCount();
                }
                return ui::ModalAnswer::ofCode(code);
            }
            return ui::ModalAnswer::ofCode(QDialog::Accepted);
        });
    }
    // Every invoice of the batch laid out, as "customer: page texts".
    QStringList laidOut()
    {
        QStringList out;
        const BatchPrintResult r = runBatchInvoices(request, context, [&](const QString &name, const report::PageList &pages) {
            QStringList texts;
            for (qsizetype i = 0; i < pages.count(); ++i)
                texts << pages.page(i).texts().join(u' ');
            out << name + QStringLiteral(": ") + texts.join(QStringLiteral(" | "));
            return true;
        });
        EXPECT_TRUE(r.skipped.isEmpty());
        return out;
    }
    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

TEST_F(BatchPrint, EveryPaperPrintsOneInvoicePerTickedCustomerWithItsOwnLinesAndTotals)
{
    for (const char *paper : {"B-401", "B-402", "B-403", "B-404", "B-405", "A4白紙"}) {
        SCOPED_TRACE(paper);
        request.paper = QString::fromUtf8(paper);
        const QStringList invoices = laidOut();
        ASSERT_EQ(invoices.size(), 2);
        // 青山商店: opening 2,000 in the period, sales 12,345, tax 1,234,
        // payment 5,000: due 10,579, the ledger balance at the period's end.
        EXPECT_TRUE(invoices[0].contains(QStringLiteral("青山商店"))) << qPrintable(invoices[0]);
        EXPECT_TRUE(invoices[0].contains(QStringLiteral("10,579"))) << qPrintable(invoices[0]);
        EXPECT_TRUE(invoices[0].contains(QStringLiteral("12,345")));
        EXPECT_TRUE(invoices[0].contains(QStringLiteral("-5,000")));
        EXPECT_FALSE(invoices[0].contains(QStringLiteral("45,678")));
        // 赤坂商事: previous 33,000, this period 45,678 + 4,567.
        EXPECT_TRUE(invoices[1].contains(QStringLiteral("赤坂商事")));
        EXPECT_TRUE(invoices[1].contains(QStringLiteral("33,000")));
        EXPECT_TRUE(invoices[1].contains(QStringLiteral("83,245"))) << qPrintable(invoices[1]);
        EXPECT_FALSE(invoices[1].contains(QStringLiteral("12,345")));
    }
    EXPECT_EQ(ledgerBalance(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 59)), 10579);
}

// The batch is one print job: printed to a file, the file holds every
// invoice in list order, each whole as many times as the copies say.
TEST_F(BatchPrint, TheBatchIsOneJobAfterOneDialogAndAFileHoldsEveryInvoiceInOrder)
{
    sale(QStringLiteral("渋谷産業"), at(2024, 5, 3), 1003, 7000, 700);
    request.customers << QStringLiteral("渋谷産業");
    const QStringList names{QStringLiteral("青山商店"), QStringLiteral("赤坂商事"), QStringLiteral("渋谷産業")};
    int run = 0;
    for (const char *paper : {"B-401", "B-404", "A4白紙"}) {
        for (const char *copies : {"1", "2"}) {
            SCOPED_TRACE(std::string(paper) + " × " + copies);
            const QString file = dir.filePath(QStringLiteral("batch%1.pdf").arg(++run));
            answerPrinter(QDialog::Accepted, file);
            dialogs = 0;
            request.paper = QString::fromUtf8(paper);
            request.部数 = QString::fromUtf8(copies);
            const BatchPrintResult r = Prn一括請求書(request, context);
            EXPECT_EQ(r.outcome, BatchPrintOutcome::Printed);
            EXPECT_EQ(r.printed, 3);
            EXPECT_EQ(dialogs, 1);
            EXPECT_EQ(copiesAsked, QString::fromUtf8(copies).toInt());

            // The customer of each page, in the order of the file.
            QStringList pages;
            for (const QString &page : pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
                QStringList on;
                for (const QString &name : names)
                    if (page.contains(name))
                        on << name;
                pages << on.join(u'+');
            }
            QStringList expected;
            for (const QString &name : names)
                for (int c = 0; c < QString::fromUtf8(copies).toInt(); ++c)
                    expected << name;
            EXPECT_EQ(pages, expected);
        }
    }

    // An empty or negative count prints one copy.
    for (const char *count : {"", "0", "-3"}) {
        EXPECT_EQ(batchInvoiceCopies(QString::fromUtf8(count)), 1) << count;
    }
    EXPECT_EQ(batchInvoiceCopies(QStringLiteral("3")), 3);
}

TEST_F(BatchPrint, CancellingTheDialogEndsTheBatchWithNothingPrinted)
{
    const QString file = dir.filePath(QStringLiteral("cancel.pdf"));
    answerPrinter(QDialog::Rejected, file);
    request.paper = QStringLiteral("A4白紙");
    const BatchPrintResult r = Prn一括請求書(request, context);
    EXPECT_EQ(r.outcome, BatchPrintOutcome::Cancelled);
    EXPECT_EQ(r.printed, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(BatchPrint, AnEmptyPeriodFieldPrintsNothingAndNamesTheField)
{
    request.paper = QStringLiteral("B-401");
    request.開始.clear();
    EXPECT_EQ(Prn一括請求書(request, context).outcome, BatchPrintOutcome::MissingStart);
    request.開始 = QStringLiteral("24/04/21");
    request.終了 = QStringLiteral("いつか");
    EXPECT_EQ(Prn一括合計請求書(request, context).outcome, BatchPrintOutcome::MissingEnd);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(modal.messages().join(u'|').toStdString(),
              std::string("入力注意 | 開始日付指定されていません。確認してください|入力注意 | 終了日付指定されていません。確認してください"));
}

TEST_F(BatchPrint, AnInvoiceWhoseLinesCannotBeWrittenIsLeftOutAndNamed)
{
    // w請求明細 gone: no customer's lines can be written, and no invoice may
    // go out with the lines an earlier one left.
    ASSERT_FALSE(work.exec(QStringLiteral("DROP TABLE w請求明細")));
    request.paper = QStringLiteral("B-401");
    const BatchPrintResult r = Prn一括請求書(request, context);
    EXPECT_EQ(r.outcome, BatchPrintOutcome::Failed);
    EXPECT_EQ(r.printed, 0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(r.skipped, request.customers);
    EXPECT_TRUE(modal.messages().join(u'|').contains(QStringLiteral("請求書（青山商店、赤坂商事） を印刷できませんでした。")))
        << qPrintable(modal.messages().join(u'|'));
}

TEST_F(BatchPrint, TheWorkFileIsOthersAgainWhileTheDialogWaitsAndOnceTheBatchHasEnded)
{
    // The batch keeps the work file's lock between its invoices; the
    // printer dialog and whatever follows the batch find it free.
    sale(QStringLiteral("渋谷産業"), at(2024, 5, 3), 1003, 7000, 700);
    request.customers << QStringLiteral("渋谷産業");
    request.paper = QStringLiteral("B-401");
    db::Database other = db::Database::open(work.path());
    sqlite3_busy_timeout(other.handle(), 0);
    const auto othersWrite = [&] {
        return !other.exec(QStringLiteral("INSERT INTO w請求一覧 (名称) VALUES ('x')"));
    };
    bool freeAtTheDialog = false;
    modal.answerWith([&](const ui::ModalRequest &r) {
        if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(dir.filePath(QStringLiteral("held.pdf")));
            freeAtTheDialog = othersWrite();
        }
        return ui::ModalAnswer::ofCode(QDialog::Accepted);
    });
    const BatchPrintResult r = Prn一括請求書(request, context);
    EXPECT_EQ(r.outcome, BatchPrintOutcome::Printed);
    EXPECT_EQ(r.printed, 3);
    EXPECT_TRUE(freeAtTheDialog);
    EXPECT_TRUE(othersWrite());
    EXPECT_EQ(work.scalar(QStringLiteral("PRAGMA locking_mode")).toString(), QStringLiteral("normal"));
    EXPECT_EQ(count(work, QStringLiteral("SELECT count(*) FROM w請求一覧 WHERE 名称 = 'x'")), 2);
}

TEST_F(BatchPrint, TheSummaryInvoicesOfTheBatchGoOutInOneRunThreeToASheet)
{
    const QString file = dir.filePath(QStringLiteral("batch.pdf"));
    request.customers << QStringLiteral("渋谷産業");
    request.部数 = QStringLiteral("1");
    const BatchPrintResult r = Prn一括合計請求書(request, context);
    EXPECT_EQ(r.outcome, BatchPrintOutcome::Printed);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w合計請求書印刷")), 3);
    const QString text = pdfText(file);
    EXPECT_EQ(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 1);
    for (const char *name : {"青山商店", "赤坂商事", "渋谷産業"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(text.contains(QStringLiteral("10,579")));

    // Nothing ticked: no sheet is fed and no dialog asked.
    request.customers.clear();
    EXPECT_EQ(Prn一括合計請求書(request, context).outcome, BatchPrintOutcome::Nothing);
    EXPECT_EQ(Prn一括請求書(request, context).outcome, BatchPrintOutcome::Nothing);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w合計請求書印刷")), 0);
    EXPECT_TRUE(modal.messages().isEmpty());
}

// From the second invoice on, the next invoice is laid out while the one
// before goes to the printer. A printer that fails ends the run at its
// invoice, whatever was laid out ahead.
TEST_F(BatchPrint, APrinterThatFailsEndsTheRunAtItsInvoiceAndNoneLaidOutAheadGoesOut)
{
    customer(QStringLiteral("目黒物産"));
    customer(QStringLiteral("品川商会"));
    request.customers << QStringLiteral("渋谷産業") << QStringLiteral("目黒物産") << QStringLiteral("品川商会");
    request.paper = QStringLiteral("B-401");
    for (int failAt : {2, 3, 5}) {
        SCOPED_TRACE(failAt);
        QStringList sent;
        const BatchPrintResult r = runBatchInvoices(request, context, [&](const QString &name, const report::PageList &) {
            sent << name;
            return sent.size() < failAt;
        });
        EXPECT_EQ(r.outcome, BatchPrintOutcome::Failed);
        EXPECT_EQ(r.printed, failAt - 1);
        EXPECT_EQ(sent, request.customers.mid(0, failAt));
    }
    // The lock kept between invoices is let go however the run ends.
    EXPECT_EQ(work.scalar(QStringLiteral("PRAGMA locking_mode")).toString(), QStringLiteral("normal"));
}

// Damage that a statement meets while the next invoice is laid out reaches
// the process's handler from the batch's own thread (the handler may close
// the files and end the program), and without an end the run goes on with
// the customer after, as when the batch meets it itself.
TEST_F(BatchPrint, DamageMetWhileLayingOutAheadReachesTheHandlerFromTheBatchsThread)
{
    request.customers << QStringLiteral("渋谷産業");
    request.paper = QStringLiteral("B-401");
    const qint64 root = data.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '顧客元帳'")).toLongLong();
    const qint64 pageSize = data.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    ASSERT_GT(root, 1);
    const auto damage = [&] {
        QFile f(data.path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((root - 1) * pageSize);
        f.write(QByteArray(pageSize, char(0x5A)));
        // A new change counter: the connection's cached pages go.
        f.seek(24);
        f.write(QByteArray("\x7f\x00\x00\x01", 4));
    };
    QStringList reported;
    QList<QThread *> from;
    db::setDamageHandler([&](const QString &path) {
        reported << path;
        from << QThread::currentThread();
    });
    QStringList sent;
    const BatchPrintResult r = runBatchInvoices(request, context, [&](const QString &name, const report::PageList &) {
        sent << name;
        if (sent.size() == 1)
            damage();
        return true;
    });
    db::setDamageHandler(nullptr);
    // 渋谷産業 has no lines: its reads never reach the damaged page.
    EXPECT_EQ(sent, QStringList({QStringLiteral("青山商店"), QStringLiteral("渋谷産業")}));
    EXPECT_EQ(r.skipped, QStringList{QStringLiteral("赤坂商事")});
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.first(), QFileInfo(data.path()).absoluteFilePath());
    for (QThread *t : std::as_const(from))
        EXPECT_EQ(t, QThread::currentThread());
}
