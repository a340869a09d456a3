#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/qt/decoded_picture.h"
#include "platform/services.h"

namespace dz::qt {

// Pictures from files, each file decoded once and shared by its nodes. On a screen of at least
// 1.5 device pixels per point a picture comes from its dense twin, the file of the same name with
// "@2x" before the extension and twice the size, where there is one; the game sees only points.
class QtPictures : public PictureService {
  public:
    std::shared_ptr<Picture> load(const std::string& fullPath) override;
    std::optional<Size> size(const std::string& fullPath) override;
    // The device pixels per content point; crossing 1.5 decodes the loaded pictures again at the
    // other density, in place, so the nodes that show them need not change.
    void setDeviceScale(double scale);
    bool dense() const { return dense_; }
    // Forgets the decodes no node holds any more (the low-memory warning).
    void purge();
    // Forgets the decode of a file that was rewritten; nodes showing it keep the old picture.
    void forget(const std::string& fullPath) { decoded_.erase(fullPath); }
    std::size_t cachedCount() const { return decoded_.size(); }

  private:
    struct Entry {
        std::shared_ptr<DecodedPicture> decoded;
        Size points;
    };
    QImage decode(const std::string& fullPath, const QSize& points) const;

    std::map<std::string, Entry> decoded_;
    bool dense_ = false;
};

// "a/b.png" -> "a/b@2x.png": the dense twin of a picture file.
std::string densePicturePath(const std::string& fullPath);

}  // namespace dz::qt
