// The seasonal backgrounds: Christmas snow with a reindeer, the new year's lanterns and
// fireworks, Valentine's day with drifting hearts.
#include <QPainterPath>
#include <cmath>

#include "scene_kit.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

// These two colours serve both the sky painted in snowland and the addSkyAndGround call of the
// Christmas scene, which keeps the two in step.
const QColor kWinterTop(0x6E, 0x8C, 0xC0);
const QColor kWinterBottom(0xC8, 0xD8, 0xEE);

void snowland(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), kWinterTop, kWinterBottom);
    scene::stars(p, QRectF(0, 0, 320, 120), 30, 12, 1);
    scene::hill(p, QPointF(80, 262), 200, 60, QColor(0xE6, 0xEE, 0xF8));
    scene::hill(p, QPointF(300, 250), 140, 66, QColor(0xDC, 0xE6, 0xF4));
    for (int i = 0; i < 5; ++i)
        scene::pine(p, QPointF(176 + i * 24, 236 - (i % 2) * 6), 0.55, QColor(0x7C, 0x9C, 0x9A),
                    true);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 272, 320, 48), QColor(0xF4, 0xF8, 0xFC));
    p.setBrush(QColor(0xE2, 0xEA, 0xF4));
    p.drawEllipse(QPointF(160, 301), 110, 11);
}

// The flakes repeat every 80 points downwards, so the scroll in addBackgroundChristmas can move
// the sheet by exactly one repeat and start over without a jump. The repeat, the scroll distance
// and the height of 400 (320 visible plus 80) have to change together.
void snowSheet(QPainter& p) {
    scene::Rng r{31};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const QPointF c(r.next() * 320, r.next() * 80);
        const double s = 1.2 + r.next() * 2.2;
        p.setBrush(QColor(255, 255, 255, 210));
        for (int rep = 0; rep < 5; ++rep)
            p.drawEllipse(c + QPointF(0, rep * 80), s, s);
    }
}

void xmasTree(QPainter& p, bool phase) {
    scene::pine(p, QPointF(56, 176), 1.35, QColor(0x6E, 0xA6, 0x84), true);
    static const QColor kBulbs[] = {QColor(0xF4, 0x8A, 0x7A), QColor(0xF6, 0xD2, 0x6A),
                                    QColor(0x8A, 0xC4, 0xF0)};
    // The seed is set afresh in each call, so both phases get the same bulb positions; otherwise
    // the bulbs would jump as the tree blinks.
    scene::Rng r{2};
    for (int i = 0; i < 16; ++i) {
        const double y = 60 + r.next() * 100;
        // The spread widens downwards with the tree: at y 60 a bulb may lie 6.8 points from the
        // middle, at y 160 up to 40.8.
        const double half = (y - 40) * 0.34;
        const QPointF c(56 + (r.next() * 2 - 1) * half, y);
        // With phase true the even bulbs are lit, with false the odd ones, so each bulb is lit in
        // exactly one of the two pictures.
        const bool on = (i % 2 == 0) == phase;
        if (on)
            drawGlow(p, c, 7, 7, QColor(255, 250, 210, 200));
        p.setPen(QPen(ui::kInk, 1));
        p.setBrush(on ? kBulbs[i % 3].lighter(115) : kBulbs[i % 3].darker(110));
        p.drawEllipse(c, 3.2, 3.2);
    }
    drawStar(p, QPointF(56, 40), 12, 5, ui::kGold);
}

// Draws the animal facing left: legs first, then the body over their tops, then neck and head in
// coordinates of their own.
void reindeer(QPainter& p, int pose) {
    // pose 0 standing, 1 grazing, 2 nose aglow, 3 hopping.
    scene::outline(p, 2);
    const QColor fur(0xC4, 0x9A, 0x76);
    // The hop raises everything by 10 and also shortens the legs by 6, so the feet end at y 80
    // instead of 96.
    const double lift = pose == 3 ? -10 : 0;
    p.setBrush(fur.darker(110));
    for (double x : {30.0, 40.0, 62.0, 72.0})
        p.drawRoundedRect(QRectF(x, 66 + lift, 7, pose == 3 ? 24 : 30), 3, 3);
    p.setBrush(fur);
    p.drawEllipse(QPointF(52, 62 + lift), 30, 17);
    p.setBrush(QColor(0xF4, 0xEC, 0xE0));
    p.drawEllipse(QPointF(80, 56 + lift), 5, 5);
    p.save();
    // The origin moves to the head, so neck, antlers, eye and nose follow as one group; grazing
    // lowers it from y 36 to 72.
    p.translate(pose == 1 ? 18 : 22, (pose == 1 ? 72 : 36) + lift);
    p.setBrush(fur);
    QPainterPath neck;
    neck.moveTo(8, 8);
    neck.lineTo(24, pose == 1 ? -6 : 22);
    neck.lineTo(36, pose == 1 ? 0 : 24);
    neck.lineTo(14, 2);
    // The path is left open, so its last edge, from (14, 2) back to (8, 8), gets no outline; the
    // head ellipse drawn next covers that spot.
    p.drawPath(neck);
    p.drawEllipse(QPointF(2, 2), 12, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8E, 0x6E, 0x52), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, -7), QPointF(10, -26));
    p.drawLine(QPointF(8, -16), QPointF(18, -22));
    p.drawLine(QPointF(0, -7), QPointF(-6, -24));
    p.drawLine(QPointF(-4, -16), QPointF(-14, -20));
    p.setPen(Qt::NoPen);
    const bool glow = pose == 2;
    if (glow)
        drawGlow(p, QPointF(-10, 5), 14, 14, QColor(255, 120, 100, 200));
    p.setBrush(glow ? QColor(0xF2, 0x5C, 0x4C) : QColor(0xA8, 0x5C, 0x50));
    p.drawEllipse(QPointF(-10, 5), 4.5, 4.5);
    p.setBrush(QColor(0x3B, 0x2A, 0x20));
    p.drawEllipse(QPointF(0, -1), 2, 2.2);
    p.restore();
}

void newYearTown(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), QColor(0x5A, 0x4A, 0x82),
                       QColor(0xE8, 0xA8, 0x9A));
    scene::stars(p, QRectF(0, 0, 320, 100), 24, 4, 1);
    // Pagoda-roof houses along the back.
    for (int i = 0; i < 4; ++i) {
        const double x = 10 + i * 80;
        scene::outline(p, 1.8);
        p.setBrush(QColor(0xD4, 0xA2, 0x8E));
        p.drawRect(QRectF(x + 8, 200, 56, 72));
        QPainterPath roof;
        roof.moveTo(x - 6, 204);
        // The control point at y 186 bends the lower edge up to 195 in the middle, while the two
        // tips hang at 204.
        roof.quadTo(x + 36, 186, x + 78, 204);
        roof.lineTo(x + 58, 176);
        roof.lineTo(x + 14, 176);
        roof.closeSubpath();
        p.setBrush(QColor(0x9A, 0x5A, 0x58));
        p.drawPath(roof);
        p.setBrush(QColor(0xFF, 0xE4, 0xA8));
        p.drawRect(QRectF(x + 22, 222, 12, 14));
        p.drawRect(QRectF(x + 40, 222, 12, 14));
    }
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 272, 320, 48), QColor(0xC8, 0x8E, 0x84));
    p.setBrush(QColor(0xD8, 0x9E, 0x92));
    p.drawEllipse(QPointF(160, 301), 110, 11);
    // A string across the street for the lanterns.
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x3A), 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 200 to
    // 340 is the lower part of the ellipse. The string sags to y 70, and its ends lie just outside
    // the picture.
    p.drawArc(QRectF(-20, -40, 360, 110), 200 * 16, 140 * 16);
}

// The centre (50, 50) is fixed for a picture of 100 by 100. Dots sit 5 beyond the rays, so at r 44
// they are 49 from the centre and a larger burst would be cut off.
void fireworkBurst(QPainter& p, double r, const QColor& col) {
    p.setPen(QPen(col, 2.4, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 14; ++k) {
        const double a = k * 2 * M_PI / 14;
        p.drawLine(QPointF(50 + r * 0.4 * std::cos(a), 50 + r * 0.4 * std::sin(a)),
                   QPointF(50 + r * std::cos(a), 50 + r * std::sin(a)));
        p.drawPoint(QPointF(50 + (r + 5) * std::cos(a), 50 + (r + 5) * std::sin(a)));
    }
}

void firecrackers(QPainter& p, int pose) {
    // pose 0 hanging, 1 and 2 popping.
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x3A), 1.5));
    p.drawLine(QPointF(20, 0), QPointF(20, 110));
    for (int k = 0; k < 6; ++k) {
        const double y = 14 + k * 16;
        // Popping starts at the lower end: in pose 1 the limit is 3, so crackers 3 to 5 burst; in
        // pose 2 it is 0 and all six do.
        const bool popped = pose > 0 && k >= 6 - pose * 3;
        if (popped) {
            drawStar(p, QPointF(20 + (k % 2 ? 6 : -6), y + 6), 10, 4, ui::kGold);
            continue;
        }
        scene::outline(p, 1.5);
        p.setBrush(QColor(0xE0, 0x5A, 0x4C));
        p.save();
        p.translate(20, y + 6);
        p.rotate(k % 2 ? 30 : -30);
        p.drawRoundedRect(QRectF(-12, -4, 24, 8), 3, 3);
        p.restore();
    }
    p.setBrush(QColor(0xE8, 0xC0, 0x4C));
    p.drawRect(QRectF(12, 110, 16, 8));
}

void valentinePark(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), QColor(0xF4, 0xB8, 0xCC),
                       QColor(0xFC, 0xE8, 0xEC));
    scene::hill(p, QPointF(60, 262), 180, 60, QColor(0xD4, 0xE6, 0xB8));
    scene::hill(p, QPointF(290, 266), 160, 64, QColor(0xC8, 0xDE, 0xAC));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 272, 320, 48), QColor(0xE8, 0xC8, 0xCC));
    p.setBrush(QColor(0xF0, 0xD4, 0xD8));
    p.drawEllipse(QPointF(160, 301), 110, 11);
    // A bench for two.
    scene::outline(p, 2);
    p.setBrush(QColor(0xC8, 0x9A, 0x84));
    p.drawRoundedRect(QRectF(214, 220, 92, 10), 3, 3);
    p.drawRoundedRect(QRectF(214, 236, 92, 8), 3, 3);
    p.drawRect(QRectF(222, 244, 6, 26));
    p.drawRect(QRectF(292, 244, 6, 26));
    // A heart-shaped tree.
    p.setBrush(QColor(0xA0, 0x7C, 0x5E));
    // Trunk and crown share the middle x 59; the trunk comes first so that the heart is painted
    // over it.
    p.drawRect(QRectF(54, 160, 10, 112));
    drawHeart(p, QPointF(59, 130), 96, QColor(0xF0, 0x9C, 0xB4));
}

// Repeats every 80 points for the same reason as snowSheet, but the scene scrolls it the other
// way.
void heartSheet(QPainter& p) {
    scene::Rng r{44};
    for (int i = 0; i < 9; ++i) {
        const QPointF c(14 + r.next() * 292, 10 + r.next() * 70);
        const double s = 10 + r.next() * 10;
        const QColor col = i % 2 ? QColor(0xF2, 0x8C, 0xA6, 200) : QColor(0xFA, 0xC4, 0xD2, 210);
        for (int rep = 0; rep < 5; ++rep)
            drawHeart(p, c + QPointF(0, rep * 80), s, col, false);
    }
}

// The stems keep their feet at y 60 and only the blooms move, neighbours in opposite directions.
// Between sway -1.5 and 1.5 a bloom shifts 3 points.
void roses(QPainter& p, double sway) {
    for (int k = 0; k < 4; ++k) {
        const QPointF c(14 + k * 22 + sway * (k % 2 ? 1 : -1), 20 + (k % 2) * 8);
        p.setPen(QPen(QColor(0x7F, 0xA8, 0x62), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, QPointF(14 + k * 22, 60));
        scene::outline(p, 1.4);
        p.setBrush(k % 2 ? QColor(0xE8, 0x6A, 0x80) : QColor(0xF2, 0x98, 0xAA));
        p.drawEllipse(c, 8, 7);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 4, c.y() - 4, 8, 8), 0, 270 * 16);
    }
}

}  // namespace

// Adds two timelines, the scene and the special animation of the reindeer. Layers go in from front
// to back, so the snowland picture, which fills the scene, comes last; earlier it would hide the
// layers after it.
void addBackgroundChristmas(Catalogue& c) {
    // The layers are fitted to 48 frames: the reindeer's last run starts at 36 and lasts 13, so it
    // ends on 48, and the tree's cycle of 8 + 8 goes round three times.
    SceneBuilder s(c, "background_christmas_01", 48);
    const std::string stand = s.pic("reindeer_stand", 96, 100, [](QPainter& p) { reindeer(p, 0); });
    const std::string graze = s.pic("reindeer_graze", 96, 100, [](QPainter& p) { reindeer(p, 1); });
    // He looks up on frames 5 to 23 and from 36 on; while grazing he does not answer a tap.
    s.frames("layer_reindeer_special", {{1, 4, 204, 186, graze},
                                        {5, 19, 204, 186, stand},
                                        {24, 12, 204, 186, graze},
                                        {36, 13, 204, 186, stand}});
    s.scroll("layer_snow", s.pic("snow", 320, 400, snowSheet), 0, -80, 0, 80);
    const std::string ta = s.pic("tree_a", 112, 180, [](QPainter& p) { xmasTree(p, false); });
    const std::string tb = s.pic("tree_b", 112, 180, [](QPainter& p) { xmasTree(p, true); });
    s.cycle("layer_tree", {{ta, 8}, {tb, 8}}, 10, 100);
    const std::string lantern = s.pic("lantern", 44, 90, [](QPainter& p) {
        scene::hangingLantern(p, QColor(0xF4, 0xE2, 0xB0), 1.0);
    });
    s.drift("layer_light", lantern, 150, 0, 0, 2, 1);
    s.still("layer_snowland", s.pic("snowland", 320, 320, snowland), 0, 0);
    s.finish();

    // The name joins the scene's name, the special layer's name without "layer_", and "_impl".
    // stageFor in contact_sheets.cpp takes it apart again to find the scene and the object's
    // position, so rename them together.
    SceneBuilder impl(c, "background_christmas_01_reindeer_special_impl", 28, 96, 100);
    const std::string glow = impl.pic("glow", 96, 100, [](QPainter& p) { reindeer(p, 2); });
    const std::string hop = impl.pic("hop", 96, 100, [](QPainter& p) { reindeer(p, 3); });
    // Starts and ends with the standing picture already drawn for the scene, used again by name.
    // The offsets -4, -8, -4 add to the lift of 10 inside the hop picture, so the body rises 14,
    // 18 and 14 points.
    impl.frames("layer_reindeer", {{1, 2, 0, 0, stand},
                                   {3, 2, 0, 0, glow},
                                   {5, 2, 0, 0, stand},
                                   {7, 2, 0, 0, glow},
                                   {9, 3, 0, -4, hop},
                                   {12, 3, 0, -8, hop},
                                   {15, 3, 0, -4, hop},
                                   {18, 6, 0, 0, glow},
                                   {24, 5, 0, 0, stand}});
    impl.finish();
    addSkyAndGround(c, "background_christmas_01",
                    {kWinterTop, kWinterBottom, true, true, false, false, QColor(0xF2, 0xF6, 0xFC),
                     QColor(0xD0, 0xDC, 0xEC), SkyGroundLook::Ground::Snow});
}

void addBackgroundNewYear(Catalogue& c) {
    SceneBuilder s(c, "background_newyear", 48);
    // Used in the scene and as the first and last picture of the popping animation, so the string
    // looks unchanged when one takes over from the other.
    const std::string hang =
        s.pic("firecrackers", 40, 120, [](QPainter& p) { firecrackers(p, 0); });
    s.still("layer_firecracker_special", hang, 20, 40);
    const std::string big = s.pic("lantern_big", 44, 90, [](QPainter& p) {
        scene::hangingLantern(p, QColor(0xE0, 0x5A, 0x4C), 1.1);
    });
    s.drift("layer_light", big, 232, 10, 3, 0, 1);
    const std::string small = s.pic("lantern_small", 44, 90, [](QPainter& p) {
        scene::hangingLantern(p, QColor(0xE8, 0x74, 0x5C), 0.8);
    });
    s.drift("layer_lantern_1", small, 100, 14, 2, 0, 1, 1.0);
    s.drift("layer_lantern_2", small, 160, 22, 2, 0, 1, 2.0);
    const std::string fa = s.pic("firework_a", 100, 100, [](QPainter& p) {
        fireworkBurst(p, 44, QColor(0xFF, 0xD4, 0x70));
    });
    const std::string fb = s.pic("firework_b", 100, 100, [](QPainter& p) {
        fireworkBurst(p, 30, QColor(0xFF, 0x9C, 0xB0));
    });
    // Each firework shows the small burst for 6 frames, then the large one for 8, placed 20 points
    // further right and higher. No run covers frames 20 to 25, between the two fireworks.
    s.frames("layer_fireworks",
             {{6, 6, 150, 60, fb}, {12, 8, 170, 40, fa}, {26, 6, 40, 90, fb}, {32, 8, 60, 70, fa}});
    s.still("layer_newyear", s.pic("town", 320, 320, newYearTown), 0, 0);
    s.finish();

    SceneBuilder impl(c, "background_newyear_firecracker_special_impl", 24, 40, 120);
    const std::string pop1 = impl.pic("pop_1", 40, 120, [](QPainter& p) { firecrackers(p, 1); });
    const std::string pop2 = impl.pic("pop_2", 40, 120, [](QPainter& p) { firecrackers(p, 2); });
    // The popping pictures take turns while x flips between 1 and -1, which shakes the string. The
    // upper three crackers flicker, since only pop_2 bursts them. The last run ends on 12 + 13 - 1
    // = 24.
    impl.frames("layer_firecrackers", {{1, 3, 0, 0, hang},
                                       {4, 2, 1, 0, pop1},
                                       {6, 2, -1, 0, pop2},
                                       {8, 2, 1, 0, pop1},
                                       {10, 2, -1, 0, pop2},
                                       {12, 13, 0, 0, hang}});
    impl.finish();
    addSkyAndGround(
        c, "background_newyear",
        {QColor(0x4A, 0x3E, 0x78), QColor(0xC8, 0x90, 0xA6), true, false, false, true,
         QColor(0xC8, 0x8E, 0x84), QColor(0xA8, 0x70, 0x68), SkyGroundLook::Ground::Cobbles});
}

void addBackgroundValentine(Catalogue& c) {
    SceneBuilder s(c, "background_valentinesday", 48);
    // Moves up by one repeat of heartSheet. At the end the sheet's lower edge is at 400 - 80 =
    // 320, so it still covers the scene.
    s.scroll("layer_hearts", s.pic("hearts", 320, 400, heartSheet), 0, 0, 0, -80);
    s.still("layer_light",
            s.pic("lamp", 52, 176,
                  [](QPainter& p) {
                      scene::streetLamp(p, QColor(0xB8, 0x6E, 0x86), scene::LampStyle::Heart);
                  }),
            270, 96);
    const std::string ra = s.pic("roses_a", 100, 64, [](QPainter& p) { roses(p, -1.5); });
    const std::string rb = s.pic("roses_b", 100, 64, [](QPainter& p) { roses(p, 1.5); });
    s.cycle("layer_roses", {{ra, 8}, {rb, 8}}, 100, 236);
    const std::string cl = s.pic("cloud", 110, 56, [](QPainter& p) {
        scene::cloud(p, QPointF(52, 36), 1.4, QColor(0xFF, 0xF2, 0xF6, 230));
    });
    s.drift("layer_cloud", cl, 150, 40, 24, 0, 1);
    s.still("layer_valentinesday", s.pic("park", 320, 320, valentinePark), 0, 0);
    s.finish();
    addSkyAndGround(
        c, "background_valentinesday",
        {QColor(0xF2, 0xA8, 0xC0), QColor(0xFC, 0xE6, 0xEC), false, false, true, false,
         QColor(0xEC, 0xCC, 0xD2), QColor(0xD8, 0xA8, 0xB4), SkyGroundLook::Ground::Petals});
}

}  // namespace dz::scenery_gen
