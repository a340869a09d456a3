#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/qt/decoded_picture.h"
#include "platform/qt/picture_decoder.h"
#include "platform/services.h"

namespace dz::qt {

// Pictures from files, each file decoded once and shared by its nodes. Files decode on a pool
// of threads; a draw waits only for a picture not finished by then.
class QtPictures : public PictureService {
  public:
    std::shared_ptr<Picture> load(const std::string& fullPath) override;
    void prepare(const std::string& fullPath) override;
    std::optional<Size> size(const std::string& fullPath) override;
    // Forgets the decodes no node holds any more (the low-memory warning).
    void purge();
    // The same, but keeps those prepared and not loaded yet: what an animation that ended let go
    // (the game drops the pictures of a stopped animation) is decoded again when it plays again.
    void dropUnheld();
    std::size_t cachedCount() const { return decoded_.size(); }
    // Where decodes learn the device scale, to make their copy for it on the pool too.
    void setDeviceScaleSource(std::function<double()> scale) { deviceScale_ = std::move(scale); }

  private:
    PictureDecoder decoder_;
    std::function<double()> deviceScale_;
    std::map<std::string, std::shared_ptr<DecodedPicture>> decoded_;
    std::set<std::string> prepared_;  // not loaded yet
};

}  // namespace dz::qt
