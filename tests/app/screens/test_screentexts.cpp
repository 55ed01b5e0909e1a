// Every registered screen and every lookup dialog, opened at its designed
// size with the program's font: each text fits its control. Each one is
// also rendered into build/screens/ for a person to look at.
#include "tests/app/screens/screenfixture.h"
#include "tests/app/screens/textfits.h"

#include "platform/com/create.h"
#include "platform/com/jotseek.h"
#include "platform/com/noteseek.h"
#include "platform/com/patronseek.h"
#include "platform/com/wareseek.h"
#include "platform/com/zipseek.h"
#include "platform/ui/applook.h"

#include <QDir>
#include <QScreen>
#include <QFontInfo>
#include <QLocale>
#include <QMap>
#include <QPixmap>
#include <functional>

namespace screentest {
namespace {

// The name becomes the file name, so a second picture under the same name replaces the first.
// Screens are saved by their registered name, dialogs by their object name.
void saveShot(QWidget *w, const QString &name)
{
    const QString folder = QStringLiteral(RUMO_SCREENSHOT_DIR);
    // Creates missing parent folders too and does nothing when the folder is there, so it can run
    // before every picture.
    QDir().mkpath(folder);
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

TEST_F(ProgramScreens, EveryTextFitsOnEveryRegisteredScreen)
{
    const QStringList names = core::registeredScreenNames();
    // A registry that is empty or barely filled would let the loop pass with little or nothing
    // checked.
    ASSERT_GT(names.size(), 10);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QWidget *w = showFresh(name);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible());
        // Saved before the texts are measured, so there is a picture to look at when one of them
        // does not fit.
        saveShot(w, name);
        const QStringList faults = textsThatDoNotFit(w);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }
}

TEST_F(ProgramScreens, EveryScreenKeepsItsSizeAndOpensOverTheMenu)
{
    QWidget *menu = core::loadedScreen(QStringLiteral("MainMenu"));
    for (const QString &name : core::registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        QWidget *w = showFresh(name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the window can be resized";
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Centred over the menu, as far as the screen's area lets it.
        if (w != menu) {
            // The screen's area without the parts the desktop keeps for itself, such as a taskbar.
            const QRect area = w->screen()->availableGeometry();
            const QRect g = w->frameGeometry();
            const QPoint c = menu->frameGeometry().center();
            // right() is the last pixel inside the area, hence the + 1. With an area of 0 to 1919,
            // a menu centred at 1800 and a window 400 wide, 1600 is cut to 1920 - 400 = 1520. For
            // a window 2000 wide the limit would be -80; qMax raises it to 0, since qBound needs
            // its lower bound not above its upper.
            const int x = qBound(area.left(), c.x() - g.width() / 2, qMax(area.left(), area.right() + 1 - g.width()));
            const int y = qBound(area.top(), c.y() - g.height() / 2, qMax(area.top(), area.bottom() + 1 - g.height()));
            // Six pixels across and down together are allowed: 3 and 3 pass, 4 and 3 do not.
            EXPECT_LE((g.topLeft() - QPoint(x, y)).manhattanLength(), 6) << "at " << g.x() << "," << g.y();
        }
        // Its layout's own wish may not exceed the fixed room.
        EXPECT_LE(w->minimumSizeHint().width(), w->width());
        EXPECT_LE(w->minimumSizeHint().height(), w->height());
        EXPECT_FALSE(w->windowTitle().trimmed().isEmpty());
    }
}

// How each lookup library's dialog is opened by its class, as the screens do.
using Opener = std::function<bool(const testing_support::TestFiles &)>;
// Each opener sets the paths and options before it shows its dialog. It returns false when the
// object cannot be created, otherwise what the dialog's own show call returns.
QMap<QString, Opener> lookupOpeners()
{
    // The keys must match the names in RUMO_COM_LIBRARY_NAMES letter for letter, as the test looks
    // its openers up by them.
    return {
        {QStringLiteral("PrjZipSeek"), [](const testing_support::TestFiles &f) {
             auto z = com::create<com::ClsZipSeek>();
             if (!z)
                 return false;
             z->setPcData(f.dataPath());
             z->setPcYubin(f.yubinPath());
             return z->FormShow();
         }},
        {QStringLiteral("PrjWareSeek2"), [](const testing_support::TestFiles &f) {
             auto w = com::create<com::ClsWareSeek2>();
             if (!w)
                 return false;
             w->setPcFrmStyle(0);
             w->setPc単数選択(false);
             w->setPc小数モード(false);
             w->setPcDataFileName(f.dataPath());
             w->setPcアプリモード(QStringLiteral("Rumo2"));
             return w->show();
         }},
        {QStringLiteral("PrjPatronSeek2"), [](const testing_support::TestFiles &f) {
             auto p = com::create<com::ClsPatronSeek2>();
             if (!p)
                 return false;
             p->setPcDataFile(f.dataPath());
             return p->FormShow();
         }},
        {QStringLiteral("PrjNoteSeek"), [](const testing_support::TestFiles &f) {
             auto n = com::create<com::ClsNoteSeek>();
             if (!n)
                 return false;
             n->setPcDataFile(f.dataPath());
             return n->FormShow();
         }},
        {QStringLiteral("PrjJotSeek"), [](const testing_support::TestFiles &f) {
             auto j = com::create<com::ClsJotSeek>();
             if (!j)
                 return false;
             j->setCpDataFile(f.dataPath());
             j->setCpWorkFile(f.workPath());
             return j->show();
         }},
    };
}

TEST_F(ProgramScreens, EveryTextFitsInEveryLookupDialog)
{
    // The list comes from the build, not from the openers, so a library added to the build without
    // an opener fails the test and is not silently left out. Empty parts, as after a trailing
    // comma, are dropped.
    const QStringList built = QStringLiteral(RUMO_COM_LIBRARY_NAMES).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QMap<QString, Opener> openers = lookupOpeners();
    ASSERT_FALSE(built.isEmpty());
    for (const QString &library : built) {
        SCOPED_TRACE(library.toStdString());
        ASSERT_TRUE(openers.contains(library)) << "a lookup library this test does not open yet";
        // The handler fills these two while the opener is still running. They start empty for each
        // library, so a dialog shown by the one before cannot count for this one.
        QStringList faults;
        QString shown;
        ui::Modal::setHandler([&](const ui::ModalRequest &r) {
            // Any other request, a message box for example, is answered without being measured and
            // leaves the name empty, which fails below.
            if (r.kind == QLatin1String("dialog") && r.dialog) {
                // The dialog is put on the screen here and its events are processed, so that its
                // layout has taken its final sizes before the picture and the measuring.
                r.dialog->show();
                QCoreApplication::processEvents();
                shown = r.dialog->objectName();
                saveShot(r.dialog, r.dialog->objectName());
                faults = textsThatDoNotFit(r.dialog);
                EXPECT_FALSE(r.dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
            }
            // Answers as a clerk who cancels, so the opener returns without waiting for input.
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        });
        // True is expected although the dialog was cancelled: the result tells that the lookup
        // could be opened, not that something was chosen.
        EXPECT_TRUE(openers[library](files));
        EXPECT_FALSE(shown.isEmpty()) << "no dialog was shown";
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }
}

} // namespace
} // namespace screentest

namespace screentest {
namespace {

// Without a Japanese locale too (the tests run under C): one face for every
// script, and Qt's own dialogs and buttons in Japanese.
TEST(ProgramLook, OneJapaneseFaceAndQtsOwnTextsInJapanese)
{
    // QFontInfo gives the face really found for drawing, while the QFont itself would only repeat
    // the family asked for, even if it is not installed.
    const QFontInfo face(QApplication::font());
    EXPECT_EQ(face.family(), ui::applicationFontFamily());
    // Qt can hold a separate font for a widget class, so the message box is checked apart from the
    // general font.
    EXPECT_EQ(QFontInfo(QApplication::font("QMessageBox")).family(), ui::applicationFontFamily());
    // Without the translations both lookups below would return their English source texts, so the
    // test stops here with the cause.
    ASSERT_TRUE(ui::qtTranslationsLoaded());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("印刷"));
    // A default-constructed QLocale follows the program's default locale, so it is Japanese under
    // C only if the program has set it.
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

} // namespace
} // namespace screentest
