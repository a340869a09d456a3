/*
 * Turns a pose into a jointed figure and paints it one part at a time. skeletonOf converts the
 * pose's angles and offsets into three nested transforms (figure, upper body, head) and joint
 * positions inside them; drawPart rebuilds that skeleton on each call and hands it to the painter
 * of one part, so nothing is kept between calls. The functions reach, rested and planted adjust a
 * pose before it is drawn, measuring on the same skeleton. The sizes in contactPoints repeat those
 * in the painters, so a shape changed in one place must be changed in the other.
 */
#include "rig.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "painting.h"
#include "palette.h"
#include "props.h"

namespace dz::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Lengths in points at armLen 1. With the hips at -40 and straight legs, the ankles land at -40 +
// 19 + 18 = -3, which is what the sole lift below counts on.
constexpr double kUpperArm = 17, kForearm = 16;
constexpr double kThigh = 19, kShin = 18;
constexpr double kHipY = -40;
// The figure is drawn with its ankles 3 points above the origin; lifted by this, the soles of a
// standing pose rest on the ground line instead of sinking through it.
constexpr double kSoleLift = 4.5;

double rad(double deg) {
    return deg * kPi / 180.0;
}

// Direction of a limb at `deg` from straight down; side -1 swings toward screen left.
QPointF limbDir(double deg, double side) {
    // Screen y grows downward, so 0 degrees gives (0, 1), and 90 degrees with side -1 gives (-1,
    // 0), a limb stretched out to screen left.
    return {side * std::sin(rad(deg)), std::cos(rad(deg))};
}

const QColor kCap{0xF2, 0xB3, 0x3D};
const QColor kCapShade{0xD8, 0x96, 0x2A};

// The head outline in head space: the chin is at y 2, just below the origin where the neck turns,
// and the crown at y -74. Face, hair and cap coordinates are all placed against these numbers, and
// contactPoints uses the same extent.
QPainterPath eggPath() {
    QPainterPath e;
    e.moveTo(0, 2);
    e.cubicTo(20, 2, 32, -10, 31, -26);
    e.cubicTo(30, -48, 20, -74, 0, -74);
    e.cubicTo(-20, -74, -30, -48, -31, -26);
    e.cubicTo(-32, -10, -20, 2, 0, 2);
    return e;
}

QPainterPath ellipse(QPointF c, double rx, double ry) {
    QPainterPath e;
    e.addEllipse(c, rx, ry);
    return e;
}

// Saves and restores the painter, so the missing pen does not leak into the caller's next shape.
void dot(QPainter& p, QPointF c, double r, const QColor& col) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawEllipse(c, r, r);
    p.restore();
}

// A width of 0 or less selects the usual 2.2 points.
void line(QPainter& p, QPointF a, QPointF b, double w = 0) {
    p.save();
    p.setPen(outlinePen(w > 0 ? w : 2.2));
    p.drawLine(a, b);
    p.restore();
}

// Draws one eye centred on c with radii rx and ry. leftEye matters only for the shapes that mirror
// across the nose, Squeeze and Spiral.
void drawEye(QPainter& p, QPointF c, double rx, double ry, const Pose& pose, bool leftEye) {
    const double lx = pose.lookX, ly = pose.lookY;
    switch (pose.eyes) {
        case Eyes::Open:
        case Eyes::Wide:
        case Eyes::Half: {
            const double grow = pose.eyes == Eyes::Wide ? 1.2 : 1.0;
            fillOutlined(p, ellipse(c, rx * grow, ry * grow), palette::kEyeWhite, 2.0);
            // Wide eyes get a larger white and a smaller pupil, which together read as a stare.
            // The look shifts the pupil by a share of the radius: lookX 1 with rx 8.5 moves it
            // about 3.8 points, so its 3.6 point radius still fits inside the white.
            const double pr = pose.eyes == Eyes::Wide ? 2.6 : 3.6;
            dot(p, c + QPointF(lx * rx * 0.45, ly * ry * 0.4 + 1), pr, palette::kOutline);
            dot(p, c + QPointF(lx * rx * 0.45 - 1.2, ly * ry * 0.4 - 0.4), 1.0, Qt::white);
            if (pose.eyes == Eyes::Half) {
                // The lid is a rectangle ending exactly at the eye's centre line, cut to an
                // ellipse 1.2 points larger than the eye so that it also hides the upper outline,
                // half of whose 2 point width lies outside the path. The line drawn afterwards
                // marks the lid's edge.
                QPainterPath lid;
                lid.addRect(QRectF(c.x() - rx - 2, c.y() - ry - 2, 2 * rx + 4, ry + 2));
                p.save();
                p.setClipPath(ellipse(c, rx + 1.2, ry + 1.2));
                p.setPen(Qt::NoPen);
                p.setBrush(palette::kSkinShade);
                p.drawPath(lid);
                p.restore();
                line(p, c + QPointF(-rx, 0), c + QPointF(rx, 0), 2.0);
            }
            break;
        }
        case Eyes::Closed: {
            QPainterPath a;
            a.moveTo(c + QPointF(-rx, 0));
            a.quadTo(c + QPointF(0, ry * 0.7), c + QPointF(rx, 0));
            strokeOutline(p, a, 2.2);
            break;
        }
        case Eyes::Happy: {
            QPainterPath a;
            a.moveTo(c + QPointF(-rx, 2));
            a.quadTo(c + QPointF(0, -ry * 0.9), c + QPointF(rx, 2));
            strokeOutline(p, a, 2.4);
            break;
        }
        case Eyes::Squeeze: {
            // The tip of the chevron points toward the nose: the left eye becomes ">" and the
            // right one "<".
            const double s = leftEye ? 1 : -1;
            QPainterPath a;
            a.moveTo(c + QPointF(-s * rx, -ry * 0.5));
            a.lineTo(c + QPointF(s * rx * 0.7, 0));
            a.lineTo(c + QPointF(-s * rx, ry * 0.5));
            strokeOutline(p, a, 2.4);
            break;
        }
        case Eyes::Cross:
            line(p, c + QPointF(-rx * 0.7, -ry * 0.6), c + QPointF(rx * 0.7, ry * 0.6), 2.4);
            line(p, c + QPointF(-rx * 0.7, ry * 0.6), c + QPointF(rx * 0.7, -ry * 0.6), 2.4);
            break;
        case Eyes::Spiral: {
            fillOutlined(p, ellipse(c, rx, ry), palette::kEyeWhite, 2.0);
            QPainterPath s;
            // One unit of effectPhase is a full rotation, so whole-number phases look alike and a
            // loop can close on them. The two eyes turn in opposite directions.
            const double turn = pose.effectPhase * 2 * kPi * (leftEye ? 1 : -1);
            for (int i = 0; i <= 40; ++i) {
                // The path winds outward twice (4 pi) in 40 steps while the radius grows from 0 to
                // 0.8 of the eye, which keeps the line inside the white.
                const double t = i / 40.0;
                const double a = turn + t * 4 * kPi;
                const QPointF pt =
                    c + QPointF(std::cos(a) * rx * 0.8 * t, std::sin(a) * ry * 0.8 * t);
                if (i == 0)
                    s.moveTo(pt);
                else
                    s.lineTo(pt);
            }
            strokeOutline(p, s, 1.6);
            break;
        }
    }
}

// Moves the two ends of the brow apart vertically to give the expression. Since y grows downward,
// Angry lowers the inner end by 4 and lifts the outer one by 3, and Sad does the reverse.
void drawBrow(QPainter& p, QPointF c, double s, Brows b) {
    // s: +1 right brow, -1 left brow; the inner end is toward the nose.
    QPointF inner = c + QPointF(-s * 6, 0), outer = c + QPointF(s * 6, 0);
    switch (b) {
        case Brows::None:
            return;
        case Brows::Neutral:
            inner += QPointF(0, 0.5);
            outer += QPointF(0, -0.5);
            break;
        case Brows::Angry:
            inner += QPointF(0, 4);
            outer += QPointF(0, -3);
            break;
        case Brows::Sad:
            inner += QPointF(0, -4);
            outer += QPointF(0, 2.5);
            break;
        case Brows::Raised:
            inner += QPointF(0, -4);
            outer += QPointF(0, -3);
            break;
    }
    QPainterPath path;
    path.moveTo(inner);
    // The control point lies above the middle of the two ends, so the brow arches upward; a raised
    // brow arches more.
    path.quadTo((inner + outer) / 2 + QPointF(0, b == Brows::Raised ? -2.5 : -1), outer);
    strokeOutline(p, path, 3.0);
}

// Draws the mouth around c. The width w, 20 from the front and 13 in profile, shapes the wide
// mouths; O, Puff and Kiss have fixed proportions and ignore it. mouthOpen deepens only some of
// the shapes.
void drawMouth(QPainter& p, QPointF c, double w, const Pose& pose) {
    const double open = pose.mouthOpen;
    const QColor inside(0x7A, 0x2E, 0x2A);
    switch (pose.mouth) {
        case Mouth::Line:
            line(p, c + QPointF(-w / 2, 0), c + QPointF(w / 2, 0));
            break;
        case Mouth::Flat:
            line(p, c + QPointF(-w / 4, 0), c + QPointF(w / 4, 0));
            break;
        case Mouth::Smile: {
            QPainterPath m;
            m.moveTo(c + QPointF(-w / 2, -2));
            m.quadTo(c + QPointF(0, 7), c + QPointF(w / 2, -2));
            strokeOutline(p, m, 2.2);
            break;
        }
        case Mouth::Frown: {
            QPainterPath m;
            m.moveTo(c + QPointF(-w / 2, 3));
            m.quadTo(c + QPointF(0, -5), c + QPointF(w / 2, 3));
            strokeOutline(p, m, 2.2);
            break;
        }
        case Mouth::Grin:
        case Mouth::Tongue: {
            QPainterPath m;
            m.moveTo(c + QPointF(-w / 2, -2));
            m.lineTo(c + QPointF(w / 2, -2));
            // A quadratic curve reaches only halfway to its control point, so the grin's lowest
            // point is 3 below c when closed (open 0) and 6 below at open 1.
            m.quadTo(c + QPointF(0, 8 + 6 * open), c + QPointF(-w / 2, -2));
            fillOutlined(p, m, inside, 2.2);
            p.save();
            // Clipping to the mouth leaves only the part of the tongue that lies inside it; the
            // restore removes the clip again before anything else is drawn.
            p.setClipPath(m);
            dot(p, c + QPointF(0, 6 + 5 * open), 5, QColor(0xE8, 0x6A, 0x6A));
            p.restore();
            if (pose.mouth == Mouth::Tongue) {
                // Drawn after the mouth and without its clip, so the tongue hangs over the lower
                // lip.
                QPainterPath t;
                t.addRoundedRect(QRectF(c.x() - 5, c.y() + 1, 10, 10 + 4 * open), 5, 5);
                fillOutlined(p, t, QColor(0xE8, 0x6A, 0x6A), 2.0);
            }
            break;
        }
        case Mouth::O:
            fillOutlined(p, ellipse(c + QPointF(0, 2), 3.5 + 3 * open, 3 + 6 * open), inside, 2.2);
            break;
        case Mouth::Puff:
            fillOutlined(p, ellipse(c + QPointF(0, 1), 2.5, 2.5), inside, 2.0);
            break;
        case Mouth::Kiss: {
            fillOutlined(p, ellipse(c + QPointF(0, 1), 4, 3.5), QColor(0xE8, 0x6A, 0x6A), 2.0);
            break;
        }
        case Mouth::Grimace: {
            QPainterPath m;
            m.addRoundedRect(QRectF(c.x() - w / 2, c.y() - 3 - 2 * open, w, 7 + 4 * open), 3, 3);
            fillOutlined(p, m, Qt::white, 2.2);
            // Three upright lines split the teeth into four columns; with w 20 they stand at -5, 0
            // and 5 from the centre. Their ends follow the same open terms as the rectangle, so
            // they keep touching its edges.
            for (int i = 1; i < 4; ++i)
                line(p, QPointF(c.x() - w / 2 + i * w / 4, c.y() - 3 - 2 * open),
                     QPointF(c.x() - w / 2 + i * w / 4, c.y() + 4 + 2 * open), 1.4);
            line(p, QPointF(c.x() - w / 2, c.y() + 0.5), QPointF(c.x() + w / 2, c.y() + 0.5), 1.4);
            break;
        }
        case Mouth::Sob: {
            QPainterPath m;
            m.moveTo(c + QPointF(-w / 2, 5));
            m.quadTo(c + QPointF(-w / 4, -5 - 5 * open), c + QPointF(0, -4 - 5 * open));
            m.quadTo(c + QPointF(w / 4, -5 - 5 * open), c + QPointF(w / 2, 5));
            m.quadTo(c + QPointF(0, 2), c + QPointF(-w / 2, 5));
            fillOutlined(p, m, inside, 2.2);
            break;
        }
        case Mouth::Chew: {
            QPainterPath m;
            // The left corner and the belly of the curve move against each other as open changes:
            // the corner goes from -1 to 2 while the control point goes from 4 to 1. Varying
            // mouthOpen between frames therefore makes the jaw appear to work.
            const double o = open * 3;
            m.moveTo(c + QPointF(-w / 2.5, -1 + o));
            m.quadTo(c + QPointF(2, 4 - o), c + QPointF(w / 2.5, -2));
            strokeOutline(p, m, 2.2);
            break;
        }
    }
}

// Paints the features in head space, after the head shape they lie on. The profile looks toward
// screen left, so its single eye, nose and mouth sit at negative x; a figure seen from behind has
// no face at all.
void drawFace(QPainter& p, const Pose& pose) {
    if (pose.facing == Facing::Back)
        return;
    const bool side = pose.facing == Facing::Side;
    if (pose.blush > 0) {
        QColor b = palette::kBlush;
        // Values above 1 are capped, as alpha cannot go beyond opaque.
        b.setAlphaF(std::min(1.0, pose.blush));
        if (side) {
            dot(p, QPointF(-15, -21), 5, b);
        } else {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(b);
            p.drawEllipse(QPointF(-20, -22), 6, 3.5);
            p.drawEllipse(QPointF(20, -22), 6, 3.5);
            p.restore();
        }
    }
    if (side) {
        drawEye(p, QPointF(-15, -38), 6.5, 10, pose, true);
        drawBrow(p, QPointF(-15, -52), -1, pose.brows);
        // Nose bump on the profile.
        fillOutlined(p, ellipse(QPointF(-31, -28), 4, 3.5), palette::kSkin, 2.0);
        drawMouth(p, QPointF(-20, -14), 13, pose);
    } else {
        drawEye(p, QPointF(-11, -38), 8.5, 10.5, pose, true);
        drawEye(p, QPointF(11, -38), 8.5, 10.5, pose, false);
        drawBrow(p, QPointF(-12, -52), -1, pose.brows);
        drawBrow(p, QPointF(12, -52), 1, pose.brows);
        dot(p, QPointF(0, -26), 2.2, palette::kOutline);
        drawMouth(p, QPointF(0, -15), 20, pose);
    }
    if (pose.tears) {
        QColor t = palette::kTears;
        // Only the fraction of the phase counts, so the drop restarts with every whole unit. At
        // phase 1.25 it has fallen a quarter of its way, from y -2 to 0.5, and drifted 0.75 points
        // outward.
        const double fall = std::fmod(pose.effectPhase, 1.0);
        const std::vector<double> eyesX =
            side ? std::vector<double>{-15} : std::vector<double>{-13, 13};
        for (double ex : eyesX) {
            QPainterPath stream;
            stream.moveTo(ex - 3, -30);
            stream.quadTo(ex - 5, -16, ex - 3, -4);
            stream.lineTo(ex + 2, -4);
            stream.quadTo(ex + 0, -16, ex + 3, -30);
            stream.closeSubpath();
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(t);
            p.drawPath(stream);
            p.restore();
            dot(p, QPointF(ex - 1 + (ex < 0 ? -3 : 3) * fall, -2 + 10 * fall), 2.5, t);
        }
    }
}

// Three strands rooted just below the crown. hairUp lengthens them and takes away their sideways
// lean: the middle tip rises from -88 at 0 to -110 at 1, while its x goes from 3 to 0.
void drawHair(QPainter& p, const Pose& pose) {
    const double up = pose.hairUp;
    for (int i = -1; i <= 1; ++i) {
        QPainterPath h;
        h.moveTo(i * 4, -73);
        const double tip = -82 - 6 * (1 - std::abs(i) * 0.3) - 22 * up;
        h.quadTo(i * 7 - 4, (tip - 73) / 2, i * 9 + 3 * (1 - up), tip);
        strokeOutline(p, h, 2.6);
    }
}

void drawCap(QPainter& p, const Pose& pose) {
    // A beanie worn high, so the eyebrows stay visible below its brim.
    QPainterPath cap;
    cap.moveTo(-26, -57);
    cap.cubicTo(-25, -72, -15, -80, 0, -80);
    cap.cubicTo(15, -80, 25, -72, 26, -57);
    cap.quadTo(0, -62, -26, -57);
    fillShaded(p, cap, kCap, kCapShade, 3);
    // Knitted ribs.
    p.save();
    // The ribs run straight while the cap is curved, so they are cut to its shape. The brim comes
    // afterwards and covers their lower ends.
    p.setClipPath(cap);
    QPen rib(kCapShade, 1.6);
    p.setPen(rib);
    for (int i = -4; i <= 4; ++i)
        p.drawLine(QPointF(i * 6.5, -58), QPointF(i * 5, -79));
    p.restore();
    QPainterPath brim;
    brim.moveTo(-27, -55);
    brim.quadTo(0, -60, 27, -55);
    brim.lineTo(26, -61);
    brim.quadTo(0, -66, -26, -61);
    brim.closeSubpath();
    fillOutlined(p, brim, kCapShade, 2.2);
    const double up = pose.hairUp;
    // The bobble rests on the cap at hairUp 0, where its lower edge at -78 overlaps the top at
    // -80. At hairUp 1 that edge is at -92 and the bobble hovers above the cap.
    fillShaded(p, ellipse(QPointF(0, -84 - 16 * up), 6, 6 + 2 * up), QColor(0xE0, 0x48, 0x3E),
               shadeOf(QColor(0xE0, 0x48, 0x3E)), 2);
}

void drawHead(QPainter& p, const Pose& pose, const Skeleton& s, int variant) {
    p.save();
    // Passing true combines the transform with the one already on the painter. Replacing it would
    // drop the caller's scale and offset, and the part would land in the wrong place at the wrong
    // size. The other painters rely on this too.
    p.setTransform(s.head, true);
    const bool side = pose.facing == Facing::Side;
    // Seen from the front or behind, the ears go in before the head so that it covers their inner
    // halves. In profile the one ear is drawn later, on top of the head.
    if (!side) {
        fillShaded(p, ellipse(QPointF(-31, -29), 5, 6.5), palette::kSkin, palette::kSkinShade, 2);
        fillShaded(p, ellipse(QPointF(31, -29), 5, 6.5), palette::kSkin, palette::kSkinShade, 2);
    }
    // The hair goes in before the head, which hides its roots; the cap of the other variant comes
    // last, over the finished face.
    if (variant == 1)
        drawHair(p, pose);
    const QColor sickSkin(0xC8, 0xE0, 0xA0), sickShade(0xA8, 0xC8, 0x84);
    // Blends each colour channel toward the sick tone. The clamp keeps the result between the two
    // colours whatever the pose holds; sick 0.5 gives the exact middle.
    auto tint = [&](const QColor& a, const QColor& b) {
        const double t = std::clamp(pose.sick, 0.0, 1.0);
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                                a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    };
    fillShaded(p, eggPath(), tint(palette::kSkin, sickSkin), tint(palette::kSkinShade, sickShade),
               5);
    if (side) {
        fillShaded(p, ellipse(QPointF(8, -29), 4.5, 6.5), palette::kSkin, palette::kSkinShade, 1.5);
        QPainterPath inner;
        inner.moveTo(7, -33);
        inner.quadTo(11, -29, 7, -25);
        strokeOutline(p, inner, 1.6);
    }
    if (pose.facing == Facing::Back && variant == 1) {
        QPainterPath whorl;
        whorl.moveTo(0, -62);
        whorl.quadTo(5, -60, 3, -56);
        whorl.quadTo(-2, -54, -3, -58);
        strokeOutline(p, whorl, 1.6);
    }
    drawFace(p, pose);
    if (variant == 2)
        drawCap(p, pose);
    p.restore();
}

// A short stub that follows the upper arm for 7 points, whatever the arm's length.
void drawSleeve(QPainter& p, QPointF shoulder, QPointF elbow, const QColor& fill) {
    const QPointF d = elbow - shoulder;
    const double len = std::hypot(d.x(), d.y());
    // A shoulder and elbow at the same spot give no direction, and dividing by the length would
    // fail.
    if (len <= 0)
        return;
    const QPointF u = d / len;
    QPainterPath sleeve;
    sleeve.moveTo(shoulder);
    sleeve.lineTo(shoulder + u * 7);
    strokeTube(p, sleeve, 10, fill);
}

void drawTshirt(QPainter& p, const Pose& pose, const Skeleton& s, int variant) {
    const QColor fill = variant == 2 ? palette::kShirtTeal : palette::kShirt;
    p.save();
    p.setTransform(s.upper, true);
    // The sleeves go in before the torso is widened, because skeletonOf has already multiplied the
    // front and back shoulder positions by bodySx. Scaling them here would widen them twice.
    drawSleeve(p, s.shoulderL, s.elbowL, fill);
    drawSleeve(p, s.shoulderR, s.elbowR, fill);
    p.save();
    // Blown up, the shirt becomes a round belly; otherwise it only widens.
    const bool round = pose.bodySx > 1.05 && pose.facing == Facing::Front;
    if (!round)
        p.scale(pose.bodySx, 1);
    // Breathing raises the collar by 1.5 points per unit. skeletonOf moves the shoulders and head
    // by the same amount, and the three must stay equal or the neck and sleeves come apart from
    // the shirt.
    const double top = -62 - pose.breath * 1.5;
    QPainterPath torso;
    if (round) {
        // The growth goes into the radii instead of the painter's scale, which is why scaling is
        // skipped for this shape. At bodySx 1.5 the belly has radii 26 and 20 around y -50.
        const double grow = pose.bodySx - 1;
        torso.addEllipse(QPointF(0, -48 - 4 * grow), 19 + 14 * grow, 14 + 12 * grow);
    } else if (pose.facing == Facing::Side) {
        torso.moveTo(-6, top);
        torso.quadTo(-13, top + 2, -13, top + 10);
        torso.quadTo(-16, -45, -13, -36);
        torso.lineTo(11, -36);
        torso.quadTo(12, -50, 9, top + 4);
        torso.quadTo(6, top, 2, top);
        torso.closeSubpath();
    } else {
        torso.moveTo(-7, top);
        torso.lineTo(-16, top + 1.5);
        torso.quadTo(-19, top + 8, -18, -42);
        torso.lineTo(-19, -35);
        torso.quadTo(0, -33.5, 19, -35);
        torso.lineTo(18, -42);
        torso.quadTo(19, top + 8, 16, top + 1.5);
        torso.lineTo(7, top);
        if (pose.facing == Facing::Front)
            torso.quadTo(0, top + 5, -7, top);
        else
            torso.quadTo(0, top + 1, -7, top);
        torso.closeSubpath();
    }
    const QColor shade = shadeOf(fill, 82);
    fillShaded(p, torso, fill, shade, 4);
    if (variant == 2) {
        p.save();
        p.setClipPath(torso);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::kStripe);
        p.drawRect(QRectF(-25, -47, 50, 4.5));
        p.restore();
        // The stripe has painted over the inner half of the outline where it meets the sides, so
        // the outline is stroked once more.
        strokeOutline(p, torso);
    }
    p.restore();
    p.restore();
}

// Draws an arm in upper-body space, so it follows the lean. A fist of 0 is a plain hand; larger
// values enlarge the hand alone and leave the arm's thickness as it is.
void drawArm(QPainter& p, const Skeleton& s, bool left, double fist) {
    p.save();
    p.setTransform(s.upper, true);
    const QPointF sh = left ? s.shoulderL : s.shoulderR;
    const QPointF el = left ? s.elbowL : s.elbowR;
    const QPointF ha = left ? s.handL : s.handR;
    const QPointF d = el - sh;
    const double len = std::hypot(d.x(), d.y());
    // The arm begins 6.5 points along, half a point inside the 7 point sleeve, so no gap shows
    // between the two separately drawn layers.
    const QPointF start = len > 0 ? sh + d / len * 6.5 : sh;
    QPainterPath arm;
    arm.moveTo(start);
    arm.lineTo(el);
    arm.lineTo(ha);
    strokeTube(p, arm, 4.5, palette::kSkin);
    // Mitten with a thumb toward the body's middle.
    const QPointF f = ha - el;
    const double fl = std::hypot(f.x(), f.y());
    // A forearm without length has no direction; the hand then points straight down.
    const QPointF u = fl > 0 ? f / fl : QPointF(0, 1);
    // For a left arm hanging down, u is (0, 1) and the offset becomes (4.5, -1.5), to the right
    // and so toward the body. The palm is painted after the thumb and covers its base.
    const QPointF thumb = ha + QPointF(-u.y(), u.x()) * (left ? -4.5 : 4.5) - u * 1.5;
    const double g = 1 + 0.7 * fist;  // closer to the player looks bigger
    fillShaded(p, ellipse(thumb, 2.6 * g, 2.6 * g), palette::kSkin, palette::kSkinShade, 1);
    fillShaded(p, ellipse(ha + u * 2.5, 5.2 * g, 5.2 * g), palette::kSkin, palette::kSkinShade,
               1.5);
    if (fist > 0.3) {
        // Knuckle creases of a fist seen from the front.
        for (int k = -1; k <= 1; ++k) {
            QPainterPath crease;
            const QPointF c = ha + u * 2.5 + QPointF(k * 2.6 * g, -1.5 * g);
            crease.moveTo(c);
            crease.lineTo(c + QPointF(0, 2.4 * g));
            strokeOutline(p, crease, 1.4);
        }
    }
    p.restore();
}

// Legs use the figure transform and not the upper one, so leaning the body leaves them where they
// stand.
void drawLeg(QPainter& p, const Pose& pose, const Skeleton& s, bool left) {
    p.save();
    p.setTransform(s.figure, true);
    const QPointF hip = left ? s.hipL : s.hipR;
    const QPointF knee = left ? s.kneeL : s.kneeR;
    const QPointF ankle = left ? s.ankleL : s.ankleR;
    const double shin = left ? s.shinL : s.shinR;
    const bool side = pose.facing == Facing::Side;
    // Shoe first, so the trouser hem covers its top.
    p.save();
    p.translate(ankle);
    p.rotate(shin);
    const double toe = side ? -4.5 : (pose.facing == Facing::Back ? 0 : (left ? -2.5 : 2.5));
    fillShaded(p, ellipse(QPointF(toe, 1.5), side ? 9.5 : 8, 4.8), palette::kShoes,
               QColor(0x1A, 0x1A, 0x1A), 2);
    dot(p, QPointF(toe - 3, 0), 1.3, QColor(0x6A, 0x6A, 0x6A));
    p.restore();
    // Half of the seat, then the trouser leg.
    QPainterPath seat;
    const double sxs = pose.bodySx;
    // From behind, the seat shows as two round halves below the shirt.
    const bool back = pose.facing == Facing::Back;
    const double seatH = back ? 22 : 13, round = back ? 10 : 4;
    // In profile both legs draw the same full seat. Otherwise each draws its own half, and the
    // halves overlap by one point at the middle so that no seam opens between the two layers.
    if (side)
        seat.addRoundedRect(QRectF(-11 * sxs, -45, 22 * sxs, 13), 5, 5);
    else if (left)
        seat.addRoundedRect(QRectF(-17 * sxs, -45, 17 * sxs + 0.5, seatH), round, round);
    else
        seat.addRoundedRect(QRectF(-0.5, -45, 17 * sxs + 0.5, seatH), round, round);
    fillShaded(p, seat, palette::kTrousers, shadeOf(palette::kTrousers, 80), 3);
    QPainterPath legPath;
    legPath.moveTo(hip);
    legPath.lineTo(knee);
    const QPointF sd = ankle - knee;
    const double sl = std::hypot(sd.x(), sd.y());
    // The trouser leg stops 3.5 points short of the ankle to leave the shoe visible. A shin
    // without length skips the division.
    legPath.lineTo(sl > 0 ? ankle - sd / sl * 3.5 : ankle);
    strokeTube(p, legPath, 9.5, palette::kTrousers);
    p.restore();
}

}  // namespace

// Shoulders, elbows and hands are given in upper space, hips, knees and ankles in figure space;
// mapping a joint through the wrong transform misplaces it as soon as the pose leans.
Skeleton skeletonOf(const Pose& pose) {
    Skeleton s;
    // The call made last acts on a point first. The figure thus turns about (0, -65), is lifted
    // onto the ground line, then scaled from that line so that squashing keeps the soles down, and
    // finally moved by x and y. As that move comes last, it shifts the result point for point,
    // which rested and planted depend on.
    QTransform f;
    f.translate(pose.x, pose.y);
    f.scale(pose.sx, pose.sy);
    f.translate(0, -kSoleLift - 65);
    f.rotate(pose.rot);
    f.translate(0, 65);
    s.figure = f;
    QTransform u = f;
    // The lean turns about the hip line, so the waist stays joined to the legs.
    u.translate(0, kHipY);
    u.rotate(pose.lean);
    u.translate(0, -kHipY);
    s.upper = u;

    const bool side = pose.facing == Facing::Side;
    const double bw = pose.bodySx;
    // In the back view the arm on screen left is his right one; the drawing is the same.
    const double sl = -1, sr = side ? -1 : 1;
    const double shy = -59 - pose.breath * 1.5;
    s.shoulderL = side ? QPointF(-3, shy) : QPointF(-15 * bw, shy);
    s.shoulderR = side ? QPointF(3, shy) : QPointF(15 * bw, shy);
    const double upper = kUpperArm * pose.armLen, fore = kForearm * pose.armLen;
    s.elbowL = s.shoulderL + limbDir(pose.aL, sl) * upper;
    // The elbow angle is added to the upper arm's, while the knee angle below is subtracted from
    // the thigh's: positive elbows fold forward and positive knees fold the shin back.
    s.handL = s.elbowL + limbDir(pose.aL + pose.eL, sl) * fore;
    s.elbowR = s.shoulderR + limbDir(pose.aR, sr) * upper;
    s.handR = s.elbowR + limbDir(pose.aR + pose.eR, sr) * fore;

    s.hipL = side ? QPointF(-1, kHipY) : QPointF(-8 * bw, kHipY);
    s.hipR = side ? QPointF(1, kHipY) : QPointF(8 * bw, kHipY);
    s.kneeL = s.hipL + limbDir(pose.lL, sl) * kThigh;
    s.ankleL = s.kneeL + limbDir(pose.lL - pose.kL, sl) * kShin;
    s.kneeR = s.hipR + limbDir(pose.lR, sr) * kThigh;
    s.ankleR = s.kneeR + limbDir(pose.lR - pose.kR, sr) * kShin;
    // Shoes turn only partly with the shin, so a standing foot stays nearly level.
    s.shinL = -sl * (pose.lL - pose.kL) * (side ? 0.6 : 0.3);
    s.shinR = -sr * (pose.lR - pose.kR) * (side ? 0.6 : 0.3);

    QTransform h = u;
    h.translate(pose.headDx, -56 - pose.breath * 1.5 + pose.headDy);
    h.rotate(pose.headRot);
    h.scale(pose.headScale * pose.headSx, pose.headScale);
    s.head = h;
    return s;
}

namespace {

double degrees(double radians) {
    return radians * 180.0 / kPi;
}

// The limb angle (as limbDir takes it) of the direction `d`.
double limbAngle(QPointF d, double side) {
    return degrees(std::atan2(side * d.x(), d.y()));
}

// The lowest points of the pose's outline that can bear on the ground, in box points.
std::vector<QPointF> contactPoints(const Pose& pose, Support on) {
    const Skeleton s = skeletonOf(pose);
    std::vector<QPointF> points;
    const auto addEllipse = [&](const QTransform& t, QPointF c, double rx, double ry) {
        // Steps of 15 degrees include the exact bottom of an upright ellipse; a rotated one is met
        // only closely.
        for (int i = 0; i < 24; ++i) {
            const double a = i * kPi / 12;
            points.push_back(t.map(c + QPointF(rx * std::cos(a), ry * std::sin(a))));
        }
    };
    // Outlines are 2.5 points wide, so each shape reaches 1.25 points past its path.
    const auto addHand = [&](QPointF elbow, QPointF hand) {
        const QPointF f = hand - elbow;
        const double l = std::hypot(f.x(), f.y());
        const QPointF u = l > 0 ? f / l : QPointF(0, 1);
        addEllipse(s.upper, hand + u * 2.5, 6.45, 6.45);
    };
    if (on == Support::LeftHand) {
        addHand(s.elbowL, s.handL);
        return points;
    }
    // The shoes as drawLeg draws them, with the toe forward in profile.
    const bool side = pose.facing == Facing::Side;
    // The radii are those of the shoe plus 1.25 for the outline: 9.5 becomes 10.75, 8 becomes 9.25
    // and 4.8 becomes 6.05.
    for (const auto& [ankle, shin, toe] : {std::tuple{s.ankleL, s.shinL, side ? -4.5 : -2.5},
                                           {s.ankleR, s.shinR, side ? -4.5 : 2.5}}) {
        QTransform shoe = s.figure;
        shoe.translate(ankle.x(), ankle.y());
        shoe.rotate(shin);
        addEllipse(shoe, QPointF(toe, 1.5), side ? 10.75 : 9.25, 6.05);
    }
    if (on == Support::Feet)
        return points;
    addHand(s.elbowL, s.handL);
    addHand(s.elbowR, s.handR);
    // The trouser legs and the arms are tubes, 9.5 and 4.5 points thick inside the outline.
    const auto addTube = [&](const QTransform& t, QPointF a, QPointF b, double r) {
        // Five ellipses along the bone stand in for the tube. The radius is half its thickness
        // plus the outline: 9.5 / 2 + 1.25 = 6 for a leg, 4.5 / 2 + 1.25 = 3.5 for an arm.
        for (int i = 0; i <= 4; ++i)
            addEllipse(t, a + (b - a) * (i / 4.0), r, r);
    };
    addTube(s.figure, s.hipL, s.kneeL, 6);
    addTube(s.figure, s.kneeL, s.ankleL, 6);
    addTube(s.figure, s.hipR, s.kneeR, 6);
    addTube(s.figure, s.kneeR, s.ankleR, 6);
    addTube(s.upper, s.elbowL, s.handL, 3.5);
    addTube(s.upper, s.elbowR, s.handR, 3.5);
    // The seat and the shirt's hem.
    const double seatX = pose.facing == Facing::Side ? 11 : 17;
    for (double x : {-seatX, seatX}) {
        points.push_back(s.figure.map(QPointF(x * pose.bodySx, -30.75)));
        points.push_back(s.upper.map(QPointF(x * 19 / seatX * pose.bodySx, -33.75)));
    }
    addEllipse(s.head, QPointF(0, -36), 32.25, 39.25);
    return points;
}

// Lowest on screen means the largest y. Among equal points the first one wins, so the order in
// which contactPoints adds them decides ties. The list must not be empty.
QPointF lowest(const std::vector<QPointF>& points) {
    QPointF low = points.front();
    for (const QPointF& p : points)
        if (p.y() > low.y())
            low = p;
    return low;
}

}  // namespace

// Sets the shoulder and elbow angles so that the hand lands on the target, given in box points. It
// solves for the pose as it stands, so x, y, rotation, lean, breath and armLen must be final
// first; changing them afterwards carries the hand away. armLen must be above zero.
void reach(Pose& pose, Side arm, QPointF target) {
    const Skeleton s = skeletonOf(pose);
    const bool left = arm == Side::Left;
    const double side = left || pose.facing == Facing::Side ? -1 : 1;
    const QPointF shoulder = left ? s.shoulderL : s.shoulderR;
    const QPointF t = s.upper.inverted().map(target);
    const double l1 = kUpperArm * pose.armLen, l2 = kForearm * pose.armLen;
    const QPointF d = t - shoulder;
    // Limits the distance to what the two bones can span, 1 to 33 points at armLen 1. The small
    // addition keeps the divisor below from reaching zero. A target farther away gets a straight
    // arm pointing at it.
    const double dist = std::clamp(std::hypot(d.x(), d.y()), std::abs(l1 - l2) + 1e-6, l1 + l2);
    // The law of cosines gives the angle at the shoulder between the upper arm and the line to the
    // target. For a distance of 20 it is acos(433 / 680), about 50 degrees; at the full 33 it is
    // 0.
    const double bend =
        std::acos(std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0, 1.0));
    const double a = limbAngle(d, side) + degrees(bend);
    const QPointF elbow = shoulder + limbDir(a, side) * l1;
    (left ? pose.aL : pose.aR) = a;
    (left ? pose.eL : pose.eR) = limbAngle(t - elbow, side) - a;
}

QPointF supportPoint(const Pose& pose, Support on) {
    return lowest(contactPoints(pose, on));
}

// Shifts the pose vertically until its lowest supporting point lies at y 0, the ground line. A
// lowest point at 4 lowers pose.y by 4, which raises the figure.
Pose rested(Pose pose, Support on) {
    pose.y -= supportPoint(pose, on).y();
    return pose;
}

// Moves the pose so that its supporting point falls on `at`, in both directions. Calling it for
// successive poses with the same `at` keeps that contact from sliding while the body moves above
// it.
Pose planted(Pose pose, Support on, QPointF at) {
    const QPointF now = supportPoint(pose, on);
    pose.x += at.x() - now.x();
    pose.y += at.y() - now.y();
    return pose;
}

// Gives the hand in box points, the same space in which reach takes its target.
QPointF handL(const Skeleton& s) {
    return s.upper.map(s.handL);
}
QPointF handR(const Skeleton& s) {
    return s.upper.map(s.handR);
}

// Paints a single part, so each can go on a canvas of its own. Costume variants affect only the
// head and the shirt.
void drawPart(QPainter& p, Part part, const Pose& pose, const PartVariants& costume) {
    const Skeleton s = skeletonOf(pose);
    switch (part) {
        case Part::Head:
            drawHead(p, pose, s, costume.head);
            break;
        case Part::Tshirt:
            drawTshirt(p, pose, s, costume.tshirt);
            break;
        case Part::ArmL:
            drawArm(p, s, true, pose.fistL);
            break;
        case Part::ArmR:
            drawArm(p, s, false, pose.fistR);
            break;
        case Part::LegL:
            drawLeg(p, pose, s, true);
            break;
        case Part::LegR:
            drawLeg(p, pose, s, false);
            break;
        case Part::Prop:
            drawProps(p, pose, s, false);
            break;
        case Part::PropBack:
            drawProps(p, pose, s, true);
            break;
    }
}

}  // namespace dz::assetgen
