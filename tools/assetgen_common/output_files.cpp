#include "output_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dz::assetgen {

bool writeFileIfChanged(const QString& path, const QByteArray& bytes) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        if (existing.size() == bytes.size() && existing.readAll() == bytes)
            return true;
        existing.close();
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return out.write(bytes) == bytes.size();
}

QByteArray encodePng(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Non-premultiplied ARGB keeps the encoded bytes independent of the painting format. A
    // lighter compression than the default encodes some 40 % faster for files 5 % larger: the
    // build draws every picture twice.
    img.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", 60);
    return bytes;
}

bool writePng(const QString& path, const QImage& img) {
    return writeFileIfChanged(path, encodePng(img));
}

}  // namespace dz::assetgen
