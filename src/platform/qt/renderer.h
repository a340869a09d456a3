#pragma once

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/qt/shape_cache.h"
#include "platform/qt/turn_cache.h"

namespace dz::qt {

// Draws a display tree with QPainter at the speed of plain blits where it can: pictures from
// copies made for their device size, shapes and texts from rasters made once, a turned group
// drawn upright into one picture and turned as a whole. Only the draws that really transform go
// through the smooth (and slow) path.
//
// The renderer works in device pixels; `contentToDevice` places content points on them (the
// letterbox offset and the device scale), whatever the painter's own pixel ratio.
class Renderer {
  public:
    // The scale of content points to device pixels; a change drops the pre-scaled pictures.
    void setDeviceScale(double scale);
    double deviceScale() const { return scale_; }
    // Told every new device scale (the picture loader picks each file's density by it).
    void onDeviceScale(std::function<void(double)> listener) {
        scaleListener_ = std::move(listener);
    }

    // `areas`, in device pixels, are the parts to draw (none: all); nodes outside them are
    // skipped. The painter clips to them. With `clear`, each area is first filled with it,
    // unless the first picture drawn there is opaque and covers it.
    void render(QPainter& painter, const DisplayObject& root, const QTransform& contentToDevice,
                const std::vector<QRectF>& areas = {},
                const std::optional<QColor>& clear = std::nullopt);

    // Whether the picture, drawn through `t` (its local points to device pixels) at full opacity,
    // hides all of `area` (device pixels).
    static bool hides(const Picture& picture, const QTransform& t, const QRectF& area);
    // How far from its centre, in its points, a turned picture's pixels land, once its first
    // turn has found how far its visible pixels reach.
    static std::optional<double> turnedReach(const Picture& picture);
    // What shows of a picture, in its points, once its pixels are decoded: the box of those not
    // wholly transparent, with room on each side for the smoothing of a scaled or turned draw.
    static std::optional<Rect> shownArea(const Picture& picture);
    // The box the text covers when drawn, in its local points.
    static Rect textBounds(const TextShape& text);
    // Where `picture`, placed by its tree through `transform` (local to content points), is
    // drawn: a big turned picture at the rounded angle of its turned copy, about its centre.
    Affine placement(const Picture& picture, const Affine& transform) const;
    std::size_t turnedCopies() const { return turns_.size(); }
    std::size_t turnedCopyBytes() const { return turns_.heldBytes(); }
    std::size_t turnedCopiesMade() const { return turns_.made(); }

  private:
    struct Target {
        QPainter& painter;
        QTransform toPainter;  // device pixels to the painter's own coordinates
        const std::vector<QRectF>& areas;
        QRectF bounds;  // of the areas
        bool upright;   // inside a turned group's picture: nested turns are drawn directly
        std::optional<QColor> clear;  // still to fill the one area with before the first draw
        // A first walk only finds the last picture in drawing order that hides the whole area
        // (`cover`, counted in `step`s); the drawing walk then starts from it.
        bool probing = false;
        std::uint64_t step = 0, cover = 0;
        bool touches(const QRectF& deviceBox) const;
        // Before a node is drawn: fills the area, unless `covering`, that node hides it all.
        void clearUnless(bool covering);
    };

    void draw(Target& to, const DisplayObject& node, const QTransform& parent, double opacity);
    void drawTurnedGroup(Target& to, const Group& group, const QTransform& t, double opacity);
    void drawPicture(Target& to, const Picture& picture, const QTransform& t);
    void drawCached(Target& to, const DisplayObject& node, const QTransform& t);
    void drawDirect(Target& to, const DisplayObject& node, const QTransform& t);

    double scale_ = 1;
    std::function<void(double)> scaleListener_;
    std::uint64_t generation_ = 1;
    std::uint64_t frame_ = 0;
    ShapeCache shapes_;
    TurnCache turns_;
    QImage turned_;  // the scratch picture of a turned group
};

QTransform toQTransform(const Affine& m);

}  // namespace dz::qt
