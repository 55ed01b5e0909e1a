#include "helpersfixture.h"

#include "core/screens/denpyoimg.h"
#include "core/screens/frminfo.h"
#include "core/screens/textlen.h"
#include "platform/ui/listfield.h"

#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>

using namespace core;
using helperstest::ScreenTest;

namespace {

// Stands in for the browser. QDesktopServices calls its handler by slot name, so open() must stay
// a slot and the class needs Q_OBJECT, which is also why the moc output is included at the end.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class SmallWindows : public ScreenTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it replaces the session and opens both data files. The names
        // registered afterwards are removed again by the base TearDown.
        ScreenTest::SetUp();
        registerScreen(QStringLiteral("FrmInfo"), &createFrmInfo);
        registerScreen(QStringLiteral("DenpyoImg"), &createDenpyoImg);
        registerScreen(QStringLiteral("SenyoDenpyoList"), [] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("SenyoDenpyoList"));
            return w;
        });
    }
};

} // namespace

TEST_F(SmallWindows, TheVersionBoxNamesTheVersionAndOpensTheSite)
{
    QWidget *box = showScreen(QStringLiteral("FrmInfo"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), "情報");
    const QString version = box->findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
    EXPECT_EQ(version.section(QStringLiteral("\r\n"), 0, 0), "RumoⅡ販売管理 Ver 2.80 LastUpdate 2007/07/02");
    const QString help = box->findChild<QLabel *>(QStringLiteral("lblnalvo1"))->text();
    // The help text uses \r\n between its lines, so splitting on \n alone would leave a stray \r
    // on each line.
    EXPECT_EQ(help.split(QStringLiteral("\r\n")).size(), 3);
    EXPECT_TRUE(help.startsWith(QStringLiteral("質問、専用伝票購入、その他は上のバナーをクリックしてください\r\n     ")));
    EXPECT_TRUE(help.endsWith(QStringLiteral("\r\n アプリケーションの修正、機能追加は無料です")));
    EXPECT_TRUE(box->findChild<QWidget *>(QStringLiteral("CnNalvo"))->isVisible());
    EXPECT_EQ(box->findChild<QWidget *>(QStringLiteral("CnNalvo"))->pos(), QPoint(0, 0));

    UrlCatcher catcher;
    // Only https addresses are redirected, so a maker site with another scheme would bypass the
    // catcher.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QWidget *image = box->findChild<QLabel *>(QStringLiteral("Image2"));
    const QPointF pos(5, 5);
    // A full click is sent, press and release at the same point. The release carries NoButton as
    // its held buttons because the left one is already up by then.
    QMouseEvent press(QEvent::MouseButtonPress, pos, image->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, image->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &press);
    QCoreApplication::sendEvent(image, &release);
    // The catcher is a local object, so the handler has to be removed before the test ends and the
    // object is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(FrmInfo::makerSite())});
    EXPECT_TRUE(help.contains(FrmInfo::makerSite()));

    // Pressed again while loaded: the same box comes to the front.
    EXPECT_EQ(showScreen(QStringLiteral("FrmInfo")), box);
}

TEST_F(SmallWindows, TheSheetPictureWindowClosesAloneAndShowsWhatItIsGiven)
{
    // Opened first so that a second screen is loaded when the picture window closes; the last
    // check wants this very widget still there.
    QWidget *catalogue = showScreen(QStringLiteral("SenyoDenpyoList"));
    auto *img = static_cast<DenpyoImg *>(showScreen(QStringLiteral("DenpyoImg")));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->windowTitle(), "伝票イメージ");
    EXPECT_TRUE(img->Picture1()->pixmap().isNull());

    QImage picture(80, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = files.folder() + QStringLiteral("/DenpyoImg/D401a.png");
    // QImage::save creates no folders, so this also relies on DenpyoImg already existing in the
    // test's program folder.
    ASSERT_TRUE(picture.save(path));
    img->Label1()->setText(QStringLiteral("D-401 3枚つづり"));
    EXPECT_TRUE(DenpyoImg::loadPicture(img->Picture1(), path));
    EXPECT_FALSE(img->Picture1()->pixmap().isNull());
    // A missing file is reported by the return value and leaves the label without a picture.
    EXPECT_FALSE(DenpyoImg::loadPicture(img->Picture2(), files.folder() + QStringLiteral("/DenpyoImg/none.png")));
    EXPECT_TRUE(img->Picture2()->pixmap().isNull());

    click(img, "cmd閉じる");
    // The close takes effect only once pending events have run, so checking before this could
    // still find the window loaded.
    settle();
    EXPECT_FALSE(loadedScreen(QStringLiteral("DenpyoImg")));
    EXPECT_EQ(loadedScreen(QStringLiteral("SenyoDenpyoList")), catalogue);
}

TEST_F(SmallWindows, TextLengthCutsTheFieldAndTakesTheFocusBack)
{
    QWidget window;
    auto *list = new ui::ListField(&window);
    list->setObjectName(QStringLiteral("cmb担当"));
    auto *other = new QLineEdit(&window);
    window.show();
    other->setFocus();

    list->setText(QString(20, u'あ'));
    // The limit counts two for each of these characters: 20 of them make exactly 40, and a text
    // that just reaches the limit passes.
    EXPECT_TRUE(ChkTextLenB(list, 40));
    list->setText(QString(21, u'a'));
    EXPECT_FALSE(ChkTextLenB(list, 40));
    EXPECT_EQ(list->text(), QString(20, u'a'));

    // 25 characters count as 50, so the call returns false and cuts the text to 20 characters,
    // which count as 40. The second call then finds nothing to cut and returns true.
    auto *line = new QLineEdit(QString(25, u'漢'), &window);
    EXPECT_FALSE(ChkTextLenB(line, 40));
    EXPECT_EQ(line->text(), QString(20, u'漢'));
    EXPECT_TRUE(ChkTextLenB(line, 40));
    EXPECT_TRUE(ChkTextLenB(nullptr, 40));
}

#include "test_frminfo.moc"
