#pragma once

#include <cstdint>
#include <map>
#include <memory>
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
    std::shared_ptr<const void> prepare(const std::string& fullPath) override;
    std::optional<Size> size(const std::string& fullPath) override;
    // The device pixels per content point: decodes make their copy for it on the pool, and
    // crossing 1.5 decodes the loaded pictures again at the other density, in place, so the nodes
    // that show them need not change.
    void setDeviceScale(double scale);
    bool dense() const { return dense_; }
    // Forgets the decodes no node holds any more (the low-memory warning).
    void purge();
    // The same, called now and then, but keeps those loaded or prepared within the last
    // `keptCalls` calls: an animation's frames, which its layers load one by one and let go in
    // turn, stay decoded while it plays; what an animation that ended let go is decoded again
    // when it plays again. (What is prepared for a load to come is held by its preparer.)
    void dropUnheld(int keptCalls = 0);
    // Forgets the decode of a file that was rewritten; nodes showing it keep the old picture.
    void forget(const std::string& fullPath);
    std::size_t cachedCount() const { return decoded_.size(); }

  private:
    // The file's decode, made now when there is none; counts as loaded now.
    std::shared_ptr<DecodedPicture> decodeOf(const std::string& fullPath);

    PictureDecoder decoder_;
    double scale_ = 1;
    bool dense_ = false;
    struct Entry {
        std::shared_ptr<DecodedPicture> decoded;
        std::uint64_t loadedAt = 0;  // the number of `dropUnheld` calls at its last load
    };
    std::map<std::string, Entry> decoded_;
    std::uint64_t drops_ = 0;
};

}  // namespace dz::qt
