#pragma once

#include <QColor>
#include <QPainter>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "anim_data_writer.h"
#include "catalogue.h"

namespace dz::scenery_gen {

// Builds one scenery timeline and registers the pictures its frames show. Layers are declared
// from the top of the picture down, the order the game stacks them in.
class SceneBuilder {
  public:
    // `name` is the timeline's animation name, also the prefix of its pictures.
    SceneBuilder(Catalogue& c, std::string name, int frames, int width = 320, int height = 320,
                 int framerate = 12);

    // Registers animpic/<name>_<part>.png and returns its file name.
    std::string pic(const std::string& part, int w, int h, std::function<void(QPainter&)> paint);

    // A picture held for the whole timeline.
    void still(const std::string& layer, const std::string& pic, double x, double y);
    // A picture that sways about (x, y) by (ax, ay) points, `periods` times per loop; seamless.
    void drift(const std::string& layer, const std::string& pic, double x, double y, double ax,
               double ay, int periods = 1, double phase = 0);
    // A picture moved by (dx, dy) over the loop, then back: seamless when the picture repeats
    // itself at that offset (falling snow, rising hearts).
    void scroll(const std::string& layer, const std::string& pic, double x, double y, double dx,
                double dy);
    // Pictures shown in turn, each for its count of frames, repeated to the timeline's end.
    void cycle(const std::string& layer, const std::vector<std::pair<std::string, int>>& seq,
               double x, double y);
    // Frames given one by one: first frame, count, x, y, picture.
    struct Frame {
        int i;
        int d;
        double x;
        double y;
        std::string pic;
    };
    void frames(const std::string& layer, const std::vector<Frame>& list);
    // A layer whose frames step a sub-container of the same file: a layer `spriteName` holding
    // `pic` at (sx, sy) for every frame, shown through the parent at (x, y).
    void spriteLayer(const std::string& layer, const std::string& spriteName,
                     const std::string& pic, double x, double y, double sx, double sy);

    // Writes the data file "anim_" + name + ".data".
    void finish();

  private:
    Catalogue& c_;
    std::string name_;
    int frames_;
    assetgen::AnimDataWriter w_;
};

// Shapes of the scenery: flat, soft, lighter and less saturated than the character.
namespace scene {
void cloud(QPainter& p, const QPointF& c, double s, const QColor& col = QColor(255, 255, 255, 235));
void verticalSky(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
void hill(QPainter& p, const QPointF& c, double rx, double ry, const QColor& col);
void roundTree(QPainter& p, const QPointF& foot, double s, const QColor& leaves);
void pine(QPainter& p, const QPointF& foot, double s, const QColor& col, bool snow = false);
void grassTufts(QPainter& p, double y, double sway, const QColor& col, unsigned seed);
void flower(QPainter& p, const QPointF& c, double s, const QColor& petals);
void stars(QPainter& p, const QRectF& area, int count, unsigned seed, double twinkle);
void boards(QPainter& p, const QRectF& r, const QColor& wood, int rows);
void plane(QPainter& p, const QPointF& c, double s);
void outline(QPainter& p, double w = 2.0);
// A lamp post with a glowing light on a 52 x 176 canvas: the lamp the light can be put out at.
// Each world has its own kind.
enum class LampStyle {
    Lantern,  // a square lantern under a pointed cap (the meadow)
    Rustic,   // a wooden post with a little roofed lantern (the forest)
    Harbour,  // a post with a bracket arm and a hanging lamp (the pier)
    Globe,    // a slim pole with a round globe (the garden)
    Heart     // a curled top holding a heart-shaped light (Valentine's day)
};
void streetLamp(QPainter& p, const QColor& pole, LampStyle style);
// A paper lantern hanging from its string, on a 44 x 90 canvas.
void hangingLantern(QPainter& p, const QColor& body, double glow);
// Pseudo-random numbers for scenery details, the same on every run.
struct Rng {
    unsigned s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    }
};
}  // namespace scene

// The sky scene (face down) and the ground scene (face up) of one background.
struct SkyGroundLook {
    // What moves across the sky by day, so that no two skies look alike.
    enum class Flyer { Plane, Kite, Gulls, Balloon };
    QColor skyTop, skyBottom;
    bool night = false;
    bool snow = false;
    bool hearts = false;
    bool fireworks = false;
    QColor groundBase, groundDetail;
    enum class Ground {
        Boards,
        Grass,
        Forest,
        Planks,
        Tiles,
        Snow,
        Cobbles,
        Petals,
        Garden
    } ground;
    Flyer flyer = Flyer::Plane;
    QPointF sun{70, 70};
};
void addSkyAndGround(Catalogue& c, const std::string& background, const SkyGroundLook& look);

// The backgrounds, one function each.
void addBackground01(Catalogue& c);
void addBackground02(Catalogue& c);
void addBackground03(Catalogue& c);
void addBackground05(Catalogue& c);
void addBackground08(Catalogue& c);
void addBackground09(Catalogue& c);
void addBackgroundChristmas(Catalogue& c);
void addBackgroundNewYear(Catalogue& c);
void addBackgroundValentine(Catalogue& c);

}  // namespace dz::scenery_gen
