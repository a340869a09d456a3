#include "platform/qt/decoded_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/picture_decoder.h"
#include "platform/qt/turn_symmetry.h"

namespace dz::qt {

namespace {

constexpr std::size_t MAX_VARIANTS = 6;
// More misses than this within MISS_WINDOW frames: the picture is being resized by a tween and
// is painted through the transform instead.
constexpr int MAX_RECENT_MISSES = 4;
constexpr std::uint64_t MISS_WINDOW = 30;
constexpr double EPSILON = 1e-9;
// The generation of the copy the decoder made at the device scale it was told, before any draw.
constexpr std::uint64_t DECODER_COPY = 0;
// Pictures narrower or lower than this hide too little for their opaque part to be looked for.
constexpr int MIN_COVER_SIDE = 32;
constexpr int OPAQUE_BLOCK = 8;

int orientationOf(const QTransform& t) {
    auto sign = [](double v) { return v > EPSILON ? 1 : (v < -EPSILON ? 2 : 0); };
    return sign(t.m11()) | sign(t.m12()) << 2 | sign(t.m21()) << 4 | sign(t.m22()) << 6;
}

}  // namespace

bool isOneToOne(const QImage& image, const QTransform& toDevice) {
    QRectF box = toDevice.mapRect(QRectF(0, 0, image.width(), image.height()));
    return std::lround(box.width()) == image.width() &&
           std::lround(box.height()) == image.height() &&
           orientationOf(toDevice) == orientationOf(QTransform());
}

bool isAxisAligned(const QTransform& t) {
    if (t.type() >= QTransform::TxProject)
        return false;
    bool straight = std::abs(t.m12()) < EPSILON && std::abs(t.m21()) < EPSILON;
    bool quarter = std::abs(t.m11()) < EPSILON && std::abs(t.m22()) < EPSILON;
    return straight || quarter;
}

bool isSheared(const QTransform& t) {
    double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    return std::abs(t.m11() * t.m21() + t.m12() * t.m22()) > 1e-6 * sx * sy;
}

namespace {

bool isOpaque(const QImage& argb) {
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

}  // namespace

// Opaque pictures (many files carry an alpha channel they do not use) are kept without one:
// the raster engine copies those instead of blending them.
QImage forBlitting(const QImage& image) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return isOpaque(argb) ? argb.convertToFormat(QImage::Format_RGB32) : argb;
}

QRect largestOpaqueRect(const QImage& image) {
    if (image.width() < MIN_COVER_SIDE || image.height() < MIN_COVER_SIDE)
        return {};
    if (image.format() == QImage::Format_RGB32)
        return image.rect();
    // Found on blocks of pixels, all opaque, not on pixels: a tenth of the work, at the cost of
    // a few pixels at the edges.
    const int w = image.width(), h = image.height();
    const int columns = (w + OPAQUE_BLOCK - 1) / OPAQUE_BLOCK;
    const int rows = (h + OPAQUE_BLOCK - 1) / OPAQUE_BLOCK;
    std::vector<unsigned char> opaque(static_cast<std::size_t>(columns) * rows, 1);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        unsigned char* blocks = &opaque[static_cast<std::size_t>(y / OPAQUE_BLOCK) * columns];
        for (int b = 0; b < columns; ++b) {
            QRgb all = 0xff000000u;
            for (int x = b * OPAQUE_BLOCK; x < std::min(w, (b + 1) * OPAQUE_BLOCK); ++x)
                all &= line[x];
            blocks[b] &= qAlpha(all) == 255;
        }
    }
    // The largest rectangle under the histogram of opaque blocks, row by row.
    std::vector<int> heights(columns + 1, 0), stack;
    QRect best;
    for (int row = 0; row < rows; ++row) {
        for (int b = 0; b < columns; ++b)
            heights[b] = opaque[static_cast<std::size_t>(row) * columns + b] ? heights[b] + 1 : 0;
        stack.clear();
        for (int b = 0; b <= columns; ++b) {
            while (!stack.empty() && heights[stack.back()] >= heights[b]) {
                int height = heights[stack.back()];
                stack.pop_back();
                int left = stack.empty() ? 0 : stack.back() + 1;
                if (height * (b - left) > best.width() * best.height())
                    best = QRect(left, row - height + 1, b - left, height);
            }
            stack.push_back(b);
        }
    }
    return QRect(best.x() * OPAQUE_BLOCK, best.y() * OPAQUE_BLOCK, best.width() * OPAQUE_BLOCK,
                 best.height() * OPAQUE_BLOCK) &
           image.rect();
}

DecodedPicture::DecodedPicture(QImage image)
    : image_(forBlitting(image)),
      opaque_(largestOpaqueRect(image_)),
      visible_(visibleArea(image_)) {
    size_ = image_.size();
}

DecodedPicture::DecodedPicture(QSize size, std::shared_ptr<DecodeJob> job)
    : size_(size), job_(std::move(job)) {}

DecodedPicture::~DecodedPicture() = default;

void DecodedPicture::redecode(std::shared_ptr<DecodeJob> job) {
    job_ = std::move(job);
    image_ = QImage();
    opaque_ = QRect();
    visible_ = QRect();
    reach_ = -1;
    symmetry_ = 0;
    variants_.clear();
}

const QImage& DecodedPicture::image() const {
    if (job_) {
        DecodedPixels pixels = job_->take();
        job_.reset();
        image_ = std::move(pixels.image);
        opaque_ = pixels.opaque;
        visible_ = pixels.visible;
        if (!pixels.deviceCopy.isNull()) {
            variants_.push_back({pixels.deviceCopy.width(), pixels.deviceCopy.height(),
                                 orientationOf(QTransform()), DECODER_COPY, 0,
                                 std::move(pixels.deviceCopy)});
        }
    }
    return image_;
}

QRect visibleArea(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.rect();
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied ||
                                image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = argb.width();
    auto row = [&argb](int y) { return reinterpret_cast<const QRgb*>(argb.constScanLine(y)); };
    auto clear = [w](const QRgb* line) {
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
        return true;
    };
    int top = 0, bottom = argb.height() - 1;
    while (top <= bottom && clear(row(top)))
        ++top;
    while (bottom > top && clear(row(bottom)))
        --bottom;
    if (top > bottom)
        return {};
    // Within the rows that show, each row only narrows the box from its ends.
    int left = w - 1, right = 0;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* line = row(y);
        int first = 0, last = w - 1;
        while (first < left && qAlpha(line[first]) == 0)
            ++first;
        while (last > right && qAlpha(line[last]) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

double visibleReach(const QImage& image) {
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    auto farCorner = [cx, cy](int x, int y) {
        double dx = std::max(std::abs(x - cx), std::abs(x + 1 - cx));
        double dy = std::max(std::abs(y - cy), std::abs(y + 1 - cy));
        return std::hypot(dx, dy);
    };
    if (!image.hasAlphaChannel())
        return farCorner(0, 0);
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied ||
                                image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double reach = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // The first and the last visible pixel of each row lie farthest out on it.
        int first = 0, last = argb.width() - 1;
        while (first <= last && qAlpha(row[first]) == 0)
            ++first;
        while (last > first && qAlpha(row[last]) == 0)
            --last;
        if (first <= last)
            reach = std::max({reach, farCorner(first, y), farCorner(last, y)});
    }
    return reach;
}

double DecodedPicture::reach() const {
    if (reach_ < 0)
        reach_ = visibleReach(image());
    return reach_;
}

std::optional<double> DecodedPicture::knownReach() const {
    return reach_ < 0 ? std::nullopt : std::optional<double>(reach_);
}

int DecodedPicture::symmetry() const {
    if (symmetry_ == 0)
        symmetry_ = image().isNull() ? 1 : turnSymmetry(image(), reach());
    return symmetry_;
}

QImage deviceCopy(const QImage& image, const QTransform& toDevice) {
    QRectF box = toDevice.mapRect(QRectF(0, 0, image.width(), image.height()));
    int w = static_cast<int>(std::lround(box.width()));
    int h = static_cast<int>(std::lround(box.height()));
    if (w <= 0 || h <= 0)
        return {};
    // The copy is stretched over its whole pixels, so an opaque picture's copy is opaque too.
    bool opaque = image.format() == QImage::Format_RGB32;
    QImage copy(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    QPainter p(&copy);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The same map, moved to the copy's origin and stretched to its whole-pixel size.
    QTransform fit = toDevice * QTransform::fromTranslate(-box.left(), -box.top()) *
                     QTransform::fromScale(w / box.width(), h / box.height());
    p.setTransform(fit);
    p.drawImage(0, 0, image);
    return copy;
}

const QImage* DecodedPicture::variant(const QTransform& toDevice, std::uint64_t generation,
                                      std::uint64_t frame) const {
    const QImage& pixels = image();
    QRectF box = toDevice.mapRect(QRectF(0, 0, pixels.width(), pixels.height()));
    int w = static_cast<int>(std::lround(box.width()));
    int h = static_cast<int>(std::lround(box.height()));
    if (w <= 0 || h <= 0)
        return nullptr;
    // Already one to one (a dense decode at 2x, any at 1x): the decode itself, no second copy.
    if (isOneToOne(pixels, toDevice))
        return &pixels;
    int orientation = orientationOf(toDevice);
    // The decoder's copy serves its first draw if it fits, and is dropped otherwise.
    std::erase_if(variants_, [&](Variant& v) {
        if (v.generation == DECODER_COPY && v.width == w && v.height == h &&
            v.orientation == orientation)
            v.generation = generation;
        return v.generation != generation;
    });
    for (Variant& v : variants_) {
        if (v.width == w && v.height == h && v.orientation == orientation) {
            v.lastUsed = frame;
            return &v.image;
        }
    }
    if (frame - missFrame_ > MISS_WINDOW)
        recentMisses_ = 0;
    missFrame_ = frame;
    if (++recentMisses_ > MAX_RECENT_MISSES)
        return nullptr;

    QImage copy = deviceCopy(pixels, toDevice);
    if (variants_.size() >= MAX_VARIANTS) {
        auto oldest = std::min_element(
            variants_.begin(), variants_.end(),
            [](const Variant& a, const Variant& b) { return a.lastUsed < b.lastUsed; });
        variants_.erase(oldest);
    }
    variants_.push_back({w, h, orientation, generation, frame, std::move(copy)});
    return &variants_.back().image;
}

}  // namespace dz::qt
