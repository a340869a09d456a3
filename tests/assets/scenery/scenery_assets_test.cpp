// The generated scenery and interface: every picture of the generator's table exists at its size,
// every data file loads through the game's reader without a rejected line, and the names the
// game forms by its own rules (localized variants, scenes, special animations) all resolve.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "../../support/temp_dir.h"
#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "catalogue.h"
#include "painting.h"
#include "platform/headless/headless_platform.h"
#include "ui_kit.h"

namespace dz {
namespace {

const std::string kAssets = std::string(DZ_ASSET_TREE) + "/";
const char* const kLangs[] = {"en", "it", "jp", "zh"};

const scenery_gen::Catalogue& catalogue() {
    static const scenery_gen::Catalogue c = scenery_gen::buildCatalogue();
    return c;
}

bool exists(const std::string& relative) {
    return std::filesystem::exists(kAssets + relative);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class SceneryAssets : public ::testing::Test {
  protected:
    SceneryAssets() : hp(kAssets, docs_.path()) {}

    // Reads a data file with the game's reader; every console line it writes is a fault here.
    std::unique_ptr<Timeline> read(const std::string& file) {
        hp.console.lines.clear();
        AnimData data = readAnimDataFile(hp.platform(), kAssets + file);
        for (const std::string& line : hp.console.lines)
            ADD_FAILURE() << file << ": " << line;
        return std::move(data.timeline);
    }

    // Every picture a layer (or its sub-container) names must be in animpic/.
    void expectPicturesExist(const std::string& file, const Layer& layer) {
        bool needsSub = false;
        layer.frames.forEachDescending([&](const FrameRecord& r) {
            if (endsWith(r.o, ".png"))
                EXPECT_TRUE(exists("animpic/" + r.o))
                    << file << " layer " << layer.name << ": " << r.o;
            else
                needsSub = true;
        });
        if (needsSub) {
            ASSERT_TRUE(layer.subContainer) << file << " layer " << layer.name
                                            << " names a sub-container the file does not hold";
            expectPicturesExist(file, *layer.subContainer);
        }
    }

    test::TempDir docs_;
    headless::HeadlessPlatform hp;
};

// Each picture also has its dense twin ("@2x" before the extension) at exactly twice the size,
// or the desktop would draw it at the wrong size on a dense screen.
TEST_F(SceneryAssets, EveryPictureExistsAtItsSizeWithItsDenseTwin) {
    for (const auto& pic : catalogue().pictures) {
        const QImage img(QString::fromStdString(kAssets + pic.path));
        ASSERT_FALSE(img.isNull()) << pic.path;
        EXPECT_EQ(img.width(), pic.width) << pic.path;
        EXPECT_EQ(img.height(), pic.height) << pic.path;
        const std::string twin = pic.path.substr(0, pic.path.size() - 4) + "@2x.png";
        const QImage dense(QString::fromStdString(kAssets + twin));
        ASSERT_FALSE(dense.isNull()) << "no dense twin of " << pic.path;
        EXPECT_EQ(dense.width(), 2 * pic.width) << twin;
        EXPECT_EQ(dense.height(), 2 * pic.height) << twin;
    }
}

// Text needs the fonts, and they need an application, made for the whole program and ended
// with it.
class FontEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "scenery_assets_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QGuiApplication> app_;
};

const auto* const fontEnvironment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

// Every text of every picture fits its box at 11 points or more: no line is cut off or runs
// over the card it is written on, in any language (Japanese and Chinese lines break only at
// the phrase boundaries the tables mark).
TEST(SceneryText, EveryTextFitsItsBox) {
    scenery_gen::takeTextFaults();
    for (const auto& pic : catalogue().pictures) {
        QImage img = assetgen::newCanvas(pic.width, pic.height);
        QPainter p(&img);
        pic.paint(p);
        p.end();
        for (const std::string& fault : scenery_gen::takeTextFaults())
            ADD_FAILURE() << pic.path << ": " << fault;
    }
}

// Japanese and Chinese text breaks only where a phrase ends, Latin text between words: at a
// width that just holds the widest expected line, these are the lines.
TEST(SceneryText, LinesBreakAtPhrasesAndWords) {
    using scenery_gen::Lang;
    struct Case {
        const char* text;
        Lang lang;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ぼくが|できる|26の|ことを", Lang::Jp, {"ぼくができる", "26のことを"}},
        {"用手指|在我|周围|画圈。", Lang::Zh, {"用手指在我", "周围画圈。"}},
        {"スワイプ|して", Lang::Jp, {"スワイプ", "して"}},
        {"Grab my hair", Lang::En, {"Grab my", "hair"}},
    };
    for (const Case& c : cases) {
        const QFont font = scenery_gen::fontFor(c.lang, 16, true);
        double width = 0;
        for (const std::string& line : c.lines)
            width = std::max(width,
                             QFontMetricsF(font).horizontalAdvance(QString::fromStdString(line)));
        const QStringList got =
            scenery_gen::breakLines(QString::fromUtf8(c.text), font, width + 1, c.lang);
        std::vector<std::string> lines;
        for (const QString& l : got)
            lines.push_back(l.toStdString());
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // A phrase wider than the line stays whole rather than being split.
    const QFont font = scenery_gen::fontFor(Lang::Jp, 16, true);
    EXPECT_EQ(scenery_gen::breakLines(QString::fromUtf8("ダブルタップして"), font, 20, Lang::Jp),
              QStringList{QString::fromUtf8("ダブルタップして")});
}

TEST_F(SceneryAssets, EveryDataFileLoadsAsATimelineWithItsPictures) {
    for (const auto& data : catalogue().data) {
        const std::unique_ptr<Timeline> tl = read(data.path);
        ASSERT_TRUE(tl) << data.path;
        // By the asset set's convention the animation is named after its file.
        EXPECT_EQ("anim_" + tl->animationName + ".data", data.path);
        EXPECT_GT(tl->lastFrame, 0) << data.path;
        for (const auto& layer : tl->layers)
            expectPicturesExist(data.path, *layer);
    }
}

// Localized pictures exist in all four languages, whichever way the game forms the name.
TEST_F(SceneryAssets, LocalizedPicturesExistInEveryLanguage) {
    std::set<std::string> checked;
    for (const auto& pic : catalogue().pictures) {
        const std::string& p = pic.path;
        for (const std::string folder : {"intro/en/", "hints/en/"}) {
            if (p.rfind(folder, 0) != 0)
                continue;
            const std::string file = p.substr(folder.size());
            for (const char* lang : kLangs)
                EXPECT_TRUE(exists(folder.substr(0, folder.size() - 3) + lang + "/" + file))
                    << file << " in " << lang;
            checked.insert(p);
        }
        if (endsWith(p, "_en.png")) {
            const std::string stem = p.substr(0, p.size() - 7);
            for (const char* lang : kLangs)
                EXPECT_TRUE(exists(stem + "_" + lang + ".png")) << stem << " in " << lang;
            checked.insert(p);
        }
    }
    // The localized sets the game reads: start screen, dialogs, banner, intro, notice, hints.
    for (const char* p :
         {"uipic/splash_new_en.png", "uipic/splash_help_on_en.png", "uipic/win_game_en.png",
          "uipic/win_share_en.png", "uipic/background_unlocked_en.png", "uipic/banner_en.png",
          "uipic/screenshot_uploading_en.png", "uipic/photo_uploaded_en.png", "intro/en/intro3.png",
          "intro/en/start.png", "hints/en/hint_wait.png", "hints/en/banner_QZ2.png",
          "hints/en/hints_intro.png", "hints/en/hints4.png"})
        EXPECT_TRUE(checked.count(p)) << p << " is not in the generator's table";
}

// Numbered pictures are formed from a pattern: every number must be there.
TEST_F(SceneryAssets, NumberedPicturesAreComplete) {
    struct Series {
        std::string prefix;
        int count;
    };
    const Series series[] = {
        {"uipic/clock", 6}, {"uipic/ok_", 3}, {"uipic/happiness_face_", 4}, {"hints/en/hints", 3}};
    for (const Series& s : series)
        for (int n = 1; n <= s.count; ++n)
            EXPECT_TRUE(exists(s.prefix + std::to_string(n) + ".png")) << s.prefix << n;
}

TEST_F(SceneryAssets, StartScreenAnimationsExistPerLanguage) {
    for (const char* lang : kLangs)
        for (const std::string name : {"anim_splash_page_", "anim_splash_page_transition_"}) {
            const std::unique_ptr<Timeline> tl = read(name + lang + ".data");
            ASSERT_TRUE(tl) << name << lang;
            EXPECT_EQ(tl->width, 320);
            EXPECT_EQ(tl->height, 480);
        }
}

// Each background has its sky and ground scenes and an animation for every special layer,
// named as the game forms the name.
TEST_F(SceneryAssets, BackgroundsHaveScenesAndSpecialAnimations) {
    const std::string backgrounds[] = {
        "anim_background_01",           "anim_background_02",      "anim_background_03",
        "anim_background_05",           "anim_background_08",      "anim_background_09",
        "anim_background_christmas_01", "anim_background_newyear", "anim_background_valentinesday"};
    for (const std::string& b : backgrounds) {
        const std::unique_ptr<Timeline> main = read(b + ".data");
        ASSERT_TRUE(main) << b;
        EXPECT_EQ(main->width, 320);
        EXPECT_EQ(main->height, 320);
        EXPECT_TRUE(read(b + "_1.data")) << b << " sky";
        EXPECT_TRUE(read(b + "_2.data")) << b << " ground";
        for (const auto& layer : main->layers) {
            if (!endsWith(layer->name, "_special"))
                continue;
            const std::string impl = "anim_" + main->animationName + "_" +
                                     layer->name.substr(std::string("layer_").size()) +
                                     "_impl.data";
            const std::unique_ptr<Timeline> special = read(impl);
            ASSERT_TRUE(special) << impl;
            EXPECT_GT(special->lastFrame, 1) << impl;
        }
    }
}

// The layers the game looks up by name, and the frame windows in which a tap may start a special
// animation: the main timeline must be long enough to reach both sides of each window, and the
// layer must show a picture on every frame, or a tap could never hit it there.
TEST_F(SceneryAssets, NamedLayersCoverEveryFrame) {
    struct Case {
        std::string file;
        std::string layer;
        FrameNumber minFrames;
    };
    const Case cases[] = {
        {"anim_background_03.data", "layer_wolf_special", 45},
        {"anim_background_09.data", "layer_bird_special", 25},
        {"anim_background_08.data", "layer_dog_special", 13},
        {"anim_background_christmas_01.data", "layer_reindeer_special", 36},
        // The lamp, so that the light can be put out in every world.
        {"anim_background_01.data", "layer_light", 1},
        {"anim_background_02.data", "layer_light", 1},
        {"anim_background_03.data", "layer_light", 1},
        {"anim_background_05.data", "layer_light", 1},
        {"anim_background_08.data", "layer_light", 1},
        {"anim_background_09.data", "layer_light", 1},
        {"anim_background_christmas_01.data", "layer_light", 1},
        {"anim_background_newyear.data", "layer_light", 1},
        {"anim_background_valentinesday.data", "layer_light", 1},
        {"anim_background_05.data", "layer_static_background_2", 1},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Timeline> tl = read(c.file);
        ASSERT_TRUE(tl) << c.file;
        EXPECT_GE(tl->lastFrame, c.minFrames) << c.file;
        const Layer* layer = tl->getLayer(c.layer);
        ASSERT_TRUE(layer) << c.file << " has no " << c.layer;
        const Layer& shown = layer->subContainer ? *layer->subContainer : *layer;
        for (FrameNumber n = 1; n <= tl->lastFrame; ++n) {
            const FrameRecord* r = layer->frames.find(n);
            ASSERT_TRUE(r) << c.file << " " << c.layer << " is blank on frame " << n;
            if (!layer->subContainer) {
                EXPECT_TRUE(endsWith(r->o, ".png")) << c.layer << " frame " << n;
            }
        }
        EXPECT_TRUE(shown.frames.find(1)) << c.layer;
    }
}

// Pictures that dialogs place at fixed points must fit the screen where they are put.
TEST_F(SceneryAssets, DialogPicturesFitWhereTheyArePlaced) {
    struct Placed {
        std::string path;
        double cx, cy;  // centre on the 320 x 480 screen
    };
    const Placed placed[] = {
        {"uipic/win_game_en.png", 160, 240},       {"uipic/background_unlocked_en.png", 160, 173},
        {"intro/en/start.png", 160, 160},          {"intro/en/intro1.png", 160, 340},
        {"uipic/photo_uploaded_en.png", 160, 160}, {"hints/en/hint_circle.png", 160, 74},
        {"hints/en/banner_QZ2.png", 160, 184}};
    for (const Placed& p : placed) {
        const QImage img(QString::fromStdString(kAssets + p.path));
        ASSERT_FALSE(img.isNull()) << p.path;
        EXPECT_GE(p.cx - img.width() / 2.0, 0) << p.path;
        EXPECT_LE(p.cx + img.width() / 2.0, 320) << p.path;
        EXPECT_GE(p.cy - img.height() / 2.0, 0) << p.path;
        EXPECT_LE(p.cy + img.height() / 2.0, 480) << p.path;
    }
}

// The part of a picture that shows anything, in the picture's points.
QRectF drawnArea(const QImage& img, double scale) {
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return QRectF(left / scale, top / scale, (right + 1 - left) / scale,
                  (bottom + 1 - top) / scale);
}

// The discovery balloon and its words are centred 6 points right of a coin (the word 6 points
// higher), and the 26 coins run from x = 22 to 297 on rows at y = 350 and 339, where the game's
// accountant puts them: nothing drawn may leave the 320-point screen over any coin, at 1x or 2x.
TEST_F(SceneryAssets, DiscoveryBalloonStaysOnScreenOverEveryCoin) {
    struct Shown {
        const char* path;
        double dy;  // the picture's centre below the coin's
    };
    const Shown shown[] = {{"uipic/balloon.png", -38},
                           {"uipic/ok_1.png", -44},
                           {"uipic/ok_2.png", -44},
                           {"uipic/ok_3.png", -44}};
    for (const Shown& s : shown) {
        for (const auto& [suffix, scale] : {std::pair{".png", 1.0}, std::pair{"@2x.png", 2.0}}) {
            const std::string path = std::string(s.path, std::strlen(s.path) - 4) + suffix;
            const QImage img = QImage(QString::fromStdString(kAssets + path))
                                   .convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(img.isNull()) << path;
            const QRectF drawn = drawnArea(img, scale);
            ASSERT_FALSE(drawn.isEmpty()) << path << " is blank";
            const double w = img.width() / scale, h = img.height() / scale;
            for (int coin = 1; coin <= 26; ++coin) {
                const double x = 22 + 11 * (coin - 1) + 6 - w / 2;
                const double y = (coin % 2 == 1 ? 350 : 339) + s.dy - h / 2;
                EXPECT_GE(x + drawn.left(), 0) << path << " over coin " << coin;
                EXPECT_LE(x + drawn.right(), 320) << path << " over coin " << coin;
                EXPECT_GE(y + drawn.top(), 0) << path << " over coin " << coin;
            }
        }
    }
}

}  // namespace
}  // namespace dz
