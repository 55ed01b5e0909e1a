/*
 * Builds the main menu, starts the program's session with it and ends the program from it.
 * createMainMenu constructs the window and calls load, which runs the startup steps on the shared
 * session; a failure there ends the process instead of returning a menu. Button clicks go through
 * openScreen, which records the menu in the history before showing the target, and back takes that
 * entry off again. Closing the window leads to exitProgram, which saves, closes the databases and
 * unloads the other screens in that order. A damaged database file takes a separate, shorter way
 * out.
 */
#include "core/screens/mainmenu.h"

#include "core/screens/maintenancewindow.h"
#include "core/screens/menupictures.h"

#include "core/screens/navigation.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "core/settingsload.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/modal.h"

#include <QCloseEvent>
#include <memory>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPixmap>
#include <QResource>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cstdint>
#include <cstring>

namespace core {

namespace {

// A picture of the menu; the banners act on a click.
class Picture : public QLabel
{
public:
    Picture(const QString &name, const QImage &image, QWidget *parent) : QLabel(parent)
    {
        setObjectName(name);
        setFixedSize(image.size());
        setPixmap(QPixmap::fromImage(image));
    }
    std::function<void()> onClick;

protected:
    // While a button is held, Qt sends the release to the label that was pressed, even from
    // outside it; the rect() test lets a clerk cancel by dragging off. onClick is tested because
    // the decorations leave it empty, and calling an empty std::function throws.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (onClick && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            onClick();
        QLabel::mouseReleaseEvent(e);
    }
};

// A picture as the build left it in the resources (width, height, then
// premultiplied pixels), shown from there without a copy; null when the
// resource does not hold it at its size.
QImage carriedPicture(const QString &resource, QSize size)
{
    const QResource r(resource);
    // Eight bytes of header and four for each pixel: 64 by 64 gives 8 + 16384 = 16392. The first
    // factor is widened so that the product is not formed in int.
    const qint64 bytes = 8 + qint64(size.width()) * size.height() * 4;
    // Compressed data would not be pixels that can be shown in place, so it counts as absent.
    if (r.isValid() && r.compressionAlgorithm() == QResource::NoCompression && r.size() == bytes) {
        std::uint32_t stored[2];
        // Copied out rather than read through a cast pointer, as the resource data need not be
        // aligned for 32-bit access.
        std::memcpy(stored, r.data(), sizeof stored);
        // The byte count alone does not settle the shape, since 32 by 128 is as long as 64 by 64.
        // The image returned points into the resource, which must stay registered while the image
        // is in use.
        if (stored[0] == std::uint32_t(size.width()) && stored[1] == std::uint32_t(size.height()))
            return QImage(r.data() + 8, size.width(), size.height(), size.width() * 4,
                          QImage::Format_ARGB32_Premultiplied);
    }
    return QImage();
}

// One of the menu's pictures; drawn here when the resources lack it.
QImage loadPicture(int index)
{
    // Index counts from 0 and the resource names from 1, so index 0 reads Image1.raw.
    const QImage carried = carriedPicture(QStringLiteral(":/menu/Image%1.raw").arg(index + 1), menuPictureSize(index));
    return carried.isNull() ? drawMenuPicture(index) : carried;
}

// The five pictures, from the program's resources (core/pictures).
std::vector<QImage> loadPictures()
{
    std::vector<QImage> images;
    for (int i = 0; i < kMenuPictureCount; ++i)
        images.push_back(loadPicture(i));
    return images;
}

struct ButtonDef
{
    // Becomes the button's object name, by which the constructor finds it again to connect it.
    const char16_t *name;
    const char16_t *caption;
    // Index 0 to 5 into the constructor's frame arrays; the frames' object names run from Frame1
    // to Frame6.
    int frame;
};

// In six frames: slips, lists, master data, totals, settings, the program.
constexpr ButtonDef kButtons[] = {
    {u"cmd売上伝票", u"売上伝票", 0},     {u"cmd見積", u"見積", 0},
    {u"cmd入金", u"入金", 0},
    {u"cmd売上一覧", u"売上一覧", 1},     {u"cmd見積一覧", u"見積一覧", 1},
    {u"cmd入金一覧", u"入金一覧", 1},     {u"cmd請求一覧", u"請求一覧", 1},
    {u"cmd顧客情報", u"顧客情報", 2},     {u"cmd商品情報", u"商品情報", 2},
    {u"cmdコード表", u"コード表", 2},
    {u"cmd顧客別売上順位", u"売上順位", 3}, {u"cmd商品売上順位", u"商品売上順位", 3},
    {u"cmd売上日計", u"売上日計", 3},     {u"cmd売上月計", u"売上月計", 3},
    {u"cmd残高一覧", u"残高一覧", 3},
    {u"cmd保守", u"保守", 4},             {u"cmd自社情報", u"自社情報", 4},
    {u"cmd設定", u"設定", 4},             {u"cmd伝票設定", u"伝票設定", 4},
    {u"cmd情報", u"情報", 5},             {u"cmdHint", u"ヒント", 5},
    {u"cmd戻る", u"戻る", 5},             {u"cmd閉じる", u"終了", 5},
};

// The working screen each plain button opens with a history entry.
struct Target
{
    // Must be a name in kButtons, because the constructor connects the button it finds without
    // testing for null.
    const char16_t *button;
    const char16_t *screen;
};
// Five buttons are missing here on purpose of their wiring: 伝票設定, 情報, Hint, 戻る and 閉じる have
// handlers of their own.
constexpr Target kTargets[] = {
    {u"cmd売上伝票", u"Uden"},          {u"cmd見積", u"Mitumori"},
    {u"cmd入金", u"Nden"},              {u"cmd売上一覧", u"UriageList"},
    {u"cmd見積一覧", u"MitumoriList"},  {u"cmd入金一覧", u"NyukinList"},
    {u"cmd請求一覧", u"SeikyuList"},    {u"cmd顧客情報", u"Kokyaku"},
    {u"cmd商品情報", u"syohin"},        {u"cmdコード表", u"CodeMaster"},
    {u"cmd顧客別売上順位", u"KokyakuJuni"}, {u"cmd商品売上順位", u"SyohinJuni"},
    {u"cmd売上日計", u"DaysList"},      {u"cmd売上月計", u"MonthList"},
    {u"cmd残高一覧", u"ZandakaList"},   {u"cmd保守", u"Hosyu"},
    {u"cmd自社情報", u"JisyaInfo"},     {u"cmd設定", u"SettingInfo"},
};

QString menuCaption()
{
    return QStringLiteral("  メインメニュー") + QString(32, QLatin1Char(' '));
}

} // namespace

MenuEnvironment &menuEnvironment()
{
    // One instance for the whole program, made on the first call; the folder and the date function
    // have to be set before the menu loads.
    static MenuEnvironment env;
    return env;
}

void beginFirstLoadChecks()
{
    const MenuEnvironment &env = menuEnvironment();
    // createMainMenu sets loadedBefore, so this has an effect only when called before the first
    // menu is made. Without a today function the system date is used, as in load.
    if (!env.loadedBefore)
        beginStartupChecks(env.programFolder, env.today ? env.today() : QDate::currentDate(), session().settings);
}

MainMenu::MainMenu(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QString::fromLatin1(kMainMenuName));
    setWindowTitle(menuCaption());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(8);

    // Indexes 0 to 4 are read below, so kMenuPictureCount must not fall under five.
    const std::vector<QImage> pictures = loadPictures();
    auto *image1 = new Picture(QStringLiteral("Image1"), pictures[0], this);
    image1->setCursor(Qt::PointingHandCursor);
    image1->onClick = [this] { OpenWebPage(this, QString::fromLatin1(kMakerSiteUrl)); };
    root->addWidget(image1, 0, Qt::AlignHCenter);

    m_LblTitle = new QLabel(this);
    m_LblTitle->setObjectName(QStringLiteral("LblTitle"));
    m_LblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    root->addWidget(m_LblTitle);

    QFrame *frames[6];
    QGridLayout *frameLayouts[6];
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    for (int i = 0; i < 6; ++i) {
        frames[i] = new QFrame(this);
        frames[i]->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        frames[i]->setFrameShape(QFrame::StyledPanel);
        frames[i]->setFrameShadow(QFrame::Raised);
        frameLayouts[i] = new QGridLayout(frames[i]);
        frameLayouts[i]->setSpacing(6);
        // Two rows of three: the frame with index 4 goes to row 1, column 1.
        grid->addWidget(frames[i], i / 3, i % 3, Qt::AlignTop);
    }
    int placed[6] = {};
    for (const ButtonDef &b : kButtons) {
        auto *button = new ui::CommandButton(QString::fromUtf16(b.caption), frames[b.frame]);
        button->setObjectName(QString::fromUtf16(b.name));
        button->setMinimumSize(120, 34);
        // Each frame fills two columns from its own counter, so the fifth button of frame 3 lands
        // in row 2, column 0.
        frameLayouts[b.frame]->addWidget(button, placed[b.frame] / 2, placed[b.frame] % 2);
        ++placed[b.frame];
    }
    root->addLayout(grid);

    auto *decorations = new QHBoxLayout;
    decorations->addStretch();
    decorations->addWidget(new Picture(QStringLiteral("Image2"), pictures[1], this));
    decorations->addWidget(new Picture(QStringLiteral("Image3"), pictures[2], this));
    decorations->addWidget(new Picture(QStringLiteral("Image4"), pictures[3], this));
    decorations->addStretch();
    root->addLayout(decorations);

    auto *image5 = new Picture(QStringLiteral("Image5"), pictures[4], this);
    image5->setCursor(Qt::PointingHandCursor);
    image5->onClick = [this] { OpenWebPage(this, QString::fromLatin1(kSecondSiteUrl)); };
    root->addWidget(image5, 0, Qt::AlignHCenter);

    // Runs after the buttons exist, as findChild looks among them. The screen's name is captured
    // by value because the local variable ends with each pass.
    for (const Target &t : kTargets) {
        auto *button = findChild<QPushButton *>(QString::fromUtf16(t.button));
        const QString screen = QString::fromUtf16(t.screen);
        connect(button, &QPushButton::clicked, this, [this, screen] { openScreen(screen); });
    }
    connect(findChild<QPushButton *>(QStringLiteral("cmd伝票設定")), &QPushButton::clicked, this,
            &MainMenu::open伝票設定);
    connect(findChild<QPushButton *>(QStringLiteral("cmd情報")), &QPushButton::clicked, this,
            &MainMenu::open情報);
    connect(findChild<QPushButton *>(QStringLiteral("cmdHint")), &QPushButton::clicked, this,
            &MainMenu::openHint);
    connect(findChild<QPushButton *>(QStringLiteral("cmd戻る")), &QPushButton::clicked, this,
            &MainMenu::back);
    connect(findChild<QPushButton *>(QStringLiteral("cmd閉じる")), &QPushButton::clicked, this,
            &MainMenu::exitProgram);
}

// Fills the options from the environment and runs the startup on the shared session. The version
// label is set only on success; the caller deals with a failed result.
StartupResult MainMenu::load(bool monthlyMaintenance)
{
    const MenuEnvironment &env = menuEnvironment();
    StartupOptions o;
    o.programFolder = env.programFolder;
    o.today = env.today ? env.today() : QDate::currentDate();
    o.monthlyMaintenance = monthlyMaintenance;
    // Shown only when a maintenance step runs; gone before the menu shows.
    std::unique_ptr<MaintenanceWindow> progress;
    // The window is made at the first report, so a startup without steps shows none. The lambda
    // holds progress by reference, which is valid because runStartup is called while this function
    // is still running.
    o.progress = [&progress](const QString &step, int percent) {
        if (!progress)
            progress = std::make_unique<MaintenanceWindow>();
        progress->report(step, percent);
    };
    const StartupResult r = runStartup(session(), o);
    progress.reset();
    if (r.ok)
        m_LblTitle->setText(QStringLiteral("Ver ") + QString::fromLatin1(kVersion));
    return r;
}

void MainMenu::openScreen(const QString &target)
{
    // A screen that this build does not have leaves the button without effect.
    if (!isScreenRegistered(target))
        return;
    // The menu is recorded before the target shows, and after the registry test, so a missing
    // screen leaves no entry in the history.
    FormStack(QStringLiteral("PUSH"), this);
    showScreen(target);
}

void MainMenu::open伝票設定()
{
    // openScreen makes the same test but returns nothing; testing here as well keeps the settings
    // from being reloaded when no screen opened.
    const QString target = QStringLiteral("SetDenpyo");
    if (!isScreenRegistered(target))
        return;
    openScreen(target);
    // Reloaded when the paper choice opens, not when it closes.
    Session &s = session();
    if (s.gDataDB.isOpen())
        Load設定(s.gDataDB, s.settings);
}

void MainMenu::open情報()
{
    // Shown without a history entry, like the hint screen.
    showScreen(QStringLiteral("FrmInfo"));
}

void MainMenu::openHint()
{
    // The keys have to be set before the screen is shown, because Hint reads them once in its
    // constructor.
    setHintKeys(objectName(), QStringLiteral("cmdHint"), windowTitle());
    showScreen(QStringLiteral("Hint"));
}

void MainMenu::back()
{
    // Only with another screen loaded and in view, so that one stays open.
    if (wouldLeaveNoScreenShown(this))
        return;
    // The menu is unloaded only if the history gave back an entry; otherwise it stays.
    if (FormStack(QStringLiteral("POP"), this))
        unloadScreen(this);
}

void MainMenu::exitProgram()
{
    // The settings are saved first, while the data database is still open.
    Session &s = session();
    // A count that cannot be written is lost; the exit goes on.
    if (s.gDataDB.isOpen())
        Save設定(s.gDataDB, s.settings);
    closeDatabases(s);

    // The screens' own unload handling runs after the databases are closed.
    setShutdownInProgress(true);
    const QList<QWidget *> screens = loadedScreens();
    // Goes through the list from its end. The menu itself is left out, as this function is still
    // running in it, and is handed to EndApp at the end.
    for (auto it = screens.crbegin(); it != screens.crend(); ++it) {
        if (*it == this)
            continue;
        unloadScreen(*it);
        QCoreApplication::processEvents();
    }
    EndApp(this);
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    // A close that comes from unloading or from the shutdown must be let through; otherwise it
    // would be refused and start exitProgram again.
    if (isUnloading(this) || isShutdownInProgress()) {
        event->accept();
        return;
    }
    // The window frame's close control ends the program the orderly way.
    event->ignore();
    exitProgram();
}

namespace {

// An empty path matches nothing. canonicalFilePath() is empty for a file that does not exist, and
// then the absolute paths are compared instead, so a missing file can still be recognised by name.
bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath() : ca == cb;
}

bool g_damageReported = false;

} // namespace

void reportDamagedFile(const QString &path)
{
    if (g_damageReported)
        return;  // one message; the end is under way
    // Set before the databases are closed and the message is shown, so that further damage met
    // during either returns at once.
    g_damageReported = true;
    Session &s = session();
    // Decides the label and whether the message names a backup: the path of one is passed for the
    // data file alone.
    const bool data = sameFile(path, s.paths.gDataDBPath);
    const QString label = data ? QStringLiteral("データファイル")
                               : (sameFile(path, s.paths.gWorkDBPath) ? QStringLiteral("作業ファイル") : QStringLiteral("ファイル"));
    const QString text = fileProblemText(FileState::Damaged, label, path, data ? backupPathOf(s.paths) : QString())
                         + QStringLiteral("プログラムを終了します。");
    closeDatabases(s);
    ui::Modal::message(nullptr, QStringLiteral("RumoⅡ販売管理"), text, ui::MsgIcon::Critical, ui::MsgButtons::Ok,
                       ui::MsgDefault::First);
    endProcessNow(kStartupFailureExitCode);
}

void installDamageReport()
{
    // Installing the handler again also allows one new message.
    g_damageReported = false;
    db::setDamageHandler(&reportDamagedFile);
}

// Returns null after a failed startup, so a caller has to expect that. The menu is deleted before
// the databases are closed and the message appears.
QWidget *createMainMenu()
{
    MenuEnvironment &env = menuEnvironment();
    const bool first = !env.loadedBefore;
    // Set before load runs, so monthly maintenance is asked for on the first attempt alone, even
    // if that attempt fails.
    env.loadedBefore = true;
    auto *menu = new MainMenu;
    const StartupResult r = menu->load(first);
    if (r.ok) {
        if (!r.notice.isEmpty())
            ui::Modal::message(nullptr, QStringLiteral("RumoⅡ販売管理"), r.notice, ui::MsgIcon::Warning,
                               ui::MsgButtons::Ok, ui::MsgDefault::First);
        return menu;
    }
    delete menu;
    closeDatabases(session());
    ui::Modal::message(nullptr, QStringLiteral("RumoⅡ販売管理"), r.message, ui::MsgIcon::Critical,
                       ui::MsgButtons::Ok, ui::MsgDefault::First);
    endProcess(kStartupFailureExitCode);
    return nullptr;
}

QIcon programIcon()
{
    constexpr int kSize = 64;
    // Uses the same stored form as the menu pictures; the icon is drawn at 64 pixels when the
    // resource is absent or has another size.
    const QImage carried = carriedPicture(QStringLiteral(":/menu/PrjRumo2.raw"), QSize(kSize, kSize));
    return QIcon(QPixmap::fromImage(carried.isNull() ? drawProgramIcon(kSize) : carried));
}

} // namespace core
