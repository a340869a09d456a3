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

// Draws one part of the pose; the painter's origin is the feet centre on the ground.
void drawPart(QPainter& p, Part part, const Pose& pose, const PartVariants& costume);

}  // namespace dz::assetgen
