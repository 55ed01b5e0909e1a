// The company block of the invoices after a save on the profile screen:
// the next invoice printed carries what was saved, without a restart.
#include "tests/app/screens/screenfixture.h"

#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/textfield.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace screentest {
namespace {

// Adds one ledger row to print and a modal script that lets printing go through to a PDF, whose
// text the test then searches.
class CompanyBlock : public ProgramScreens
{
protected:
    void SetUp() override
    {
        // Must come first: it resets the session and installs its own modal script, so the
        // setting, the row and the script below would otherwise be lost or replaced.
        ProgramScreens::SetUp();
        core::session().settings.g年号 = QStringLiteral("西暦");
        ASSERT_FALSE(core::session().gDataDB.exec(QStringLiteral(
            "INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 税区分, 金額, 残高) "
            "VALUES (101, '2024-04-02 09:00:00', 1, 1, '山田商店', '山田商店', '杉板', '外税', 1000, 1000)")));
        // Questions answered Yes, the printer dialog printing to file.
        modal.answerWith([this](const ui::ModalRequest &r) {
            // This script replaces the base one, so it has to keep recording, since the test looks
            // for the save message in asked.
            asked << r.kind + QLatin1Char(':') + r.text;
            if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
                d->printer()->setOutputFormat(QPrinter::PdfFormat);
                // The path is read when the dialog comes up, not when the script is installed, so
                // each print can go to its own file.
                d->printer()->setOutputFileName(pdf);
                return ui::ModalAnswer::ofCode(QDialog::Accepted);
            }
            return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::Yes : ui::Ok);
        });
    }

    static QString pdfText(const QString &file)
    {
        QProcess p;
        // The "-" sends the text to standard output. If the tool can't be started the result is
        // empty, and the test's checks on the text fail.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // One of the sales list's invoices of 山田商店's April, printed to a file.
    QString printed(const char *button, const QString &file)
    {
        // Set before the clicks, because the modal script reads it while the print button is being
        // handled. The sales list must already be loaded and read for the customer and period.
        pdf = file;
        QWidget *list = core::loadedScreen(QStringLiteral("UriageList"));
        testing_support::click(list, QStringLiteral("cmd請求書"));
        testing_support::child<ui::ListField>(list, QStringLiteral("cmb請求明細用紙"))->setText(QStringLiteral("B-401"));
        testing_support::click(list, QString::fromUtf8(button));
        settle();
        return pdfText(file);
    }

    // Holds the PDFs and is removed together with them when the fixture is destroyed.
    QTemporaryDir dir;
    QString pdf;
};

} // namespace

TEST_F(CompanyBlock, TheNextInvoicesCarryTheProfileJustSaved)
{
    QWidget *profile = showFresh(QStringLiteral("JisyaInfo"));
    ASSERT_TRUE(profile);
    // Column name and typed text; the field's name is "txt" plus the column. The postal code is
    // typed without its hyphen, and the invoice must show it as 〒530-0001.
    const std::pair<const char *, const char *> typed[] = {
        {"自社名", "有限会社見本商会"}, {"郵便番号", "5300001"}, {"住所1", "東京都千代田区千代田9-9"},
        {"電話番号", "03-1111-2222"}, {"取引銀行1", "見本銀行 本店 普通 7654321"},
    };
    for (const auto &[column, text] : typed)
        testing_support::child<ui::TextField>(profile, QStringLiteral("txt") + QString::fromUtf8(column))->setText(QString::fromUtf8(text));
    QTest::keyClick(testing_support::child<ui::TextField>(profile, QStringLiteral("txt自社名")), Qt::Key_F5);
    // Stops here if F5 did not save, as the invoices could then say nothing about a saved profile.
    ASSERT_TRUE(asked.contains(QStringLiteral("message:データ  自社情報 を登録しました。"))) << qPrintable(asked.join(u'\n'));

    QWidget *list = showFresh(QStringLiteral("UriageList"));
    ASSERT_TRUE(list);
    testing_support::child<ui::ListField>(list, QStringLiteral("cmb顧客名"))->setText(QStringLiteral("山田商店"));
    testing_support::child<ui::DateField>(list, QStringLiteral("txt開始"))->setDate(QDate(2024, 4, 1));
    testing_support::child<ui::DateField>(list, QStringLiteral("txt終了"))->setDate(QDate(2024, 4, 30));
    // Reads April's rows into the list, which both prints below start from.
    testing_support::click(list, QStringLiteral("cmd読込"));

    const QString b401 = printed("cmd請求書印刷_0", dir.filePath(QStringLiteral("b401.pdf")));
    const QString b601 = printed("cmd合計請求書印刷_0", dir.filePath(QStringLiteral("b601.pdf")));
    for (const auto &[sheet, text] : {std::pair{"B-401", b401}, std::pair{"B-601", b601}}) {
        SCOPED_TRACE(sheet);
        // Checks first that the ledger row was printed, by its product name or its amount, so that
        // an empty PDF is not mistaken for a missing company block.
        ASSERT_TRUE(text.contains(QStringLiteral("杉板")) || text.contains(QStringLiteral("1,000"))) << qPrintable(text);
        for (const char *shown : {"有限会社見本商会", "〒530-0001", "東京都千代田区千代田9-9", "TEL 03-1111-2222",
                                  "見本銀行 本店 普通 7654321"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << qPrintable(text);
    }
}

} // namespace screentest
