#pragma once

#include <QImage>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace dz::qt {

class DecodeJob;

// The decode of one picture file, shared by every Picture node of that file (their `handle`),
// with its pre-transformed copies: the raster engine blits an image 1:1 far faster than it
// scales or turns one, so a picture is drawn from a copy made for its exact device size and
// quarter turn.
class DecodedPicture {
  public:
    explicit DecodedPicture(QImage image);
    // A picture of `size` points whose pixels `job` is decoding on another thread (with a copy at
    // the device scale, which its first draw at that scale uses).
    DecodedPicture(QSize size, std::shared_ptr<DecodeJob> job);
    ~DecodedPicture();

    // In points: the size of the file, whatever the density of the decode.
    QSize size() const { return size_; }
    // The pixels, waiting for them when their decode has not finished yet.
    const QImage& image() const;
    bool decoded() const { return !job_; }
    // The largest rectangle of the image, in its pixels, where every pixel is opaque (empty for
    // small pictures): what is drawn under it there does not show.
    const QRect& opaqueArea() const {
        image();
        return opaque_;
    }
    // The box of the image's pixels that are not wholly transparent, in its pixels, once they are
    // decoded; nothing before (what is drawn of it lies within).
    std::optional<QRect> knownVisibleArea() const {
        return job_ ? std::nullopt : std::optional<QRect>(visible_);
    }
    // How far from the image's centre, in its pixels, its visible pixels reach (half its
    // diagonal for one with no transparent corners): a turned copy holds nothing beyond.
    double reach() const;
    // The reach once a turn has found it; nothing before.
    std::optional<double> knownReach() const;
    // Into how many equal parts a turn takes it (`turnSymmetry`), found on its first turned copy;
    // 1 before.
    int symmetry() const;
    int knownSymmetry() const { return symmetry_ > 0 ? symmetry_ : 1; }
    // Takes the pixels of a finished decode (on the event thread, when the decoder says so);
    // those of a decode since replaced are not wanted any more.
    void collect() const { image(); }
    void collect(const DecodeJob& job) const {
        if (job_.get() == &job)
            image();
    }
    // Drops the pixels and their copies for those `job` decodes (another density).
    void redecode(std::shared_ptr<DecodeJob> job);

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
    QSize size_;
    mutable QImage image_;
    mutable QRect opaque_;
    mutable QRect visible_;
    mutable double reach_ = -1;  // found on the first turn
    mutable int symmetry_ = 0;   // found on the first turned copy
    mutable std::shared_ptr<DecodeJob> job_;
    mutable std::vector<Variant> variants_;
    mutable std::uint64_t missFrame_ = 0;
    mutable int recentMisses_ = 0;
};

// The image in the format the raster engine blits fastest: without its alpha channel when every
// pixel is opaque.
QImage forBlitting(const QImage& image);

// The largest rectangle of `image` where every pixel is opaque; empty when the image is too
// small for one to hide much.
QRect largestOpaqueRect(const QImage& image);

// The box of the pixels of `image` that are not wholly transparent (empty when none is).
QRect visibleArea(const QImage& image);

// The farthest any pixel that is not wholly transparent reaches from the image's centre, in
// its pixels (to that pixel's farthest corner).
double visibleReach(const QImage& image);

// The image as `toDevice` paints it, stretched over whole pixels from its top-left corner (null
// when it covers none).
QImage deviceCopy(const QImage& image, const QTransform& toDevice);

// Whether `toDevice` draws the pixels of `image` one to one and upright: the image itself is then
// blitted, its corner at the rounded position where `toDevice` places it.
bool isOneToOne(const QImage& image, const QTransform& toDevice);

// Whether `t` maps the axes onto the axes (no rotation other than quarter turns, no shear).
bool isAxisAligned(const QTransform& t);

// Whether `t` shears: its axes are no longer at right angles.
bool isSheared(const QTransform& t);

}  // namespace dz::qt
