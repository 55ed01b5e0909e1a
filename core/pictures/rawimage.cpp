// Turns a PNG into the form the program shows without decoding it: two
// 32-bit numbers (width, height) and the pixels as QImage's premultiplied
// ARGB32, row after row. Run by the build for the menu's pictures and the
// window's icon; a size makes it that many pixels square first.
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: rumo_rawimage <in.png> <out> [size]\n");
        return 2;
    }
    QImage image = QImage(QString::fromLocal8Bit(argv[1]));
    if (argc == 4 && !image.isNull()) {
        const int size = std::atoi(argv[3]);
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "rumo_rawimage: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "rumo_rawimage: cannot write %s\n", argv[2]);
        return 1;
    }
    const std::uint32_t size[2] = {std::uint32_t(image.width()), std::uint32_t(image.height())};
    bool ok = out.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size);
    for (int y = 0; ok && y < image.height(); ++y)
        ok = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), qint64(image.width()) * 4)
             == qint64(image.width()) * 4;
    if (!ok || !out.flush()) {
        std::fprintf(stderr, "rumo_rawimage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
