// Background 01, a cosy room with a window, a standing lamp and a plant; background 02, a meadow
// with a tree, drifting clouds and a butterfly.
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

#include "scene_kit.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

// The wall's opening, the frame, the sill and the sky behind the glass all take their place from
// this rectangle. The cloud in addBackground01() does not: its position is typed in by hand and
// must be moved separately.
const QRectF kWindow(40, 48, 124, 104);

void room(QPainter& p) {
    QPainterPath wall;
    wall.addRect(QRectF(0, 0, 320, 272));
    QPainterPath glass;
    glass.addRoundedRect(kWindow, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xE8, 0xD6));
    // The glass is cut out of the wall and not painted, so the picture stays transparent there and
    // the sky and cloud layers behind it show through. Each stripe needs the same cut, or it would
    // run across the window.
    p.drawPath(wall.subtracted(glass));
    // Wallpaper stripes.
    for (int x = 0; x < 320; x += 24) {
        QPainterPath stripe;
        stripe.addRect(QRectF(x, 0, 10, 272));
        p.setBrush(QColor(0xEE, 0xDF, 0xCA));
        p.drawPath(stripe.subtracted(glass));
    }
    // Skirting and floor.
    p.fillRect(QRectF(0, 262, 320, 10), QColor(0xE2, 0xD0, 0xB8));
    scene::boards(p, QRectF(0, 272, 320, 48), QColor(0xD8, 0xB8, 0x92), 3);
    // A round rug where he stands.
    p.setBrush(QColor(0xE7, 0xB4, 0xA6));
    // The rug is centred on 160, 301, the same point as the flat ellipses on the ground in the
    // forest and garden backgrounds.
    p.drawEllipse(QPointF(160, 301), 96, 13);
    p.setBrush(QColor(0xF0, 0xC8, 0xBA));
    p.drawEllipse(QPointF(160, 301), 70, 8);
    // Window frame with its cross bar and sill.
    scene::outline(p, 2);
    // With a brush set, the frame's rounded rectangle would fill the opening that was just cut
    // out.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xFF, 0xFA, 0xF2), 7));
    p.drawRoundedRect(kWindow, 6, 6);
    p.drawLine(QPointF(kWindow.center().x(), kWindow.top()),
               QPointF(kWindow.center().x(), kWindow.bottom()));
    p.drawLine(QPointF(kWindow.left(), kWindow.center().y()),
               QPointF(kWindow.right(), kWindow.center().y()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xDA, 0xC6));
    p.drawRoundedRect(QRectF(kWindow.left() - 10, kWindow.bottom() + 2, kWindow.width() + 20, 8), 3,
                      3);
    // A little framed picture.
    scene::outline(p, 2);
    p.setBrush(QColor(0xFF, 0xFA, 0xF0));
    p.drawRect(QRectF(210, 70, 54, 42));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA9, 0xD2, 0xB4));
    p.drawEllipse(QPointF(237, 104), 22, 10);
    p.setBrush(QColor(0xF2, 0xC4, 0x8C));
    p.drawEllipse(QPointF(250, 84), 6, 6);
}

// Coordinates here start at the window's top left corner, because the picture is only as large as
// the window and is placed there by addBackground01().
void windowSky(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, kWindow.width(), kWindow.height()), QColor(0x9C, 0xD0, 0xEE),
                       QColor(0xDF, 0xF1, 0xF8));
    scene::hill(p, QPointF(30, 110), 70, 30, QColor(0xB6, 0xDA, 0xA4));
    scene::hill(p, QPointF(110, 116), 60, 30, QColor(0xA6, 0xCF, 0x96));
}

// Only the halo depends on glow: its radii are 60 by 44 at 1.0 and 54 by 39.6 at 0.9. Everything
// else is identical, so switching the two pictures makes the light flicker while the lamp stands
// still.
void lamp(QPainter& p, double glow) {
    drawGlow(p, QPointF(35, 36), 60 * glow, 44 * glow, QColor(255, 238, 170, 150));
    scene::outline(p, 2);
    p.setBrush(QColor(0x9A, 0x80, 0x6C));
    p.drawRect(QRectF(32, 52, 6, 108));
    p.drawEllipse(QPointF(35, 162), 20, 5);
    QPainterPath shade;
    shade.moveTo(14, 56);
    shade.lineTo(24, 16);
    shade.lineTo(46, 16);
    shade.lineTo(56, 56);
    shade.closeSubpath();
    p.setBrush(QColor(0xFF, 0xE4, 0x9C));
    p.drawPath(shade);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawRect(QRectF(25, 22, 6, 30));
}

void plant(QPainter& p, double sway) {
    scene::outline(p, 2);
    p.setBrush(QColor(0xD9, 0x8E, 0x6A));
    QPainterPath pot;
    pot.moveTo(16, 72);
    pot.lineTo(54, 72);
    pot.lineTo(48, 98);
    pot.lineTo(22, 98);
    pot.closeSubpath();
    p.drawPath(pot);
    for (int k = 0; k < 5; ++k) {
        // Angles are measured from straight up, positive to the right. The five leaves fan out at
        // -50, -25, 0, 25 and 50 degrees, and sway turns them all by the same amount.
        const double a = (-50 + k * 25 + sway) * M_PI / 180;
        QPainterPath leaf;
        const QPointF base(35, 72);
        const QPointF tip = base + QPointF(46 * std::sin(a), -46 * std::cos(a));
        // This is the leaf's direction turned by a right angle and shortened to 0.22 of its
        // length. For the middle leaf without sway the tip is at 35, 26 and side is 10.12, 0, so
        // the curves bend through control points at x 45.12 and 24.88. A curve goes half as far as
        // its control point, which makes the leaf about 10 wide.
        const QPointF side(-(tip.y() - base.y()) * 0.22, (tip.x() - base.x()) * 0.22);
        leaf.moveTo(base);
        leaf.quadTo((base + tip) / 2 + side, tip);
        leaf.quadTo((base + tip) / 2 - side, base);
        p.setBrush(k % 2 ? QColor(0x8C, 0xC0, 0x7A) : QColor(0x7A, 0xB2, 0x6A));
        p.drawPath(leaf);
    }
}

void meadow(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), QColor(0x9E, 0xD2, 0xF0),
                       QColor(0xE8, 0xF6, 0xF8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 248, 210, 140));
    p.drawEllipse(QPointF(262, 58), 40, 40);
    p.setBrush(QColor(0xFF, 0xF0, 0xB4));
    p.drawEllipse(QPointF(262, 58), 20, 20);
    scene::hill(p, QPointF(70, 250), 190, 70, QColor(0xC4, 0xE2, 0xA8));
    scene::hill(p, QPointF(290, 262), 170, 70, QColor(0xB2, 0xD8, 0x98));
    p.fillRect(QRectF(0, 276, 320, 44), QColor(0xA4, 0xD0, 0x8A));
    scene::Rng r{11};
    // Every third flower, starting with the first, is pink: four of the twelve. Their y starts at
    // 280, below the upper edge of the grass strip at 276.
    for (int i = 0; i < 12; ++i)
        scene::flower(p, QPointF(10 + r.next() * 300, 280 + r.next() * 30), 0.8,
                      i % 3 ? QColor(0xFA, 0xF4, 0xFF) : QColor(0xF7, 0xC0, 0xD0));
}

void butterfly(QPainter& p, bool open) {
    scene::outline(p, 1.5);
    p.setBrush(QColor(0xF6, 0xB2, 0x5E));
    // The wing centres depend on w as well as the widths, so folded wings also move closer to the
    // body at x 15: the upper pair sits 7.7 away when open and 3.5 when shut.
    const double w = open ? 11 : 5;
    p.drawEllipse(QPointF(15 - w * 0.7, 10), w, 8);
    p.drawEllipse(QPointF(15 + w * 0.7, 10), w, 8);
    p.setBrush(QColor(0xF0, 0x90, 0x6A));
    p.drawEllipse(QPointF(15 - w * 0.6, 19), w * 0.7, 5);
    p.drawEllipse(QPointF(15 + w * 0.6, 19), w * 0.7, 5);
    p.setBrush(QColor(0x5A, 0x46, 0x3A));
    p.drawRoundedRect(QRectF(13.5, 5, 3, 18), 1.5, 1.5);
}

}  // namespace

void addBackground01(Catalogue& c) {
    SceneBuilder s(c, "background_01", 48);
    const std::string lampA = s.pic("lamp_a", 70, 170, [](QPainter& p) { lamp(p, 1.0); });
    const std::string lampB = s.pic("lamp_b", 70, 170, [](QPainter& p) { lamp(p, 0.9); });
    s.cycle("layer_light", {{lampA, 20}, {lampB, 4}}, 240, 134);
    const std::string pa = s.pic("plant_a", 70, 100, [](QPainter& p) { plant(p, -4); });
    const std::string pb = s.pic("plant_b", 70, 100, [](QPainter& p) { plant(p, 0); });
    const std::string pc = s.pic("plant_c", 70, 100, [](QPainter& p) { plant(p, 4); });
    // The middle picture appears twice so that the plant swings back through it and does not jump
    // from one side to the other. The four steps take 24 frames, half of the scene's 48.
    s.cycle("layer_plant", {{pa, 6}, {pb, 6}, {pc, 6}, {pb, 6}}, 8, 204);
    // The room is added before the cloud and the sky and so lies in front of them. Its wall hides
    // whatever part of the drifting cloud leaves the window.
    s.still("layer_room", s.pic("room", 320, 320, room), 0, 0);
    const std::string cl =
        s.pic("cloud", 70, 40, [](QPainter& p) { scene::cloud(p, QPointF(34, 26), 0.9); });
    s.drift("layer_window_cloud", cl, 70, 66, 24, 0);
    s.still("layer_window_sky",
            s.pic("window_sky", int(kWindow.width()), int(kWindow.height()), windowSky),
            kWindow.left(), kWindow.top());
    s.finish();
    addSkyAndGround(c, "background_01",
                    {QColor(0x8C, 0xC6, 0xEC), QColor(0xDC, 0xF0, 0xF8), false, false, false, false,
                     QColor(0xD8, 0xB8, 0x92), QColor(0xB8, 0x96, 0x70),
                     SkyGroundLook::Ground::Boards, SkyGroundLook::Flyer::Plane, QPointF(70, 70)});
}

void addBackground02(Catalogue& c) {
    SceneBuilder s(c, "background_02", 48);
    const std::string open = s.pic("butterfly_a", 30, 26, [](QPainter& p) { butterfly(p, true); });
    const std::string shut = s.pic("butterfly_b", 30, 26, [](QPainter& p) { butterfly(p, false); });
    s.cycle("layer_butterfly_special", {{open, 4}, {shut, 2}}, 84, 250);
    s.still("layer_light",
            s.pic("lamp", 52, 176,
                  [](QPainter& p) {
                      scene::streetLamp(p, QColor(0x7A, 0x6A, 0x5E), scene::LampStyle::Lantern);
                  }),
            6, 122);
    const std::string ga = s.pic("grass_a", 320, 44, [](QPainter& p) {
        scene::grassTufts(p, 22, -2, QColor(0x86, 0xBC, 0x6E), 4);
    });
    const std::string gb = s.pic("grass_b", 320, 44, [](QPainter& p) {
        scene::grassTufts(p, 22, 2, QColor(0x86, 0xBC, 0x6E), 4);
    });
    s.cycle("layer_grass", {{ga, 8}, {gb, 8}}, 0, 276);
    // The tree's point at 70, 186 lands at 266, 282 in the scene, just inside the grass strip that
    // starts at y 276. The picture reaches x 336, so its right edge is outside the scene.
    s.still("layer_tree",
            s.pic("tree", 140, 190,
                  [](QPainter& p) {
                      scene::roundTree(p, QPointF(70, 186), 1.35, QColor(0x96, 0xC8, 0x7C));
                  }),
            196, 96);
    const std::string cl =
        s.pic("cloud", 110, 56, [](QPainter& p) { scene::cloud(p, QPointF(52, 36), 1.5); });
    s.drift("layer_cloud_1", cl, 30, 40, 26, 0, 1);
    // Both clouds use one picture. This one has its own place and reach, and the extra M_PI keeps
    // it from getting the same arguments as the first.
    s.drift("layer_cloud_2", cl, 170, 100, 20, 2, 1, M_PI);
    s.still("layer_meadow", s.pic("meadow", 320, 320, meadow), 0, 0);
    s.finish();

    SceneBuilder impl(c, "background_02_butterfly_special_impl", 24, 30, 26);
    std::vector<SceneBuilder::Frame> flight;
    for (int i = 0; i < 24; ++i) {
        // Dividing by 24 and not 23 means the last frame stops one step of 15 degrees short of the
        // start, so the starting point is not shown twice when the resting butterfly follows.
        const double a = i * 2 * M_PI / 24;
        // The path is a loop 100 wide and 80 high that rises from the resting place, with a small
        // ripple from the sin(3a) term. At i = 6 the offset is 50, -34, and at i = 12 it is 0,
        // -80, the top. Rounding keeps each frame on whole pixels.
        flight.push_back({i + 1, 1, std::round(50 * std::sin(a)),
                          std::round(-40 * (1 - std::cos(a)) - 6 * std::sin(3 * a)),
                          i % 2 ? shut : open});
    }
    impl.frames("layer_butterfly", flight);
    impl.finish();
    addSkyAndGround(c, "background_02",
                    {QColor(0x8E, 0xCA, 0xEE), QColor(0xE2, 0xF4, 0xF8), false, false, false, false,
                     QColor(0xA8, 0xD2, 0x8C), QColor(0x8A, 0xBC, 0x70),
                     SkyGroundLook::Ground::Grass, SkyGroundLook::Flyer::Kite, QPointF(250, 64)});
}

}  // namespace dz::scenery_gen
