/*
 * Loads the scenery timelines into one screen layer and switches between them by stopping, hiding
 * and bringing to the front. The main timeline loops; a sky or ground scene replaces it, and when
 * that scene has run backwards its end callback starts the main one again. A tap on a special
 * layer pauses the main timeline and plays a separate animation in the layer's place until
 * endSpecial undoes the swap. These paths share the timeline slots, tappedLayer_ and
 * foregroundPiece_, and the last two refer to parts of the main timeline, so they must be given up
 * when it is replaced.
 */
#include "scenery/background.h"

#include <algorithm>

#include "anim/anim_layer.h"
#include "anim/animdata.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "platform/platform.h"
#include "scenery/frame_windows.h"

namespace dz {

namespace {

constexpr const char* SPECIAL_SUFFIX = "_special";
constexpr const char* PIER_BACKGROUND = "background_05";
constexpr const char* PIER_FOREGROUND_LAYER = "layer_static_background_2";

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Where the unturned scenery of that size has its top-left corner: centred on the world square.
Point sceneryOrigin(double width, double height) {
    // The y terms reduce to (WORLD_HEIGHT - height) / 2, so scenery 100 points taller than the
    // world starts at y = -50.
    return {CONTENT_WIDTH / 2 - width / 2,
            CONTENT_HEIGHT / 2 - height / 2 - (CONTENT_HEIGHT - WORLD_HEIGHT) / 2};
}

// The picture a layer shows, through its costume sub-containers.
std::shared_ptr<Picture> shownPicture(const Layer& layer) {
    // Walks down to the innermost container, whose current image is the visible one; the result is
    // null if that layer has no image.
    const Layer* l = &layer;
    while (l->subContainer) {
        l = l->subContainer.get();
    }
    return l->currentImage;
}

}  // namespace

bool isUsableBackgroundName(const std::string& name) {
    // The empty name needs its own test, since all_of is true for an empty range. "background_05"
    // passes; a name with a slash or an upper-case letter does not.
    return !name.empty() && name.find("..") == std::string::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
           });
}

// Only loads; nothing runs until play(). The configuration is kept by pointer and may be written
// to by a fallback, so it must outlive this object.
Background::Background(Platform& platform, Group& backgroundLayer, Configuration& configuration)
    : platform_(platform), layer_(backgroundLayer), configuration_(&configuration) {
    loadScenery();
}

Background::~Background() {
    destroy();
}

std::unique_ptr<Background> newBackground(Platform& platform, Group& backgroundLayer,
                                          Configuration& configuration) {
    return std::make_unique<Background>(platform, backgroundLayer, configuration);
}

void Background::log(const std::string& text) {
    platform_.console.line("[background] " + text);
}

void Background::loadScenery() {
    // The main timeline goes first: if its file is missing, the fallback rewrites the configured
    // name, and the sky and ground are then read from the default background too.
    mainTimeline = loadTimeline("");
    skyTimeline = loadTimeline("_1");
    groundTimeline = loadTimeline("_2");
    // The phone may lie flat at any time or never: the two scenes' big pictures are not kept
    // decoded for it, but decode as the scene comes, beside his fall's.
    for (auto* scene : {skyTimeline.get(), groundTimeline.get()})
        if (scene)
            scene->letGoOfPreparedPictures();
}

// Falls back only when the name is unusable or the file is absent. A file that exists but cannot
// be read gives null from readTimeline, without a second try.
std::unique_ptr<Timeline> Background::loadTimeline(const std::string& suffix) {
    const std::string name = configuration_->background;
    const std::string fileName = name + suffix + ".data";
    const std::string assetName = std::string(ANIM_DATA_DIR) + fileName;
    // An unusable name is never turned into a path: it counts as a background that is not there.
    if (isUsableBackgroundName(name) && platform_.files.assetExists(assetName)) {
        return readTimeline(fileName);
    }
    log("ERROR: could not find background data file: " + fileName);
    // This ends the recursion: the second call runs with the default name, so a scene missing
    // there as well yields null.
    if (name == DEFAULT_BACKGROUND) {
        return nullptr;
    }
    log("try to load default background");
    configuration_->background = DEFAULT_BACKGROUND;
    // The missing scene is taken from the same scene of the default background.
    return loadTimeline(suffix);
}

std::unique_ptr<Timeline> Background::readTimeline(const std::string& fileName) {
    auto timeline =
        readAnimDataFile(platform_, platform_.files.assetPath(ANIM_DATA_DIR + fileName)).timeline;
    if (!timeline) {
        log("ERROR: something went wrong when reading anim data file: " + fileName);
        return nullptr;
    }
    timeline->setConfiguration(configuration_);
    Point origin = sceneryOrigin(timeline->width, timeline->height);
    timeline->moveTo(origin.x, origin.y);
    layer_.insert(timeline->group);
    return timeline;
}

void Background::play() {
    log("play main timeline");
    if (!mainTimeline) {
        return;
    }
    // The sky and ground groups share this layer, so the main one must come to the front as well
    // as be shown.
    mainTimeline->show();
    layer_.moveToFront(*mainTimeline->group);
    mainTimeline->play(0);
}

// Leaves a running special animation alone; stopSpecialLayer ends that one.
void Background::stop() {
    for (auto* timeline : {mainTimeline.get(), skyTimeline.get(), groundTimeline.get()}) {
        if (timeline) {
            timeline->stop();
        }
    }
}

void Background::showScene(Timeline* scene, const std::string& name) {
    log("show " + name);
    // The looping scenery goes away even when the scene failed to load; revertScene brings it back
    // in that case by calling play() directly.
    if (mainTimeline) {
        mainTimeline->stop();
        mainTimeline->hide();
    }
    if (!scene) {
        return;
    }
    // A scene still running its way back is taken over, so that its end does not bring the
    // scenery back under it.
    scene->stop();
    scene->show();
    layer_.moveToFront(*scene->group);
    scene->play(1);
}

void Background::revertScene(Timeline* scene, const std::string& name) {
    log("stop show " + name);
    if (!scene) {
        play();
        return;
    }
    scene->stop();
    scene->show();
    layer_.moveToFront(*scene->group);
    // The final argument makes the run go backwards. The name is captured by copy because the
    // callback runs long after this call has returned.
    scene->play(
        1,
        [this, name](Timeline& t) {
            log("stopped show " + name);
            t.hide();
            play();
        },
        {}, true);
}

void Background::stopAndPlaySky() {
    showScene(skyTimeline.get(), "sky");
}
void Background::stopAndPlayGround() {
    showScene(groundTimeline.get(), "ground");
}
void Background::stopAndPlayRevertSky() {
    revertScene(skyTimeline.get(), "sky");
}
void Background::stopAndPlayRevertGround() {
    revertScene(groundTimeline.get(), "ground");
}

void Background::translate(double dx, double dy) {
    if (mainTimeline) {
        mainTimeline->translate(dx, dy);
    }
}

void Background::rotate(double angle) {
    for (auto* timeline :
         {mainTimeline.get(), skyTimeline.get(), groundTimeline.get(), specialTimeline.get()}) {
        // Hidden timelines turn too, so that a scene shown later already matches the current
        // rotation.
        if (timeline) {
            timeline->rotateAt(angle, CENTER.x, CENTER.y);
        }
    }
}

bool Background::containsPointAt(double x, double y, const std::string& layerName, double border) {
    return mainTimeline && mainTimeline->containsPointAt(x, y, layerName, border);
}

bool Background::containsPointAt(double x, double y, const Layer* layer, double border) {
    return mainTimeline && mainTimeline->containsPointAt(x, y, layer, border);
}

// The returned layer belongs to mainTimeline and must not be used once that is destroyed.
Layer* Background::specialLayerAt(double x, double y) {
    if (!mainTimeline) {
        return nullptr;
    }
    return mainTimeline->layerWithPointAtUsingComparator(
        x, y, [](const std::string& name) { return endsWith(name, SPECIAL_SUFFIX); },
        TAP_BG_OBJECT_ADD_BORDER);
}

bool Background::hasSpecialLayerAt(double x, double y) {
    return specialLayerAt(x, y) != nullptr;
}

void Background::playSpecialLayerAt(double x, double y) {
    if (specialTimeline) {
        return;
    }
    Layer* layer = specialLayerAt(x, y);
    if (!layer) {
        return;
    }
    std::string object = layer->name;
    if (object.starts_with("layer_")) {
        object = object.substr(6);
    }
    // For example, layer "layer_bell_special" in "background_05" gives
    // "anim_background_05_bell_special_impl.data".
    const std::string fileName =
        "anim_" + mainTimeline->animationName + "_" + object + "_impl.data";
    const std::string assetName = std::string(ANIM_DATA_DIR) + fileName;
    log("play special animation: " + fileName);
    if (!platform_.files.assetExists(assetName)) {
        log("ERROR - file not found: " + fileName);
        return;
    }
    const std::string fullPath = platform_.files.assetPath(assetName);
    specialTimeline = readAnimDataFile(platform_, fullPath).timeline;
    if (!specialTimeline) {
        log("ERROR - could not load timeline: " + fullPath);
        return;
    }
    // Asked before anything on the screen changes, so a refusal only has to drop the timeline just
    // loaded.
    if (!specialLayerMayStart(mainTimeline->animationName, layer->name,
                              mainTimeline->currentFrame)) {
        specialTimeline->destroy();
        specialTimeline.reset();
        return;
    }

    mainTimeline->pause();
    layer->hide();
    tappedLayer_ = layer;
    specialTimeline->setConfiguration(configuration_);
    layer_.insert(specialTimeline->group);
    // The layer's position counts from the main scenery's corner, so the origin uses the main
    // timeline's size. The new timeline is placed unturned first, then turned about the same
    // centre as the scenery.
    Point origin = sceneryOrigin(mainTimeline->width, mainTimeline->height);
    Point at = layer->getPosition().value_or(Point{});
    specialTimeline->moveTo(origin.x + at.x, origin.y + at.y);
    specialTimeline->rotateAt(mainTimeline->getRotation(), CENTER.x, CENTER.y);

    Timeline::Callback frameStep;
    if (mainTimeline->animationName == PIER_BACKGROUND) {
        if (Layer* piece = mainTimeline->getLayer(PIER_FOREGROUND_LAYER)) {
            // The captured layer is part of mainTimeline, so this step must not run after that
            // timeline is gone.
            frameStep = [this, piece](Timeline&) {
                foregroundPiece_.lift(shownPicture(*piece), layer_);
            };
        }
    }
    specialTimeline->play(
        1, [this](Timeline&) { endSpecial(); }, frameStep);
}

// Runs as the special timeline's end callback. After the reset only this object's members may be
// used, not the finished timeline.
void Background::endSpecial() {
    foregroundPiece_.putBack();
    specialTimeline->hide();
    specialTimeline->destroy();
    specialTimeline.reset();  // this runs inside its last step, which stops once it is gone
    if (tappedLayer_) {
        tappedLayer_->show();
        tappedLayer_ = nullptr;
    }
    if (mainTimeline) {
        mainTimeline->resume();
    }
}

// Unlike endSpecial, neither shows the tapped layer nor resumes the main timeline: during reload
// that layer's timeline is already destroyed, so the pointer may only be cleared.
void Background::stopSpecialLayer() {
    if (!specialTimeline) {
        return;
    }
    foregroundPiece_.putBack();
    specialTimeline->destroy();
    specialTimeline.reset();
    tappedLayer_ = nullptr;
}

void Background::reload() {
    stop();
    // Fresh timelines load unturned, so the old rotation is saved here and applied to them below.
    double rotation = mainTimeline ? mainTimeline->getRotation() : 0;
    auto oldMain = std::move(mainTimeline);
    auto oldSky = std::move(skyTimeline);
    auto oldGround = std::move(groundTimeline);
    loadScenery();
    for (auto* timeline : {mainTimeline.get(), skyTimeline.get(), groundTimeline.get()}) {
        if (timeline && rotation != 0) {
            timeline->rotateAt(rotation, CENTER.x, CENTER.y);
        }
    }
    play();
    // The lifted picture comes from the old main timeline, so it goes back before that is
    // destroyed. The old groups go only after the new scenery is playing.
    foregroundPiece_.putBack();
    for (auto* timeline : {oldMain.get(), oldSky.get(), oldGround.get()}) {
        if (timeline) {
            timeline->destroy();
        }
    }
    stopSpecialLayer();
}

// Each slot is emptied, so the destructor finds nothing left to destroy after an explicit call.
void Background::destroy() {
    foregroundPiece_.putBack();
    for (auto* slot : {&mainTimeline, &skyTimeline, &groundTimeline, &specialTimeline}) {
        if (*slot) {
            (*slot)->destroy();
            slot->reset();
        }
    }
    tappedLayer_ = nullptr;
}

}  // namespace dz
