/*
 * Checks the Modal calls along two paths. When a handler is installed, it stands in for the user:
 * a request is passed to it, its answer is turned into the return value, and the request is kept
 * in Modal::history() for later assertions. When none is installed and strict mode is off, a real
 * QMessageBox opens and blocks, so a zero-delay timer queued beforehand inspects it and presses
 * Return from inside its event loop. Handler and history outlive a single call, so the fixture
 * resets them between tests. Filter conversion and the strict-mode abort are tested without the
 * fixture.
 */
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/support/printers.h"

using namespace ui;

namespace {

// The real-box tests install no handler and rely on TearDown having dropped the one from an
// earlier test; a leftover would answer in place of the box.
struct ModalFixture : ::testing::Test {
    void SetUp() override { Modal::clearHistory(); }
    void TearDown() override
    {
        Modal::clearHandler();
        Modal::clearHistory();
    }
};

// A dialog with its own code: show-time setup and an OK button that accepts
// only when the field holds text.
class NameDialog : public QDialog {
public:
    NameDialog()
    {
        setWindowTitle(QStringLiteral("名前"));
        auto *lay = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        // Handlers look the widgets up by these object names through findChild, so a rename here
        // must be repeated in the tests.
        edit->setObjectName(QStringLiteral("txt名前"));
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        lay->addWidget(edit);
        lay->addWidget(ok);
        // With an empty field the click does nothing and the dialog stays unfinished, which leaves
        // the result to the handler's answer.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (!edit->text().isEmpty())
                accept();
        });
    }
    // Set by showEvent, so a test can tell that the dialog really was shown although no user was
    // involved.
    bool shownOnce = false;
    QLineEdit *edit;
    QPushButton *ok;

protected:
    void showEvent(QShowEvent *e) override
    {
        shownOnce = true;
        // Replaces the field's text on every show, so a handler that wants the field empty has to
        // clear it after the dialog is visible.
        edit->setText(QStringLiteral("初期"));
        QDialog::showEvent(e);
    }
};

// Gives null when no modal widget is open. Callers apply qobject_cast, which also yields null for
// another widget type, so one null check covers both cases.
QWidget *activeBox()
{
    QWidget *w = QApplication::activeModalWidget();
    return w;
}

} // namespace

TEST_F(ModalFixture, MessageGoesToHandlerAndIsRecorded)
{
    Modal::setHandler([](const ModalRequest &r) { return ModalAnswer::ofCode(Yes); });
    int got = Modal::message(nullptr, QStringLiteral("登録の確認"), QStringLiteral("x を登録します。"),
                             MsgIcon::Question, MsgButtons::YesNo, MsgDefault::First);
    EXPECT_EQ(got, Yes);
    ASSERT_EQ(Modal::history().size(), 1);
    const ModalRequest &r = Modal::history().front();
    EXPECT_EQ(r.kind, QStringLiteral("message"));
    EXPECT_EQ(r.title, QStringLiteral("登録の確認"));
    EXPECT_EQ(r.text, QStringLiteral("x を登録します。"));
    EXPECT_EQ(r.icon, MsgIcon::Question);
    EXPECT_EQ(r.buttons, MsgButtons::YesNo);
    EXPECT_EQ(r.defaultButton, MsgDefault::First);
}

TEST_F(ModalFixture, HandlerAnswersAreNormalisedToTheButtonsShown)
{
    // Code 0 is expected to come back as Ok from a lone OK button but as No from a Yes/No pair.
    // The second case has Yes as its default button, so the fallback is not simply the default.
    Modal::setHandler([](const ModalRequest &) { return ModalAnswer::ofCode(0); });
    EXPECT_EQ(Modal::message(nullptr, {}, {}, MsgIcon::Information, MsgButtons::Ok, MsgDefault::First), Ok);
    EXPECT_EQ(Modal::message(nullptr, {}, {}, MsgIcon::Question, MsgButtons::YesNo, MsgDefault::First), No);
}

TEST_F(ModalFixture, DialogCodeRunsAndHandlerDrivesItByObjectName)
{
    NameDialog dlg;
    Modal::setHandler([](const ModalRequest &r) {
        EXPECT_EQ(r.kind, QStringLiteral("dialog"));
        EXPECT_NE(r.dialog, nullptr);
        EXPECT_TRUE(r.dialog->isVisible());
        auto *edit = r.dialog->findChild<QLineEdit *>(QStringLiteral("txt名前"));
        EXPECT_EQ(edit->text(), QStringLiteral("初期")); // show-time code has run
        edit->setText(QStringLiteral("山田"));
        // click() runs the dialog's own slot synchronously: the field holds text, so accept() sets
        // the result and hides the dialog before the handler returns.
        r.dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        return ModalAnswer::ofCode(QDialog::Rejected); // ignored: the dialog decided itself
    });
    EXPECT_EQ(Modal::exec(&dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.shownOnce);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.edit->text(), QStringLiteral("山田"));
    ASSERT_EQ(Modal::history().size(), 1);
    // The handler saw a live pointer, but the stored request holds null. The dialog is a local
    // that dies before TearDown clears the history, so a kept pointer would dangle.
    EXPECT_EQ(Modal::history().front().dialog, nullptr);
    EXPECT_EQ(Modal::history().front().title, QStringLiteral("名前"));
}

TEST_F(ModalFixture, DialogNotFinishedByHandlerReturnsHandlersCodeAndHides)
{
    NameDialog dlg;
    // 7 is neither Accepted (1) nor Rejected (0), so finding it in both the return value and
    // result() shows that the handler's code passes through unchanged.
    Modal::setHandler([](const ModalRequest &) { return ModalAnswer::ofCode(7); });
    EXPECT_EQ(Modal::exec(&dlg), 7);
    EXPECT_EQ(dlg.result(), 7);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ModalFixture, NestedRequestsAreRecordedInTheOrderAsked)
{
    NameDialog dlg;
    // This slot runs after the dialog's own one, as Qt calls slots in connection order. It asks
    // for a message while the dialog request is still being handled, so the handler is re-entered.
    QObject::connect(dlg.ok, &QPushButton::clicked, &dlg, [&] {
        Modal::message(&dlg, QStringLiteral("入力注意"), QStringLiteral("空です"), MsgIcon::Warning,
                       MsgButtons::Ok, MsgDefault::First);
    });
    Modal::setHandler([](const ModalRequest &r) {
        if (r.kind == QLatin1String("dialog")) {
            // Showing the dialog filled the field; without clearing it the click would accept and
            // the Rejected expectation would fail.
            r.dialog->findChild<QLineEdit *>(QStringLiteral("txt名前"))->clear();
            r.dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            return ModalAnswer::ofCode(QDialog::Rejected);
        }
        return ModalAnswer::ofCode(Ok);
    });
    EXPECT_EQ(Modal::exec(&dlg), QDialog::Rejected);
    ASSERT_EQ(Modal::history().size(), 2);
    // The message is answered before the dialog is, yet the dialog comes first: entries are
    // ordered by when they were asked, not by when they finished.
    EXPECT_EQ(Modal::history()[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(Modal::history()[1].kind, QStringLiteral("message"));
    EXPECT_EQ(Modal::history()[1].icon, MsgIcon::Warning);
}

TEST_F(ModalFixture, PickersAnswerPathsAndColours)
{
    Modal::setHandler([](const ModalRequest &r) {
        // An answer left untouched means cancelled: the save and folder requests fall through both
        // branches and come back as empty strings.
        ModalAnswer a;
        if (r.kind == QLatin1String("openFile"))
            a.path = QStringLiteral("/tmp/a.mdb");
        else if (r.kind == QLatin1String("color"))
            a.color = QColor(Qt::red);
        return a;
    });
    EXPECT_EQ(Modal::openFile(nullptr, QStringLiteral("開く"), QStringLiteral("MDB (*.mdb)"), QStringLiteral("/tmp")),
              QStringLiteral("/tmp/a.mdb"));
    EXPECT_EQ(Modal::saveFile(nullptr, QStringLiteral("保存"), QString(), QStringLiteral("/tmp"), QStringLiteral("b.mdb")),
              QString()); // cancelled
    EXPECT_EQ(Modal::folder(nullptr, QStringLiteral("フォルダを指定して下さい。")), QString());
    EXPECT_EQ(Modal::color(nullptr, QColor(Qt::blue)), QColor(Qt::red));
    ASSERT_EQ(Modal::history().size(), 4);
    EXPECT_EQ(Modal::history()[0].initialDir, QStringLiteral("/tmp"));
    EXPECT_EQ(Modal::history()[0].filter, QStringLiteral("MDB (*.mdb)"));
    EXPECT_EQ(Modal::history()[1].initialName, QStringLiteral("b.mdb"));
    EXPECT_EQ(Modal::history()[2].title, QStringLiteral("フォルダを指定して下さい。"));
    // History keeps the colour passed in as the starting value (blue), not the one answered (red).
    EXPECT_EQ(Modal::history()[3].color, QColor(Qt::blue));
}

TEST_F(ModalFixture, PrinterDialogIsHandedToTheHandlerWithItsPrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer);
    Modal::setHandler([](const ModalRequest &r) {
        EXPECT_EQ(r.kind, QStringLiteral("printer"));
        auto *pd = qobject_cast<QPrintDialog *>(r.dialog);
        EXPECT_NE(pd, nullptr);
        // EXPECT_NE does not stop the lambda, and the ASSERT forms cannot be used in a function
        // that returns a value, hence the separate guard.
        if (pd)
            pd->printer()->setCopyCount(3);
        return ModalAnswer::ofCode(QDialog::Accepted);
    });
    EXPECT_EQ(Modal::printer(&dlg), QDialog::Accepted);
    // The dialog works on the printer it was given by pointer, so the copy count set in the
    // handler shows up in this local object.
    EXPECT_EQ(printer.copyCount(), 3);
}

TEST(ModalFilter, PairsBecomeQtFilters)
{
    // The input alternates label and pattern, closed by a bar. A label that already shows its
    // pattern still gets it appended. In the second case, "B" with "*.b;*.c" becomes "B (*.b
    // *.c)": semicolons inside a pattern turn into spaces, and ";;" joins the pairs. A bar with
    // nothing around it gives an empty filter.
    EXPECT_EQ(Modal::filterFromPairs(QStringLiteral("MDB ファイル(*.mdb)|*.mdb|")),
              QStringLiteral("MDB ファイル(*.mdb) (*.mdb)"));
    EXPECT_EQ(Modal::filterFromPairs(QStringLiteral("A|*.a|B|*.b;*.c|")), QStringLiteral("A (*.a);;B (*.b *.c)"));
    EXPECT_EQ(Modal::filterFromPairs(QString()), QString());
    EXPECT_EQ(Modal::filterFromPairs(QStringLiteral("|")), QString());
}

// The real box: Japanese captions, the default button, Enter takes it.
TEST_F(ModalFixture, RealMessageBoxDefaultButtonAnswersEnter)
{
    struct Case { MsgDefault def; int expected; };
    for (Case c : {Case{MsgDefault::First, Yes}, Case{MsgDefault::Second, No}}) {
        QStringList captions;
        // Must be queued before Modal::message, which does not return until the box closes; the
        // timer fires once the box's event loop is running.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(activeBox());
            ASSERT_NE(box, nullptr);
            for (auto *b : box->buttons())
                captions << b->text();
            QTest::keyClick(box->defaultButton(), Qt::Key_Return);
        });
        // Strict mode would end the process on a request without a handler, so a value inherited
        // from the environment is removed first.
        qunsetenv("RUMO_MODAL_STRICT");
        int got = Modal::message(nullptr, QStringLiteral("削除の確認"), QStringLiteral("削除します"),
                                 MsgIcon::Question, MsgButtons::YesNo, c.def);
        EXPECT_EQ(got, c.expected);
        // This is an exact match on a list element, so a caption with a mnemonic suffix added
        // would fail.
        EXPECT_TRUE(captions.contains(QStringLiteral("はい")));
        EXPECT_TRUE(captions.contains(QStringLiteral("いいえ")));
    }
    EXPECT_TRUE(Modal::history().isEmpty()); // only handled requests are recorded
}

// A short text under a long title: the box leaves the title bar room for the
// whole title beside the bar's icon and buttons.
TEST_F(ModalFixture, RealMessageBoxIsWideEnoughForItsTitle)
{
    struct Case { const char *title, *text; MsgButtons buttons; };
    const Case cases[] = {
        {"フロッピーディスクへの保存", "保存が終了しました。", MsgButtons::Ok},
        {"フロッピーディスクの読込", "読込が終了しました。", MsgButtons::Ok},
        {"フロッピーディスクのチェック", "フロッピーディスクが違います。確認してください。", MsgButtons::OkCancel},
    };
    qunsetenv("RUMO_MODAL_STRICT");
    for (const Case &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        // Filled in by the timer while the box exists, since it can no longer be measured once
        // Modal::message has returned.
        int width = 0, need = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(activeBox());
            ASSERT_NE(box, nullptr);
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics fm(bold);
            width = box->width();
            // Title width in bold plus six font heights for the bar's icon and buttons: a 200 px
            // title at a height of 20 px needs 320 px.
            need = fm.horizontalAdvance(title) + 6 * fm.height();
            QTest::keyClick(box->defaultButton(), Qt::Key_Return);
        });
        Modal::message(nullptr, title, QString::fromUtf8(c.text), MsgIcon::Information, c.buttons, MsgDefault::First);
        EXPECT_GE(width, need) << c.title;
    }
}

// A question naming two long paths: neither is broken across lines; the box
// widens for them instead, and the text it shows reads as the one asked.
TEST_F(ModalFixture, RealMessageBoxNeverBreaksAPathAcrossLines)
{
    const QString data = QStringLiteral("/tmp/desk-89/program/data/Rumo2Data2K.mdb");
    const QString copy = QStringLiteral("/tmp/desk-89/バックアップ保管用フォルダ-2026年/販売管理データ控え-2026年12月27日.mdb");
    const QString text = QStringLiteral("使用中のデータ ") + data + QStringLiteral(" を ") + copy +
        QStringLiteral(" で置き換えます、よろしいですか");
    QStringList lines;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(activeBox());
        ASSERT_NE(box, nullptr);
        // This is the object name Qt itself gives the text label inside a QMessageBox.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = label->text();
        // Repeats the wrapping at the label's own font and width, because QLabel does not expose
        // where its lines break.
        QTextLayout layout(shown, label->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            // U+2060 is the word joiner, an invisible character that forbids a break. The line
            // offsets count it, so it is stripped only after slicing, to let the plain path be
            // found.
            lines << shown.mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
        }
        layout.endLayout();
        QTest::keyClick(box->defaultButton(), Qt::Key_Return);
    });
    qunsetenv("RUMO_MODAL_STRICT");
    Modal::message(nullptr, QStringLiteral("確認"), text, MsgIcon::Question, MsgButtons::YesNo, MsgDefault::First);
    EXPECT_EQ(shown.remove(QChar(0x2060)), text);
    // Text that fits on one line could not break a path, so the check below would pass without
    // proving anything.
    ASSERT_GT(lines.size(), 1) << "the text fits one line; the case shows nothing";
    // Each path must lie whole within a single line; one split over two lines is contained in
    // neither.
    for (const QString &path : {data, copy})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(path); }))
            << qPrintable(path) << " broken over\n" << qPrintable(lines.join(QLatin1Char('\n')));
}

TEST(ModalStrictDeathTest, UnansweredModalInStrictModeFailsLoudly)
{
    // This style starts the test binary afresh for the child instead of continuing from a bare
    // fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the environment variable and the cleared handler do
    // not reach later tests. It passes if the child dies and its stderr matches the text below.
    EXPECT_DEATH(
        {
            qputenv("RUMO_MODAL_STRICT", "1");
            Modal::clearHandler();
            Modal::message(nullptr, QStringLiteral("t"), QStringLiteral("x"), MsgIcon::Information,
                           MsgButtons::Ok, MsgDefault::First);
        },
        "Modal window without a handler");
}
