// Draws the main menu's five pictures into a folder (core/pictures of the
// checkout) as Image1.png … Image5.png, with the program's look, so that the
// menu only reads them; and the program's icon as PrjRumo2.png (256 pixels,
// for the desktop menu; the window's is made from it by the build).
#include "core/screens/menupictures.h"
#include "platform/ui/applook.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rumo_menupictures <folder>\n");
        return 2;
    }
    ui::applyApplicationLook(app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 0; i < core::kMenuPictureCount; ++i) {
        const QString path = folder.filePath(QStringLiteral("Image%1.png").arg(i + 1));
        if (!core::drawMenuPicture(i).save(path, "PNG")) {
            std::fprintf(stderr, "rumo_menupictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString icon = folder.filePath(QStringLiteral("PrjRumo2.png"));
    if (!core::drawProgramIcon(256).save(icon, "PNG")) {
        std::fprintf(stderr, "rumo_menupictures: cannot write %s\n", qPrintable(icon));
        return 1;
    }
    return 0;
}
