#pragma once

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <string>

namespace dz::qt::test {

// A picture file of `w` by `h` pixels: its left half `left`, its right half `right`.
inline std::string writeSplitPicture(const QTemporaryDir& dir, const QString& name, int w, int h,
                                     QColor left, QColor right) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x < w / 2 ? left : right);
    QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path.toStdString();
}

}  // namespace dz::qt::test
