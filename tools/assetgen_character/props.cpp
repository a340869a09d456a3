/*
 * Draws the things the character holds or that appear around him, and effects such as stars or
 * steam. drawProps is meant to be called twice for a picture, with `back` true for the layer
 * behind him and false for the one in front; drawOne sorts each prop into its layer. Places come
 * from the skeleton's hands, head and figure, so props follow the pose, while p, q and effectPhase
 * set size, progress and movement. In the front layer prop2 is painted over prop, and the effect
 * over both.
 */
#include "props.h"

#include <QPainterPath>
#include <cmath>

#include "painting.h"
#include "palette.h"

namespace dz::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

QPainterPath circle(QPointF c, double r) {
    QPainterPath e;
    e.addEllipse(c, r, r);
    return e;
}

// `c` is the centre, not a corner, so props can be placed around a hand or another part by
// offsets.
QPainterPath rect(QPointF c, double w, double h, double radius) {
    QPainterPath r;
    r.addRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), radius, radius);
    return r;
}

// Ten corners 36 degrees apart, alternating between the full radius and 0.45 of it. The first is
// at -90 degrees, which points up because y runs downward.
QPainterPath star(QPointF c, double r) {
    QPainterPath s;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (i == 0)
            s.moveTo(pt);
        else
            s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

// `r` is a scale rather than a true radius: the tip lies r below `c` and the notch 0.4 r above it.
// The second curve mirrors the first, so a change to one needs the same change in the other.
QPainterPath heart(QPointF c, double r) {
    QPainterPath h;
    h.moveTo(c + QPointF(0, r));
    h.cubicTo(c + QPointF(-r * 1.6, -r * 0.2), c + QPointF(-r * 0.6, -r * 1.3),
              c + QPointF(0, -r * 0.4));
    h.cubicTo(c + QPointF(r * 0.6, -r * 1.3), c + QPointF(r * 1.6, -r * 0.2), c + QPointF(0, r));
    return h;
}

void stroke(QPainter& p, const QPainterPath& path, const QColor& c, double w) {
    // Saving and restoring keeps the pen and brush set here from leaking into whatever the caller
    // paints next.
    p.save();
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void flat(QPainter& p, const QPainterPath& path, QColor c) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.restore();
}

// `local` is in the head's own coordinates, so the point moves with every turn, shift or stretch
// of the head. An offset added to the result instead stays upright in the picture, and the callers
// use both ways on purpose.
QPointF headPoint(const Skeleton& s, QPointF local) {
    return s.head.map(local);
}
QPointF mouthOf(const Pose& pose, const Skeleton& s) {
    // In side view the mouth sits 22 points to the left, the way he faces. From the front it is on
    // the middle line.
    return headPoint(s, pose.facing == Facing::Side ? QPointF(-22, -14) : QPointF(0, -14));
}

const QColor kPaper{0xF4, 0xF1, 0xE8};
const QColor kPink{0xF7, 0x8F, 0xB8};
const QColor kGreen{0x6F, 0xA8, 0x4A};
const QColor kYellow{0xF6, 0xD3, 0x4A};
const QColor kWood{0xB9, 0x7A, 0x45};
const QColor kSick{0xA9, 0xC4, 0x5A};

void drawNewspaper(QPainter& p, const Pose& pose, const Skeleton& s) {
    const QPointF a = handL(s), b = handR(s);
    const QPointF mid = (a + b) / 2;
    // The sheet spans the hands with 7 points to spare on each side: fists 40 apart give 54. The
    // minimum of 16 keeps a visible strip when the hands meet.
    const double w = std::max(16.0, std::abs(b.x() - a.x()) + 14);
    const double h = 14 + 30 * pose.p;
    // The centre rises by half the height, so the lower edge stays 6 points below the hands and
    // the paper opens upward, from 14 points high at p = 0 to 44 at p = 1.
    QPainterPath sheet = rect(mid + QPointF(0, -h / 2 + 6), w, h, 2);
    fillShaded(p, sheet, kPaper, shadeOf(kPaper, 90), 2.5);
    p.save();
    // The fold and the rows of print are confined to the sheet, and the restore at the end lifts
    // the clip again.
    p.setClipPath(sheet);
    const QRectF r = sheet.boundingRect();
    QPen ink(QColor(0x8A, 0x80, 0x76), 1.6);
    p.setPen(ink);
    p.drawLine(QPointF(r.center().x(), r.top() + 2), QPointF(r.center().x(), r.bottom() - 2));
    for (double y = r.top() + 6; y < r.bottom() - 3; y += 5) {
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.center().x() - 3, y));
        p.drawLine(QPointF(r.center().x() + 3, y), QPointF(r.right() - 4, y));
    }
    // The headline bar on the left page appears only once the paper is more than half open.
    if (pose.p > 0.5) {
        p.setBrush(QColor(0x8A, 0x80, 0x76));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(r.left() + 4, r.top() + 3, r.width() / 2 - 8, 4));
    }
    p.restore();
}

void drawBubble(QPainter& p, const Pose& pose, const Skeleton& s) {
    const QPointF m = mouthOf(pose, s);
    if (pose.p > 1.5) {
        // Burst: scraps of gum over the face.
        for (int i = 0; i < 7; ++i) {
            // Seven scraps evenly spaced on an ellipse centred 12 points above the mouth. Their
            // radii cycle through 3.5, 4.5 and 5.5 by index, so the burst looks the same in each
            // picture with the same pose.
            const double a = i * 2 * kPi / 7 + 0.3;
            const QPointF c = m + QPointF(std::cos(a) * 20, std::sin(a) * 16 - 12);
            fillOutlined(p, circle(c, 3.5 + (i % 3)), kPink, 1.6);
        }
        fillOutlined(p, circle(m, 5), kPink, 1.8);
        return;
    }
    // The radius grows from 3 at p = 0 to 27 at p = 1, while the centre moves up only from 1.7 to
    // 0.7 points below the mouth. The bubble therefore swells over the face rather than away from
    // it.
    const double r = 3 + 24 * pose.p;
    const QPointF c = m + QPointF(0, 2 - r * 0.1);
    QColor fill = kPink;
    fill.setAlphaF(0.92);
    fillOutlined(p, circle(c, r), fill, 2.0);
    flat(p, circle(c + QPointF(-r * 0.4, -r * 0.4), std::max(1.0, r * 0.18)),
         QColor(255, 255, 255, 200));
}

void drawVuvuzela(QPainter& p, const Pose& pose, const Skeleton& s) {
    const QPointF m = mouthOf(pose, s);
    // The offset is added after the head's mapping, so the horn starts at the mouth wherever the
    // head goes but keeps its direction in the picture.
    const QPointF end = m + QPointF(44, 14);
    QPainterPath horn;
    horn.moveTo(m + QPointF(0, -2));
    horn.lineTo(end + QPointF(0, -11));
    horn.quadTo(end + QPointF(5, 0), end + QPointF(0, 11));
    horn.lineTo(m + QPointF(0, 2));
    horn.closeSubpath();
    fillShaded(p, horn, kYellow, shadeOf(kYellow), 3);
    // The bell's opening is painted after the horn and covers its curved end.
    fillOutlined(p, QPainterPath([&] {
                     QPainterPath e;
                     e.addEllipse(end, 4, 11);
                     return e;
                 }()),
                 shadeOf(kYellow, 75), 2.2);
    if (pose.p > 0) {
        for (int i = -1; i <= 1; ++i) {
            QPainterPath blast;
            // The three blast lines start further out and grow longer with p: at p = 1 they begin
            // 13 points beyond the bell and reach 14 further, the outer two spreading up and down.
            const QPointF o = end + QPointF(9 + 4 * pose.p, i * 9);
            blast.moveTo(o);
            blast.lineTo(o + QPointF(8 + 6 * pose.p, i * 5));
            strokeOutline(p, blast, 2.4);
        }
    }
}

void drawCamera(QPainter& p, const Pose& pose, const Skeleton& s) {
    const QPointF c = (handL(s) + handR(s)) / 2 + QPointF(0, -4);
    fillShaded(p, rect(c, 30, 20, 4), QColor(0x4A, 0x4E, 0x58), QColor(0x34, 0x37, 0x3F), 2);
    fillOutlined(p, circle(c + QPointF(0, 1), 6.5), QColor(0x9A, 0xC8, 0xE8), 2.0);
    fillOutlined(p, rect(c + QPointF(9, -11), 7, 4, 1), QColor(0xDD, 0xDD, 0xDD), 1.6);
    // The wide translucent star goes first, so the small, nearly opaque one stays bright in the
    // middle of the glow.
    if (pose.p > 0.5) {
        QColor glow(255, 255, 220, 170);
        flat(p, star(c + QPointF(9, -14), 26), glow);
        flat(p, star(c + QPointF(9, -14), 12), QColor(255, 255, 255, 240));
    }
}

void drawUmbrella(QPainter& p, const Pose& pose, const Skeleton& s) {
    const QPointF h = handR(s);
    // The top is a fixed step from the hand, so the umbrella travels with the fist but doesn't
    // tilt with the arm.
    const QPointF top = h + QPointF(-6, -72);
    QPainterPath shaft;
    shaft.moveTo(h + QPointF(0, 6));
    shaft.quadTo(h + QPointF(5, 10), h + QPointF(7, 4));
    shaft.moveTo(h);
    shaft.lineTo(top);
    strokeOutline(p, shaft, 2.6);
    const double open = pose.p;
    // Opening widens the canopy from 12 to 60 points on each side and raises its dome from 8 to
    // 28. Its outer ends come up from 38 points below the top to 6, turning a narrow furled shape
    // into a wide one.
    const double w = 12 + 48 * open;
    const double depth = 8 + 20 * open;
    QPainterPath canopy;
    canopy.moveTo(top + QPointF(-w, depth * (1 - open) + 6 * open + (1 - open) * 30));
    canopy.quadTo(top + QPointF(-w, -depth), top + QPointF(0, -depth));
    canopy.quadTo(top + QPointF(w, -depth),
                  top + QPointF(w, depth * (1 - open) + 6 * open + (1 - open) * 30));
    // Goes back along the lower edge from right to left in seven scallops. At w = 60 their ends
    // are about 17 points apart, and each control point lies halfway between two of them, raised
    // by 6 when open. Closing the path joins the last one to the left end where the canopy began.
    for (int i = 3; i >= -3; --i) {
        const QPointF e = top + QPointF(i * w / 3.5, 6 * open + (1 - open) * 30);
        canopy.quadTo(e + QPointF(w / 7, -6 * open), e);
    }
    canopy.closeSubpath();
    const QColor c(0x5B, 0x8F, 0xD8);
    fillShaded(p, canopy, c, shadeOf(c, 80), 4);
    fillOutlined(p, circle(top + QPointF(0, -depth - 2), 2.5), c, 1.8);
}

void drawRain(QPainter& p, const Pose& pose, bool umbrellaOpen) {
    const QColor drop(0x7E, 0xC8, 0xF0, 220);
    p.save();
    // Cuts a block out of the clip from x = -58 to 52 and from y = -160 down to the ground, so no
    // drop is seen beneath the canopy. The block is fixed in the picture and doesn't follow the
    // hand.
    if (umbrellaOpen) {
        QPainterPath keep;
        keep.addRect(QRectF(-300, -400, 600, 460));
        keep -= [] {
            QPainterPath c;
            c.addRect(QRectF(-58, -160, 110, 160));
            return c;
        }();
        p.setClipPath(keep);
    }
    for (int i = 0; i < 26; ++i) {
        // The multipliers and remainders scatter the drops without random numbers, so frames match
        // from run to run. As q goes from 0 to 1 each drop falls the full 200 points and wraps to
        // its starting height, which lets the rain loop without a jump.
        const double x = -70 + std::fmod(i * 37.0, 140.0);
        const double y = -200 + std::fmod(i * 53.0 + pose.q * 200.0, 200.0);
        QPainterPath d;
        d.moveTo(x, y);
        d.lineTo(x - 2, y + 9);
        stroke(p, d, drop, 2.0);
    }
    p.restore();
}

// Used by both the glow and the lantern, which are painted in different layers and must stay
// centred on each other.
QPointF lanternAt(const Skeleton& s) {
    return handR(s) + QPointF(0, 14);
}

// The glow lies behind him, so it lights the dark without washing him out.
void drawLanternGlow(QPainter& p, const Pose& pose, const Skeleton& s) {
    // Four translucent discs on one centre add up to a light that fades outward. At p = 0 their
    // radii run from 54 down to 24, at p = 1 from 62 down to 26, each disc also becoming a little
    // less transparent.
    for (int i = 4; i >= 1; --i) {
        QColor g(255, 236, 150, static_cast<int>(28 + 10 * pose.p));
        flat(p, circle(lanternAt(s), 14 + i * (10 + 2 * pose.p)), g);
    }
}

void drawLantern(QPainter& p, const Skeleton& s) {
    const QPointF h = handR(s);
    const QPointF c = lanternAt(s);
    QPainterPath handle;
    handle.moveTo(h);
    handle.lineTo(c + QPointF(0, -8));
    strokeOutline(p, handle, 2.0);
    fillShaded(p, rect(c, 12, 15, 3), QColor(0xFF, 0xE8, 0x8A), QColor(0xF0, 0xC8, 0x50), 2);
    fillOutlined(p, rect(c + QPointF(0, -8.5), 14, 3.5, 1.5), QColor(0x55, 0x55, 0x5A), 1.8);
    fillOutlined(p, rect(c + QPointF(0, 8.5), 14, 3.5, 1.5), QColor(0x55, 0x55, 0x5A), 1.8);
}

void drawKendama(QPainter& p, const Pose& pose, const Skeleton& s) {
    const QPointF h = handR(s);
    QPainterPath stick;
    stick.moveTo(h + QPointF(0, 8));
    stick.lineTo(h + QPointF(0, -10));
    strokeOutline(p, stick, 2.0);
    fillOutlined(p, rect(h + QPointF(0, -11), 14, 4, 2), kWood, 2.0);
    const QPointF cup = h + QPointF(0, -14);
    // At p = 0 and q = 0 the centre is 7 points above the cup, so the ball of radius 7 just rests
    // on it. At p = 1 it is 77 above.
    const QPointF ball = cup + QPointF(pose.q * 14, -7 - 70 * pose.p);
    QPainterPath string;
    string.moveTo(h + QPointF(0, 2));
    // The string bows sideways less as the ball rises: its control point is 18 points off the
    // middle at p = 0 and 4 at p = 1.
    string.quadTo((h + ball) / 2 + QPointF(14 * (1 - pose.p) + 4, 10), ball);
    stroke(p, string, palette::kOutline, 1.2);
    fillShaded(p, circle(ball, 7), palette::kShirt, shadeOf(palette::kShirt), 2);
}

void drawFood(QPainter& p, const Skeleton& s) {
    const QPointF h = handR(s);
    QPainterPath bone;
    bone.moveTo(h + QPointF(2, 4));
    bone.lineTo(h + QPointF(-4, 10));
    strokeOutline(p, bone, 5.5);
    // The narrower light stroke on top leaves the edges of the stroke beneath it showing as a rim.
    stroke(p, bone, QColor(0xF8, 0xF2, 0xE2), 3.0);
    QPainterPath meat;
    meat.addEllipse(h + QPointF(5, -8), 9, 12);
    fillShaded(p, meat, QColor(0xC8, 0x72, 0x3A), QColor(0xA8, 0x58, 0x28), 3);
}

void drawBoneAt(QPainter& p, QPointF c, double angle) {
    p.save();
    // Moving before turning makes the bone spin about its own middle. In the opposite order it
    // would swing around the painter's origin.
    p.translate(c);
    p.rotate(angle);
    QPainterPath b;
    b.addRoundedRect(QRectF(-8, -2, 16, 4), 2, 2);
    b.addEllipse(QPointF(-8, -2.5), 2.8, 2.8);
    b.addEllipse(QPointF(-8, 2.5), 2.8, 2.8);
    b.addEllipse(QPointF(8, -2.5), 2.8, 2.8);
    b.addEllipse(QPointF(8, 2.5), 2.8, 2.8);
    fillOutlined(p, b.simplified(), QColor(0xF8, 0xF2, 0xE2), 1.8);
    p.restore();
}

// The bed seen from the foot of it: mattress, headboard and pillow behind him, the blanket over
// him from the feet up to the chin as `p` goes from 0 to 1. He lies with his head on the pillow
// on the user's left (see the lying pose in bed).
void drawBed(QPainter& p, const Pose& pose, bool back) {
    // The back half takes nothing from the pose, so the bed stands still while he moves. The front
    // half is only the blanket.
    if (back) {
        const QColor frame(0xA8, 0x70, 0x48);
        // Everything stands on the ground line; the mattress's top is at 13.5 points.
        fillShaded(p, rect(QPointF(-86, -27.5), 14, 52, 4), frame, shadeOf(frame), 2);
        fillShaded(p, rect(QPointF(2, -7.5), 164, 12, 4), QColor(0xF0, 0xEC, 0xF8),
                   QColor(0xDA, 0xD4, 0xE8), 3);
        QPainterPath pillow;
        pillow.addRoundedRect(QRectF(-78, -34, 58, 26), 12, 12);
        fillShaded(p, pillow, Qt::white, QColor(0xE6, 0xE6, 0xF0), 3);
        return;
    }
    if (pose.p <= 0)
        return;
    const double right = 82, chin = 4;
    // The right edge stays at the feet and the left one travels toward the chin: 82 at p = 0, 43
    // at p = 0.5 and 4 at p = 1. The cap keeps larger values from pulling it over his face.
    const double left = right - (right - chin) * std::min(1.0, pose.p);
    QPainterPath blanket;
    blanket.moveTo(left, -64);
    blanket.quadTo(right - 4, -74, right + 4, -56);
    blanket.lineTo(right + 6, -6);
    blanket.lineTo(left - 4, -6);
    blanket.quadTo(left - 8, -36, left, -64);
    const QColor c(0x8C, 0xB8, 0xE0);
    fillShaded(p, blanket, c, shadeOf(c, 85), 3);
    p.save();
    p.setClipPath(blanket);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2));
    // Stripes are counted from the fixed right edge, so they stay put and more of them appear as
    // the blanket is drawn up. Their ends overrun it, and the clip trims them to its curved
    // outline.
    for (double x = right - 8; x > left; x -= 14)
        p.drawLine(QPointF(x, -76), QPointF(x, -4));
    p.restore();
    // The turned-down hem under his chin.
    if (pose.p > 0.9) {
        QPainterPath hem;
        hem.addRoundedRect(QRectF(left - 5, -66, 9, 60), 4, 4);
        fillShaded(p, hem, QColor(0xF0, 0xEC, 0xF8), QColor(0xDA, 0xD4, 0xE8), 2);
    }
}

// The hand is passed in because the bottle can be in either one. The mist follows pose.p in both
// cases.
void drawSpray(QPainter& p, const Pose& pose, QPointF h) {
    fillShaded(p, rect(h + QPointF(0, -2), 10, 18, 3), QColor(0x7E, 0xC8, 0xF0),
               QColor(0x5E, 0xA8, 0xD0), 2);
    fillOutlined(p, rect(h + QPointF(-2, -14), 9, 6, 1.5), Qt::white, 1.8);
    if (pose.p > 0) {
        // A fan of mist from the nozzle toward the glass in front of him.
        for (int i = 0; i < 12; ++i) {
            // The six directions run from about -171 to -125 degrees, to the left and upward.
            // Droplets 0 to 5 form the near row and 6 to 11 repeat the angles as a farther row of
            // bigger ones. At p = 1 the rows are 25 and 34 points from the nozzle.
            const double a = -kPi * 0.95 + (i % 6) * 0.16;
            const double r = (i < 6 ? 9 : 18) + 16 * pose.p;
            const QPointF d = h + QPointF(-6, -15) + QPointF(std::cos(a), std::sin(a)) * r;
            flat(p, circle(d, (i < 6 ? 2 : 3) * (0.6 + 0.6 * pose.p)),
                 QColor(0x7E, 0xC8, 0xF0, 170));
        }
    }
}

void drawCloth(QPainter& p, QPointF h) {
    QPainterPath c;
    c.moveTo(h + QPointF(-9, -7));
    c.quadTo(h + QPointF(0, -11), h + QPointF(9, -6));
    c.lineTo(h + QPointF(8, 9));
    c.quadTo(h + QPointF(0, 12), h + QPointF(-8, 8));
    c.closeSubpath();
    fillShaded(p, c, kYellow, shadeOf(kYellow), 2.5);
}

void drawImpact(QPainter& p, const Pose& pose, const Skeleton& s) {
    if (pose.p <= 0)
        return;
    // Marks around the fist where it meets the glass; it is drawn large there.
    const QPointF h = handR(s);
    for (int i = 0; i < 8; ++i) {
        // Eight marks 45 degrees apart, turned by 0.4 so that none is exactly level or upright. As
        // p grows to 1 they move out and lengthen, ending up between 16 and 26 points from the
        // fist.
        const double a = i * kPi / 4 + 0.4;
        QPainterPath l;
        l.moveTo(h + QPointF(std::cos(a), std::sin(a)) * (13 + 3 * pose.p));
        l.lineTo(h + QPointF(std::cos(a), std::sin(a)) * (18 + 8 * pose.p));
        stroke(p, l, QColor(0xFF, 0xFF, 0xFF, 230), 2.4);
        // The thin dark line goes over the wider white one, giving each mark a core and light
        // edges.
        stroke(p, l, QColor(0x3B, 0x2A, 0x20, 120), 1.0);
    }
}

void drawCloud(QPainter& p, const Pose& pose, const Skeleton& s) {
    if (pose.p <= 0)
        return;
    // The seat follows the whole figure's movement, but the offsets below are added in picture
    // directions, so the cloud rises straight up even when he is tilted.
    const QPointF seat = s.figure.map(QPointF(0, -34));
    const QColor c(0xB8, 0xCC, 0x7A, 200);
    for (int i = 0; i < 5; ++i) {
        const double side = i % 2 ? 1 : -1;
        // Even puffs go left and odd ones right, later ones farther and higher. At p = 1 the last,
        // i = 4, is 54 points to the left and 14 above the seat with a radius of 10. Radii stay
        // above 2, because p is positive here.
        const QPointF o = seat + QPointF(side * (14 + 10 * i * pose.p), 10 - 6 * i * pose.p);
        flat(p, circle(o, 6 + 8 * pose.p - i), c);
    }
    for (int i = 0; i < 3; ++i) {
        QPainterPath w;
        const QPointF o = seat + QPointF(-30 + i * 30, -4 - 14 * pose.p);
        w.moveTo(o);
        w.quadTo(o + QPointF(4, -5), o + QPointF(0, -10));
        w.quadTo(o + QPointF(-4, -15), o + QPointF(0, -20));
        stroke(p, w, QColor(0x7A, 0x8A, 0x40), 1.8);
    }
}

void drawPuke(QPainter& p, const Pose& pose, const Skeleton& s) {
    if (pose.p <= 0)
        return;
    const QPointF m = mouthOf(pose, s);
    QPainterPath stream;
    stream.moveTo(m + QPointF(-5, 0));
    // All the lower points scale with p, so the stream grows out of the mouth, drifting left as it
    // falls. At p = 1 it ends 60 points below the mouth.
    stream.cubicTo(m + QPointF(-10, 20 * pose.p), m + QPointF(-14, 40 * pose.p),
                   m + QPointF(-18, 60 * pose.p));
    stream.lineTo(m + QPointF(-6, 60 * pose.p));
    stream.cubicTo(m + QPointF(-4, 40 * pose.p), m + QPointF(0, 20 * pose.p), m + QPointF(5, 0));
    stream.closeSubpath();
    fillOutlined(p, stream, kSick, 2.0);
    if (pose.p > 0.8) {
        QPainterPath pool;
        // The pool lies at the ground, whatever the height of the mouth, and is centred under the
        // stream's end, midway between -18 and -6. It waits until the stream is nearly at full
        // length.
        pool.addEllipse(QPointF(m.x() - 12, -2), 18 * pose.p, 4);
        fillOutlined(p, pool, kSick, 2.0);
    }
}

void drawEffect(QPainter& p, const Pose& pose, const Skeleton& s) {
    const double ph = pose.effectPhase;
    const QPointF top = headPoint(s, QPointF(0, -82));
    switch (pose.effect) {
        case Effect::None:
        // Tears shares the empty case: this function draws nothing for it.
        case Effect::Tears:
            break;
        case Effect::Stars:
            for (int i = 0; i < 3; ++i) {
                // The stars are a third of a turn apart on a flattened ellipse, which reads as
                // circling above the head. One unit of phase is a full turn, so a loop from 0 to 1
                // closes.
                const double a = ph * 2 * kPi + i * 2 * kPi / 3;
                const QPointF c = top + QPointF(std::cos(a) * 28, std::sin(a) * 7 + 4);
                fillOutlined(p, star(c, 6.5), kYellow, 1.8);
            }
            break;
        case Effect::Zzz: {
            // They rise from above the head, standing or lying, never across the face.
            const QPointF above = headPoint(s, QPointF(0, -37)) + QPointF(6, -48);
            for (int i = 0; i < 3; ++i) {
                // Each letter runs the same path a third of a cycle after another: at phase 0.5
                // the three are at 0.5, 0.83 and 0.17. While t grows a letter rises 30 points and
                // doubles in size, then starts again at the bottom.
                const double t = std::fmod(ph + i / 3.0, 1.0);
                const double sz = 4 + 4 * t;
                const QPointF c = above + QPointF(16 * t, -30 * t);
                QPainterPath z;
                z.moveTo(c + QPointF(-sz, -sz));
                z.lineTo(c + QPointF(sz, -sz));
                z.lineTo(c + QPointF(-sz, sz));
                z.lineTo(c + QPointF(sz, sz));
                strokeOutline(p, z, 2.2);
            }
            break;
        }
        case Effect::Sweat: {
            // The slide is added before the head's mapping, so the drop runs down along the head
            // even when it is tilted.
            const QPointF c = headPoint(s, QPointF(26, -52 + 10 * std::fmod(ph, 1.0)));
            QPainterPath d;
            d.moveTo(c + QPointF(0, -6));
            d.quadTo(c + QPointF(5, 2), c + QPointF(0, 4));
            d.quadTo(c + QPointF(-5, 2), c + QPointF(0, -6));
            fillOutlined(p, d, palette::kTears, 1.8);
            break;
        }
        case Effect::Anger: {
            const QPointF c = headPoint(s, QPointF(20, -60));
            const QColor red(0xE0, 0x30, 0x30);
            for (int i = 0; i < 4; ++i) {
                p.save();
                p.translate(c);
                // One curved corner is repeated at quarter turns around the same point. The state
                // is restored in each pass, otherwise the moves and turns would pile up.
                p.rotate(i * 90 + 45);
                QPainterPath v;
                v.moveTo(2, -5 - 2 * ph);
                v.quadTo(2, -2, 5 + 2 * ph, -2);
                stroke(p, v, red, 2.6);
                p.restore();
            }
            break;
        }
        case Effect::Hearts:
            for (int i = 0; i < 3; ++i) {
                const double t = std::fmod(ph + i / 3.0, 1.0);
                // Each heart keeps its own column, at -24, 0 or 24, and they are a third of a
                // cycle apart, so they rise one after another instead of in a row.
                const QPointF c = top + QPointF(-24 + 24 * i, 10 - 36 * t);
                fillOutlined(p, heart(c, 5 + 2 * t), QColor(0xF0, 0x5A, 0x7A), 1.8);
            }
            break;
        case Effect::Swirl: {
            QPainterPath sw;
            // Thirty steps of 0.4 radians make almost two turns. The spiral widens from 2 to 23
            // points sideways but only from 1 to 10 in height, so it looks flat, and the phase
            // spins it.
            for (int i = 0; i <= 30; ++i) {
                const double a = ph * 2 * kPi + i * 0.4;
                const QPointF pt =
                    top + QPointF(std::cos(a) * (2 + i * 0.7), std::sin(a) * (1 + i * 0.3));
                if (i == 0)
                    sw.moveTo(pt);
                else
                    sw.lineTo(pt);
            }
            strokeOutline(p, sw, 2.0);
            break;
        }
        case Effect::Note:
            for (int i = 0; i < 2; ++i) {
                // The two notes are half a cycle apart, one on each side of the head, each swaying
                // by up to 6 points as it rises.
                const double t = std::fmod(ph + i * 0.5, 1.0);
                const QPointF c = top + QPointF(-30 + 60 * i + 6 * std::sin(t * 6), 8 - 30 * t);
                p.save();
                p.setPen(Qt::NoPen);
                p.setBrush(palette::kOutline);
                p.drawEllipse(c, 4, 3);
                p.restore();
                QPainterPath stem;
                stem.moveTo(c + QPointF(3.5, 0));
                stem.lineTo(c + QPointF(3.5, -14));
                stem.lineTo(c + QPointF(9, -10));
                strokeOutline(p, stem, 2.0);
            }
            break;
        case Effect::Wiggle: {
            const double side = ph < 0.5 ? -1 : 1;
            for (int i = 0; i < 2; ++i) {
                // The arcs are placed through the figure's mapping, so they keep to the seat when
                // he tilts. The outer one is slightly shorter than the inner.
                const QPointF c = s.figure.map(QPointF(side * (27 + 6 * i), -36));
                QPainterPath arc;
                arc.moveTo(c + QPointF(0, -7 + i));
                arc.quadTo(c + QPointF(side * 4, 0), c + QPointF(0, 7 - i));
                strokeOutline(p, arc, 2.0);
            }
            break;
        }
        case Effect::Steam:
            for (int i = -1; i <= 1; ++i) {
                // Adding 1 to i makes the delays 0, a third and two thirds. Each puff grows from
                // radius 5 to 9 while its opacity falls from 200 to 50.
                const double t = std::fmod(ph + (i + 1) / 3.0, 1.0);
                flat(p, circle(top + QPointF(i * 16, 6 - 22 * t), 5 + 4 * t),
                     QColor(255, 255, 255, 200 - 150 * t));
            }
            break;
    }
}

// `second` only chooses the hand, and only the spray bottle and the cloth use that choice; the
// other props have fixed places. Props with something in the back layer are handled before the
// early return for `back`, and a new one of that kind belongs there too.
void drawOne(QPainter& p, Prop prop, const Pose& pose, const Skeleton& s, bool back, bool second) {
    const QPointF hand = second ? handL(s) : handR(s);
    if (prop == Prop::Bed) {
        drawBed(p, pose, back);
        return;
    }
    if (prop == Prop::Vine) {
        if (!back)
            return;
        // Held, it runs up from the fists; let go, it hangs free with its end at (q, -p).
        const QPointF end =
            pose.p > 0 ? QPointF(pose.q, -pose.p) : (handL(s) + handR(s)) / 2 + QPointF(0, 10);
        QPainterPath vine;
        vine.moveTo(end);
        // Runs 600 points up from its lower end, whether held or free, so its top is far above
        // him.
        vine.lineTo(end + QPointF(0, -600));
        strokeTube(p, vine, 4, kGreen);
        for (int i = 1; i < 8; ++i) {
            // Seven leaves on alternating sides, from 56 to 212 points above the end. They are
            // measured from it, so they travel with the vine.
            const QPointF leaf = end + QPointF(i % 2 ? 5 : -5, -30 - i * 26);
            QPainterPath l;
            l.addEllipse(leaf + QPointF(i % 2 ? 4 : -4, 0), 6, 3);
            fillOutlined(p, l, QColor(0x8C, 0xC0, 0x5C), 1.6);
        }
        return;
    }
    // Only the glow is done here; in the front pass the lantern itself goes on to the switch.
    if (prop == Prop::Lantern && back) {
        drawLanternGlow(p, pose, s);
        return;
    }
    if (back)
        return;
    switch (prop) {
        case Prop::Newspaper:
            drawNewspaper(p, pose, s);
            break;
        case Prop::GumPack:
            fillOutlined(p, rect(handR(s) + QPointF(0, -6), 6, 14, 1.5), QColor(0x7E, 0xD0, 0x9A),
                         1.8);
            break;
        case Prop::Bubble:
            drawBubble(p, pose, s);
            break;
        case Prop::Vuvuzela:
            drawVuvuzela(p, pose, s);
            break;
        case Prop::Camera:
            drawCamera(p, pose, s);
            break;
        case Prop::Umbrella:
            drawUmbrella(p, pose, s);
            break;
        case Prop::Rain:
            // The dry space needs the umbrella to be the first prop, because p is then its
            // opening, and more than 0.6 open. Rain then sits in prop2 and takes its phase from q.
            drawRain(p, pose, pose.prop == Prop::Umbrella && pose.p > 0.6);
            break;
        case Prop::Lantern:
            drawLantern(p, s);
            break;
        case Prop::Kendama:
            drawKendama(p, pose, s);
            break;
        case Prop::Food:
            drawFood(p, s);
            break;
        case Prop::Bone: {
            const QPointF m = mouthOf(pose, s);
            const double t = pose.q;
            // The sine lifts the bone in an arc while it drifts left and turns twice. At t = 0.5
            // it is 30 points left of the mouth and 24 above it, at t = 1 it is 50 left and 12
            // below.
            drawBoneAt(p, m + QPointF(-10 - 40 * t, -30 * std::sin(t * kPi) + 12 * t), 360 * t * 2);
            break;
        }
        case Prop::Spray:
            drawSpray(p, pose, hand);
            break;
        case Prop::Cloth:
            drawCloth(p, hand);
            break;
        case Prop::Glass:
            // What is painted for this prop is the ring of marks around the right fist, and only
            // while p is above 0.
            drawImpact(p, pose, s);
            break;
        case Prop::Cloud:
            drawCloud(p, pose, s);
            break;
        case Prop::Puke:
            drawPuke(p, pose, s);
            break;
        case Prop::Heart: {
            // The rise is in head coordinates, so the heart leaves along the head's own axis: 20
            // points farther at q = 1, and 3 points larger.
            const QPointF c = headPoint(s, QPointF(-6, -96 - 20 * pose.q));
            fillOutlined(p, heart(c, 7 + 3 * pose.q), QColor(0xF0, 0x5A, 0x7A), 2.0);
            break;
        }
        case Prop::Lipstick: {
            // Capping q at 1 keeps the opacity within the 0 to 255 that QColor accepts.
            QColor lip(0xE0, 0x40, 0x60, static_cast<int>(255 * std::min(1.0, pose.q)));
            const QPointF c = headPoint(s, QPointF(0, -14));
            QPainterPath l;
            l.addEllipse(c + QPointF(-4, 0), 5, 3.5);
            l.addEllipse(c + QPointF(4, 0), 5, 3.5);
            flat(p, l.simplified(), lip);
            break;
        }
        case Prop::Pebble: {
            const QPointF h = handR(s);
            const double t = pose.q;
            // The pebble moves up and to the left while its radius grows from 2.5 to 11.5, which
            // makes it seem to fly toward the viewer.
            fillOutlined(p, circle(h + QPointF(-20 * t, -40 * t), 2.5 + 9 * t),
                         QColor(0x9A, 0x9A, 0xA0), 2.0);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void drawProps(QPainter& p, const Pose& pose, const Skeleton& s, bool back) {
    drawOne(p, pose.prop, pose, s, back, false);
    // The same prop in both slots is drawn once, for the first slot, so this can't put a cloth in
    // each hand.
    if (pose.prop2 != pose.prop)
        drawOne(p, pose.prop2, pose, s, back, true);
    // Effects belong to the front pass alone; without this test they would be painted twice, once
    // behind him.
    if (!back)
        drawEffect(p, pose, s);
}

}  // namespace dz::assetgen
