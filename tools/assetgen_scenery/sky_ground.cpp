// The two scenes that replace a background while the phone lies face down (sky) or face up
// (ground). Both play once and hold their last frame, then play backwards on the way out.
#include <QPainterPath>
#include <cmath>

#include "scene_kit.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

// At the builder's default of 12 frames a second this lasts two seconds. The motion below divides
// by kSceneFrames - 1, so the count must stay above 1. The fireworks list is written out by hand
// to end on frame 24 and has to be redone if this number changes.
constexpr int kSceneFrames = 24;

// Maps 0..1 onto 0..1, quick at first and slowing to a stop: 0.5 gives 0.75 and 1 gives 1. Motion
// that uses it comes to rest on the last frame, which the scene then holds, instead of halting
// abruptly.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

void skyBase(QPainter& p, const SkyGroundLook& look) {
    scene::verticalSky(p, QRectF(0, 0, 320, 320), look.skyTop, look.skyBottom);
    if (look.night) {
        scene::stars(p, QRectF(0, 0, 320, 320), 70, 5, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xF6, 0xD8));
        p.drawEllipse(QPointF(236, 84), 30, 30);
        // The crescent is made by painting a second disc over the moon, shifted 14 right and 8 up.
        // It is filled with the flat skyTop colour, so the bite blends in only while the gradient
        // at this height stays close to skyTop.
        p.setBrush(look.skyTop);
        p.drawEllipse(QPointF(250, 76), 26, 26);
    } else {
        p.setPen(Qt::NoPen);
        // The translucent halo goes down first so that the solid disc of the sun stays crisp on
        // top of it.
        p.setBrush(QColor(255, 250, 215, 120));
        p.drawEllipse(look.sun, 46, 46);
        p.setBrush(QColor(0xFF, 0xF0, 0xB0));
        p.drawEllipse(look.sun, 24, 24);
    }
}

void groundBase(QPainter& p, const SkyGroundLook& look) {
    using G = SkyGroundLook::Ground;
    const QRectF all(0, 0, 320, 320);
    // One generator with a fixed seed serves the whole function. The specks, flowers and hearts
    // draw from it in turn, so adding or removing a call to next() moves everything scattered
    // after it.
    scene::Rng r{29};
    switch (look.ground) {
        case G::Boards:
        case G::Planks:
            // The pier's row count of 6 is repeated in the gap loop below, which puts a gap at
            // each multiple of 320 / 6. The first covers y 51.3 to 55.3. Change both together.
            scene::boards(p, all, look.groundBase, look.ground == G::Boards ? 8 : 6);
            if (look.ground == G::Planks) {
                // Gaps between the pier's planks show the sea beneath.
                for (int k = 1; k < 6; ++k)
                    p.fillRect(QRectF(0, k * 320 / 6.0 - 2, 320, 4), QColor(0x7F, 0xB8, 0xD0));
            }
            break;
        case G::Tiles:
            p.fillRect(all, look.groundBase);
            p.setPen(QPen(look.groundDetail, 2));
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock, so starting at 180 and spanning 180 draws the lower half of each ellipse,
            // like a scale. Odd rows shift left by half a tile; the ninth column fills the strip
            // from x 300 to 320 which that shift would leave bare.
            for (int row = 0; row < 12; ++row)
                for (int col = 0; col < 9; ++col)
                    p.drawArc(QRectF(col * 40 - (row % 2) * 20, row * 28 - 10, 40, 36), 180 * 16,
                              180 * 16);
            break;
        case G::Cobbles:
            p.fillRect(all, look.groundBase);
            p.setPen(QPen(look.groundDetail, 2));
            p.setBrush(look.groundBase.lighter(108));
            // Stones of 34 x 26 on a 38 x 30 grid leave joints of 4 points in the base colour. Odd
            // rows move left by 19, half a step, so the joints do not line up, and the ninth
            // column closes the right edge.
            for (int row = 0; row < 11; ++row)
                for (int col = 0; col < 9; ++col)
                    p.drawRoundedRect(QRectF(col * 38 - (row % 2) * 19 + 2, row * 30 + 2, 34, 26),
                                      9, 9);
            break;
        case G::Garden: {
            // Lawn with a path of stepping stones across it.
            p.fillRect(all, look.groundBase);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 120; ++i) {
                QColor c = look.groundDetail;
                // next() stays below 1, so the alpha runs from 80 to 169 and the specks vary in
                // strength without ever being opaque.
                c.setAlpha(80 + int(r.next() * 90));
                p.setBrush(c);
                p.drawEllipse(QPointF(r.next() * 320, r.next() * 320), 1.5 + r.next() * 3, 4);
            }
            scene::outline(p, 2);
            // The path climbs from (30, 250) to (290, 90). Odd stones sit 10 points lower and are
            // slightly darker, which breaks up the straight line: stone 1 lands at (82, 226) and
            // stone 2 at (134, 182).
            for (int k = 0; k < 6; ++k) {
                p.setBrush(QColor(0xD8, 0xD0, 0xC2).darker(100 + (k % 2) * 6));
                p.drawEllipse(QPointF(30 + k * 52, 250 - k * 34 + (k % 2) * 10), 24, 15);
            }
            break;
        }
        // Grass, Forest, Snow and Petals share this speckled ground and differ here only in their
        // two colours. A new Ground value without a case of its own ends up here too.
        default:
            p.fillRect(all, look.groundBase);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 160; ++i) {
                QColor c = look.groundDetail;
                c.setAlpha(90 + int(r.next() * 100));
                p.setBrush(c);
                p.drawEllipse(QPointF(r.next() * 320, r.next() * 320), 2 + r.next() * 5,
                              1.5 + r.next() * 3);
            }
            break;
    }
    if (look.ground == G::Boards) {
        // The round rug of the room.
        scene::outline(p, 2);
        p.setBrush(QColor(0xE8, 0x9C, 0x8C));
        p.drawEllipse(QPointF(170, 180), 96, 62);
        // Without a brush the two inner ellipses are bare rings; with one they would cover the
        // rug's own colour.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xF6, 0xD8, 0xC8), 5));
        p.drawEllipse(QPointF(170, 180), 74, 46);
        p.drawEllipse(QPointF(170, 180), 40, 24);
    }
    // Flowers come after the switch so that they lie over the specks and, in the garden, over the
    // stepping stones. Their centres stay between 20 and 300, away from the picture's edges.
    if (look.ground == G::Grass || look.ground == G::Forest || look.ground == G::Garden) {
        for (int i = 0; i < 7; ++i)
            scene::flower(p, QPointF(20 + r.next() * 280, 20 + r.next() * 280), 1.1,
                          i % 2 ? QColor(0xF6, 0xF0, 0xFA) : QColor(0xF8, 0xC6, 0xD4));
    }
    // The hearts flag adds hearts to whatever ground is chosen, while Petals gets them even
    // without the flag.
    if (look.ground == G::Petals || look.hearts) {
        for (int i = 0; i < 14; ++i)
            drawHeart(p, QPointF(r.next() * 320, r.next() * 320), 10 + r.next() * 8,
                      QColor(0xF6, 0xA8, 0xBE), false);
    }
}

// Drawn for the 28 x 24 canvas which the ground scene uses for each of its critters; the snail and
// the crab have to fit the same size.
void ladybug(QPainter& p) {
    scene::outline(p, 1.5);
    p.setBrush(QColor(0xE8, 0x6A, 0x5C));
    p.drawEllipse(QPointF(14, 12), 10, 9);
    p.setBrush(QColor(0x3B, 0x2A, 0x20));
    p.drawEllipse(QPointF(14, 3), 5, 4);
    p.drawLine(QPointF(14, 4), QPointF(14, 21));
    p.setPen(Qt::NoPen);
    for (const QPointF d : {QPointF(9, 10), QPointF(19, 10), QPointF(10, 16), QPointF(18, 16)})
        p.drawEllipse(d, 1.8, 1.8);
}

void snail(QPainter& p) {
    scene::outline(p, 1.5);
    p.setBrush(QColor(0xE8, 0xD8, 0xB8));
    QPainterPath body;
    body.moveTo(2, 20);
    body.quadTo(14, 14, 26, 20);
    body.lineTo(26, 22);
    body.lineTo(2, 22);
    body.closeSubpath();
    p.drawPath(body);
    p.drawLine(QPointF(23, 18), QPointF(26, 8));
    p.drawLine(QPointF(21, 18), QPointF(21, 9));
    p.setBrush(QColor(0xC8, 0x8A, 0x5A));
    // The shell is painted after the body and hides its middle. The three-quarter arc that follows
    // shares the shell's centre (12, 13) and reads as its spiral.
    p.drawEllipse(QPointF(12, 13), 9, 8);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(8, 9, 8, 8), 0, 270 * 16);
}

void crab(QPainter& p) {
    scene::outline(p, 1.5);
    p.setBrush(QColor(0xE8, 0x7A, 0x5C));
    // s mirrors the limbs about x = 14: the legs end at x 2 and 26, the claws sit at x 3 and 25.
    // The body is drawn after the loop so that it covers the inner ends of the legs.
    for (double s : {-1.0, 1.0}) {
        p.drawLine(QPointF(14 + s * 6, 16), QPointF(14 + s * 12, 22));
        p.drawEllipse(QPointF(14 + s * 11, 7), 3.5, 3);
    }
    p.drawEllipse(QPointF(14, 15), 9, 6);
    p.setBrush(QColor(0x3B, 0x2A, 0x20));
    p.drawEllipse(QPointF(11, 9), 1.3, 1.3);
    p.drawEllipse(QPointF(17, 9), 1.3, 1.3);
}

// A kite on its string, on a 60 x 200 canvas: the string runs out of the bottom of the view.
void kite(QPainter& p) {
    p.setPen(QPen(QColor(0x6B, 0x58, 0x4C, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath string;
    // The string and the tail both start at (30, 44), the lower tip of the diamond drawn further
    // down. Moving that tip means moving these two starting points as well.
    string.moveTo(30, 44);
    string.cubicTo(40, 90, 20, 140, 34, 200);
    p.drawPath(string);
    QPainterPath tail;
    tail.moveTo(30, 44);
    tail.quadTo(18, 60, 26, 74);
    p.drawPath(tail);
    for (int k = 0; k < 3; ++k)
        drawHeart(p, QPointF(22 + k * 2, 54 + k * 8), 6, ui::kOrange, false);
    scene::outline(p, 2);
    p.setBrush(ui::kRed.lighter(125));
    QPainterPath diamond;
    diamond.moveTo(30, 2);
    diamond.lineTo(48, 20);
    diamond.lineTo(30, 44);
    diamond.lineTo(12, 20);
    diamond.closeSubpath();
    p.drawPath(diamond);
    p.drawLine(QPointF(30, 2), QPointF(30, 44));
    p.drawLine(QPointF(12, 20), QPointF(48, 20));
}

// Three gulls gliding in a loose line, on a 120 x 60 canvas.
void gulls(QPainter& p) {
    p.setPen(QPen(QColor(0x5A, 0x60, 0x6C), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF at[] = {{20, 30}, {58, 16}, {96, 40}};
    for (const QPointF& c : at) {
        // Each gull is two arched strokes that meet at its centre c, so the points in the list
        // above are where the wings join.
        QPainterPath g;
        g.moveTo(c + QPointF(-12, -2));
        g.quadTo(c + QPointF(-6, -8), c);
        g.quadTo(c + QPointF(6, -8), c + QPointF(12, -2));
        p.drawPath(g);
    }
}

// A hot-air balloon, on a 70 x 100 canvas.
void hotAirBalloon(QPainter& p) {
    scene::outline(p, 2);
    p.setBrush(ui::kOrange.lighter(115));
    QPainterPath env;
    // The envelope, and the stripe painted over it, both close at (35, 74). The two ropes start at
    // that height and end at y 86, the top edge of the basket.
    env.moveTo(35, 74);
    env.cubicTo(8, 56, 2, 30, 10, 16);
    env.cubicTo(20, -2, 50, -2, 60, 16);
    env.cubicTo(68, 30, 62, 56, 35, 74);
    p.drawPath(env);
    p.setBrush(QColor(0xFF, 0xF4, 0xDC));
    QPainterPath stripe;
    stripe.moveTo(35, 74);
    stripe.cubicTo(26, 52, 24, 20, 35, 2);
    stripe.cubicTo(46, 20, 44, 52, 35, 74);
    p.drawPath(stripe);
    p.drawLine(QPointF(29, 74), QPointF(30, 86));
    p.drawLine(QPointF(41, 74), QPointF(40, 86));
    p.setBrush(QColor(0xA8, 0x7C, 0x5A));
    p.drawRoundedRect(QRectF(27, 86, 16, 12), 3, 3);
}

void leaf(QPainter& p, const QColor& c) {
    QPainterPath l;
    // The control points lie outside the 20-point-high canvas at y -2 and 20, but a quadratic
    // curve only goes part of the way to them: the edges pass through about y 3.5 and 14.5 halfway
    // along, so nothing is cut off.
    l.moveTo(2, 10);
    l.quadTo(12, -2, 26, 8);
    l.quadTo(14, 20, 2, 10);
    scene::outline(p, 1.5);
    p.setBrush(c);
    p.drawPath(l);
    p.drawLine(QPointF(4, 10), QPointF(22, 8));
}

void snowSheet(QPainter& p) {
    // Flakes on a 320 x 400 sheet that repeats every 80 points downwards.
    scene::Rng r{3};
    p.setPen(Qt::NoPen);
    // Flakes are placed only in the top 80 points, then each is copied five times to fill 5 x 80 =
    // 400. A flake at y 30 also appears at 110, 190, 270 and 350, and this repetition is what lets
    // the sheet scroll by 80 without a jump.
    for (int i = 0; i < 22; ++i) {
        const QPointF c(r.next() * 320, r.next() * 80);
        const double s = 1.5 + r.next() * 2.5;
        for (int rep = 0; rep < 5; ++rep) {
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawEllipse(c + QPointF(0, rep * 80), s, s);
        }
    }
}

void firework(QPainter& p, const QPointF& c, double r, const QColor& col) {
    p.save();
    p.setPen(QPen(col, 2.4, Qt::SolidLine, Qt::RoundCap));
    // Twelve rays, one every 30 degrees, run from 45% of the radius outwards and leave the middle
    // open. With r = 56 they span 25.2 to 56, which just fits the 120 x 120 picture around its
    // centre at 60.
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        p.drawLine(c + QPointF(r * 0.45 * std::cos(a), r * 0.45 * std::sin(a)),
                   c + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    p.restore();
}

}  // namespace

// Writes two timelines, background + "_1" for the sky and "_2" for the ground. In each, pictures
// are registered first because frames need the returned file name, layers are declared from the
// nearest to the farthest, and finish() comes last. The painters capture copies of what they need,
// so they do not depend on this function's locals.
void addSkyAndGround(Catalogue& c, const std::string& background, const SkyGroundLook& look) {
    {
        SceneBuilder sky(c, background + "_1", kSceneFrames);
        // By day something passes or hangs in the sky, each world its own; at night the sky
        // keeps still. The clouds are in view from the first frame to the last, and a plane or
        // the gulls cross right through, so both ends of the scene are a calm sky.
        if (!look.night) {
            using F = SkyGroundLook::Flyer;
            // The path is worked out before the picture exists, so the frames start with an empty
            // name that is filled in below. Only the chosen flyer's picture is registered.
            std::vector<SceneBuilder::Frame> flight;
            std::string pic;
            for (int i = 0; i < kSceneFrames; ++i) {
                // t is exactly 0 on the first frame and 1 on the last (23 / 23). Frames in the
                // timeline count from 1, hence i + 1 in the entries.
                const double t = double(i) / (kSceneFrames - 1);
                switch (look.flyer) {
                    case F::Plane:
                        // The picture is 70 wide, so x from -70 to 330 starts and ends just
                        // outside the 320-wide view, while y climbs from 220 to 100.
                        flight.push_back(
                            {i + 1, 1, std::round(-70 + 400 * t), std::round(220 - 120 * t), ""});
                        break;
                    case F::Kite:
                        // One sideways swing against two vertical ones traces a figure of eight,
                        // and the kite finishes where it began.
                        flight.push_back({i + 1, 1, std::round(190 + 10 * std::sin(t * 6.2832)),
                                          std::round(70 + 8 * std::sin(t * 12.566)), ""});
                        break;
                    case F::Gulls:
                        // Flying right to left, from 330 to -130, hides the 120-wide picture
                        // completely at both ends.
                        flight.push_back({i + 1, 1, std::round(330 - 460 * t),
                                          std::round(120 + 14 * std::sin(t * 6.2832)), ""});
                        break;
                    case F::Balloon:
                        // The balloon never leaves the view: it drifts 20 points right and rises
                        // from 200 to 110, slowing as it gets there.
                        flight.push_back({i + 1, 1, std::round(70 + 20 * t),
                                          std::round(200 - 90 * easeOut(t)), ""});
                        break;
                }
            }
            switch (look.flyer) {
                case F::Plane:
                    pic = sky.pic("plane", 70, 40,
                                  [](QPainter& p) { scene::plane(p, QPointF(35, 20), 1.2); });
                    break;
                case F::Kite:
                    pic = sky.pic("kite", 60, 200, kite);
                    break;
                case F::Gulls:
                    pic = sky.pic("gulls", 120, 60, gulls);
                    break;
                case F::Balloon:
                    pic = sky.pic("balloon", 70, 100, hotAirBalloon);
                    break;
            }
            for (auto& fr : flight)
                fr.pic = pic;
            // The plane has a layer name of its own and the other three flyers share one, so
            // anything that finds this layer by name has to know both.
            sky.frames(look.flyer == F::Plane ? "layer_plane" : "layer_flyer", flight);
        }
        if (look.snow) {
            const std::string snow = sky.pic("snow", 320, 400, snowSheet);
            // The sheet is 80 points taller than the view and moves from y -80 to 0, so it covers
            // the view throughout. The move equals the spacing of the repeated flakes, so both
            // ends look the same.
            sky.scroll("layer_snow", snow, 0, -80, 0, 80);
        }
        if (look.fireworks) {
            const std::string a = sky.pic("firework_a", 120, 120, [](QPainter& p) {
                firework(p, QPointF(60, 60), 56, QColor(0xFF, 0xD0, 0x60));
            });
            const std::string b = sky.pic("firework_b", 120, 120, [](QPainter& p) {
                firework(p, QPointF(60, 60), 40, QColor(0xFF, 0x8A, 0x9A));
            });
            // The bursts follow one another without overlap: frames 4 to 9, 10 to 17 and 18 to 24.
            // The first three frames stay dark, and the small burst is used twice.
            sky.frames("layer_fireworks",
                       {{4, 6, 30, 40, b}, {10, 8, 170, 30, a}, {18, 7, 90, 150, b}});
        }
        if (look.hearts) {
            const std::string h = sky.pic("heart_balloon", 40, 70, [](QPainter& p) {
                drawHeart(p, QPointF(20, 20), 32, QColor(0xF2, 0x8C, 0xA6));
                p.setPen(QPen(ui::kInk, 1.2));
                p.drawLine(QPointF(20, 36), QPointF(22, 68));
            });
            sky.drift("layer_heart", h, 220, 150, 10, 14, 1);
        }
        // Clouds gather from the edges of the view and settle.
        const QColor cloudCol =
            look.night ? QColor(0xB8, 0xB8, 0xD8, 170) : QColor(255, 255, 255, 235);
        const std::string cl = sky.pic("cloud", 120, 60, [cloudCol](QPainter& p) {
            scene::cloud(p, QPointF(56, 38), 1.6, cloudCol);
        });
        std::vector<SceneBuilder::Frame> left, right;
        for (int i = 0; i < kSceneFrames; ++i) {
            // Easing brings the clouds to rest on the held last frame. The left one moves from x
            // -10 to 40, the right one from 220 to 180.
            const double t = easeOut(double(i) / (kSceneFrames - 1));
            left.push_back({i + 1, 1, std::round(-10 + 50 * t), 40, cl});
            right.push_back({i + 1, 1, std::round(220 - 40 * t), 190, cl});
        }
        sky.frames("layer_cloud_left", left);
        sky.frames("layer_cloud_right", right);
        const std::string base =
            sky.pic("sky", 320, 320, [look](QPainter& p) { skyBase(p, look); });
        // The sky picture is opaque and fills the view, so it must be declared last, at the bottom
        // of the stack; any layer declared after it would be hidden.
        sky.still("layer_sky", base, 0, 0);
        sky.finish();
    }
    {
        SceneBuilder ground(c, background + "_2", kSceneFrames);
        using G = SkyGroundLook::Ground;
        const bool wintry = look.ground == G::Snow;
        // The name chosen here and the drawing chosen in the painter below are separate tests of
        // the same ground kind. A new critter needs a branch in both, or a picture will be
        // registered under another creature's name.
        const char* critter = wintry                     ? "flake"
                              : look.ground == G::Garden ? "snail"
                              : look.ground == G::Planks ? "crab"
                                                         : "ladybug";
        const G kind = look.ground;
        const std::string bug = ground.pic(critter, 28, 24, [wintry, kind](QPainter& p) {
            if (kind == G::Garden) {
                snail(p);
                return;
            }
            if (kind == G::Planks) {
                crab(p);
                return;
            }
            if (!wintry) {
                ladybug(p);
                return;
            }
            p.setPen(QPen(QColor(0x9F, 0xC4, 0xE0), 2, Qt::SolidLine, Qt::RoundCap));
            // Three strokes through the centre (14, 12), 60 degrees apart, make the six arms of a
            // snowflake.
            for (int k = 0; k < 3; ++k) {
                const double a = k * M_PI / 3;
                p.drawLine(QPointF(14 - 9 * std::cos(a), 12 - 9 * std::sin(a)),
                           QPointF(14 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
            }
        });
        std::vector<SceneBuilder::Frame> crawl, fall;
        for (int i = 0; i < kSceneFrames; ++i) {
            // The critter moves 3 points left per frame, from x 200 to 131, and its height
            // alternates between 220 and 221 to suggest steps.
            crawl.push_back({i + 1, 1, 200 - i * 3.0, 220.0 + (i % 2), bug});
            const double t = easeOut(double(i) / (kSceneFrames - 1));
            // The leaf starts at y -30, and being 20 high it is wholly above the view. It slows
            // down towards y 110 while swaying up to 30 points either side of x 80.
            fall.push_back({i + 1, 1, 80 + 30 * std::sin(i * 0.5), -30 + 140 * t, ""});
        }
        ground.frames("layer_critter", crawl);
        const QColor leafCol = look.groundDetail.lighter(115);
        const std::string lf =
            ground.pic("leaf", 28, 20, [leafCol](QPainter& p) { leaf(p, leafCol); });
        for (auto& f : fall)
            f.pic = lf;
        ground.frames("layer_leaf", fall);
        const std::string base =
            ground.pic("ground", 320, 320, [look](QPainter& p) { groundBase(p, look); });
        ground.still("layer_ground", base, 0, 0);
        ground.finish();
    }
}

}  // namespace dz::scenery_gen
