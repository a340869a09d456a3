/*
 * Shows the intro pages one at a time, with a single button above them. The constructor shows page
 * 1 and each press runs next(), which swaps the picture or, after the last page, clears the screen
 * and calls onFinish_. Destroying the object earlier takes everything down without that call.
 */
#include "shell/intro_pages.h"

#include <array>

#include "anim/audioctrl.h"
#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr std::array<Point, 3> PAGE_CENTRES = {{{160, 340}, {161, 322}, {153, 330}}};
constexpr Point BUTTON_CENTRE{285, 445};

}  // namespace

std::string introFolder(const std::string& gameLanguage) {
    auto it = LOCALIZATION_DIRS().find(gameLanguage);
    return it != LOCALIZATION_DIRS().end() ? it->second : DEFAULT_LOCALIZATION_DIR;
}

IntroPages::IntroPages(Platform& platform, AudioController& audio, const std::string& gameLanguage,
                       std::function<void()> onFinish)
    : platform_(platform),
      audio_(audio),
      folder_(introFolder(gameLanguage)),
      onFinish_(std::move(onFinish)) {
    // Shown before the button exists, so the picture goes on top of the stage and the button is
    // then added above it.
    showPage(1);
    const std::string pic = platform.files.assetPath(std::string(UI_PIC_DIR) + "splash_play.png");
    const std::string on = platform.files.assetPath(std::string(UI_PIC_DIR) + "splash_play_on.png");
    button_ = newPushButton(platform.engine, platform.pictures, platform.engine.stage(), pic, on,
                            BUTTON_CENTRE.x, BUTTON_CENTRE.y, [this] { next(); });
}

IntroPages::~IntroPages() {
    removeAll();
}

void IntroPages::showPage(int page) {
    if (picture_) {
        picture_->removeSelf();
    }
    page_ = page;
    const Point at = PAGE_CENTRES[page - 1];
    picture_ = platform_.pictures.load(platform_.files.assetPath(
        std::string(INTRO_DIR) + folder_ + "/intro" + std::to_string(page) + ".png"));
    if (picture_) {
        // Turns the centre into the top left corner: a picture 300 wide centred at x = 160 starts
        // at 10.
        picture_->setPosition(at.x - picture_->width / 2, at.y - picture_->height / 2);
        // Under the button, which keeps its place on top.
        Group& top = platform_.engine.stage();
        top.insert(button_ ? top.indexOf(*button_) : top.numChildren(), picture_);
    }
}

void IntroPages::next() {
    audio_.play("click");
    if (page_ < static_cast<int>(PAGE_CENTRES.size())) {
        showPage(page_ + 1);
        return;
    }
    removeAll();
    page_ = 0;
    if (onFinish_) {
        // Moved into a local first, so the callback is called once and nothing here touches a
        // member after it returns.
        auto finish = std::move(onFinish_);
        onFinish_ = nullptr;
        finish();
    }
}

void IntroPages::removeAll() {
    for (DisplayPtr node : {DisplayPtr(picture_), DisplayPtr(button_)}) {
        if (node) {
            node->removeSelf();
        }
    }
    // With both pointers empty, a second call, such as the destructor's after the last page, does
    // nothing.
    picture_.reset();
    button_.reset();
}

}  // namespace dz
