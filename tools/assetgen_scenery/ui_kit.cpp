/*
 * Draws the shared pieces of the interface: wrapped text, cards, buttons, glows, stars and hearts.
 * Both text functions first go through fit, which tries smaller and smaller fonts and asks
 * breakLines for the lines at each size, then draw with the very font that was measured. Text that
 * fits at no size is still drawn, and a fault is kept in a list for the current thread until
 * takeTextFaults collects it. The shape functions save and restore the painter, so a caller's pen,
 * brush and transform survive them.
 */
#include "ui_kit.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace dz::scenery_gen {

namespace {
// Also the least size a caller may ask for: below it the loop in fit never runs, so there are no
// lines to draw and a fault is recorded.
constexpr double kMinTextSize = 11.0;

QPainterPath roundedRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}
}  // namespace

// Languages other than Japanese and Chinese share the default font. The size is rounded to a whole
// pixel, so 11.5 gives 12.
QFont fontFor(Lang lang, double pixelSize, bool bold) {
    QFont f;
    switch (lang) {
        case Lang::Jp:
            f.setFamily("Noto Sans CJK JP");
            break;
        case Lang::Zh:
            f.setFamily("Noto Sans CJK SC");
            break;
        default:
            f.setFamily("Comfortaa");
            break;
    }
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {

// The faults of the pictures painted on this thread (the generator paints each picture on one).
thread_local std::vector<std::string> textFaults;

bool isCjk(Lang lang) {
    return lang == Lang::Jp || lang == Lang::Zh;
}

// Lines and the font they fit at: the largest size from `pixelSize` down to 11 points at which
// every line fits `width` and all of them `height`; at 11 points whatever it gives, with a fault.
struct Fitted {
    QFont font;
    QStringList lines;
};

Fitted fit(const QString& text, Lang lang, double pixelSize, bool bold, double width,
           double height) {
    Fitted f;
    // Goes down by whole points from the starting size, so the floor itself is tried only when the
    // start is a whole number.
    for (double size = pixelSize; size >= kMinTextSize; size -= 1) {
        f.font = fontFor(lang, size, bold);
        f.lines = breakLines(text, f.font, width, lang);
        const QFontMetricsF fm(f.font);
        double widest = 0;
        for (const QString& line : f.lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        // Width has to be checked again because breakLines leaves an overlong word or phrase
        // whole. The half point forgives small measuring differences: a line of 156.4 passes in a
        // box of 156.
        if (widest <= width + 0.5 && fm.height() * f.lines.size() <= height + 0.5)
            return f;
    }
    textFaults.push_back("does not fit its box at 11 points: " +
                         QString(text).remove('|').toStdString());
    return f;
}

}  // namespace

// A newline in the text forces a break in all languages; the lines within a paragraph are then
// found by the rule for its script.
QStringList breakLines(const QString& text, const QFont& font, double width, Lang lang) {
    const QFontMetricsF fm(font);
    QStringList lines;
    for (const QString& para : text.split('\n')) {
        if (isCjk(lang)) {
            QString line;
            for (const QString& phrase : para.split('|')) {
                // Fills lines greedily. With a width of 100 and phrases of 40, 50 and 30, the
                // first two share a line and the third starts another. The empty check stops an
                // overlong first phrase from leaving a blank line before it.
                if (!line.isEmpty() && fm.horizontalAdvance(line + phrase) > width) {
                    lines << line.trimmed();
                    line.clear();
                }
                line += phrase;
            }
            // Flushes the last line; an empty paragraph also gives one empty line here, which
            // keeps its height.
            lines << line.trimmed();
            continue;
        }
        QTextLayout layout(QString(para).remove('|'), font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what makes Qt choose the break, so it must come before the
            // line's start and length are read.
            line.setLineWidth(width);
            // The offsets count in the text without its bars, so the piece is cut from the
            // layout's own text and not from the paragraph.
            lines << layout.text().mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

std::vector<std::string> takeTextFaults() {
    // Hands over the list and leaves an empty one. The list belongs to the thread, so this must be
    // called on the thread that painted.
    return std::exchange(textFaults, {});
}

// The vertical part of the alignment places the whole block and the horizontal part places each
// line in its strip. Five lines of 22 centred in a box of 166 start 28 below its top.
void drawText(QPainter& p, const QRectF& box, const QString& text, Lang lang, double pixelSize,
              const QColor& colour, int align, bool bold) {
    const Fitted f = fit(text, lang, pixelSize, bold, box.width(), box.height());
    const QFontMetricsF fm(f.font);
    const double lineH = fm.height();
    const double total = lineH * f.lines.size();
    double y = box.top();
    if (align & Qt::AlignVCenter)
        y += (box.height() - total) / 2;
    else if (align & Qt::AlignBottom)
        y += box.height() - total;
    p.save();
    p.setFont(f.font);
    p.setPen(colour);
    // Drops the vertical flags, already used for the block. If no horizontal flag is left, the
    // lines are centred.
    const int horizontal = align & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    for (const QString& line : f.lines) {
        p.drawText(QRectF(box.left(), y, box.width(), lineH),
                   (horizontal ? horizontal : Qt::AlignHCenter) | Qt::AlignVCenter, line);
        y += lineH;
    }
    p.restore();
}

void drawOutlinedText(QPainter& p, const QRectF& box, const QString& text, Lang lang,
                      double pixelSize, const QColor& fill, const QColor& halo, double haloWidth,
                      int align) {
    // The halo sticks out on both sides, so twice its width is taken from the room for the text.
    const Fitted f =
        fit(text, lang, pixelSize, true, box.width() - 2 * haloWidth, box.height() - haloWidth);
    // The glyphs become a path, so the halo is a real stroke around every one of them.
    const QFontMetricsF fm(f.font);
    const double lineH = fm.height();
    // A path places text by its baseline, hence the ascent added to the top of the first line.
    double y = box.top() + (box.height() - lineH * f.lines.size()) / 2 + fm.ascent();
    QPainterPath path;
    for (const QString& line : f.lines) {
        const double w = fm.horizontalAdvance(line);
        // Left-aligned text moves in by the halo's width to keep the halo inside the box; other
        // alignments are centred.
        const double x =
            (align & Qt::AlignLeft) ? box.left() + haloWidth : box.left() + (box.width() - w) / 2;
        path.addText(QPointF(x, y), f.font, line);
        y += lineH;
    }
    p.save();
    // A stroke lies half inside the outline, so the pen is twice the halo: for 2.5 the pen is 5,
    // and the fill drawn afterwards covers the inner half.
    QPen pen(halo, haloWidth * 2);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(halo);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void drawCard(QPainter& p, const QRectF& card, double radius) {
    p.save();
    p.setPen(Qt::NoPen);
    // Four faint layers, largest first, add up to a shadow that is darkest near the card. The
    // outermost is 2.4 wider on each side and reaches 3.2 + 1.6 = 4.8 below it.
    for (int i = 4; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawPath(roundedRect(card.translated(0, i * 0.8).adjusted(-i * 0.6, 0, i * 0.6, i * 0.4),
                               radius + i));
    }
    QPen pen(ui::kInk, 3);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(ui::kCream);
    p.drawPath(roundedRect(card, radius));
    // A quiet inner rim keeps the card from looking flat.
    p.setPen(QPen(ui::kCreamShade, 2));
    p.setBrush(Qt::NoBrush);
    // Taking the same 5 off the radius keeps the rim's corners parallel to the card's; the minimum
    // of 2 covers small radii.
    p.drawPath(roundedRect(card.adjusted(5, 5, -5, -5), std::max(2.0, radius - 5)));
    p.restore();
}

void drawButtonFace(QPainter& p, const QRectF& face, const QColor& colour, bool pressed,
                    double radius) {
    p.save();
    const QRectF top = pressed ? face.translated(0, 1) : face;
    const QColor base = pressed ? colour.darker(118) : colour;
    // The lip under the face shows the button's height; pressed, it has sunk by a point.
    p.setPen(Qt::NoPen);
    p.setBrush(base.darker(150));
    // The lip ends 2 below the original face in both states (0 + 2, or 1 + 1 when pressed), so the
    // button's foot stays put while the face sinks.
    p.drawPath(roundedRect(top.translated(0, pressed ? 1 : 2), radius));
    QPen pen(ui::kInk, 2.5);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(base);
    p.drawPath(roundedRect(top, radius));
    // Soft highlight on the upper half, the light coming from the top left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, pressed ? 30 : 55));
    const QRectF hl = top.adjusted(4, 3, -4, -top.height() * 0.52);
    p.drawPath(roundedRect(hl, std::max(2.0, radius - 4)));
    p.restore();
}

void drawLabelButton(QPainter& p, const QSizeF& size, const QString& label, Lang lang,
                     const QColor& colour, bool pressed, double pixelSize) {
    // On a 48-high canvas the face spans 2 to 44 and its lip ends at 46, leaving room for the
    // outline.
    const QRectF face(2, 2, size.width() - 4, size.height() - 6);
    drawButtonFace(p, face, colour, pressed, face.height() / 2.6);
    const QRectF text = (pressed ? face.translated(0, 1) : face).adjusted(8, 2, -8, -2);
    drawOutlinedText(p, text, label, lang, pixelSize, Qt::white, ui::kInk, 1.6);
}

void drawGlow(QPainter& p, const QPointF& centre, double rx, double ry, const QColor& colour) {
    p.save();
    p.translate(centre);
    // Squeezing the painter's vertical axis turns the round gradient into an ellipse: 40 by 20
    // gives a factor of 0.5. rx must not be zero.
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    QColor c0 = colour, c1 = colour, c2 = colour;
    c1.setAlphaF(colour.alphaF() * 0.45);
    c2.setAlpha(0);
    g.setColorAt(0, c0);
    g.setColorAt(0.45, c1);
    g.setColorAt(1, c2);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

void drawStar(QPainter& p, const QPointF& c, double outer, double inner, const QColor& fill,
              bool outlined) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y grows downwards, and turns 36 degrees per point, alternating
        // tip and notch.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.save();
    QPen pen(ui::kInk, outlined ? 2 : 0);
    pen.setJoinStyle(Qt::RoundJoin);
    // Width 0 would still draw a thin line in Qt, so a star without an outline needs a pen of
    // style NoPen.
    p.setPen(outlined ? pen : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void drawHeart(QPainter& p, const QPointF& c, double s, const QColor& fill, bool outlined) {
    QPainterPath path;
    const double h = s / 2;
    // Starts at the lower tip, curves up the left side to the notch and back down the mirrored
    // right side. With size 16 the tip is 8 below the centre and the notch 3.6 above it.
    path.moveTo(c.x(), c.y() + h);
    path.cubicTo(c.x() - h * 1.3, c.y() + h * 0.1, c.x() - h * 1.1, c.y() - h * 1.1, c.x(),
                 c.y() - h * 0.45);
    path.cubicTo(c.x() + h * 1.1, c.y() - h * 1.1, c.x() + h * 1.3, c.y() + h * 0.1, c.x(),
                 c.y() + h);
    p.save();
    QPen pen(ui::kInk, 2);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(outlined ? pen : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

}  // namespace dz::scenery_gen
