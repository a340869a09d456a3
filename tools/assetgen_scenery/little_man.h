#pragma once

#include <QPainter>
#include <QPointF>

namespace dz::scenery_gen {

// A simple version of the game's little man for the interface pictures (title page, intro,
// hints). The character helper draws the real animations; this one only has to match him.
struct ManPose {
    enum class Mouth { Smile, Open, Line, Grin, Worried };
    double scale = 1.0;   // 1 is the in-game height of about 130 points
    double tilt = 0;      // degrees about the feet, clockwise
    double squash = 1.0;  // vertical stretch (below 1 flattens him)
    double widen = 1.0;   // horizontal stretch
    double armLeft = 15;  // degrees from hanging down, outward positive
    double armRight = 15;
    double stride = 0;  // feet apart (+) or crossed (-), in points at scale 1
    double lookX = 0;   // pupils, -1 .. 1
    double lookY = 0;
    double browLift = 0;  // -1 frowning .. 1 surprised
    Mouth mouth = Mouth::Smile;
    bool blush = true;
    bool eyesClosed = false;
};

// Draws him standing with the middle of his feet at `feet`.
void drawMan(QPainter& p, const QPointF& feet, const ManPose& pose);

// A pointing hand with one finger, the fingertip at `tip`, pointing along `angle` degrees
// (0 pointing up, clockwise positive).
void drawFingerHand(QPainter& p, const QPointF& tip, double angle, double scale = 1.0);

}  // namespace dz::scenery_gen
