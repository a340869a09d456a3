/*
 * Paints the little man and a pointing hand from plain QPainter shapes. drawMan moves the origin
 * to the feet and works in fixed points at scale 1, with y negative upwards, so tilt and squash
 * come from the transform alone. Parts go down back to front and hide each other's raw ends, so
 * their order matters. drawArm leaves pen and brush changed; the restore at the end of drawMan
 * undoes that.
 */
#include "little_man.h"

#include <QPainterPath>
#include <cmath>

#include "painting.h"
#include "palette.h"

namespace dz::scenery_gen {

namespace pal = assetgen::palette;

namespace {

// Symmetric about x = 0. The curve handles are level at top and bottom and upright at the widest
// point, so the four curves join smoothly. The head, from -130 to -52, is widest at -130 + 78 *
// 0.62 = -81.6.
QPainterPath eggPath(double top, double bottom, double halfWidth) {
    const double h = bottom - top;
    const double wideY = top + h * 0.62;  // broadest at the jaw
    QPainterPath path;
    path.moveTo(0, top);
    path.cubicTo(halfWidth * 0.62, top, halfWidth, wideY - h * 0.34, halfWidth, wideY);
    path.cubicTo(halfWidth, bottom - h * 0.1, halfWidth * 0.55, bottom, 0, bottom);
    path.cubicTo(-halfWidth * 0.55, bottom, -halfWidth, bottom - h * 0.1, -halfWidth, wideY);
    path.cubicTo(-halfWidth, wideY - h * 0.34, -halfWidth * 0.62, top, 0, top);
    path.closeSubpath();
    return path;
}

QPen linePen(double width) {
    QPen pen(pal::kOutline, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Swings a 30-point arm outward from hanging down, with `side` mirroring it. At 15 degrees the
// hand is 7.8 points out and 29 down; past 90 the cosine turns negative and the hand rises above
// the shoulder.
void drawArm(QPainter& p, const QPointF& shoulder, double angle, double side, double pen) {
    const double a = angle * M_PI / 180.0;
    const QPointF hand(shoulder.x() + side * 30 * std::sin(a), shoulder.y() + 30 * std::cos(a));
    // The same line is drawn twice: the wide dark one shows as an outline of pen / 2 on either
    // side of the 3.5-point skin line.
    p.setPen(linePen(pen + 3.5));
    p.drawLine(shoulder, hand);
    p.setPen(QPen(pal::kSkin, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, hand);
    QPainterPath mitten;
    mitten.addEllipse(hand, 5.5, 5.5);
    p.setPen(linePen(pen));
    p.setBrush(pal::kSkin);
    p.drawPath(mitten);
}

}  // namespace

void drawMan(QPainter& p, const QPointF& feet, const ManPose& pose) {
    p.save();
    // Points are scaled first, then turned, then moved. So he tilts about his feet, and squash
    // works along his own height even when he leans.
    p.translate(feet);
    p.rotate(pose.tilt);
    p.scale(pose.scale * pose.widen, pose.scale * pose.squash);
    // Strokes are scaled with the figure, so dividing keeps outlines near 2.5 points: at scale 0.5
    // the pen is 5 and lands as 2.5. Below 0.35 the pen stops growing at 7.1 and the lines thin
    // out with him.
    const double pen = 2.5 / std::max(0.35, pose.scale);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Legs and shoes.
    const double legX = 8 + pose.stride / 2;
    p.setPen(linePen(pen));
    // With stride 0 the legs are centred at -8 and 8, leaving a gap of 4. At -16 they coincide,
    // and below that they cross.
    for (double side : {-1.0, 1.0}) {
        QPainterPath leg;
        leg.addRoundedRect(QRectF(side * legX - 6, -30, 12, 25), 4, 4);
        p.setBrush(pal::kTrousers);
        p.drawPath(leg);
        QPainterPath shoe;
        shoe.addEllipse(QPointF(side * (legX + 3), -4.5), 9.5, 5.5);
        p.setBrush(pal::kShoes);
        p.drawPath(shoe);
    }

    // The t-shirt.
    QPainterPath shirt;
    shirt.moveTo(-17, -56);
    shirt.cubicTo(-21, -44, -20, -34, -19, -26);
    shirt.lineTo(19, -26);
    shirt.cubicTo(20, -34, 21, -44, 17, -56);
    shirt.closeSubpath();
    assetgen::fillShaded(p, shirt, pal::kShirt, assetgen::shadeOf(pal::kShirt, 85), 3);
    // Trouser waistband.
    QPainterPath band;
    band.addRoundedRect(QRectF(-19, -28, 38, 6), 2, 2);
    p.setPen(linePen(pen));
    p.setBrush(pal::kTrousers);
    p.drawPath(band);

    // The egg head with its curly tuft of four hairs and small round ears.
    p.setPen(linePen(pen * 0.9));
    p.setBrush(Qt::NoBrush);
    // The hairs start at -128, just inside the head's top at -130, so the head painted later
    // covers their roots. The ears rely on the same order.
    QPainterPath hair;
    for (int k = 0; k < 4; ++k) {
        const double x0 = -4.5 + k * 3;
        const double lean = (k - 1.5) * 3.5;
        hair.moveTo(x0, -128);
        hair.cubicTo(x0 + lean * 0.3, -136, x0 + lean, -140, x0 + lean + (k < 2 ? -3 : 3), -143);
    }
    p.drawPath(hair);
    for (double side : {-1.0, 1.0}) {
        QPainterPath ear;
        ear.addEllipse(QPointF(side * 30.5, -86), 4.5, 6);
        assetgen::fillOutlined(p, ear, pal::kSkin, pen * 0.9);
    }
    const QPainterPath head = eggPath(-130, -52, 31);
    assetgen::fillShaded(p, head, pal::kSkin, pal::kSkinShade, 4);

    // Face.
    const double eyeY = -92;
    for (double side : {-1.0, 1.0}) {
        const QPointF eye(side * 11, eyeY);
        p.setPen(linePen(pen * 0.8));
        if (pose.eyesClosed) {
            QPainterPath lid;
            lid.moveTo(eye.x() - 6, eye.y() + 1);
            lid.quadTo(eye.x(), eye.y() + 6, eye.x() + 6, eye.y() + 1);
            p.setBrush(Qt::NoBrush);
            p.drawPath(lid);
        } else {
            p.setBrush(pal::kEyeWhite);
            p.drawEllipse(eye, 8, 10);
            p.setPen(Qt::NoPen);
            p.setBrush(pal::kOutline);
            // Both pupils shift the same way. Looking fully to one side puts the edge at 3.5 + 3.6
            // = 7.1, inside the white's radius of 8; values beyond -1 .. 1 are not clamped.
            p.drawEllipse(QPointF(eye.x() + pose.lookX * 3.5, eye.y() + 1.5 + pose.lookY * 4), 3.6,
                          4.2);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(eye.x() + pose.lookX * 3.5 - 1.2, eye.y() + pose.lookY * 4), 1.1,
                          1.1);
        }
        // Eyebrows carry the mood.
        p.setPen(linePen(pen * 1.1));
        // A positive lift raises the whole brow. Any negative one also slants it: at -1 the inner
        // end is at -100 and the outer at -105, lower towards the nose.
        const double lift = pose.browLift * 4;
        const double inner = eyeY - 15 - lift + (pose.browLift < 0 ? 3 : 0);
        const double outer = eyeY - 15 - lift - (pose.browLift < 0 ? 2 : 0);
        p.drawLine(QPointF(side * 5, inner), QPointF(side * 16, outer));
    }
    // Nose dot and blush.
    p.setPen(Qt::NoPen);
    p.setBrush(pal::kSkinShade.darker(115));
    p.drawEllipse(QPointF(1, -80), 2.4, 2.0);
    if (pose.blush) {
        QColor blush = pal::kBlush;
        blush.setAlpha(170);
        p.setBrush(blush);
        p.drawEllipse(QPointF(-19, -75), 5, 3.2);
        p.drawEllipse(QPointF(19, -75), 5, 3.2);
    }
    QPainterPath mouth;
    p.setPen(linePen(pen));
    switch (pose.mouth) {
        case ManPose::Mouth::Smile:
            mouth.moveTo(-10, -70);
            mouth.quadTo(0, -61, 10, -70);
            p.setBrush(Qt::NoBrush);
            break;
        case ManPose::Mouth::Grin:
            mouth.moveTo(-12, -71);
            mouth.quadTo(0, -56, 12, -71);
            mouth.closeSubpath();
            p.setBrush(QColor(0x9E, 0x3A, 0x3A));
            break;
        case ManPose::Mouth::Open:
            mouth.addEllipse(QPointF(0, -67), 5, 6);
            p.setBrush(QColor(0x9E, 0x3A, 0x3A));
            break;
        case ManPose::Mouth::Line:
            mouth.moveTo(-8, -67);
            mouth.lineTo(8, -67);
            p.setBrush(Qt::NoBrush);
            break;
        case ManPose::Mouth::Worried:
            mouth.moveTo(-9, -64);
            mouth.quadTo(0, -71, 9, -64);
            p.setBrush(Qt::NoBrush);
            break;
    }
    p.drawPath(mouth);

    // Arms last, from the shirt's shoulders, so a raised arm shows beside the head.
    drawArm(p, QPointF(-17, -51), pose.armLeft, -1, pen);
    drawArm(p, QPointF(17, -51), pose.armRight, 1, pen);
    p.restore();
}

void drawFingerHand(QPainter& p, const QPointF& tip, double angle, double scale) {
    p.save();
    // The origin is the fingertip, so the hand turns and grows about the point it shows. At angle
    // 0 it hangs below the tip; at 90 it lies to the left, pointing right.
    p.translate(tip);
    p.rotate(angle);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(pal::kOutline, 2.2);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(QColor(0xFF, 0xE0, 0xC4));
    QPainterPath finger;
    finger.addRoundedRect(QRectF(-5, 0, 10, 30), 5, 5);
    QPainterPath fist;
    fist.addRoundedRect(QRectF(-10, 22, 26, 26), 9, 9);
    // Uniting the two shapes drops the outlines where finger and fist overlap, between 22 and 30.
    p.drawPath(fist.united(finger));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(6, 30), QPointF(14, 30));
    p.drawLine(QPointF(6, 37), QPointF(14, 37));
    p.restore();
}

}  // namespace dz::scenery_gen
