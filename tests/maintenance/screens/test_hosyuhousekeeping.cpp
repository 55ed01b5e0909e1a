/*
 * Drives the bulk deletion and data copy tabs of the maintenance screen through their buttons and
 * checks both the boxes shown and what is left in the database or on disk. A fixture opens a
 * session with one customer and one slip, shows the screen and records each modal request, while
 * scripted answers take the clerk's part. The copy and floppy tests follow one pattern: save,
 * damage the live data, restore, then look for the original content. Floppy drives are folders
 * below RUMO_DRIVE_ROOT, so whole disk sets can be written and changed without hardware.
 */
#include "maintenance/screens/hosyu.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "maintenance/fddbackup.h"
#include "maintenance/screens/hosyucopytab.h"
#include "maintenance/screens/hosyudeletiontab.h"
#include "platform/ui/listfield.h"
#include "platform/ui/panel.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::session;
using testing_support::click;
using testing_support::settle;

namespace {

// The maintenance screen's two housekeeping tabs over fresh files with one
// customer and a slip; every box answered from the script and recorded.
class HousekeepingTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::openSession(files);
        session().paths.gDataFolder = files.dataFolder();
        // The starting era setting; the floppy test changes it and expects the restore to bring it
        // back.
        session().settings.g年号 = QStringLiteral("西暦");
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名) VALUES ('山田商店', 'やまだ', '山田商店')"));
        run(QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 名称, 請求先名) VALUES (1, '山田商店', '山田商店')"));
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 伝票区分, 請求先名, 顧客名, 金額) VALUES (1, 1, '山田商店', '山田商店', 100)"));
        for (const char *name : {"Hosyu", "MainMenu", "Hint"})
            core::registerScreen(QString::fromUtf8(name), [name] {
                // The name is wrapped in QByteArray to compare the text; comparing two char
                // pointers would compare addresses.
                if (QByteArray(name) == "Hosyu")
                    return static_cast<QWidget *>(new maintenance::Hosyu);
                auto *w = new QWidget;
                w->setObjectName(QString::fromUtf8(name));
                return w;
            });
        hosyu = qobject_cast<maintenance::Hosyu *>(core::showScreen(QStringLiteral("Hosyu")));
        ASSERT_TRUE(hosyu);
        QApplication::setActiveWindow(hosyu);
        settle();
        // Drops whatever was asked while the screen opened, so a test counts just its own boxes.
        modal.asked.clear();
    }
    void TearDown() override
    {
        testing_support::unloadScreens();
        for (const char *name : {"Hosyu", "MainMenu", "Hint"})
            core::unregisterScreen(QString::fromUtf8(name));
        testing_support::closeSession();
        // The floppy tests set this variable for the whole process, so it is cleared here to keep
        // it from reaching later tests.
        qunsetenv("RUMO_DRIVE_ROOT");
    }
    void run(const QString &sql)
    {
        const db::Error e = session().gDataDB.exec(sql);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    qint64 rows(const char *table)
    {
        // A table name cannot be bound as a parameter, so it is put into the statement as a quoted
        // identifier.
        return session().gDataDB.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(table))).toLongLong();
    }
    // "title: text" of each box asked since the last call.
    QStringList boxes()
    {
        QStringList out;
        // Pickers have no message text to compare and are recorded by kind and title, as in
        // "saveFile: ファイルの保存...".
        for (const ui::ModalRequest &r : modal.asked)
            out << (r.kind == u"message" ? r.title + QStringLiteral(": ") + r.text : r.kind + QStringLiteral(": ") + r.title);
        modal.asked.clear();
        return out;
    }
    void show(int tab)
    {
        hosyu->tabs()->setCurrentIndex(tab);
        settle();
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    maintenance::Hosyu *hosyu = nullptr;
};

} // namespace

TEST_F(HousekeepingTabs, ABulkDeletionAsksDeletesAndReportsOrSaysItFailed)
{
    show(2);
    auto *page = static_cast<maintenance::Hosyu一括削除 *>(hosyu->page(2));
    // Row 1 without a customer: the caution, the focus in the list.
    page->customerList()->setText(QString());
    click(hosyu, QStringLiteral("cmd一括削除1"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("入力注意: 顧客名が指定されていません。確認してください")});
    // The focus may sit on the list itself or on an editor inside it; both count.
    EXPECT_TRUE(page->customerList()->hasFocus() || page->customerList()->isAncestorOf(QApplication::focusWidget()));

    // No to the question deletes nothing and shows nothing more.
    modal.answers = {ui::ModalAnswer::ofCode(ui::No)};
    click(hosyu, QStringLiteral("cmd一括削除2"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("削除の確認: すべての売上伝票 を削除します。よろしいですか")});
    EXPECT_EQ(rows("顧客元帳"), 1);

    // A deletion that fails says so and changes nothing.
    run(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON 顧客元帳ヘッダ BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger makes SQLite abort any delete on the slip headers, which forces the failure
    // path.
    click(hosyu, QStringLiteral("cmd一括削除2"));
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("削除の確認: すべての売上伝票 を削除します。よろしいですか"),
                                    QStringLiteral("削除の失敗: データ  すべての売上伝票 を削除できませんでした。")}));
    // The trigger guards the headers alone, so a slip line that is still there shows the deletion
    // is all or nothing: lines must not vanish while their header stays.
    EXPECT_EQ(rows("顧客元帳"), 1);
    run(QStringLiteral("DROP TRIGGER refuse"));

    page->customerList()->setText(QStringLiteral("山田商店"));
    click(hosyu, QStringLiteral("cmd一括削除1"));
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("削除の確認: 山田商店の顧客情報、売上伝票、見積書 を削除します。よろしいですか"),
                                    QStringLiteral("削除の完了: 山田商店の顧客情報、売上伝票、見積書 を削除しました。")}));
    // Counts cannot be negative, so a sum of 0 means all three tables are empty.
    EXPECT_EQ(rows("顧客元帳") + rows("顧客元帳ヘッダ") + rows("顧客マスタ"), 0);
    // The list keeps the name until the screen is loaded again.
    EXPECT_EQ(page->customerList()->findText(QStringLiteral("山田商店")), 0);

    click(hosyu, QStringLiteral("cmd一括削除7"));
    EXPECT_EQ(boxes().last(), QStringLiteral("削除の完了: すべてのデータ を削除しました。"));
    // Deleting everything must still leave a 自社情報 row with its default slip form, because the
    // program goes on reading its settings from there.
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT 売上伝票用紙 FROM 自社情報")).toString(), QStringLiteral("D-401"));
}

TEST_F(HousekeepingTabs, TheDataFileIsCopiedOutAndBackThroughThePickers)
{
    show(1);
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/控え.mdb");
    // The data file in use is refused as the target.
    modal.answers = {ui::ModalAnswer::ofPath(files.dataPath())};
    click(hosyu, QStringLiteral("cmdHD書込"));
    QStringList asked = boxes();
    // The count is asserted before indexing, since reading past the end of the list would abort
    // the whole run instead of failing one test.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], QStringLiteral("saveFile: ファイルの保存..."));
    EXPECT_EQ(asked[1], QStringLiteral("コピー: ") + files.dataPath() + QStringLiteral(" は使用中のデータファイルです。別のファイルを指定してください。"));
    EXPECT_EQ(modal.asked.size(), 0);

    // The target does not exist yet, so the copy runs without a question about replacing it.
    modal.answers = {ui::ModalAnswer::ofPath(copy)};
    click(hosyu, QStringLiteral("cmdHD書込"));
    EXPECT_EQ(boxes().last(), QStringLiteral("コピー完了: ") + copy + QStringLiteral(" にコピーしました。"));
    // Onto the file now there: asked first; いいえ keeps it and reports nothing.
    modal.answers = {ui::ModalAnswer::ofPath(copy), ui::ModalAnswer::ofCode(ui::No)};
    click(hosyu, QStringLiteral("cmdHD書込"));
    EXPECT_EQ(boxes().last(), QStringLiteral("確認: ") + copy + QStringLiteral(" は既にあります。置き換えます、よろしいですか"));

    // Removes the customer after the copy was made, so the single row found at the end can have
    // come only from the copied file.
    run(QStringLiteral("DELETE FROM 顧客マスタ"));
    modal.answers = {ui::ModalAnswer::ofPath(copy)};
    click(hosyu, QStringLiteral("cmdHD読込"));
    asked = boxes();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], QStringLiteral("openFile: ファイルの読込..."));
    // Each path on a line of its own: the box never breaks one where it wraps.
    EXPECT_EQ(asked[1], QStringLiteral("確認: 使用中のデータ\n") + files.dataPath() + QStringLiteral("\nを\n") + copy +
                            QStringLiteral("\nで置き換えます、よろしいですか"));
    EXPECT_EQ(asked[2], QStringLiteral("読込完了: ") + files.dataPath() + QStringLiteral(" に読込みしました。"));
    // The count goes through the session's own connection, so the data file must be open again
    // after it was replaced.
    EXPECT_EQ(rows("顧客マスタ"), 1);
}

TEST_F(HousekeepingTabs, TheFloppyBackupWritesTheDriveOfTheFieldAndTheRestoreReadsItBack)
{
    show(1);
    QTemporaryDir root;
    // Drive B: becomes the folder B below this root. That folder alone is created, so a backup
    // that ignored the field and went to the default A: would not put its files where they are
    // looked for.
    qputenv("RUMO_DRIVE_ROOT", root.path().toLocal8Bit());
    QDir(root.path()).mkpath(QStringLiteral("B"));
    auto *page = static_cast<maintenance::Hosyuデータコピー *>(hosyu->page(1));
    EXPECT_EQ(page->driveField()->text(), QStringLiteral("A:"));
    page->driveField()->setText(QStringLiteral("B:"));
    click(hosyu, QStringLiteral("cmdFD書込"));
    const QStringList asked = boxes();
    ASSERT_EQ(asked.size(), 4);
    // The first box reports the packing; its text goes on after the file name, so just the start
    // is compared.
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("RumoⅡ販売管理: [書庫ファイル ＯＫ]\nrumo2data2K.mdb  ")));
    EXPECT_EQ(asked.mid(1), QStringList({QStringLiteral("フロッピーディスクへの保存: 1 枚のフロッピーディスクを準備してださい。"),
                                         QStringLiteral("フロッピーディスクへの保存: 1/ 1枚目のフロッピーディスクをセットしてください。"),
                                         QStringLiteral("フロッピーディスクへの保存: 保存が終了しました。")}));
    // A backup that fits on one disk keeps the archive whole under its .lzh name beside the
    // control file. A larger one is cut into numbered pieces, as the next test shows.
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/B")).entryList(QDir::Files), QStringList({"rumo2ctl", "rumo2data2K.lzh"}));
    EXPECT_FALSE(testing_support::child<ui::Panel>(hosyu, QStringLiteral("CnFddMsg"))->isVisible());

    run(QStringLiteral("DELETE FROM 顧客マスタ"));
    // The era is changed in the file and in the session. Restoring the file alone would leave 和暦
    // in memory, so 西暦 at the end needs the settings read again as well.
    run(QStringLiteral("UPDATE 自社情報 SET 年号 = '和暦'"));
    session().settings.g年号 = QStringLiteral("和暦");
    click(hosyu, QStringLiteral("cmdFD読込"));
    EXPECT_EQ(boxes().last(), QStringLiteral("フロッピーディスクの読込: 読込が終了しました。"));
    EXPECT_EQ(rows("顧客マスタ"), 1);
    // The settings are read from the file brought back.
    EXPECT_EQ(session().settings.g年号, QStringLiteral("西暦"));
}

// Three disks through the screen, the clerk answering OK at "2/ 3" with disk 1
// still in the drive: that disk is refused and kept whole, the run waits for
// disk 2, and the finished set restores the data file as it was.
TEST_F(HousekeepingTabs, AWrittenDiskSetAgainIsRefusedAndKeptAndTheFinishedSetRestores)
{
    show(1);
    QTemporaryDir root;
    qputenv("RUMO_DRIVE_ROOT", root.path().toLocal8Bit());
    // Random bytes do not pack: three megabytes need three disks.
    run(QStringLiteral("CREATE TABLE 詰め物 (b)"));
    for (int i = 0; i < 3; ++i)
        run(QStringLiteral("INSERT INTO 詰め物 VALUES (randomblob(1000000))"));
    // A fingerprint cheap enough to compare as text: the first 64 bytes of each blob in hex
    // followed by its length, then the customer names. It queries the database on each call, so it
    // can be taken before the backup and again after the restore.
    const auto contents = [] {
        return session().gDataDB.scalar(QStringLiteral("SELECT group_concat(hex(substr(b, 1, 64)) || length(b)) FROM 詰め物")).toString() +
               session().gDataDB.scalar(QStringLiteral("SELECT group_concat(名称) FROM 顧客マスタ")).toString();
    };
    const QString original = contents();
    const auto disk = [&](int k) { return root.path() + QStringLiteral("/disk%1").arg(k); };
    const auto insert = [&](int k) {
        QDir().mkpath(disk(k));
        // Drive A is a link to the folder of the current disk. QFile::link does not replace an
        // existing file, so the old link is removed first; the disk folder behind it keeps its
        // files.
        QFile::remove(root.path() + QStringLiteral("/A"));
        QFile::link(disk(k), root.path() + QStringLiteral("/A"));
    };
    // The disk the box asks for is set, but disk 1 stays in at the first "2/ 3".
    bool keptDisk1 = false;
    // Each box is answered with OK, and the disk is swapped before the answer returns, just as a
    // clerk changes it before pressing the button.
    modal.answerWith([&](const ui::ModalRequest &r) {
        if (r.text.endsWith(QStringLiteral("枚目のフロッピーディスクをセットしてください。"))) {
            // The disk number is the part before the slash: "2/ 3枚目..." gives 2.
            const int k = r.text.section(u'/', 0, 0).toInt();
            // Skips the swap once, and only while saving. When the same prompt comes again after
            // the refusal, the flag is set and disk 2 goes in.
            if (k == 2 && !keptDisk1 && r.title == QStringLiteral("フロッピーディスクへの保存"))
                keptDisk1 = true;
            else
                insert(k);
        } else if (r.text.contains(QStringLiteral("バックアップしたフロッピーディスクの「1」"))) {
            // After saving, disk 3 is still in the drive, so the restore's request for the first
            // disk has to bring disk 1 back.
            insert(1);
        }
        return ui::ModalAnswer::ofCode(ui::Ok);
    });

    click(hosyu, QStringLiteral("cmdFD書込"));
    QStringList asked = boxes();
    ASSERT_FALSE(asked.isEmpty());
    // The packing report is skipped. "2/ 3" appears twice, with the refusal of disk 1 between,
    // which shows the run repeats the step rather than moving on or stopping.
    EXPECT_EQ(asked.mid(1), QStringList({QStringLiteral("フロッピーディスクへの保存: 3 枚のフロッピーディスクを準備してださい。"),
                                         QStringLiteral("フロッピーディスクへの保存: 1/ 3枚目のフロッピーディスクをセットしてください。"),
                                         QStringLiteral("フロッピーディスクへの保存: 2/ 3枚目のフロッピーディスクをセットしてください。"),
                                         QStringLiteral("フロッピーディスクのチェック: これは保存済みの 1 枚目のフロッピーディスクです。確認してください。"),
                                         QStringLiteral("フロッピーディスクへの保存: 2/ 3枚目のフロッピーディスクをセットしてください。"),
                                         QStringLiteral("フロッピーディスクへの保存: 3/ 3枚目のフロッピーディスクをセットしてください。"),
                                         QStringLiteral("フロッピーディスクへの保存: 保存が終了しました。")}));
    // The control file lies on the first disk only; the others hold one piece each.
    EXPECT_EQ(QDir(disk(1)).entryList(QDir::Files), QStringList({"rumo2ctl", "rumo2d001"}));
    EXPECT_EQ(QDir(disk(2)).entryList(QDir::Files), QStringList({"rumo2d002"}));
    EXPECT_EQ(QDir(disk(3)).entryList(QDir::Files), QStringList({"rumo2d003"}));
    // Each disk is compared with the piece kept in the data folder. For disk 1 this shows that the
    // refused attempt to write piece 2 left it untouched.
    for (int k = 1; k <= 3; ++k) {
        QFile onDisk(disk(k) + QStringLiteral("/") + maintenance::fddPieceName(k));
        QFile kept(files.dataFolder() + maintenance::fddPieceName(k));
        ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly)) << k;
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing the full contents of
        // both files, as EXPECT_EQ would.
        EXPECT_TRUE(onDisk.readAll() == kept.readAll()) << k;
    }

    run(QStringLiteral("DELETE FROM 顧客マスタ"));
    // With the filler table and the customer both gone, the fingerprint can match again only if
    // all three pieces were joined and unpacked correctly.
    run(QStringLiteral("DROP TABLE 詰め物"));
    click(hosyu, QStringLiteral("cmdFD読込"));
    asked = boxes();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), QStringLiteral("フロッピーディスクの読込: 読込が終了しました。"));
    // The box before the last reports the unpacking; if it differs, the whole list of boxes is
    // printed to show where the run went another way.
    EXPECT_TRUE(asked[asked.size() - 2].contains(QStringLiteral("[書庫解凍 ＯＫ]"))) << qPrintable(asked.join(u'\n'));
    EXPECT_EQ(contents(), original);
}
