/*
 * Keeps one decode per file path and shares it between the nodes that show it. Loading and
 * preparing both go through decodeOf, which starts a missing decode and stamps the entry with the
 * current value of drops_. A use count of 1 means that only the map still holds a decode, which is
 * what purge and dropUnheld look for before they erase it.
 */
#include "platform/qt/qt_pictures.h"

#include <QImageReader>
#include <utility>

namespace dz::qt {

namespace {
constexpr double DENSE_FROM_SCALE = 1.5;
}  // namespace

std::shared_ptr<DecodedPicture> QtPictures::decodeOf(const std::string& fullPath) {
    auto it = decoded_.find(fullPath);
    if (it == decoded_.end()) {
        // A failed decode is not stored, so the next load of that path tries the file again.
        auto decoded = decoder_.decode(fullPath, dense_, scale_);
        if (!decoded)
            return nullptr;
        it = decoded_.emplace(fullPath, Entry{std::move(decoded)}).first;
    }
    it->second.loadedAt = drops_;
    return it->second.decoded;
}

std::shared_ptr<Picture> QtPictures::load(const std::string& fullPath) {
    auto decoded = decodeOf(fullPath);
    if (!decoded)
        return nullptr;
    // The node's size is in points whatever the density: the renderer scales the decode to it.
    QSize points = decoded->size();
    return std::make_shared<Picture>(
        fullPath, Size{double(points.width()), double(points.height())}, std::move(decoded));
}

std::shared_ptr<const void> QtPictures::prepare(const std::string& fullPath) {
    return decodeOf(fullPath);
}

std::optional<Size> QtPictures::size(const std::string& fullPath) {
    // A cached decode gives its size without opening the file.
    if (auto it = decoded_.find(fullPath); it != decoded_.end())
        return Size{double(it->second.decoded->size().width()),
                    double(it->second.decoded->size().height())};
    QImageReader reader(QString::fromStdString(fullPath));
    QSize s = reader.size();
    if (!s.isValid())
        return std::nullopt;
    return Size{double(s.width()), double(s.height())};
}

void QtPictures::setDeviceScale(double scale) {
    scale_ = scale;
    const bool dense = scale >= DENSE_FROM_SCALE;
    // Going from 1 to 1.25 stays below the threshold: the loaded decodes are left as they are, and
    // only later ones get the new scale.
    if (dense == dense_)
        return;
    dense_ = dense;
    for (auto& [path, entry] : decoded_)
        decoder_.redecode(entry.decoded, path, dense_, scale_);
}

void QtPictures::purge() {
    if (std::erase_if(decoded_,
                      [](const auto& entry) { return entry.second.decoded.use_count() == 1; }))
        decoder_.releaseFreedPages();
}

void QtPictures::dropUnheld(int keptCalls) {
    ++drops_;
    // An entry stamped at 5 has age 1 when drops_ reaches 6: keptCalls 0 drops it then, keptCalls
    // 2 drops it at 8.
    if (std::erase_if(decoded_, [this, keptCalls](const auto& entry) {
            return entry.second.decoded.use_count() == 1 &&
                   drops_ - entry.second.loadedAt > std::uint64_t(keptCalls);
        }))
        decoder_.releaseFreedPages();
}

void QtPictures::forget(const std::string& fullPath) {
    decoded_.erase(fullPath);
}

}  // namespace dz::qt
