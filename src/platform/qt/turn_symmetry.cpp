#include "platform/qt/turn_symmetry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace dz::qt {

namespace {

constexpr int RINGS = 12;
constexpr int MAX_RING_POINTS = 720;
// How far a channel (of 255) may move at a point, and on average. Antialiased edges move by up
// to a tenth once turned, as they land between other pixels; a ray a fifth wider than the others
// moves its edge by half the scale.
constexpr double MAX_DIFFERENCE = 48;
constexpr double MAX_MEAN_DIFFERENCE = 1.0;

using Pixel = std::array<double, 4>;

// Premultiplied channels at a point (pixel centres on the half pixel), between the four pixels
// about it; transparent outside the image.
Pixel sampleAt(const QImage& image, double x, double y) {
    x -= 0.5, y -= 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    Pixel out{};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int px = x0 + i, py = y0 + j;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            const QRgb c = reinterpret_cast<const QRgb*>(image.constScanLine(py))[px];
            const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            out[0] += w * qAlpha(c), out[1] += w * qRed(c), out[2] += w * qGreen(c);
            out[3] += w * qBlue(c);
        }
    }
    return out;
}

struct Polar {
    double radius, angle;
};

bool repeatsEvery(const QImage& image, const std::vector<Polar>& points, double turn) {
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    double total = 0;
    for (const Polar& p : points) {
        Pixel a =
            sampleAt(image, cx + p.radius * std::cos(p.angle), cy + p.radius * std::sin(p.angle));
        Pixel b = sampleAt(image, cx + p.radius * std::cos(p.angle + turn),
                           cy + p.radius * std::sin(p.angle + turn));
        double d = 0;
        for (int c = 0; c < 4; ++c)
            d = std::max(d, std::abs(a[c] - b[c]));
        total += d;
        if (d > MAX_DIFFERENCE)
            return false;
    }
    return total / points.size() <= MAX_MEAN_DIFFERENCE;
}

}  // namespace

int turnSymmetry(const QImage& source, double reach) {
    const QImage image = source.format() == QImage::Format_ARGB32_Premultiplied
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double radius = std::min({reach, image.width() / 2.0, image.height() / 2.0});
    if (radius < 8)
        return 1;
    // Rings from the centre out, their points about a pixel apart, each ring set off from the
    // last so that no line of points follows an edge.
    std::vector<Polar> points;
    for (int ring = 0; ring < RINGS; ++ring) {
        const double r = radius * (ring + 0.5) / RINGS;
        const int count = std::clamp(static_cast<int>(2 * M_PI * r), 32, MAX_RING_POINTS);
        for (int i = 0; i < count; ++i)
            points.push_back({r, 2 * M_PI * (i + 0.37 * ring) / count});
    }
    for (int parts = MAX_TURN_PARTS; parts >= MIN_TURN_PARTS; --parts)
        if (repeatsEvery(image, points, 2 * M_PI / parts))
            return parts;
    return 1;
}

}  // namespace dz::qt
