#pragma once

#include "core/startup.h"

#include <QDate>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace core {

// Where the menu's load finds the program, and the day its monthly
// maintenance tests. main() sets programFolder once.
struct MenuEnvironment
{
    QString programFolder;
    std::function<QDate()> today;  // unset: the system's date
    bool loadedBefore = false;     // a load after the first skips the maintenance
};
MenuEnvironment &menuEnvironment();
// Begins the first load's look at the files (beginStartupChecks) from the
// environment as it stands; nothing after the first load.
void beginFirstLoadChecks();

// The web pages behind the two banners.
inline constexpr const char *kMakerSiteUrl = "https://www.example.com/";
inline constexpr const char *kSecondSiteUrl = "https://www.example.org/";

// The exit code of a start-up that could not open the work or the data file.
inline constexpr int kStartupFailureExitCode = 1;

// The main menu: the hub from which every working screen opens and through
// which the program ends. Its load is the start-up sequence.
class MainMenu : public QWidget
{
    Q_OBJECT
public:
    explicit MainMenu(QWidget *parent = nullptr);

    // The start-up sequence on the program's session.
    StartupResult load(bool monthlyMaintenance);

    // The buttons' actions.
    void openScreen(const QString &target);  // history entry, then the screen
    void open伝票設定();
    void open情報();
    void openHint();
    void back();     // 戻る
    void exitProgram();  // 終了

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_LblTitle = nullptr;
};

// A statement met a damaged file at any time of the run: one message names
// the file (and for the data file the backup to restore from), both
// connections are closed and the process ends with kStartupFailureExitCode,
// so that nothing more is read from it or written to it.
void reportDamagedFile(const QString &path);
// Sends the damaged files that any connection meets to reportDamagedFile.
void installDamageReport();

// The registry's factory of "MainMenu": makes the menu and runs its load. A
// load that fails is reported, both files are closed and the process ends
// with kStartupFailureExitCode; the factory then makes nothing.
QWidget *createMainMenu();

// The program's icon, for every window of the program (core/pictures).
QIcon programIcon();

} // namespace core
