// An estimate printed through the system's print path: the CUPS daemon with
// a PDF queue (scripts/print-queue starts the daemon and sets the queue up),
// the job read back from the queue's output. No daemon fails the test.

#include "../reports/estimatefixture.h"
#include "estimates/screens/mitumoriprint.h"
#include "tests/support/screenkit.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

using namespace estimates;
using namespace estimates_testing;

namespace {

QString run(const QString &program, const QStringList &args, int *code = nullptr, QString *err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        p.kill();
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct EstimatePrintQueue : EstimateFixture
{
    testing_support::ModalScript modal;
    QString queue, outdir;

    void SetUp() override
    {
        int code = 0;
        QString err;
        const QString script = qEnvironmentVariable("RUMO_SOURCE_DIR") + QStringLiteral("/scripts/print-queue");
        const QStringList out = run(script, {QStringLiteral("estimate")}, &code, &err).trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(code, 0) << "no print queue: " << qPrintable(err.trimmed());
        ASSERT_EQ(out.size(), 2) << qPrintable(out.join(QLatin1Char(' ')));
        queue = out[0];
        outdir = out[1];
        modal.answerWith([this](const ui::ModalRequest &r) {
            if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
                d->printer()->setOutputFormat(QPrinter::NativeFormat);
                d->printer()->setPrinterName(queue);
            }
            return ui::ModalAnswer::ofCode(QDialog::Accepted);
        });
    }

    // The text of the queue's new output that holds the token, once the job is through.
    QString awaitOutput(const QString &token, const QDateTime &since, QString *file)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            // The queue of this test alone writes this file.
            for (const QFileInfo &f : QDir(outdir).entryInfoList({queue + QStringLiteral(".pdf")}, QDir::Files)) {
                if (f.lastModified() < since.addSecs(-1))
                    continue;
                const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.filePath(), QStringLiteral("-")});
                if (text.contains(token)) {
                    *file = f.filePath();
                    return text;
                }
            }
            QThread::msleep(200);
        }
        return {};
    }
};

} // namespace

TEST_F(EstimatePrintQueue, AnEstimateGoesThroughThePrintSystemOnBothPapers)
{
    struct Case { const char *paper; int sheets; bool totalOnEverySheet; };
    lines(60);
    for (const Case &c : {Case{"E-401", 2, false}, Case{"A4白紙", 3, true}}) {
        SCOPED_TRACE(c.paper);
        // An estimate number of this run alone finds its job among the queue's output.
        fields.伝票番号 = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
        const QDateTime since = QDateTime::currentDateTime();
        ASSERT_EQ(printEstimate(QString::fromUtf8(c.paper), fields, false, context), EstimatePrintOutcome::Printed);
        QString file;
        const QString text = awaitOutput(fields.伝票番号, since, &file);
        ASSERT_FALSE(text.isEmpty()) << "no output from the queue " << qPrintable(queue) << " in " << qPrintable(outdir);
        const QStringList sheets = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(sheets.size(), c.sheets);
        for (int i = 1; i <= 60; ++i)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("商品%1(?!\\d)").arg(i)))) << "line " << i;
        // The yen sign prints as such, before the grand total.
        EXPECT_TRUE(sheets.first().contains(QStringLiteral("¥129,628")));
        EXPECT_EQ(sheets.last().contains(QStringLiteral("¥129,628")), c.totalOnEverySheet);
        EXPECT_TRUE(sheets.first().contains(QStringLiteral("株式会社山田商店")));
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
            << qPrintable(info);
        QFile::remove(file);
    }
}
