// kd4-icon-pixels PICTURE.png OUT: writes the picture's pixels as the rows Qt draws from (32-bit
// premultiplied ARGB, in the build machine's byte order), so that the editor's start reads its
// window icon without decoding a picture. Run by the build only.

#include <cstdio>

#include <QFile>
#include <QImage>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kd4-icon-pixels PICTURE.png OUT\n");
        return 2;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull() || picture.width() != picture.height()) {
        std::fprintf(stderr, "kd4-icon-pixels: %s is no square picture\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const qsizetype rowBytes = static_cast<qsizetype>(picture.width()) * 4;
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int row = 0; written && row < picture.height(); ++row)
        written = out.write(reinterpret_cast<const char*>(picture.constScanLine(row)), rowBytes) == rowBytes;
    if (!written || !out.flush()) {
        std::fprintf(stderr, "kd4-icon-pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
