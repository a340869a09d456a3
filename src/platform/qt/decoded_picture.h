#pragma once

#include <QImage>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <vector>

namespace dz::qt {

// The decode of one picture file, shared by every Picture node of that file (their `handle`),
// with its pre-transformed copies: the raster engine blits an image 1:1 far faster than it
// scales or turns one, so a picture is drawn from a copy made for its exact device size and
// quarter turn.
class DecodedPicture {
  public:
    explicit DecodedPicture(QImage image);
    const QImage& image() const { return image_; }

    // A copy of the image as `toDevice` would paint it (which must be axis-aligned, up to quarter
    // turns and mirrors), with its top-left corner at the returned image's origin, or nullptr when
    // making one is not worth it (the picture changes its size on every frame). `generation`
    // changes with the device scale; copies of another generation are dropped.
    const QImage* variant(const QTransform& toDevice, std::uint64_t generation,
                          std::uint64_t frame) const;
    std::size_t variantCount() const { return variants_.size(); }

  private:
    struct Variant {
        int width, height;
        int orientation;  // signs of the linear part
        std::uint64_t generation;
        std::uint64_t lastUsed;
        QImage image;
    };
    QImage image_;
    mutable std::vector<Variant> variants_;
    mutable std::uint64_t missFrame_ = 0;
    mutable int recentMisses_ = 0;
};

// Whether `t` maps the axes onto the axes (no rotation other than quarter turns, no shear).
bool isAxisAligned(const QTransform& t);

}  // namespace dz::qt
