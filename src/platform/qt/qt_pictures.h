#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/qt/decoded_picture.h"
#include "platform/qt/picture_decoder.h"
#include "platform/services.h"

namespace dz::qt {

// Pictures from files, each file decoded once and shared by its nodes. Files decode on a pool
// of threads; a draw waits only for a picture not finished by then. On a screen of at least 1.5
// device pixels per point a picture comes from its dense twin, the file of the same name with
// "@2x" before the extension and twice the size, where there is one; the game sees only points.
class QtPictures : public PictureService {
  public:
    std::shared_ptr<Picture> load(const std::string& fullPath) override;
    void prepare(const std::string& fullPath) override;
    std::optional<Size> size(const std::string& fullPath) override;
    // The device pixels per content point: decodes make their copy for it on the pool, and
    // crossing 1.5 decodes the loaded pictures again at the other density, in place, so the nodes
    // that show them need not change.
    void setDeviceScale(double scale);
    bool dense() const { return dense_; }
    // Forgets the decodes no node holds any more (the low-memory warning).
    void purge();
    // The same, but keeps those prepared and not loaded yet: what an animation that ended let go
    // (the game drops the pictures of a stopped animation) is decoded again when it plays again.
    void dropUnheld();
    // Forgets the decode of a file that was rewritten; nodes showing it keep the old picture.
    void forget(const std::string& fullPath);
    std::size_t cachedCount() const { return decoded_.size(); }

  private:
    PictureDecoder decoder_;
    double scale_ = 1;
    bool dense_ = false;
    std::map<std::string, std::shared_ptr<DecodedPicture>> decoded_;
    std::set<std::string> prepared_;  // not loaded yet
};

}  // namespace dz::qt
