/*
 * Steps a chain of nested layers through numbered frames and loads their pictures and
 * sub-containers when a frame first needs them. insertFrame fills the frame map; each nextFrame
 * hides the last picture, shows the frame at currentIndex or hands its offset to the
 * sub-container, and moves the index on. The group has to be set before stepping, since a step
 * without it is fatal. Configuration, audio controller and animation name are passed down so that
 * nested layers can load their own parts.
 */
#include "anim/anim_layer.h"

#include <algorithm>
#include <utility>

#include "anim/anim_fatal.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "anim/animdatapatch.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

namespace {

bool isPicture(const std::string& object) {
    return object.ends_with(".png");
}

}  // namespace

Layer::Layer(Platform& platform, std::string layerName)
    : name(std::move(layerName)), platform_(platform) {}

std::shared_ptr<Layer> newLayer(Platform& platform, const std::string& name) {
    return std::make_shared<Layer>(platform, name);
}

Layer& Layer::innermost() {
    Layer* l = this;
    while (l->subContainer)
        l = l->subContainer.get();
    return *l;
}

const Layer& Layer::innermost() const {
    const Layer* l = this;
    while (l->subContainer)
        l = l->subContainer.get();
    return *l;
}

// All the numbers share one record, so a picture loaded for one of them serves the whole run.
// First 5 with count 3 covers frames 5 to 7 and raises lastIndex to at least 7.
void Layer::insertFrame(FrameNumber first, FrameNumber count, std::shared_ptr<FrameRecord> record) {
    if (count < 1)
        return;
    // A patch entry under this layer's name replaces the offset of every record inserted here.
    const auto& patch = animDataPatch();
    if (auto it = patch.find(name); it != patch.end()) {
        record->x = it->second.x;
        record->y = it->second.y;
    }
    if (isPicture(record->o))
        record->prepared =
            platform_.pictures.prepare(platform_.files.assetPath(ANIM_PIC_DIR + record->o));
    FrameNumber last = first + count - 1;
    frames.assign(first, last, record);
    lastIndex = std::max(lastIndex, last);
}

void Layer::nextFrame(bool reverse) {
    // The sub-container chain is walked in a loop, not by recursion, so deep nesting cannot
    // exhaust the stack.
    for (Layer* l = this; l;)
        l = l->showOwnFrame(reverse);
}

Layer* Layer::showOwnFrame(bool reverse) {
    if (!group) {
        animFatal(platform_, "group in layer '" + name + "' not defined");
        return nullptr;
    }
    FrameRecord* record = frames.find(currentIndex);
    // Hidden whether or not a record was found, so a number without one leaves the layer blank for
    // that step while the index still moves on.
    if (currentImage)
        currentImage->isVisible = false;
    Layer* next = nullptr;
    if (record) {
        if (record->o.empty()) {
            animFatal(platform_,
                      "[" + name + "] no object in frame #" + std::to_string(currentIndex));
            return nullptr;
        }
        if (record->img) {
            placeAndShow(record->img, *record);
        } else if (!subContainer && isPicture(record->o)) {
            loadPicture(*record);
            if (record->img)
                placeAndShow(record->img, *record);
        } else {
            if (!subContainer)
                loadSubContainer(record->o);
            // Repeated at each step because the offset belongs to the frame. A record at (10, 20)
            // and a nested picture record at (3, 4) put the picture at (13, 24).
            subContainer->group = group;
            subContainer->x = record->x;
            subContainer->y = record->y;
            next = subContainer.get();
        }
    }
    stepIndex(reverse);
    return next;
}

// With lastIndex 4, going forward from 4 gives 1 and going back from 1 gives 4.
void Layer::stepIndex(bool reverse) {
    if (reverse) {
        if (--currentIndex < 1)
            currentIndex = lastIndex;
    } else if (++currentIndex > lastIndex) {
        currentIndex = 1;
    }
}

void Layer::loadPicture(FrameRecord& record) {
    record.img = platform_.pictures.load(platform_.files.assetPath(ANIM_PIC_DIR + record.o));
    // Dropped only after the load, so the prepared decode still exists while the load runs. A
    // failed load leaves img null, and a later showing can try again.
    record.prepared.reset();
    if (record.img) {
        record.img->isVisible = false;
        if (group)
            group->insert(record.img);
    }
}

void Layer::placeAndShow(const std::shared_ptr<Picture>& picture, const FrameRecord& record) {
    currentImage = picture;
    picture->setPosition(x + record.x, y + record.y);
    picture->isVisible = true;
    picture->toFront();
}

void Layer::resetStartFrame(bool reverse) {
    for (Layer* l = this; l; l = l->subContainer.get())
        l->currentIndex = reverse ? l->lastIndex : 1;
}

std::optional<Point> Layer::getPosition() const {
    const Layer& l = innermost();
    const FrameRecord* record = l.frames.find(l.currentIndex);
    if (!record)
        return std::nullopt;
    return Point{l.x + record->x, l.y + record->y};
}

std::optional<Size> Layer::getDimension() const {
    const Layer& l = innermost();
    if (!l.currentImage)
        return std::nullopt;
    return Size{l.currentImage->width, l.currentImage->height};
}

void Layer::hide() {
    if (auto& image = innermost().currentImage)
        image->isVisible = false;
}

void Layer::show() {
    if (auto& image = innermost().currentImage)
        image->isVisible = true;
}

void Layer::setAudioController(AudioController* controller) {
    for (Layer* l = this; l; l = l->subContainer.get())
        l->audioController = controller;
}

void Layer::setAnimationName(const std::string& animation) {
    for (Layer* l = this; l; l = l->subContainer.get())
        l->animationName = animation;
}

void Layer::setConfiguration(Configuration* configuration) {
    for (Layer* l = this; l; l = l->subContainer.get())
        l->conf = configuration;
}

// Loads up to the first gap in the numbers; frames beyond it load when shown. The flag stays set
// after freeResources, so a second call reloads nothing and freed pictures return through
// nextFrame.
void Layer::loadResources() {
    if (resourcesLoaded)
        return;
    frames.forEachFromFirst([this](FrameRecord& record) {
        if (record.o.empty())
            return;
        if (isPicture(record.o)) {
            if (!record.img)
                loadPicture(record);
        } else if (!subContainer) {
            loadSubContainer(record.o);
            subContainer->loadResources();
        }
    });
    resourcesLoaded = true;
}

// Must leave a sub-container in place, since both callers use it unchecked; without a
// configuration or a usable file it is a layer with no frames. If sourceFiles is [a] and the
// object resolves to b, the loaded layers get [a, b], so a request for a or b further down is
// refused.
void Layer::loadSubContainer(const std::string& object) {
    std::shared_ptr<Layer> loaded;
    if (conf) {
        std::string file = conf->getConfiguration(animationName, object);
        std::string asset = ANIM_DATA_DIR + file;
        bool loadsItself =
            std::find(sourceFiles.begin(), sourceFiles.end(), file) != sourceFiles.end();
        if (!loadsItself && platform_.files.assetExists(asset))
            loaded = readAnimDataFile(platform_, platform_.files.assetPath(asset)).layer;
        for (Layer* l = loaded.get(); l; l = l->subContainer.get()) {
            l->sourceFiles = sourceFiles;
            l->sourceFiles.push_back(file);
        }
    }
    if (!loaded)
        loaded = newLayer(platform_, "empty");
    subContainer = std::move(loaded);
    subContainer->group = group;
    subContainer->setConfiguration(conf);
    subContainer->setAudioController(audioController);
    subContainer->setAnimationName(animationName);
}

void Layer::freeResources() {
    Layer& l = innermost();
    l.frames.forEachFromFirst([](FrameRecord& record) {
        // Visible pictures stay, so the frame that playback ended on remains on screen.
        if (record.img && !record.img->isVisible) {
            record.img->removeSelf();
            record.img.reset();
        }
    });
}

void Layer::letGoOfPrepared() {
    for (Layer* l = this; l; l = l->subContainer.get())
        l->frames.forEachDescending([](FrameRecord& record) { record.prepared.reset(); });
}

// Unlinks the chain one layer at a time, so that a deep one is not torn down through nested
// destructor calls.
void Layer::destroy() {
    std::shared_ptr<Layer> keep;  // holds the layer being destroyed once its parent lets it go
    for (Layer* l = this; l;) {
        if (!l->subContainer) {
            l->frames.forEachDescending([](FrameRecord& record) {
                if (record.img) {
                    record.img->removeSelf();
                    record.img.reset();
                }
            });
        }
        std::shared_ptr<Layer> next = std::move(l->subContainer);
        l->frames.clear();
        l->group.reset();
        l->conf = nullptr;
        l->currentImage.reset();
        // From the second round on, this lets go of the layer l points at, so l must be replaced
        // before it is used again.
        keep = std::move(next);
        l = keep.get();
    }
}

}  // namespace dz
