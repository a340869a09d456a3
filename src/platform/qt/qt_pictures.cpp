#include "platform/qt/qt_pictures.h"

#include <QImageReader>

namespace dz::qt {

std::shared_ptr<Picture> QtPictures::load(const std::string& fullPath) {
    auto it = decoded_.find(fullPath);
    if (it == decoded_.end()) {
        auto decoded = decoder_.decode(fullPath, deviceScale_ ? deviceScale_() : 1);
        if (!decoded)
            return nullptr;
        it = decoded_.emplace(fullPath, std::move(decoded)).first;
    }
    prepared_.erase(fullPath);
    QSize size = it->second->size();
    return std::make_shared<Picture>(fullPath, Size{double(size.width()), double(size.height())},
                                     it->second);
}

void QtPictures::prepare(const std::string& fullPath) {
    if (decoded_.count(fullPath))
        return;
    if (auto decoded = decoder_.decode(fullPath, deviceScale_ ? deviceScale_() : 1)) {
        decoded_.emplace(fullPath, std::move(decoded));
        prepared_.insert(fullPath);
    }
}

std::optional<Size> QtPictures::size(const std::string& fullPath) {
    if (auto it = decoded_.find(fullPath); it != decoded_.end())
        return Size{double(it->second->size().width()), double(it->second->size().height())};
    QImageReader reader(QString::fromStdString(fullPath));
    QSize s = reader.size();
    if (!s.isValid())
        return std::nullopt;
    return Size{double(s.width()), double(s.height())};
}

void QtPictures::purge() {
    std::erase_if(decoded_, [](const auto& entry) { return entry.second.use_count() == 1; });
    prepared_.clear();
}

void QtPictures::dropUnheld() {
    std::erase_if(decoded_, [this](const auto& entry) {
        return entry.second.use_count() == 1 && !prepared_.count(entry.first);
    });
}

}  // namespace dz::qt
