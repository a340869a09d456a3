#pragma once

#include <QPainter>
#include <QPointF>
#include <QTransform>

#include "pose.h"

namespace dz::assetgen {

// The body parts, each drawn into a picture of its own (one layer each in the data files).
enum class Part { PropBack, LegL, LegR, Tshirt, ArmL, ArmR, Head, Prop };

// Costume variants change the drawing only, never the geometry.
struct PartVariants {
    int head = 1;
    int tshirt = 1;
};

// Joint positions of a pose in box coordinates (the painter's origin is the feet centre).
struct Skeleton {
    QTransform figure;  // figure space to box space
    QTransform upper;   // upper body (after the lean)
    QTransform head;    // head space: jaw bottom at (0, 0), top at (0, -74)
    QPointF shoulderL, elbowL, handL, shoulderR, elbowR, handR;  // upper-body space
    QPointF hipL, kneeL, ankleL, hipR, kneeR, ankleR;            // figure space
    double shinL = 0, shinR = 0;                                 // shoe turns, degrees
};

Skeleton skeletonOf(const Pose& pose);

// Box-space position of a hand (for props).
QPointF handL(const Skeleton& s);
QPointF handR(const Skeleton& s);

// Bends an arm so that its hand reaches `target` (box points, the feet centre at the origin), the
// elbow out to the side; a target out of reach gets the arm straight toward it.
enum class Side { Left, Right };
void reach(Pose& pose, Side arm, QPointF target);

// What bears his weight: his whole outline (a shoe, the seat, a hand, the head), his shoes, or
// his left hand (the one on the user's left, which a handstand puts down first).
enum class Support { Body, Feet, LeftHand };
// The lowest point of that support now, in box points.
QPointF supportPoint(const Pose& pose, Support on);
// The pose moved up or down so that the support rests on the ground: nothing floats, nothing
// sinks in.
Pose rested(Pose pose, Support on = Support::Body);
// The pose moved so that the support's lowest point is at `at`.
Pose planted(Pose pose, Support on, QPointF at);

// Draws one part of the pose; the painter's origin is the feet centre on the ground.
void drawPart(QPainter& p, Part part, const Pose& pose, const PartVariants& costume);

}  // namespace dz::assetgen
