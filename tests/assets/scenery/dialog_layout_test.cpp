// The dialogs as the game lays them out, put together from the generated pictures at the points
// the game uses, at 1x and 2x, in every language: every button and every frame of a lesson
// animation sits on the plain cream of its card, clear of the card's edge and of anything drawn
// on it, and never over the words of a text picture placed beside it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/temp_dir.h"
#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "platform/headless/headless_platform.h"
#include "ui_kit.h"

namespace dz {
namespace {

const std::string kAssets = std::string(DZ_ASSET_TREE) + "/";
const char* const kLangs[] = {"en", "it", "jp", "zh"};

// Points of cream kept between a button or a drawing and the card's outline or anything else
// on the card, and between a drawing and the words beside it.
constexpr double kMargin = 3;

struct Placement {
    std::string path;
    double x = 0, y = 0;
    bool centred = true;
};

struct Layout {
    std::string name;
    Placement card;
    std::vector<Placement> texts;
    std::vector<Placement> items;
    std::string animation;  // a lesson's data file, its frames placed where the file puts them
};

// A picture at the scale's density, placed on the 320 x 480 screen in device pixels.
struct Shown {
    QImage img;
    int left = 0, top = 0;
};

Shown show(const Placement& p, int scale) {
    const std::string path = scale == 1 ? p.path : p.path.substr(0, p.path.size() - 4) + "@2x.png";
    Shown s;
    s.img = QImage(QString::fromStdString(kAssets + path)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_FALSE(s.img.isNull()) << path;
    const double w = s.img.width() / double(scale), h = s.img.height() / double(scale);
    s.left = static_cast<int>(std::lround((p.x - (p.centred ? w / 2 : 0)) * scale));
    s.top = static_cast<int>(std::lround((p.y - (p.centred ? h / 2 : 0)) * scale));
    return s;
}

bool between(int v, int a, int b) {
    return v >= std::min(a, b) - 3 && v <= std::max(a, b) + 3;
}

// The screen's pixels where the card shows its plain cream or the shade of its inner rim, and
// the same distance from all else: a pixel is kept when every pixel within `r` is plain.
class PlainCard {
  public:
    PlainCard(const Shown& card, int scale, double margin)
        : w_(320 * scale), h_(480 * scale), plain_(std::size_t(w_) * h_, 0) {
        const QColor cream = scenery_gen::ui::kCream, shade = scenery_gen::ui::kCreamShade;
        for (int y = 0; y < card.img.height(); ++y)
            for (int x = 0; x < card.img.width(); ++x) {
                const int sx = x + card.left, sy = y + card.top;
                if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_)
                    continue;
                const QRgb c = card.img.pixel(x, y);
                plain_[std::size_t(sy) * w_ + sx] =
                    qAlpha(c) == 255 && between(qRed(c), cream.red(), shade.red()) &&
                    between(qGreen(c), cream.green(), shade.green()) &&
                    between(qBlue(c), cream.blue(), shade.blue());
            }
        const int r = static_cast<int>(std::ceil(margin * scale));
        erode(r, 1, 0);
        erode(r, 0, 1);
    }

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && plain_[std::size_t(y) * w_ + x];
    }

  private:
    void erode(int r, int dx, int dy) {
        std::vector<char> out(plain_.size(), 0);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                bool all = true;
                for (int k = -r; k <= r && all; ++k)
                    all = at(x + k * dx, y + k * dy);
                out[std::size_t(y) * w_ + x] = all;
            }
        plain_ = std::move(out);
    }

    int w_, h_;
    std::vector<char> plain_;
};

// The screen rectangle, in device pixels, of what a text picture shows.
QRect drawnRect(const Shown& s) {
    int left = s.img.width(), right = -1, top = s.img.height(), bottom = -1;
    for (int y = 0; y < s.img.height(); ++y)
        for (int x = 0; x < s.img.width(); ++x)
            if (qAlpha(s.img.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return QRect(QPoint(left + s.left, top + s.top), QPoint(right + s.left, bottom + s.top));
}

class DialogLayout : public ::testing::Test {
  protected:
    DialogLayout() : hp(kAssets, docs_.path()) {}

    // The lesson's pictures frame by frame, each where its layer shows it on that frame.
    std::vector<std::pair<std::string, Placement>> animationFrames(const std::string& file) {
        std::vector<std::pair<std::string, Placement>> frames;
        hp.console.lines.clear();
        AnimData data = readAnimDataFile(hp.platform(), kAssets + file);
        EXPECT_TRUE(hp.console.lines.empty()) << file;
        if (!data.timeline) {
            ADD_FAILURE() << file << " does not load";
            return frames;
        }
        for (FrameNumber n = 1; n <= data.timeline->lastFrame; ++n)
            for (const auto& layer : data.timeline->layers)
                if (const FrameRecord* r = layer->frames.find(n))
                    frames.push_back(
                        {file + " frame " + std::to_string(n) + " " + layer->name,
                         {"animpic/" + r->o, layer->x + r->x, layer->y + r->y, false}});
        return frames;
    }

    // The first fault of the layout at the scale, or nothing.
    std::string check(const Layout& l, int scale) {
        const PlainCard card(show(l.card, scale), scale, kMargin);
        std::vector<QRect> words;
        const int grow = static_cast<int>(std::ceil(kMargin * scale));
        for (const Placement& t : l.texts)
            words.push_back(drawnRect(show(t, scale)).adjusted(-grow, -grow, grow, grow));
        std::vector<std::pair<std::string, Placement>> items;
        for (const Placement& i : l.items)
            items.push_back({i.path, i});
        if (!l.animation.empty())
            for (auto& f : animationFrames(l.animation))
                items.push_back(std::move(f));
        for (const auto& [what, placement] : items) {
            const Shown s = show(placement, scale);
            for (int y = 0; y < s.img.height(); ++y)
                for (int x = 0; x < s.img.width(); ++x) {
                    if (qAlpha(s.img.pixel(x, y)) == 0)
                        continue;
                    const QPoint at(x + s.left, y + s.top);
                    std::ostringstream where;
                    where << what << " at (" << double(at.x()) / scale << ", "
                          << double(at.y()) / scale << ")";
                    if (!card.at(at.x(), at.y()))
                        return where.str() + " is off the plain card " + l.card.path;
                    for (std::size_t k = 0; k < words.size(); ++k)
                        if (words[k].contains(at))
                            return where.str() + " covers the words of " + l.texts[k].path;
                }
        }
        return "";
    }

    test::TempDir docs_;
    headless::HeadlessPlatform hp;
};

// GCC 12 at -O3 reports the braced list's strings as read before they are set when it destroys
// the list (a false positive); the list reads best as it is.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::vector<Layout> layouts(const std::string& lang) {
    const Placement ok{"html/im/ok.png", 0, 0};
    auto okAt = [&ok](double x, double y) { return Placement{ok.path, x, y}; };
    const std::string hints = "hints/" + lang + "/";
    const Placement hintCard{"uipic/hint_dialog_background.png", 0, 0, false};
    std::vector<Layout> all = {
        {"win",
         {"uipic/win_game_" + lang + ".png", 160, 240},
         {},
         {okAt(270, 430), lang == "zh" ? Placement{"uipic/win_share_zh.png", 80, 431}
                                       : Placement{"uipic/win_share_" + lang + ".png", 130, 439}},
         ""},
        {"background unlocked",
         {"uipic/background_unlocked_" + lang + ".png", 160, 173},
         {},
         {okAt(160, 263)},
         ""},
        {"new game", {"intro/" + lang + "/start.png", 160, 160}, {}, {okAt(160, 252)}, ""},
        {"uploaded", {"uipic/photo_uploaded_" + lang + ".png", 160, 160}, {}, {okAt(160, 270)}, ""},
        {"hint",
         hintCard,
         {{hints + "hint_wait.png", 160, 74}, {hints + "banner_QZ2.png", 160, 184}},
         {okAt(160, 268)},
         ""},
        {"lessons done", hintCard, {{hints + "hints4.png", 25, 65, false}}, {okAt(70, 255)}, ""},
    };
    for (int k = 1; k <= 3; ++k)
        all.push_back({"lesson " + std::to_string(k),
                       hintCard,
                       {{hints + "hints_intro.png", 24, 30, false},
                        {hints + "hints" + std::to_string(k) + ".png", 25, 85, false}},
                       {okAt(70, 255)},
                       "anim_hints" + std::to_string(k) + ".data"});
    return all;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST_F(DialogLayout, ButtonsAndLessonsSitOnTheirCardsClearOfTheWords) {
    for (const char* lang : kLangs)
        for (const Layout& l : layouts(lang))
            for (int scale : {1, 2}) {
                const std::string fault = check(l, scale);
                EXPECT_EQ(fault, "") << l.name << " in " << lang << " at " << scale << "x";
            }
}

}  // namespace
}  // namespace dz
