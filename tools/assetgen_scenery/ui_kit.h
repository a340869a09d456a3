#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "lang.h"

namespace dz::scenery_gen {

// Interface colours: friendly, high contrast, dark text on light cards.
namespace ui {
inline const QColor kCream{0xFF, 0xF4, 0xDC};
inline const QColor kCreamShade{0xF1, 0xE2, 0xC0};
inline const QColor kInk{0x3B, 0x2A, 0x20};
inline const QColor kOrange{0xF2, 0x9E, 0x38};
inline const QColor kTeal{0x2B, 0xA6, 0xA0};
inline const QColor kRed{0xE0, 0x48, 0x3E};
inline const QColor kBlue{0x3E, 0x5C, 0x8A};
inline const QColor kGreen{0x5D, 0xB8, 0x5B};
inline const QColor kGold{0xF5, 0xC2, 0x2E};
inline const QColor kPanel{0x5B, 0x46, 0x3A};
}  // namespace ui

// Comfortaa for Latin scripts, Noto Sans CJK for Japanese and Chinese.
QFont fontFor(Lang lang, double pixelSize, bool bold);

// The lines of `text` no wider than `width` where that can be. Latin text breaks between words;
// Japanese and Chinese text only where the text tables mark a phrase boundary with '|', so that
// no word is ever split; a word or phrase wider than the line stays whole on a line of its own.
QStringList breakLines(const QString& text, const QFont& font, double width, Lang lang);

// Text that did not fit its box even at the smallest size, since the last call: each a line
// naming the text. The generator fails on any, so no picture shows a cut line.
std::vector<std::string> takeTextFaults();

// Text wrapped into `box`; shrinks from `pixelSize` until it fits, never below 11 points.
void drawText(QPainter& p, const QRectF& box, const QString& text, Lang lang, double pixelSize,
              const QColor& colour, int align = Qt::AlignCenter, bool bold = true);

// Text with a light halo so it reads on any scenery.
void drawOutlinedText(QPainter& p, const QRectF& box, const QString& text, Lang lang,
                      double pixelSize, const QColor& fill, const QColor& halo, double haloWidth,
                      int align = Qt::AlignCenter);

// The dialog card: cream with the character's outline colour and a soft drop shadow.
void drawCard(QPainter& p, const QRectF& card, double radius = 18);

// A rounded push button face; the pressed state is a shade darker and a point lower.
void drawButtonFace(QPainter& p, const QRectF& face, const QColor& colour, bool pressed,
                    double radius = 12);

// A labelled button picture filling the canvas (with room for the pressed offset).
void drawLabelButton(QPainter& p, const QSizeF& size, const QString& label, Lang lang,
                     const QColor& colour, bool pressed, double pixelSize = 18);

// A soft round glow of `colour`, opaque in the middle and fading out at `radius`.
void drawGlow(QPainter& p, const QPointF& centre, double rx, double ry, const QColor& colour);

// A five-pointed star.
void drawStar(QPainter& p, const QPointF& centre, double outer, double inner, const QColor& fill,
              bool outlined = true);

// A heart whose bounding box is centred on `centre`.
void drawHeart(QPainter& p, const QPointF& centre, double size, const QColor& fill,
               bool outlined = true);

}  // namespace dz::scenery_gen
