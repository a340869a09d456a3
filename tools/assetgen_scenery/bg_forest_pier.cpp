// Background 03, a moonlit forest edge with a wolf that howls; background 05, a seaside pier with
// a gull and a foreground post.
#include <QPainterPath>
#include <cmath>

#include "scene_kit.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

// These two colours are used twice, for the sky in forest() and in the addSkyAndGround call of
// addBackground03(), so one edit changes both together.
const QColor kNightTop(0x3E, 0x4C, 0x7E);
const QColor kNightBottom(0x8E, 0x9C, 0xC4);
const QColor kWolf(0x9A, 0xA2, 0xB4);
// The picture size follows from the scale: 72 * 1.4 is 100.8 and 82 * 1.4 is 114.8, hence 100 by
// 115. Change one and the others must change too, or he is cut off or left with empty margins.
constexpr double kWolfScale = 1.4;
constexpr int kWolfW = 100;
constexpr int kWolfH = 115;

// Paints from back to front over a sky that fills the whole 320 by 320 picture. Nothing behind it
// can show through, so addBackground03() has to add this layer last.
void forest(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), kNightTop, kNightBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 225, 60));
    p.drawEllipse(QPointF(96, 70), 44, 44);
    p.setBrush(QColor(0xFB, 0xF4, 0xDA));
    p.drawEllipse(QPointF(96, 70), 26, 26);
    p.setBrush(QColor(0xEE, 0xE4, 0xC6));
    p.drawEllipse(QPointF(88, 64), 5, 5);
    p.drawEllipse(QPointF(104, 80), 4, 4);
    scene::hill(p, QPointF(60, 268), 200, 60, QColor(0x6E, 0x86, 0x8C));
    scene::hill(p, QPointF(300, 260), 150, 70, QColor(0x62, 0x7C, 0x84));
    // Seven pines stand 16 apart from x 8 to 104, with y alternating between 250 and 242 and the
    // scale running through 0.8, 0.95 and 1.1. For i = 4 that gives x 72, y 250 and scale 0.95.
    for (int i = 0; i < 7; ++i)
        scene::pine(p, QPointF(8 + i * 16, 250 - (i % 2) * 8), 0.8 + (i % 3) * 0.15,
                    QColor(0x4C, 0x66, 0x6E));
    // The wolf's rock.
    scene::outline(p, 2);
    // The rock has to meet the wolf, whose picture addBackground03() places at 195, 100. His
    // sitting body ends at y 78 on his own grid, so at 100 + 78 * 1.4, about 209, just above the
    // rock's top near 211. Move the rock and his three frame positions must move with it.
    p.setBrush(QColor(0x8A, 0x90, 0x9C));
    QPainterPath rock;
    rock.moveTo(196, 242);
    rock.quadTo(206, 206, 240, 212);
    rock.quadTo(290, 204, 300, 242);
    rock.closeSubpath();
    p.drawPath(rock);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 272, 320, 48), QColor(0x7C, 0x96, 0x86));
    p.setBrush(QColor(0x6E, 0x88, 0x7A));
    p.drawEllipse(QPointF(160, 301), 110, 12);
}

// The pose picks the body shape, the root of the tail, the place of the head and the kind of eye;
// the tip of the tail and the shapes of the head are shared.
void wolf(QPainter& p, int pose) {
    // pose 0 sitting, 1 lying low, 2 howling with the head up. Drawn on a 72 x 82 grid and
    // enlarged, so he reads at a glance on his rock.
    p.scale(kWolfScale, kWolfScale);
    // The painter is already enlarged here, so the width is divided by the scale: 2 / 1.4 is about
    // 1.43, which the scaling brings back to 2 in the finished picture.
    scene::outline(p, 2 / kWolfScale);
    p.setBrush(kWolf);
    QPainterPath body;
    if (pose == 1) {
        body.addEllipse(QPointF(36, 62), 28, 12);
    } else {
        body.moveTo(20, 78);
        body.quadTo(14, 44, 34, 34);
        body.quadTo(54, 36, 56, 78);
        body.closeSubpath();
    }
    p.drawPath(body);
    // Tail.
    QPainterPath tail;
    tail.moveTo(pose == 1 ? 62 : 54, 74);
    tail.quadTo(70, 70, 68, 54);
    // The tail is an open curve; with the body's brush still set, the area between the curve and
    // its chord would be filled as well.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setBrush(kWolf);
    const QPointF headC = pose == 1   ? QPointF(14, 58)
                          : pose == 2 ? QPointF(30, 16)
                                      : QPointF(30, 28);
    // Until the matching restore, coordinates are relative to the centre of the head, so snout,
    // ears, nose and eye stay together wherever headC puts them.
    p.save();
    p.translate(headC);
    if (pose == 2)
        p.rotate(-30);
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 12, 10);
    QPainterPath snout;
    snout.moveTo(-6, 2);
    snout.lineTo(-22, 6);
    snout.lineTo(-6, 9);
    // Uniting the shapes gives one outline round the whole head; drawn one by one, they would show
    // strokes across the face. The ears are two open triangles, which united() treats as closed
    // areas.
    head = head.united(snout);
    QPainterPath ears;
    ears.moveTo(-2, -8);
    ears.lineTo(2, -20);
    ears.lineTo(7, -7);
    ears.moveTo(4, -8);
    ears.lineTo(10, -18);
    ears.lineTo(12, -5);
    p.drawPath(head.united(ears));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x2A, 0x20));
    p.drawEllipse(QPointF(-21, 6), 2, 2);
    // The howl has a short stroke in place of the round eye. The dot in the other branch relies on
    // the pen being off and on the dark brush set for the nose.
    if (pose == 2) {
        p.setPen(QPen(QColor(0x3B, 0x2A, 0x20), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-2, -3), QPointF(3, -2));
    } else {
        p.drawEllipse(QPointF(-3, -2), 1.8, 1.8);
    }
    p.restore();
}

void note(QPainter& p) {
    p.setPen(QPen(QColor(0xF4, 0xF0, 0xFF), 2));
    p.setBrush(QColor(0xF4, 0xF0, 0xFF));
    p.drawEllipse(QPointF(7, 20), 5, 4);
    p.drawLine(QPointF(11, 20), QPointF(11, 4));
    p.drawLine(QPointF(11, 4), QPointF(17, 8));
}

// The two gradients meet at y 170 and so make the horizon. The ellipse on the left reaches from y
// 164 to 188 and lies across that line.
void sea(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 170), QColor(0x9A, 0xCE, 0xEA),
                       QColor(0xE6, 0xF4, 0xF6));
    scene::verticalSky(p, QRectF(0, 170, 320, 150), QColor(0x86, 0xC2, 0xD6),
                       QColor(0xA8, 0xD6, 0xE0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220, 150));
    p.drawEllipse(QPointF(250, 60), 30, 30);
    p.setBrush(QColor(0xC6, 0xB8, 0x9E));
    p.drawEllipse(QPointF(40, 176), 90, 12);
}

void waves(QPainter& p) {
    p.setPen(QPen(QColor(255, 255, 255, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    scene::Rng r{9};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 9; ++k) {
            // Crests are 44 apart and each row starts 17 further right than the one above, so the
            // rows do not line up. Row 2 with k = 3 gives 132 + 34 = 166 before the random shift.
            const double x = k * 44 + row * 17 + r.next() * 8;
            const double y = 10 + row * 18;
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // This starts at 20 degrees and spans 140, which leaves only the upper part of the
            // ellipse as a crest.
            p.drawArc(QRectF(x, y, 22, 10), 20 * 16, 140 * 16);
        }
}

void boat(QPainter& p) {
    scene::outline(p, 1.5);
    p.setBrush(QColor(0xF4, 0xEE, 0xE4));
    QPainterPath sail;
    sail.moveTo(22, 4);
    sail.lineTo(22, 30);
    sail.lineTo(38, 30);
    sail.closeSubpath();
    p.drawPath(sail);
    p.setBrush(QColor(0xD8, 0x8A, 0x74));
    QPainterPath hull;
    hull.moveTo(6, 32);
    hull.lineTo(42, 32);
    hull.lineTo(36, 40);
    hull.lineTo(12, 40);
    hull.closeSubpath();
    p.drawPath(hull);
}

void pierBoards(QPainter& p) {
    scene::boards(p, QRectF(0, 8, 320, 72), QColor(0xCE, 0xAE, 0x8A), 4);
    p.fillRect(QRectF(0, 0, 320, 8), QColor(0xB8, 0x98, 0x76));
    // The railing along the back of the pier.
    p.setPen(QPen(QColor(0xA8, 0x8A, 0x6C), 4, Qt::SolidLine, Qt::RoundCap));
    for (int x = 90; x < 320; x += 46)
        p.drawLine(QPointF(x, 8), QPointF(x, -36));
}

void post(QPainter& p) {
    scene::outline(p, 2);
    p.setBrush(QColor(0xB0, 0x8C, 0x6A));
    // The shaft spans x 4 to 38, and the cap below is centred on 21 with a radius of 17, which is
    // the same span; widen one and the other must follow.
    p.drawRoundedRect(QRectF(4, 14, 34, 186), 5, 5);
    p.setBrush(QColor(0xC4, 0xA0, 0x7C));
    p.drawEllipse(QPointF(21, 14), 17, 6);
    p.setPen(QPen(QColor(0x8E, 0x6E, 0x52), 1.4));
    for (int y = 40; y < 190; y += 34)
        p.drawLine(QPointF(8, y), QPointF(34, y + 4));
    // A coil of rope.
    p.setPen(QPen(QColor(0xE8, 0xD6, 0xA8), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 60), QPointF(38, 66));
    p.drawLine(QPointF(4, 68), QPointF(38, 74));
}

void gull(QPainter& p, int pose) {
    // pose 0 standing, 1 head turned, 2 wings up, 3 wings down.
    scene::outline(p, 1.6);
    p.setBrush(QColor(0xFB, 0xFB, 0xFB));
    if (pose >= 2) {
        QPainterPath wings;
        // Both wings are open strokes from 20, 17. wy bends them and also sets their tips at 10 +
        // wy / 2, which is 6 with the wings up and 15 with them down. They are drawn before the
        // body so that it covers their roots, and the pen and brush must then be set again for it.
        const double wy = pose == 2 ? -8 : 10;
        wings.moveTo(20, 17);
        wings.quadTo(8, wy, -2, 10 + wy / 2);
        wings.moveTo(20, 17);
        wings.quadTo(32, wy, 42, 10 + wy / 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x9A, 0xA4, 0xAE), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wings);
        scene::outline(p, 1.6);
        p.setBrush(QColor(0xFB, 0xFB, 0xFB));
    }
    p.drawEllipse(QPointF(20, 19), 13, 8);
    p.drawEllipse(QPointF(pose == 1 ? 26 : 12, 10), 6, 6);
    p.setBrush(QColor(0xF2, 0xB8, 0x4A));
    // With the head turned, the beak runs from x 31 to a tip at 39; otherwise it runs from 7 to a
    // tip at -1. Either way its base lies 1 inside the edge of the head, at 32 or 6, so no gap
    // shows.
    const double bx = pose == 1 ? 32 : 4;
    QPainterPath beak;
    beak.moveTo(bx + (pose == 1 ? -1 : 3), 9);
    beak.lineTo(bx + (pose == 1 ? 7 : -5), 11);
    beak.lineTo(bx + (pose == 1 ? -1 : 3), 13);
    p.drawPath(beak);
    p.setBrush(QColor(0x9A, 0xA4, 0xAE));
    p.drawEllipse(QPointF(24, 18), 8, 4);
    if (pose < 2) {
        p.setPen(QPen(QColor(0xF2, 0xB8, 0x4A), 1.6));
        p.drawLine(QPointF(18, 27), QPointF(18, 32));
        p.drawLine(QPointF(23, 27), QPointF(23, 32));
    }
}

}  // namespace

// Makes two scenes: the 60 frame background and a 30 frame one of the wolf's own size for the
// howl. The second reuses the sitting picture by the name the first builder returned, so the first
// must be built before it.
void addBackground03(Catalogue& c) {
    SceneBuilder s(c, "background_03", 60);
    const std::string sit = s.pic("wolf_sit", kWolfW, kWolfH, [](QPainter& p) { wolf(p, 0); });
    const std::string low = s.pic("wolf_low", kWolfW, kWolfH, [](QPainter& p) { wolf(p, 1); });
    // He sits up on frames 2 to 44, the only time a tap makes him howl, and lies low otherwise.
    s.frames("layer_wolf_special",
             {{1, 1, 195, 100, low}, {2, 43, 195, 100, sit}, {45, 16, 195, 100, low}});
    const std::string fly = s.pic("fireflies", 140, 60, [](QPainter& p) {
        scene::Rng r{21};
        for (int i = 0; i < 7; ++i)
            drawGlow(p, QPointF(10 + r.next() * 120, 8 + r.next() * 44), 6, 6,
                     QColor(0xF6, 0xF2, 0x9C, 230));
    });
    s.still("layer_light",
            s.pic("lamp", 52, 176,
                  [](QPainter& p) {
                      scene::streetLamp(p, QColor(0x7A, 0x62, 0x50), scene::LampStyle::Rustic);
                  }),
            -2, 124);
    s.drift("layer_fireflies", fly, 30, 180, 14, 8, 2);
    // The two star pictures differ only in the last argument. Each lasts 10 frames, a cycle of 20
    // that goes evenly into the scene's 60; a length that does not divide 60 would break off at
    // the loop.
    const std::string sa = s.pic("stars_a", 320, 160, [](QPainter& p) {
        scene::stars(p, QRectF(0, 0, 320, 160), 46, 8, 0);
    });
    const std::string sb = s.pic("stars_b", 320, 160, [](QPainter& p) {
        scene::stars(p, QRectF(0, 0, 320, 160), 46, 8, 1);
    });
    s.cycle("layer_stars", {{sa, 10}, {sb, 10}}, 0, 0);
    s.still("layer_forest", s.pic("forest", 320, 320, forest), 0, 0);
    s.finish();

    SceneBuilder impl(c, "background_03_wolf_special_impl", 30, kWolfW, kWolfH);
    const std::string howl = impl.pic("howl", kWolfW, kWolfH, [](QPainter& p) { wolf(p, 2); });
    const std::string n = impl.pic("note", 20, 26, note);
    // The notes take turns on frames 6 to 11, 12 to 17 and 18 to 23, each 6 further left and 16
    // higher than the last. All of them fall within the howl, which lasts from frame 4 to 25.
    impl.frames("layer_note", {{6, 6, 0, -6, n}, {12, 6, -6, -22, n}, {18, 6, -12, -38, n}});
    impl.frames("layer_wolf", {{1, 3, 0, 0, sit}, {4, 22, 0, 0, howl}, {26, 5, 0, 0, sit}});
    impl.finish();
    addSkyAndGround(c, "background_03",
                    {kNightTop, kNightBottom, true, false, false, false, QColor(0x7C, 0x96, 0x86),
                     QColor(0x62, 0x7A, 0x6C), SkyGroundLook::Ground::Forest});
}

// Layers are added from front to back: the post comes first and the sea, which fills the whole
// scene, comes last. A layer added after the sea would be hidden.
void addBackground05(Catalogue& c) {
    SceneBuilder s(c, "background_05", 48);
    // The post stands in front of everything, the gull's flight included.
    const std::string postPic = s.pic("post", 42, 200, post);
    s.spriteLayer("layer_static_background_2", "background_05_static_background_2_sprite", postPic,
                  14, 130, 0, 0);
    const std::string g0 = s.pic("gull_stand", 44, 34, [](QPainter& p) { gull(p, 0); });
    const std::string g1 = s.pic("gull_look", 44, 34, [](QPainter& p) { gull(p, 1); });
    s.cycle("layer_gull_special", {{g0, 18}, {g1, 6}}, 66, 192);
    s.still("layer_light",
            s.pic("lamp", 52, 176,
                  [](QPainter& p) {
                      scene::streetLamp(p, QColor(0x5E, 0x6A, 0x78), scene::LampStyle::Harbour);
                  }),
            256, 60);
    const std::string boardsPic = s.pic("pier", 320, 80, pierBoards);
    // The sprite's own offset is corrected by the game's table to (0, -1); the parent adds 1.
    s.spriteLayer("layer_static_background_1", "background_05_static_background_1_sprite",
                  boardsPic, 0, 251, 0, -1);
    // The strip is 400 wide and starts at x -40, so it reaches 40 beyond the 320 wide scene on
    // both sides. That is more than the drift of 30; a narrower strip or a longer drift could
    // bring an end into view.
    const std::string w = s.pic("waves", 400, 80, waves);
    s.drift("layer_waves", w, -40, 176, 30, 0, 1);
    s.drift("layer_boat", s.pic("boat", 48, 44, boat), 150, 132, 40, 1, 1);
    const std::string cl =
        s.pic("cloud", 110, 56, [](QPainter& p) { scene::cloud(p, QPointF(52, 36), 1.4); });
    s.drift("layer_cloud", cl, 40, 30, 24, 0, 1);
    s.still("layer_sea", s.pic("sea", 320, 320, sea), 0, 0);
    s.finish();

    SceneBuilder impl(c, "background_05_gull_special_impl", 28, 44, 34);
    const std::string up = impl.pic("wings_up", 44, 34, [](QPainter& p) { gull(p, 2); });
    const std::string down = impl.pic("wings_down", 44, 34, [](QPainter& p) { gull(p, 3); });
    std::vector<SceneBuilder::Frame> flight;
    // Off to the left behind the post and back again.
    for (int i = 0; i < 28; ++i) {
        // Dividing by 27 makes t run from exactly 0 to 1 over the 28 frames, so the sines bring
        // the gull back to where it stood. At i = 13 the offset is -90, -80. The first and last
        // frames use the standing picture, so the flight joins up with the gull of the background
        // scene; between them the wings change on every frame.
        const double t = i / 27.0;
        const double dx = -90 * std::sin(t * M_PI);
        const double dy = -70 * std::sin(t * M_PI) + 10 * std::sin(t * 3 * M_PI);
        flight.push_back({i + 1, 1, std::round(dx), std::round(dy),
                          i == 0 || i == 27 ? g0 : (i % 2 ? up : down)});
    }
    impl.frames("layer_gull", flight);
    impl.finish();
    addSkyAndGround(
        c, "background_05",
        {QColor(0x96, 0xCC, 0xEA), QColor(0xE4, 0xF4, 0xF6), false, false, false, false,
         QColor(0xCE, 0xAE, 0x8A), QColor(0xA8, 0x8A, 0x6C), SkyGroundLook::Ground::Planks,
         SkyGroundLook::Flyer::Gulls, QPointF(236, 230)});
}

}  // namespace dz::scenery_gen
