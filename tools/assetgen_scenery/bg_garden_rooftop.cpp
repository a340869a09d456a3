// Background 08, a garden with a dog that barks and wags; background 09, a rooftop with a bird
// that flies off and returns.
#include <QPainterPath>
#include <cmath>

#include "scene_kit.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

const QColor kDog(0xE2, 0xB8, 0x86);

// Works from back to front, so each part covers the foot of the one behind it: hill, fence,
// kennel, ground strip, then flowers.
void garden(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), QColor(0xA4, 0xD6, 0xF0),
                       QColor(0xEC, 0xF6, 0xF4));
    scene::hill(p, QPointF(160, 270), 240, 60, QColor(0xBC, 0xDE, 0xA2));
    // The fence.
    scene::outline(p, 1.8);
    p.setBrush(QColor(0xFA, 0xF4, 0xEA));
    // Pickets are 18 wide with gaps of 8. The first starts at x -6 and the thirteenth at 306 ends
    // at 324, so the fence runs off both sides of the picture. The two rails drawn afterwards also
    // start and end outside it, which hides their end strokes.
    for (int x = -6; x < 330; x += 26) {
        QPainterPath picket;
        picket.moveTo(x, 262);
        picket.lineTo(x, 196);
        picket.lineTo(x + 9, 186);
        picket.lineTo(x + 18, 196);
        picket.lineTo(x + 18, 262);
        picket.closeSubpath();
        p.drawPath(picket);
    }
    p.drawRect(QRectF(-4, 206, 328, 8));
    p.drawRect(QRectF(-4, 240, 328, 8));
    // The kennel.
    p.setBrush(QColor(0xD6, 0x8E, 0x70));
    // The roof's path is made here but drawn after the walls, because its lower edge at y 214 has
    // to cover their top at 212.
    QPainterPath roof;
    roof.moveTo(232, 214);
    roof.lineTo(274, 178);
    roof.lineTo(316, 214);
    roof.closeSubpath();
    p.drawRect(QRectF(240, 212, 68, 70));
    p.setBrush(QColor(0xB8, 0x6E, 0x58));
    p.drawPath(roof);
    p.setBrush(QColor(0x6A, 0x4E, 0x44));
    p.drawRoundedRect(QRectF(258, 236, 32, 46), 14, 14);
    p.setPen(Qt::NoPen);
    // This strip starts at y 272 while the kennel's walls and doorway go down to 282, so it must
    // be painted after them to hide their bottom edge and set the kennel into the grass.
    p.fillRect(QRectF(0, 272, 320, 48), QColor(0xA8, 0xD2, 0x8E));
    p.setBrush(QColor(0x98, 0xC6, 0x80));
    p.drawEllipse(QPointF(160, 301), 100, 11);
    scene::Rng r{5};
    // Before the random shift, x goes from 12 to 220 in steps of 26, which keeps the flowers to
    // the left of the kennel's roof at 232.
    for (int i = 0; i < 9; ++i)
        scene::flower(p, QPointF(12 + i * 26 + r.next() * 8, 262 + r.next() * 6), 0.9,
                      i % 2 ? QColor(0xF6, 0xC4, 0x7A) : QColor(0xF4, 0xA6, 0xB8));
}

void dog(QPainter& p, int pose) {
    // pose 0 sitting, 1 tail left, 2 tail right, 3 barking.
    scene::outline(p, 2);
    p.setBrush(kDog);
    QPainterPath tail;
    // Only the tip of the tail differs between poses: x 74 or 60 for the two wags and 70
    // otherwise, with y at 58 when sitting and 44 in the other three. The barking dog therefore
    // holds his tail up.
    const double tx = pose == 1 ? 74 : pose == 2 ? 60 : 70;
    tail.moveTo(52, 66);
    tail.quadTo(66, 64, tx, pose == 0 ? 58 : 44);
    p.save();
    // The tail is stroked twice along the same path, 6 wide in the outline tone and then 3.5 wide
    // in the coat colour, which leaves an edge of 1.25 on each side. The surrounding save and
    // restore bring back the outline pen and coat brush for the body, which then covers the root.
    p.setPen(QPen(QColor(0x6B, 0x58, 0x4C, 150), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setPen(QPen(kDog, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
    p.restore();
    p.drawEllipse(QPointF(40, 62), 20, 16);
    p.drawRoundedRect(QRectF(24, 66, 9, 14), 4, 4);
    p.drawRoundedRect(QRectF(44, 66, 9, 14), 4, 4);
    p.save();
    // From here the origin is the centre of the head, so the barking pose can turn muzzle, ear,
    // nose, eye and mouth as one. The restore at the end keeps this from reaching the caller's
    // painter.
    p.translate(30, 36);
    if (pose == 3)
        p.rotate(-12);
    p.drawEllipse(QPointF(0, 0), 16, 14);
    p.setBrush(QColor(0xF2, 0xD8, 0xB4));
    p.drawEllipse(QPointF(-10, 5), 9, 7);
    p.setBrush(QColor(0xB0, 0x80, 0x5C));
    p.drawEllipse(QPointF(10, -8), 6, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x2A, 0x20));
    p.drawEllipse(QPointF(-17, 3), 3, 2.5);
    p.drawEllipse(QPointF(-4, -4), 2, 2.2);
    if (pose == 3) {
        p.setBrush(QColor(0xC8, 0x5A, 0x5A));
        p.drawEllipse(QPointF(-11, 11), 5, 3.5);
    }
    p.restore();
}

void woof(QPainter& p) {
    drawOutlinedText(p, QRectF(0, 0, 70, 26), "Woof!", Lang::En, 16, Qt::white, ui::kInk, 1.6);
}

void dusk(QPainter& p) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), QColor(0xF0, 0xB8, 0xA8),
                       QColor(0xFA, 0xE6, 0xC8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0xA8, 200));
    p.drawEllipse(QPointF(230, 150), 36, 36);
}

// Called once for each of the two city pictures. Both start from the same seed and take the same
// number of random values whatever lit is, so the buildings match and only windows change. A draw
// made in just one of the two cases would shift everything after it.
void city(QPainter& p, bool lit) {
    scene::Rng r{13};
    double x = 0;
    while (x < 320) {
        // The width is drawn before the height, and the wall is 3 narrower than the step to the
        // next building, which leaves a gap. The last building may run past x 320, where the
        // picture cuts it off.
        const double w = 28 + r.next() * 30;
        const double h = 40 + r.next() * 70;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB4, 0x9C, 0xB4));
        p.drawRect(QRectF(x, 120 - h, w - 3, h));
        // A building at x 0 with w 40 and h 70 has its top at y 50, windows in rows at 58, 70, 82,
        // 94 and 106, and columns at 5, 14 and 23, so 15 windows in all.
        for (double wy = 120 - h + 8; wy < 112; wy += 12)
            for (double wx = x + 5; wx < x + w - 9; wx += 9) {
                // The lower limit for the lit picture turns more windows on. Since both pictures
                // compare the same values, a window that passes 0.6 also passes 0.45, so none goes
                // dark when the city lights up.
                const bool on = r.next() > (lit ? 0.45 : 0.6);
                p.setBrush(on ? QColor(0xFF, 0xEE, 0xB0) : QColor(0xA0, 0x88, 0xA2));
                p.drawRect(QRectF(wx, wy, 4, 5));
            }
        x += w;
    }
}

void roof(QPainter& p) {
    // Tiles from y 110 down, the chimney on the left.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 100, 320, 60), QColor(0xC8, 0x86, 0x72));
    p.setPen(QPen(QColor(0xA8, 0x6C, 0x5C), 2));
    // Each tile is the lower half of an ellipse, from 180 through 360 degrees. Odd rows shift left
    // by half a tile, and twelve tiles of 30 still reach x 345 there, past the right edge.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 12; ++col)
            p.drawArc(QRectF(col * 30 - (row % 2) * 15, 96 + row * 16, 30, 22), 180 * 16, 180 * 16);
    scene::outline(p, 2);
    p.setBrush(QColor(0xB4, 0x76, 0x66));
    p.drawRect(QRectF(56, 10, 40, 92));
    p.setBrush(QColor(0x9C, 0x64, 0x56));
    // The bird sits on this cap. The picture is placed 100 down in the scene, so the cap's top is
    // at y 102, and the bird's feet end at 72 + 29 = 101. Moving the chimney means moving the
    // bird's frames as well.
    p.drawRect(QRectF(50, 2, 52, 12));
    // The antenna.
    p.setPen(QPen(QColor(0x7A, 0x6E, 0x76), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(170, 100), QPointF(170, 30));
    // Each lower bar is 3 shorter at both ends, so all three stay centred on the mast at x 170:
    // 156 to 184, 159 to 181 and 162 to 178.
    for (int k = 0; k < 3; ++k)
        p.drawLine(QPointF(156 + k * 3, 40 + k * 12), QPointF(184 - k * 3, 40 + k * 12));
}

void bird(QPainter& p, int pose) {
    // pose 0 sitting, 1 hopping, 2 wings up, 3 wings down.
    scene::outline(p, 1.5);
    // The hop is drawn into the picture by raising every part by 4, so its frames can keep the
    // position of the sitting bird. The flying poses have no lift, because their frames carry the
    // movement.
    const double lift = pose == 1 ? -4 : 0;
    if (pose >= 1) {
        p.setBrush(QColor(0x7E, 0x9E, 0xC8));
        QPainterPath wing;
        // The hop shares the raised wing with pose 2; only pose 3 bends it down. The wing is drawn
        // first so that the body covers its root.
        const double wy = pose == 3 ? 26 : 2;
        wing.moveTo(16, 16 + lift);
        wing.quadTo(26, wy + lift, 32, wy + 4 + lift);
        wing.quadTo(24, 20 + lift, 16, 20 + lift);
        p.drawPath(wing);
    }
    p.setBrush(QColor(0x8E, 0xB4, 0xDE));
    p.drawEllipse(QPointF(16, 18 + lift), 10, 8);
    p.drawEllipse(QPointF(8, 10 + lift), 6, 6);
    p.setBrush(QColor(0xF4, 0xC4, 0x9A));
    p.drawEllipse(QPointF(14, 21 + lift), 5, 4);
    p.setBrush(QColor(0xF2, 0xB0, 0x40));
    QPainterPath beak;
    beak.moveTo(3, 9 + lift);
    beak.lineTo(-2, 11 + lift);
    beak.lineTo(3, 12 + lift);
    p.drawPath(beak);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x2A, 0x20));
    p.drawEllipse(QPointF(7, 9 + lift), 1.5, 1.5);
    if (pose == 0) {
        p.setPen(QPen(QColor(0xF2, 0xB0, 0x40), 1.4));
        p.drawLine(QPointF(14, 26), QPointF(14, 29));
        p.drawLine(QPointF(18, 26), QPointF(18, 29));
    }
}

void rooftopLamp(QPainter& p) {
    // The glow goes first so that the pole, arm and lamp head stay clear on top of it.
    drawGlow(p, QPointF(34, 20), 38, 28, QColor(255, 236, 168, 140));
    scene::outline(p, 2);
    p.setBrush(QColor(0x6A, 0x5E, 0x6C));
    p.drawRect(QRectF(31, 26, 6, 124));
    QPainterPath arm;
    arm.moveTo(34, 30);
    arm.quadTo(34, 12, 20, 12);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arm);
    p.setBrush(QColor(0xFF, 0xE8, 0xA6));
    p.drawEllipse(QPointF(18, 20), 9, 7);
}

}  // namespace

void addBackground08(Catalogue& c) {
    SceneBuilder s(c, "background_08", 24);
    const std::string sit = s.pic("dog_sit", 80, 82, [](QPainter& p) { dog(p, 0); });
    const std::string wagL = s.pic("dog_wag_l", 80, 82, [](QPainter& p) { dog(p, 1); });
    const std::string wagR = s.pic("dog_wag_r", 80, 82, [](QPainter& p) { dog(p, 2); });
    // Each 12-frame beat: he sits on 1, wags on 2 to 7 (when he will not bark), sits on 8 to 12.
    std::vector<SceneBuilder::Frame> beat;
    // With base 12 the same beat covers frame 13, frames 14 to 19 and frames 20 to 24, so the two
    // rounds fill the 24 frames without a gap or an overlap.
    for (int base : {0, 12}) {
        beat.push_back({base + 1, 1, 176, 208, sit});
        for (int k = 0; k < 6; ++k)
            beat.push_back({base + 2 + k, 1, 176, 208, k % 2 ? wagR : wagL});
        beat.push_back({base + 8, 5, 176, 208, sit});
    }
    s.frames("layer_dog_special", beat);
    s.still("layer_light",
            s.pic("lamp", 52, 176,
                  [](QPainter& p) {
                      scene::streetLamp(p, QColor(0x6E, 0x8A, 0x6A), scene::LampStyle::Globe);
                  }),
            4, 118);
    const std::string ga = s.pic("grass_a", 320, 44, [](QPainter& p) {
        scene::grassTufts(p, 24, -2, QColor(0x8A, 0xBE, 0x72), 6);
    });
    const std::string gb = s.pic("grass_b", 320, 44, [](QPainter& p) {
        scene::grassTufts(p, 24, 2, QColor(0x8A, 0xBE, 0x72), 6);
    });
    s.cycle("layer_grass", {{ga, 6}, {gb, 6}}, 0, 276);
    const std::string cl =
        s.pic("cloud", 110, 56, [](QPainter& p) { scene::cloud(p, QPointF(52, 36), 1.4); });
    s.drift("layer_cloud", cl, 60, 40, 20, 0, 1);
    s.still("layer_garden", s.pic("garden", 320, 320, garden), 0, 0);
    s.finish();

    // This scene has the dog's own size, so an offset of 0, 0 is where he sits in the background.
    // It reuses his sitting and wagging pictures by name and adds only the bark and its text.
    SceneBuilder impl(c, "background_08_dog_special_impl", 24, 80, 82);
    const std::string bark = impl.pic("bark", 80, 82, [](QPainter& p) { dog(p, 3); });
    const std::string w = impl.pic("woof", 70, 26, woof);
    // Each text starts with a bark, on frames 3 and 13, and stays two frames longer than the open
    // mouth. The negative offsets put it above and to the left of the dog's own box.
    impl.frames("layer_woof", {{3, 5, -40, -20, w}, {13, 5, -46, -26, w}});
    impl.frames("layer_dog", {{1, 2, 0, 0, sit},
                              {3, 3, 0, 0, bark},
                              {6, 2, 0, 0, wagL},
                              {8, 2, 0, 0, wagR},
                              {10, 3, 0, 0, sit},
                              {13, 3, 0, 0, bark},
                              {16, 2, 0, 0, wagL},
                              {18, 2, 0, 0, wagR},
                              {20, 5, 0, 0, sit}});
    impl.finish();
    addSkyAndGround(
        c, "background_08",
        {QColor(0x98, 0xD0, 0xEE), QColor(0xE8, 0xF6, 0xF4), false, false, false, false,
         QColor(0xA8, 0xD2, 0x8E), QColor(0x86, 0xB6, 0x6C), SkyGroundLook::Ground::Garden,
         SkyGroundLook::Flyer::Balloon, QPointF(160, 56)});
}

void addBackground09(Catalogue& c) {
    SceneBuilder s(c, "background_09", 30);
    const std::string sit = s.pic("bird_sit", 36, 32, [](QPainter& p) { bird(p, 0); });
    const std::string hop = s.pic("bird_hop", 36, 32, [](QPainter& p) { bird(p, 1); });
    // It hops on frames 8 to 10 and 22 to 24 and will not fly then.
    s.frames("layer_bird_special", {{1, 7, 62, 72, sit},
                                    {8, 3, 62, 72, hop},
                                    {11, 11, 62, 72, sit},
                                    {22, 3, 62, 72, hop},
                                    {25, 6, 62, 72, sit}});
    s.still("layer_light", s.pic("lamp", 60, 152, rooftopLamp), 250, 130);
    // The roof is added before the city and so stands in front of it. Its tiles start at scene y
    // 200, while the city's base is at 90 + 120 = 210, so the feet of the buildings are covered.
    s.still("layer_roof", s.pic("roof", 320, 220, roof), 0, 100);
    const std::string ca = s.pic("city_a", 320, 120, [](QPainter& p) { city(p, false); });
    const std::string cb = s.pic("city_b", 320, 120, [](QPainter& p) { city(p, true); });
    s.cycle("layer_city", {{ca, 15}, {cb, 15}}, 0, 90);
    const std::string cl = s.pic("cloud", 110, 56, [](QPainter& p) {
        scene::cloud(p, QPointF(52, 36), 1.4, QColor(0xFF, 0xF0, 0xEA, 220));
    });
    s.drift("layer_cloud", cl, 150, 30, 20, 0, 1);
    s.still("layer_dusk", s.pic("dusk", 320, 320, dusk), 0, 0);
    s.finish();

    SceneBuilder impl(c, "background_09_bird_special_impl", 30, 36, 32);
    const std::string up = impl.pic("wings_up", 36, 32, [](QPainter& p) { bird(p, 2); });
    const std::string down = impl.pic("wings_down", 36, 32, [](QPainter& p) { bird(p, 3); });
    std::vector<SceneBuilder::Frame> flight;
    for (int i = 0; i < 30; ++i) {
        // t goes from 0 to 1 over 30 frames and both sines return to 0, so the bird lands where it
        // took off. At i = 14 it is farthest away, at 150, -60. The sitting picture holds for the
        // first two and last two frames, with the wings alternating between.
        const double t = i / 29.0;
        const double dx = 150 * std::sin(t * M_PI);
        const double dy = -60 * std::sin(t * M_PI);
        flight.push_back({i + 1, 1, std::round(dx), std::round(dy),
                          i < 2 || i > 27 ? sit : (i % 2 ? up : down)});
    }
    impl.frames("layer_bird", flight);
    impl.finish();
    // The two ground colours repeat the fill and the tile lines of roof().
    addSkyAndGround(
        c, "background_09",
        {QColor(0xEC, 0xAE, 0xA4), QColor(0xFA, 0xE4, 0xC8), false, false, false, false,
         QColor(0xC8, 0x86, 0x72), QColor(0xA8, 0x6C, 0x5C), SkyGroundLook::Ground::Tiles});
}

}  // namespace dz::scenery_gen
