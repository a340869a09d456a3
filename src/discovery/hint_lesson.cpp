/*
 * Puts a dialog together on the engine's stage in the constructor and takes it down again in
 * close(). The pictures and the OK button share one list, while the timeline is held apart because
 * it also has to be stopped and destroyed. An empty data file selects the closing message, which
 * has one picture over the background and no animation. OK, a direct call and the destructor all
 * end in the same close(), which acts once.
 */
#include "discovery/hint_lesson.h"

#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "base/globals.h"
#include "platform/button.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr Point OK_CENTRE{70, 255};
constexpr Point TEXT_CORNER{25, 85};
constexpr Point INTRO_CORNER{24, 30};
constexpr Point CLOSING_CORNER{25, 65};

}  // namespace

HintLesson::HintLesson(Platform& platform, Configuration& configuration, const std::string& hintDir,
                       const Content& content, std::function<void()> onOk)
    : platform_(platform) {
    addPicture(std::string(UI_PIC_DIR) + "hint_dialog_background.png", 0, 0);
    if (content.dataFile.empty()) {
        shown_ = content.textImg;
        addPicture(hintDir + content.textImg, CLOSING_CORNER.x, CLOSING_CORNER.y);
    } else {
        shown_ = content.dataFile;
        AnimData data = readAnimDataFile(
            platform, platform.files.assetPath(std::string(ANIM_DATA_DIR) + content.dataFile));
        animation_ = std::move(data.timeline);
        // Without a timeline the lesson still shows its text and heading, only nothing moves.
        if (animation_) {
            // Where its file places it, without sounds.
            animation_->setConfiguration(&configuration);
            platform.engine.stage().insert(animation_->group);
            animation_->play(0);
        }
        addPicture(hintDir + content.textImg, TEXT_CORNER.x, TEXT_CORNER.y);
        addPicture(hintDir + "hints_intro.png", INTRO_CORNER.x, INTRO_CORNER.y);
    }
    const std::string ok = platform.files.assetPath(std::string(HTML_DIR) + "im/ok.png");
    auto button = newPushButton(platform.engine, platform.pictures, platform.engine.stage(), ok, ok,
                                OK_CENTRE.x, OK_CENTRE.y, [this, onOk = std::move(onOk)] {
                                    close();
                                    if (onOk)
                                        onOk();
                                });
    // If no button could be made, the dialog stays until close() or the destructor ends it.
    if (button)
        items_.push_back(button);
}

HintLesson::~HintLesson() {
    close();
}

std::shared_ptr<Picture> HintLesson::addPicture(const std::string& asset, double left, double top) {
    // A picture that cannot be read is left out.
    auto picture = platform_.pictures.load(platform_.files.assetPath(asset));
    if (!picture)
        return nullptr;
    picture->setPosition(left, top);
    platform_.engine.stage().insert(picture);
    items_.push_back(picture);
    return picture;
}

void HintLesson::close() {
    if (!open_)
        return;
    // Cleared before anything is taken down, so a later call, such as the destructor's after OK,
    // returns at once.
    open_ = false;
    if (animation_) {
        animation_->stop();
        animation_->destroy();
        animation_.reset();
    }
    for (auto& item : items_)
        item->removeSelf();
    items_.clear();
}

}  // namespace dz
