#include "platform/qt/turn_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/qt/decoded_picture.h"
#include "platform/qt/turn_symmetry.h"

namespace dz::qt {

namespace {

// Rows of one band of a transformed draw: the raster engine spreads a taller draw over its
// thread pool, where waking the threads costs more than the work it shares.
constexpr double BAND_ROWS = 80;
// Pictures covering fewer device pixels than this are turned exactly on every draw.
constexpr double MIN_CACHED_PIXELS = 256.0 * 256.0;
constexpr double COARSE_TURN_DEGREES = 3;
constexpr std::size_t MAX_COPIES = 2;  // the present angle and the one before
constexpr std::uint64_t UNUSED_FRAMES = 240;
// A copy's pixels serve a copy up to this many times smaller. The light's copies differ twice
// over between its angles.
constexpr qsizetype MAX_REUSED_SPARE = 2;

}  // namespace

void drawTransformed(QPainter& p, const QImage& image, const QRectF& source,
                     const QTransform& toDevice, const QTransform& toPainter,
                     const QRectF& within) {
    QRectF box = toDevice.mapRect(source);
    if (!within.isEmpty())
        box &= within;
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (double top = std::floor(box.top()); top < box.bottom(); top += BAND_ROWS) {
        p.save();
        p.setTransform(toPainter);
        p.setClipRect(QRectF(box.left() - 1, top, box.width() + 2, BAND_ROWS), Qt::IntersectClip);
        p.setTransform(toDevice * toPainter);
        p.drawImage(source, image, source);
        p.restore();
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

namespace {

// The degrees of one of the equal parts a turn takes a picture through (a whole turn for most).
double partOfTurn(int symmetry) {
    return symmetry >= MIN_TURN_PARTS ? 360.0 / symmetry : 360.0;
}

// The steps in one part: nearly coarse ones that fit it exactly. A whole turn has 120.
double stepsIn(double part) {
    return std::ceil(part / COARSE_TURN_DEGREES - 1e-9);
}

double pixelsCovered(const QTransform& toDevice, QSize image) {
    return image.width() * image.height() * std::abs(toDevice.determinant());
}

}  // namespace

std::optional<double> TurnCache::copiedTurn(const QTransform& toDevice, double pixels,
                                            int symmetry) {
    if (isSheared(toDevice) || pixels < MIN_CACHED_PIXELS)
        return std::nullopt;  // sheared, or small
    double degrees = std::atan2(toDevice.m12(), toDevice.m11()) * 180 / M_PI;
    double part = partOfTurn(symmetry);
    double steps = stepsIn(part), step = part / steps;
    double rounded = std::round(degrees / step);
    if (part == 360)
        return rounded * step;
    // The same step within the part, whatever the number of parts turned before it.
    double within = std::fmod(rounded, steps);
    return (within < 0 ? within + steps : within) * step;
}

int TurnCache::symmetryFor(const DecodedPicture& picture, const QTransform& toDevice) {
    return copiedTurn(toDevice, pixelsCovered(toDevice, picture.image().size()))
               ? picture.symmetry()
               : 1;
}

std::optional<TurnCache::RoundedTurn> TurnCache::roundTurn(const QTransform& toDevice, QSize image,
                                                           int symmetry) {
    double det = toDevice.determinant();
    std::optional<double> degrees = copiedTurn(toDevice, pixelsCovered(toDevice, image), symmetry);
    if (!degrees)
        return std::nullopt;
    double sx = std::hypot(toDevice.m11(), toDevice.m12());
    double sy = (det < 0 ? -1 : 1) * std::hypot(toDevice.m21(), toDevice.m22());
    double r = *degrees * M_PI / 180;
    double cos = std::cos(r), sin = std::sin(r);
    if (std::fmod(*degrees, 90) == 0) {
        cos = std::round(cos);  // exactly on the axes
        sin = std::round(sin);
    }
    QPointF centre(image.width() / 2.0, image.height() / 2.0);
    return RoundedTurn{*degrees, sx, sy,
                       QTransform::fromTranslate(-centre.x(), -centre.y()) *
                           QTransform(sx * cos, sx * sin, -sy * sin, sy * cos, 0, 0),
                       toDevice.map(centre)};
}

std::optional<QTransform> TurnCache::roundedToAxes(const QTransform& toDevice, QSize image,
                                                   int symmetry) {
    std::optional<RoundedTurn> turn = roundTurn(toDevice, image, symmetry);
    if (!turn || std::fmod(turn->degrees, 90) != 0)
        return std::nullopt;
    return turn->aboutCentre *
           QTransform::fromTranslate(turn->centreOnDevice.x(), turn->centreOnDevice.y());
}

std::optional<TurnCache::Placed> TurnCache::get(
    const std::shared_ptr<const DecodedPicture>& picture, const QTransform& toDevice,
    std::uint64_t generation, std::uint64_t frame) {
    const QImage& image = picture->image();
    const int symmetry = symmetryFor(*picture, toDevice);
    std::optional<RoundedTurn> turn = roundTurn(toDevice, image.size(), symmetry);
    if (!turn)
        return std::nullopt;
    // A picture of equal parts keeps a copy for each step of one part: once it has turned
    // through one, its turn makes no more.
    const std::size_t kept =
        symmetry >= MIN_TURN_PARTS
            ? std::max(MAX_COPIES, static_cast<std::size_t>(stepsIn(partOfTurn(symmetry))))
            : MAX_COPIES;
    auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };

    auto it = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
        return c.picture.lock() == picture && c.generation == generation &&
               same(c.degrees, turn->degrees) && same(c.xScale, turn->xScale) &&
               same(c.yScale, turn->yScale);
    });
    if (it == copies_.end()) {
        const QTransform& aboutCentre = turn->aboutCentre;
        // Nothing shows beyond the picture's reach from its centre (the corners of a round
        // light): the copy holds the square about that circle at most, with a pixel more for
        // the smoothing.
        double reach =
            (picture->reach() + 1) * std::max(std::abs(turn->xScale), std::abs(turn->yScale));
        QRectF box = aboutCentre.mapRect(QRectF(image.rect())) &
                     QRectF(-reach, -reach, 2 * reach, 2 * reach);
        QPointF offset(std::floor(box.left()) - 1, std::floor(box.top()) - 1);
        QSize size(static_cast<int>(std::ceil(box.right()) + 1 - offset.x()),
                   static_cast<int>(std::ceil(box.bottom()) + 1 - offset.y()));
        // The oldest copy's pixels are reused: a fresh one costs its page faults again. Not when
        // they are far more than needed: a small picture turning after a big one would keep the
        // big one's pixels.
        QImage pixels;
        if (copies_.size() >= kept) {
            auto oldest = std::min_element(
                copies_.begin(), copies_.end(),
                [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; });
            pixels = std::move(oldest->image);
            copies_.erase(oldest);
        }
        if (pixels.width() < size.width() || pixels.height() < size.height() ||
            pixels.sizeInBytes() > MAX_REUSED_SPARE * 4 * size.width() * size.height())
            pixels = QImage(size, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&pixels);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            drawTransformed(p, image, QRectF(image.rect()),
                            aboutCentre * QTransform::fromTranslate(-offset.x(), -offset.y()),
                            QTransform(), {});
        }
        ++made_;
        copies_.push_back({picture, generation, turn->degrees, turn->xScale, turn->yScale,
                           std::move(pixels), size, offset, frame});
        it = copies_.end() - 1;
    }
    it->lastUsed = frame;
    // Placed by the picture's centre, which stays where it belongs whatever the rounding.
    QPointF at = turn->centreOnDevice + it->offset;
    return Placed{
        &it->image, it->size,
        QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())))};
}

std::size_t TurnCache::heldBytes() const {
    std::size_t bytes = 0;
    for (const Copy& c : copies_)
        bytes += static_cast<std::size_t>(c.image.sizeInBytes());
    return bytes;
}

void TurnCache::dropUnused(std::uint64_t frame) {
    std::erase_if(copies_, [frame](const Copy& c) {
        return c.picture.expired() || frame - c.lastUsed > UNUSED_FRAMES;
    });
}

}  // namespace dz::qt
