#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace dz::qt {

class DecodedPicture;

// Draws `source` of `image` smoothly through `toDevice` (a map that turns or stretches it), in
// device pixels and only within `within` (empty: all). `toPainter` takes device pixels to the
// painter's own coordinates.
void drawTransformed(QPainter& p, const QImage& image, const QRectF& source,
                     const QTransform& toDevice, const QTransform& toPainter, const QRectF& within);

// Big pictures turned by a free angle (the start screen's light), kept turned. Turning one costs
// ten times a blit, so its angle is rounded to a coarse step: one turned copy serves several
// small steps, and a copy is made again only when the rounded angle moves on. One that repeats
// as it turns (a light of equal rays) keeps a copy for each step of one repeat, and after that
// makes none.
class TurnCache {
  public:
    struct Placed {
        const QImage* image;
        QSize size;  // of the part of `image` that holds it
        QPoint at;   // device pixel of its top-left corner
    };
    // The turned copy of `picture` drawn through `toDevice`, or nothing when the picture is small
    // enough to turn on every draw, or the map shears it. Copies of another `generation` (device
    // scale) are dropped.
    std::optional<Placed> get(const std::shared_ptr<const DecodedPicture>& picture,
                              const QTransform& toDevice, std::uint64_t generation,
                              std::uint64_t frame);
    // The angle, in degrees, of the turned copy that a picture covering `pixels` device pixels
    // is drawn from through `toDevice`; nothing when it is turned exactly on every draw. For a
    // picture that a turn takes through `symmetry` equal parts, the step divides one part and
    // the angle is taken within it: the copies of one part serve every angle.
    static std::optional<double> copiedTurn(const QTransform& toDevice, double pixels,
                                            int symmetry = 1);
    // The equal parts of `picture` that its copies drawn through `toDevice` go by: its own
    // (found now, once) when it is big enough to be drawn from copies, else 1.
    static int symmetryFor(const DecodedPicture& picture, const QTransform& toDevice);
    // `toDevice` with its turn rounded as for a copy of an `image` of that size, about the
    // image's centre, when that leaves it upright or on its side (within a step of a quarter
    // turn): it is then blitted, with no copy.
    static std::optional<QTransform> roundedToAxes(const QTransform& toDevice, QSize image,
                                                   int symmetry = 1);
    // Forgets the copies not drawn for a while, and those of pictures that are gone.
    void dropUnused(std::uint64_t frame);
    std::size_t size() const { return copies_.size(); }
    std::size_t heldBytes() const;
    // How many copies were made in all.
    std::size_t made() const { return made_; }

  private:
    // `toDevice` with its turn rounded to the coarse step, about the centre of an `image` of that
    // size: the map without where it puts the centre, and where that is.
    struct RoundedTurn {
        double degrees, xScale, yScale;  // yScale is negative for a mirrored map
        QTransform aboutCentre;
        QPointF centreOnDevice;
    };
    static std::optional<RoundedTurn> roundTurn(const QTransform& toDevice, QSize image,
                                                int symmetry);

    struct Copy {
        std::weak_ptr<const DecodedPicture> picture;
        std::uint64_t generation;
        double degrees, xScale, yScale;  // the rounded turn and the scales it was made for
        QImage image;
        QSize size;
        QPointF offset;  // of its top-left corner from the picture's centre, in device pixels
        std::uint64_t lastUsed;
    };
    std::vector<Copy> copies_;
    std::size_t made_ = 0;
};

}  // namespace dz::qt
