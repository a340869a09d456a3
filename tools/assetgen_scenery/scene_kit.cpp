/*
 * Builds animation scenes: SceneBuilder registers pictures and lays them on a looping timeline,
 * and the scene functions below paint common scenery. pic returns a file name, which the layer
 * methods then place; each of them opens a layer in the shared writer w_, fills its frames,
 * counted from 1, and adds it. finish turns the writer's text into a catalogue data entry, so it
 * belongs after the last layer.
 */
#include "scene_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "ui_kit.h"

namespace dz::scenery_gen {

// w_ reads name_ because the `name` parameter has already been moved from. That relies on name_
// being declared before w_ in the class, since members are initialised in that order.
SceneBuilder::SceneBuilder(Catalogue& c, std::string name, int frames, int width, int height,
                           int framerate)
    : c_(c),
      name_(std::move(name)),
      frames_(frames),
      w_({name_, double(width), double(height), framerate, width / 2.0, height / 2.0}) {}

// The picture is stored under animpic/, but the returned name leaves the folder out: scene "a"
// with part "b" registers animpic/a_b.png and returns a_b.png.
std::string SceneBuilder::pic(const std::string& part, int w, int h,
                              std::function<void(QPainter&)> paint) {
    const std::string file = name_ + "_" + part + ".png";
    c_.picture("animpic/" + file, w, h, std::move(paint));
    return file;
}

void SceneBuilder::still(const std::string& layer, const std::string& pic, double x, double y) {
    const int l = w_.layer(layer);
    w_.frame(l, 1, frames_, x, y, pic);
    w_.add(l);
}

void SceneBuilder::drift(const std::string& layer, const std::string& pic, double x, double y,
                         double ax, double ay, int periods, double phase) {
    const int l = w_.layer(layer);
    for (int i = 0; i < frames_; ++i) {
        // A whole number of periods brings the swing back to its start as the timeline repeats, so
        // there is no jump. With 40 frames, one period and no phase, frame 11 has i = 10 and the
        // full offset ax. Both axes share one sine, so the path is a straight line.
        const double a = 2 * M_PI * periods * i / frames_ + phase;
        w_.frame(l, i + 1, 1, std::round(x + ax * std::sin(a)), std::round(y + ay * std::sin(a)),
                 pic);
    }
    w_.add(l);
}

void SceneBuilder::scroll(const std::string& layer, const std::string& pic, double x, double y,
                          double dx, double dy) {
    const int l = w_.layer(layer);
    for (int i = 0; i < frames_; ++i) {
        // t stops one step short of 1. With dx = -320 over 40 frames the last offset is -312, and
        // restarting at 0 is the next even step of 8 if the picture repeats every 320 points.
        const double t = double(i) / frames_;
        w_.frame(l, i + 1, 1, x + dx * t, y + dy * t, pic);
    }
    w_.add(l);
}

void SceneBuilder::cycle(const std::string& layer,
                         const std::vector<std::pair<std::string, int>>& seq, double x, double y) {
    const int l = w_.layer(layer);
    int i = 1;
    // Repeats the sequence and cuts the last entry to fit. Durations 4 and 3 over 10 frames start
    // at 1, 5 and 8, the last cut from 4 to 3. `seq` must not be empty and its durations must be
    // positive, as only `d` moves `i` on.
    for (std::size_t k = 0; i <= frames_; k = (k + 1) % seq.size()) {
        const int d = std::min(seq[k].second, frames_ - i + 1);
        w_.frame(l, i, d, x, y, seq[k].first);
        i += d;
    }
    w_.add(l);
}

void SceneBuilder::frames(const std::string& layer, const std::vector<Frame>& list) {
    const int l = w_.layer(layer);
    int end = 0;
    for (const Frame& f : list) {
        w_.frame(l, f.i, f.d, f.x, f.y, f.pic);
        // The last frame covered so far: a start of 5 lasting 3 ends at 7. Taking the maximum lets
        // the list be in any order, and an empty list leaves 0, so the blank then fills the whole
        // timeline.
        end = std::max(end, f.i + f.d - 1);
    }
    // A layer shorter than the timeline would start over: it stays empty to the end instead.
    if (end < frames_)
        w_.frame(l, end + 1, frames_ - end, 0, 0, c_.blank());
    w_.add(l);
}

void SceneBuilder::spriteLayer(const std::string& layer, const std::string& spriteName,
                               const std::string& pic, double x, double y, double sx, double sy) {
    // The sprite layer is declared first so the parent's frames find it by its variable.
    const int sprite = w_.layer(spriteName);
    w_.frame(sprite, 1, 1, sx, sy, pic);
    const int l = w_.layer(layer);
    // The parent shows the sprite by naming it in place of a picture: sprite layer 3 becomes "l3".
    // Only the parent is passed to add; the sprite is reached through that name.
    w_.frame(l, 1, frames_, x, y, "l" + std::to_string(sprite));
    w_.add(l);
}

// Takes the text as it stands now and appends a new entry, so call it once per scene.
void SceneBuilder::finish() {
    c_.data.push_back({"anim_" + name_ + ".data", w_.text()});
}

namespace scene {

namespace {

// One ellipse of a cloud or a tree crown: its centre's offset and its radii, in points at scale 1.
struct Puff {
    double dx, dy, rx, ry;
};

constexpr Puff kCloudPuffs[] = {
    {0, 0, 26, 12}, {-14, -6, 14, 11}, {9, -11, 16, 13}, {22, -2, 11, 9}};
// Offsets are from the tree's foot. The middle puff reaches down to -54, past the trunk's top at
// -60, so the crown hides the trunk's end.
constexpr Puff kCrownPuffs[] = {{0, -88, 40, 34}, {-28, -68, 24, 20}, {28, -70, 24, 20}};

// The puffs around `c` at scale `s`, as one shape.
template <std::size_t N>
QPainterPath puffs(const QPointF& c, double s, const Puff (&list)[N]) {
    QPainterPath path;
    for (const Puff& f : list)
        path.addEllipse(c + QPointF(f.dx * s, f.dy * s), f.rx * s, f.ry * s);
    // The default odd-even rule would leave holes where two puffs overlap; winding fill keeps them
    // solid. Callers then use simplified() to drop the inner edges, so an outline follows only the
    // rim.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// A closed polygon through `points`.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    for (const QPointF& pt : points) {
        if (path.elementCount() == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

// The pen stays set on the painter, so a caller that needs the old one must save first.
void outline(QPainter& p, double w) {
    QPen pen(QColor(0x6B, 0x58, 0x4C, 150), w);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
}

void cloud(QPainter& p, const QPointF& c, double s, const QColor& col) {
    const QPainterPath path = puffs(c, s, kCloudPuffs);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(col.red(), col.green(), col.blue(), col.alpha() / 3));
    p.drawPath(path.translated(2, 3).simplified());
    p.setBrush(col);
    p.drawPath(path.simplified());
    p.restore();
}

void verticalSky(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void hill(QPainter& p, const QPointF& c, double rx, double ry, const QColor& col) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawEllipse(c, rx, ry);
    p.restore();
}

void roundTree(QPainter& p, const QPointF& foot, double s, const QColor& leaves) {
    p.save();
    outline(p, 2);
    p.setBrush(QColor(0xA0, 0x7C, 0x5E));
    p.drawPath(polygon({foot + QPointF(-7 * s, 0), foot + QPointF(-4 * s, -60 * s),
                        foot + QPointF(4 * s, -60 * s), foot + QPointF(7 * s, 0)}));
    p.setBrush(leaves);
    p.drawPath(puffs(foot, s, kCrownPuffs).simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(leaves.lighter(112));
    p.drawEllipse(foot + QPointF(-10 * s, -100 * s), 18 * s, 12 * s);
    p.restore();
}

void pine(QPainter& p, const QPointF& foot, double s, const QColor& col, bool snow) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x5C, 0x48));
    p.drawRect(QRectF(foot.x() - 4 * s, foot.y() - 14 * s, 8 * s, 14 * s));
    // Tiers go from the bottom up. Bases are 24 points apart but each tier is 40 tall, so at scale
    // 1 they span -12 to -52, -36 to -76 and -60 to -100, each covering the tip of the one below.
    for (int k = 0; k < 3; ++k) {
        const double base = foot.y() - 12 * s - k * 24 * s;
        const double half = (34 - k * 8) * s;
        p.setBrush(col);
        p.drawPath(polygon({QPointF(foot.x() - half, base), QPointF(foot.x(), base - 40 * s),
                            QPointF(foot.x() + half, base)}));
        if (snow) {
            QPainterPath cap;
            // The corners lie on the tier's sloping sides: 26 of 40 points up, 0.65 of the way,
            // the tier is 0.35 of its base width. Change one number and the other must follow.
            cap.moveTo(foot.x() - half * 0.35, base - 26 * s);
            cap.lineTo(foot.x(), base - 40 * s);
            cap.lineTo(foot.x() + half * 0.35, base - 26 * s);
            cap.quadTo(foot.x(), base - 22 * s, foot.x() - half * 0.35, base - 26 * s);
            p.setBrush(QColor(0xFA, 0xFC, 0xFF));
            p.drawPath(cap);
        }
    }
    p.restore();
}

void grassTufts(QPainter& p, double y, double sway, const QColor& col, unsigned seed) {
    // The generator starts anew from the seed on each call, and sway takes no part in the draws.
    // Calls that differ only in sway therefore keep the tufts rooted while the tips move.
    Rng r{seed};
    p.save();
    QPen pen(col, 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    for (int i = 0; i < 34; ++i) {
        const double x = r.next() * 320;
        const double h = 6 + r.next() * 9;
        const double yy = y + r.next() * 16;
        for (int b = -1; b <= 1; ++b)
            p.drawLine(QPointF(x + b * 3, yy), QPointF(x + b * 4 + sway, yy - h + std::abs(b) * 2));
    }
    p.restore();
}

void flower(QPainter& p, const QPointF& c, double s, const QColor& petals) {
    p.save();
    p.setPen(QPen(QColor(0x7F, 0xA8, 0x62), 2 * s, Qt::SolidLine, Qt::RoundCap));
    // `c` is the middle of the blossom. The stem starts there and is drawn first, so the petals
    // and the centre cover its top.
    p.drawLine(c, c + QPointF(0, 16 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(petals);
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        p.drawEllipse(c + QPointF(5 * s * std::cos(a), 5 * s * std::sin(a)), 4 * s, 4 * s);
    }
    p.setBrush(QColor(0xFF, 0xE0, 0x7A));
    p.drawEllipse(c, 3 * s, 3 * s);
    p.restore();
}

void stars(QPainter& p, const QRectF& area, int count, unsigned seed, double twinkle) {
    Rng r{seed};
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(area.left() + r.next() * area.width(),
                        area.top() + r.next() * area.height());
        const double size = 0.8 + r.next() * 1.6;
        // twinkle only picks one of two states. Above 0.5 every third star is bright, otherwise
        // the other two thirds are: of 30 stars, 10 or 20. Alternating the two with one seed makes
        // the sky twinkle.
        const bool bright = (i % 3 == 0) == (twinkle > 0.5);
        p.setBrush(QColor(255, 250, 220, bright ? 240 : 140));
        p.drawEllipse(c, size * (bright ? 1.3 : 1), size * (bright ? 1.3 : 1));
    }
    p.restore();
}

void boards(QPainter& p, const QRectF& r, const QColor& wood, int rows) {
    p.save();
    p.fillRect(r, wood);
    const double h = r.height() / rows;
    Rng rng{17};
    for (int k = 0; k < rows; ++k) {
        const double y = r.top() + k * h;
        p.fillRect(QRectF(r.left(), y, r.width(), h), k % 2 ? wood : wood.lighter(104));
        p.setPen(QPen(wood.darker(125), 1.5));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        // Each row draws its own first joint, so joints do not line up from row to row. The fixed
        // 70 added below keeps neighbouring joints well apart.
        double x = r.left() + rng.next() * 80;
        while (x < r.right()) {
            p.drawLine(QPointF(x, y), QPointF(x, y + h));
            x += 70 + rng.next() * 60;
        }
    }
    p.restore();
}

void plane(QPainter& p, const QPointF& c, double s) {
    p.save();
    p.translate(c);
    p.scale(s, s);
    outline(p, 1.5);
    p.setBrush(QColor(0xF4, 0xF4, 0xF8));
    p.drawRoundedRect(QRectF(-24, -4, 48, 8), 4, 4);
    QPainterPath wing;
    // Both wings go into one path as separate open pieces. Filling closes them, but the root along
    // y = 0 gets no stroke, so no line crosses the body.
    for (double tip : {-16.0, 14.0}) {  // the far wing and the near one
        wing.moveTo(-4, 0);
        wing.lineTo(6, tip);
        wing.lineTo(12, tip);
        wing.lineTo(8, 0);
    }
    p.drawPath(wing);
    p.setBrush(ui::kRed.lighter(120));
    p.drawRect(QRectF(-24, -9, 6, 6));
    p.restore();
}

// Every style has its foot at y = 174, so one can replace another at the same place. The glow
// comes first to lie behind the lamp, and outline is called again after it so the pole gets this
// pen whatever drawGlow leaves set.
void streetLamp(QPainter& p, const QColor& pole, LampStyle style) {
    const QColor light(0xFF, 0xE8, 0xA6);
    const QColor glow(255, 238, 170, 130);
    outline(p, 2);
    switch (style) {
        case LampStyle::Lantern: {
            drawGlow(p, QPointF(26, 22), 34, 26, glow);
            outline(p, 2);
            p.setBrush(pole);
            p.drawRect(QRectF(23, 34, 6, 136));
            p.drawRoundedRect(QRectF(14, 166, 24, 8), 3, 3);
            p.setBrush(light);
            p.drawRoundedRect(QRectF(14, 12, 24, 24), 5, 5);
            p.setBrush(pole);
            p.drawPath(polygon({{10, 13}, {26, 2}, {42, 13}}));
            break;
        }
        case LampStyle::Rustic: {
            drawGlow(p, QPointF(26, 34), 30, 26, glow);
            outline(p, 2);
            p.setBrush(pole);
            // A rough wooden post, wider at the foot.
            p.drawPath(polygon({{20, 174}, {22, 50}, {30, 50}, {33, 174}}));
            p.drawLine(QPointF(24, 80), QPointF(27, 96));
            p.drawLine(QPointF(28, 120), QPointF(25, 136));
            p.setBrush(light);
            p.drawRect(QRectF(15, 24, 22, 24));
            p.drawLine(QPointF(26, 24), QPointF(26, 48));
            p.setBrush(pole.darker(115));
            p.drawPath(polygon({{8, 26}, {26, 10}, {44, 26}}));
            break;
        }
        case LampStyle::Harbour: {
            drawGlow(p, QPointF(12, 44), 26, 24, glow);
            outline(p, 2);
            p.setBrush(pole);
            p.drawRect(QRectF(34, 18, 7, 152));
            p.drawRoundedRect(QRectF(28, 166, 20, 8), 3, 3);
            p.setBrush(Qt::NoBrush);
            // The bracket is a bare stroke in a thick pen. Without the empty brush Qt would fill
            // the open curve; the normal outline returns for the lamp head.
            p.setPen(QPen(pole.darker(120), 4, Qt::SolidLine, Qt::RoundCap));
            QPainterPath bracket;
            bracket.moveTo(37, 22);
            bracket.quadTo(14, 16, 12, 28);
            p.drawPath(bracket);
            outline(p, 2);
            p.setBrush(pole.darker(110));
            p.drawRect(QRectF(8, 28, 8, 5));
            p.setBrush(light);
            p.drawEllipse(QPointF(12, 42), 8, 10);
            break;
        }
        case LampStyle::Globe: {
            drawGlow(p, QPointF(26, 20), 30, 28, glow);
            outline(p, 2);
            p.setBrush(pole);
            p.drawRect(QRectF(24, 34, 4, 136));
            p.drawEllipse(QPointF(26, 170), 12, 4);
            p.drawRoundedRect(QRectF(20, 30, 12, 6), 2, 2);
            p.setBrush(light);
            p.drawEllipse(QPointF(26, 18), 15, 15);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 150));
            p.drawEllipse(QPointF(21, 13), 4, 3);
            break;
        }
        case LampStyle::Heart: {
            drawGlow(p, QPointF(20, 30), 30, 26, glow);
            outline(p, 2);
            p.setBrush(pole);
            p.drawRect(QRectF(32, 30, 6, 140));
            p.drawRoundedRect(QRectF(23, 166, 24, 8), 3, 3);
            p.setPen(QPen(pole, 4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath curl;
            curl.moveTo(35, 34);
            curl.cubicTo(36, 6, 8, 4, 14, 18);
            p.drawPath(curl);
            drawHeart(p, QPointF(18, 32), 22, light);
            break;
        }
    }
}

void hangingLantern(QPainter& p, const QColor& body, double glow) {
    // Only the halo follows `glow`; the lantern keeps its size. A value of 0.8 gives a radius of
    // 24.
    drawGlow(p, QPointF(22, 52), 30 * glow, 30 * glow, QColor(255, 220, 160, 150));
    p.setPen(QPen(ui::kInk, 1.5));
    p.drawLine(QPointF(22, 0), QPointF(22, 30));
    outline(p, 2);
    p.setBrush(body);
    p.drawEllipse(QPointF(22, 52), 16, 20);
    p.setBrush(QColor(0xE8, 0xC0, 0x4C));
    for (double y : {30, 70})  // the bands at the top and the bottom
        p.drawRect(QRectF(14, y, 16, 4));
    p.setPen(QPen(body.darker(120), 1.5));
    p.drawLine(QPointF(22, 33), QPointF(22, 71));
    // Half an ellipse each, anticlockwise: from 90 degrees down the left side, from -90 up the
    // right. They are 10 points from the middle line, inside the body's 16.
    for (int from : {90, -90})  // the ribs, left and right
        p.drawArc(QRectF(12, 32, 20, 40), from * 16, 180 * 16);
}

}  // namespace scene

}  // namespace dz::scenery_gen
