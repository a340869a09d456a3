/*
 * Plain vector arithmetic on Vect, whose z is optional: the products and lengths read a missing z
 * as 0 through zOf, while translation and rotation leave z as it was. The mutating functions
 * change their argument in place.
 */
#include "anim/vectmath.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace dz {

namespace {

double zOf(const Vect& v) {
    return v.z.value_or(0);
}

// Fourteen digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
std::string number(double n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

}  // namespace

double vectDot(const Vect& a, const Vect& b) {
    return a.x * b.x + a.y * b.y + zOf(a) * zOf(b);
}

Vect vectCross(const Vect& a, const Vect& b) {
    return {a.y * zOf(b) - b.y * zOf(a), zOf(a) * b.x - zOf(b) * a.x, a.x * b.y - b.x * a.y};
}

void vectTranslate(Vect& v, double dx, double dy, const std::optional<Vect>& s) {
    v.x += dx * (s ? s->x : 1);
    v.y += dy * (s ? s->y : 1);
}

double vectAngle(const Vect& a, const Vect& b) {
    return std::acos(vectDot(a, b));
}

// Not wrapped: directions of 170 and -170 degrees give 340 degrees, not -20.
double vectAngle2(const Vect& a, const Vect& b) {
    return std::atan2(a.y, a.x) - std::atan2(b.y, b.x);
}

void vectRot(Vect& v, double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    // Both results are computed before v changes, as y needs the old x. (1, 0) turned by 90
    // becomes about (0, 1).
    double x = c * v.x - s * v.y;
    double y = s * v.x + c * v.y;
    v.x = x;
    v.y = y;
}

void vectRotAt(Vect& v, const Vect& centre, double degrees) {
    Vect d{v.x - centre.x, v.y - centre.y};
    vectRot(d, degrees);
    v.x = d.x + centre.x;
    v.y = d.y + centre.y;
}

double vectLen(const Vect& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + zOf(v) * zOf(v));
}

// The length must not be zero. The result has a z even if v had none: (3, 4) becomes (0.6, 0.8,
// 0).
void vectNorm(Vect& v) {
    double len = vectLen(v);
    v.x /= len;
    v.y /= len;
    v.z = zOf(v) / len;
}

std::string vectToString(const Vect& v) {
    std::string s = "{vector: x=" + number(v.x) + ", y=" + number(v.y);
    if (v.z)
        s += ", z=" + number(*v.z);
    return s + "}";
}

}  // namespace dz
