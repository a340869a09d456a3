#include "platform/qt/qt_pictures.h"

#include <QImageReader>

namespace dz::qt {

namespace {

constexpr double DENSE_FROM_SCALE = 1.5;
constexpr int DENSITY = 2;

QSize fileSize(const std::string& path) {
    return QImageReader(QString::fromStdString(path)).size();
}

}  // namespace

std::string densePicturePath(const std::string& fullPath) {
    const std::size_t slash = fullPath.find_last_of('/');
    const std::size_t dot = fullPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fullPath + "@2x";
    return fullPath.substr(0, dot) + "@2x" + fullPath.substr(dot);
}

// A dense twin that is not exactly twice the size would draw at the wrong size: the 1x file is
// taken instead.
QImage QtPictures::decode(const std::string& fullPath, const QSize& points) const {
    if (dense_) {
        QImage image(QString::fromStdString(densePicturePath(fullPath)));
        if (image.size() == points * DENSITY) {
            // Qt gives an "@2x" file a pixel ratio of 2, which would halve it once more: the
            // renderer already maps the node's points onto the decode's pixels.
            image.setDevicePixelRatio(1);
            return image;
        }
    }
    return QImage(QString::fromStdString(fullPath));
}

std::shared_ptr<Picture> QtPictures::load(const std::string& fullPath) {
    auto it = decoded_.find(fullPath);
    if (it == decoded_.end()) {
        const QSize points = fileSize(fullPath);
        if (!points.isValid())
            return nullptr;
        QImage image = decode(fullPath, points);
        if (image.isNull())
            return nullptr;
        it = decoded_
                 .emplace(fullPath, Entry{std::make_shared<DecodedPicture>(std::move(image)),
                                          Size{double(points.width()), double(points.height())}})
                 .first;
    }
    // The node's size is in points whatever the density: the renderer scales the decode to it.
    return std::make_shared<Picture>(fullPath, it->second.points, it->second.decoded);
}

std::optional<Size> QtPictures::size(const std::string& fullPath) {
    if (auto it = decoded_.find(fullPath); it != decoded_.end())
        return it->second.points;
    const QSize s = fileSize(fullPath);
    if (!s.isValid())
        return std::nullopt;
    return Size{double(s.width()), double(s.height())};
}

void QtPictures::setDeviceScale(double scale) {
    const bool dense = scale >= DENSE_FROM_SCALE;
    if (dense == dense_)
        return;
    dense_ = dense;
    for (auto& [path, entry] : decoded_) {
        const QSize points(static_cast<int>(entry.points.width),
                           static_cast<int>(entry.points.height));
        QImage image = decode(path, points);
        if (!image.isNull())
            *entry.decoded = DecodedPicture(std::move(image));
    }
}

void QtPictures::purge() {
    std::erase_if(decoded_,
                  [](const auto& entry) { return entry.second.decoded.use_count() == 1; });
}

}  // namespace dz::qt
