#include "platform/qt/qt_pictures.h"

#include <QImageReader>

namespace dz::qt {

std::shared_ptr<Picture> QtPictures::load(const std::string& fullPath) {
    auto it = decoded_.find(fullPath);
    if (it == decoded_.end()) {
        QImage image(QString::fromStdString(fullPath));
        if (image.isNull())
            return nullptr;
        it = decoded_.emplace(fullPath, std::make_shared<DecodedPicture>(std::move(image))).first;
    }
    const QImage& image = it->second->image();
    return std::make_shared<Picture>(fullPath, Size{double(image.width()), double(image.height())},
                                     it->second);
}

std::optional<Size> QtPictures::size(const std::string& fullPath) {
    if (auto it = decoded_.find(fullPath); it != decoded_.end())
        return Size{double(it->second->image().width()), double(it->second->image().height())};
    QImageReader reader(QString::fromStdString(fullPath));
    QSize s = reader.size();
    if (!s.isValid())
        return std::nullopt;
    return Size{double(s.width()), double(s.height())};
}

void QtPictures::purge() {
    std::erase_if(decoded_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace dz::qt
