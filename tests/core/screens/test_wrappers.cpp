/*
 * Tests the dialog, file size, program end and input method wrappers without showing a window. The
 * fixture answers each modal request with whatever reply holds at that moment, so a test sets
 * reply, calls a wrapper, then checks the result and the request recorded last. Handlers and
 * history are shared by the whole process, which is why they are set up and taken down around
 * every test.
 */
#include "core/files.h"
#include "core/screens/wrappers.h"
#include "platform/ui/ime.h"
#include "platform/ui/modal.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

namespace {

struct Wrappers : ::testing::Test
{
    void SetUp() override
    {
        ui::Modal::clearHistory();
        // The lambda reads reply through this when a dialog is asked for, so a test can change the
        // answer between two calls. It must not outlive the fixture, hence the clearing in
        // TearDown.
        ui::Modal::setHandler([this](const ui::ModalRequest &) { return reply; });
    }
    void TearDown() override
    {
        ui::Modal::clearHandler();
        ui::Modal::clearHistory();
        setProcessEndHandler(nullptr);
    }
    // Needs at least one dialog shown since SetUp, because the history starts empty.
    const ui::ModalRequest &asked() const { return ui::Modal::history().last(); }
    ui::ModalAnswer reply;
};

TEST_F(Wrappers, OpenDialogOffersTheFilterAndGivesPathAndName)
{
    FileDlgInfo info;
    info.Filter = "MDB ファイル(*.mdb)|*.mdb|";
    info.FilterIndex = 1;
    info.Title = "データファイルの選択";
    info.FileName = "ignored.mdb";
    info.InitDir = "/srv/data";
    reply = ui::ModalAnswer::ofPath("/srv/data/会社.mdb");
    EXPECT_NE(ShowOpenDlg(nullptr, info), 0);
    EXPECT_EQ(asked().kind, QString("openFile"));
    EXPECT_EQ(asked().filter, QString("MDB ファイル(*.mdb) (*.mdb)"));
    EXPECT_EQ(asked().title, info.Title);
    EXPECT_EQ(asked().initialDir, QString("/srv/data"));
    EXPECT_EQ(info.FilePath, QString("/srv/data/会社.mdb"));
    EXPECT_EQ(info.FileTitle, QString("会社.mdb"));

    // An empty path stands for a cancel, and it must overwrite the path left by the first call.
    reply = ui::ModalAnswer::ofPath(QString());
    EXPECT_EQ(ShowOpenDlg(nullptr, info), 0);
    EXPECT_EQ(info.FilePath, QString("")) << "set also after a cancel";
}

TEST_F(Wrappers, TheFilterIndexChoosesTheChoiceSelectedFirst)
{
    FileDlgInfo info;
    info.Filter = "MDB ファイル(*.mdb)|*.mdb|すべて(*.*)|*.*|";
    info.FilterIndex = 2;
    ShowOpenDlg(nullptr, info);
    // The index counts from one: 2 moves the second pair to the front, and the other pair follows
    // after ";;".
    EXPECT_EQ(asked().filter, QString("すべて(*.*) (*.*);;MDB ファイル(*.mdb) (*.mdb)"));
    info.FilterIndex = 9;
    info.Filter = "";
    ShowOpenDlg(nullptr, info);
    EXPECT_EQ(asked().filter, QString(""));
}

TEST_F(Wrappers, SaveDialogStartsWithTheNameAndKeepsItOnCancel)
{
    FileDlgInfo info;
    info.Filter = "MDB ファイル(*.mdb)|*.mdb|";
    info.FileName = "Rumo2data.mdb";
    info.InitDir = "/backup";
    reply = ui::ModalAnswer::ofPath(QString());
    EXPECT_EQ(ShowSaveDlg(nullptr, info), 0);
    EXPECT_EQ(asked().kind, QString("saveFile"));
    EXPECT_EQ(asked().initialName, QString("Rumo2data.mdb"));
    // The save dialog differs from the open dialog here: after a cancel the path is the proposed
    // name, not empty.
    EXPECT_EQ(info.FilePath, QString("Rumo2data.mdb"));

    reply = ui::ModalAnswer::ofPath("/backup/old.mdb");
    EXPECT_NE(ShowSaveDlg(nullptr, info), 0);
    EXPECT_EQ(info.FilePath, QString("/backup/old.mdb"));
    EXPECT_EQ(info.FileTitle, QString("old.mdb"));
}

TEST_F(Wrappers, FolderPickerGivesThePathOrNull)
{
    reply = ui::ModalAnswer::ofPath(QString());
    EXPECT_TRUE(ShowFolderDlg().isNull());
    EXPECT_EQ(asked().kind, QString("folder"));
    EXPECT_EQ(asked().title, QString("フォルダを指定して下さい。"));
    reply = ui::ModalAnswer::ofPath("/home/user/旧データ");
    EXPECT_EQ(ShowFolderDlg().toString(), QString("/home/user/旧データ"));
}

TEST_F(Wrappers, ColourPickerAnswersRedInTheLowestByteOrMinusOne)
{
    reply = ui::ModalAnswer::ofColor(QColor(0x12, 0x34, 0x56));
    // Red 0x12 goes into the lowest byte and blue 0x56 into the third, giving 0x563412.
    EXPECT_EQ(ShowColorDlg(nullptr, 0xFFFFFF), 0x563412);
    // A default QColor is invalid and plays the cancel.
    reply = ui::ModalAnswer::ofColor(QColor());
    EXPECT_EQ(ShowColorDlg(nullptr, 0x563412), -1);
    reply = ui::ModalAnswer::ofColor(QColor(Qt::white));
    EXPECT_EQ(ShowColorDlg(nullptr, 0), 0xFFFFFF);
}

TEST_F(Wrappers, FileSizeOrMinusOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("伝票.lzh");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
    // Closing writes out the buffered bytes, so the size on disk is 5 before it is asked for.
    f.close();
    EXPECT_EQ(GetFileSizeOf(path), 5);
    EXPECT_EQ(GetFileSizeOf(dir.filePath("none")), -1);
    EXPECT_EQ(GetFileSizeOf(dir.path()), -1) << "a folder is no file";
    EXPECT_EQ(GetFileSizeOf(""), -1);
}

TEST_F(Wrappers, EndAppEndsOnlyWithAWindow)
{
    QList<int> codes;
    // Records the exit code in place of ending the test process.
    setProcessEndHandler([&](int code) { codes << code; });
    EndApp(nullptr);
    EXPECT_TRUE(codes.isEmpty());
    QWidget w;
    EndApp(&w);
    EXPECT_EQ(codes, QList<int>({0}));
}

TEST_F(Wrappers, ImeSwitchTurnsInputMethodInputOnAndOff)
{
    QLineEdit field;
    SetImeOpen(&field, false);
    EXPECT_FALSE(ui::isImeOpen(&field));
    SetImeOpen(&field, true);
    EXPECT_TRUE(ui::isImeOpen(&field));
    // Passes if the call returns: a null widget must be accepted.
    SetImeOpen(nullptr, true);
}

} // namespace
