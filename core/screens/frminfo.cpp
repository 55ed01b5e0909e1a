/*
 * Builds a fixed-size information window from nested frames and fills it in the same call that
 * lays it out. The constructor creates the frames and labels under object names, and SetDinfo
 * finds them again by those names, so the two have to agree on them. The window filters the events
 * of its banner label: a left click there passes the address from makerSite, which the help text
 * also shows, to OpenWebPage.
 */
#include "core/screens/frminfo.h"

#include "core/screens/mainmenu.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace core {

namespace {

QFrame *frame(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromUtf8(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The banner: the program's name on a coloured band.
QPixmap banner(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(QColor(40, 90, 160));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont f = p.font();
    // The letters scale with the band: a height of 160 pixels gives a pixel size of 53.
    f.setPixelSize(height / 3);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("RumoⅡ販売管理"));
    return pm;
}

} // namespace

QString FrmInfo::makerSite()
{
    return QString::fromLatin1(kMakerSiteUrl);
}

FrmInfo::FrmInfo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("情報"));

    QFrame *nalvo = frame(this, "CnNalvo");
    nalvo->hide();
    auto *image = new QLabel(nalvo);
    image->setObjectName(QStringLiteral("Image2"));
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(this);
    auto *help = new QLabel(nalvo);
    help->setObjectName(QStringLiteral("lblnalvo1"));

    QFrame *version = frame(this, "CnVersion");
    auto *lbl = new QLabel(version);
    lbl->setObjectName(QStringLiteral("lblVersion"));

    // Created last, this frame would lie above its siblings; lower() puts it behind them so that
    // it covers neither panel.
    frame(this, "imContainer3D1")->lower();

    SetDinfo();
}

void FrmInfo::SetDinfo()
{
    using ui::twipsToPixelsX;
    using ui::twipsToPixelsY;
    const int width = twipsToPixelsX(8850, this);
    const int height = twipsToPixelsY(5865, this);
    // Has to come before rect() is read at the end, which takes the size set here. At 15 twips a
    // pixel the window is 590 by 391.
    setFixedSize(width, height);

    auto *container = findChild<QFrame *>(QStringLiteral("imContainer3D1"));
    auto *version = findChild<QFrame *>(QStringLiteral("CnVersion"));
    auto *nalvo = findChild<QFrame *>(QStringLiteral("CnNalvo"));
    auto *lblVersion = findChild<QLabel *>(QStringLiteral("lblVersion"));
    auto *lblnalvo1 = findChild<QLabel *>(QStringLiteral("lblnalvo1"));
    auto *image = findChild<QLabel *>(QStringLiteral("Image2"));

    if (lblVersion) {
        lblVersion->setText(QStringLiteral("RumoⅡ販売管理 Ver ") + QString::fromLatin1(kVersion) +
                            QStringLiteral(" LastUpdate 2007/07/02\r\n"
                                           "大切なデータは、保守画面から定期的にコピーを作成してください。"));
    }
    if (version) {
        // In twips the panel starts 120 below the upper panel's end at 4500 and keeps 400 free at
        // either side and 200 at the bottom.
        version->setGeometry(twipsToPixelsX(400, this), twipsToPixelsY(4620, this),
                             width - twipsToPixelsX(800, this), height - twipsToPixelsY(4620 + 200, this));
        if (lblVersion)
            lblVersion->setGeometry(version->contentsRect().adjusted(6, 2, -6, -2));
    }
    if (nalvo) {
        nalvo->setVisible(true);
        nalvo->setGeometry(0, 0, width, twipsToPixelsY(4500, this));
        const int bannerHeight = twipsToPixelsY(2400, this);
        if (image) {
            image->setGeometry(0, 0, width, bannerHeight);
            image->setPixmap(banner(width, bannerHeight));
        }
        if (lblnalvo1) {
            lblnalvo1->setText(QStringLiteral("質問、専用伝票購入、その他は上のバナーをクリックしてください\r\n"
                                              "     ") + makerSite() + QStringLiteral(" \r\n"
                                              " アプリケーションの修正、機能追加は無料です"));
            // The help text takes what the banner leaves, with 4 pixels free above and below: at
            // 15 twips a pixel, 300 - 160 - 8 = 132 high.
            lblnalvo1->setGeometry(twipsToPixelsX(200, this), bannerHeight + 4, width - twipsToPixelsX(400, this),
                                   nalvo->height() - bannerHeight - 8);
        }
    }
    if (container)
        container->setGeometry(rect());
}

bool FrmInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, as the filter sees events of other kinds too. Returning
    // true ends the release here.
    if (watched->objectName() == u"Image2" && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        OpenWebPage(this, makerSite());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *createFrmInfo()
{
    return new FrmInfo;
}

} // namespace core
