#pragma once

#include <optional>
#include <string>

#include "base/vect.h"

namespace dz {

double vectDot(const Vect& a, const Vect& b);
Vect vectCross(const Vect& a, const Vect& b);
// `s` scales the offsets per axis.
void vectTranslate(Vect& v, double dx, double dy, const std::optional<Vect>& s = std::nullopt);
// Radians between two unit vectors; not clamped, so a dot product rounded past 1 gives NaN.
double vectAngle(const Vect& a, const Vect& b);
// Radians, the difference of the two directions, left in (-2 pi, 2 pi).
double vectAngle2(const Vect& a, const Vect& b);
// Degrees, clockwise on the y-down screen.
void vectRot(Vect& v, double degrees);
void vectRotAt(Vect& v, const Vect& centre, double degrees);
double vectLen(const Vect& v);
void vectNorm(Vect& v);
// "{vector: x=1, y=2, z=3}", numbers with up to 14 significant digits.
std::string vectToString(const Vect& v);

}  // namespace dz
