#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/qt/decoded_picture.h"
#include "platform/services.h"

namespace dz::qt {

// Pictures from files, each file decoded once and shared by its nodes.
class QtPictures : public PictureService {
  public:
    std::shared_ptr<Picture> load(const std::string& fullPath) override;
    std::optional<Size> size(const std::string& fullPath) override;
    // Forgets the decodes no node holds any more (the low-memory warning).
    void purge();
    // Forgets the decode of a file that was rewritten; nodes showing it keep the old picture.
    void forget(const std::string& fullPath) { decoded_.erase(fullPath); }
    std::size_t cachedCount() const { return decoded_.size(); }

  private:
    std::map<std::string, std::shared_ptr<DecodedPicture>> decoded_;
};

}  // namespace dz::qt
