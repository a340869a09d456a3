/*
 * Draws the happiness gauge: a coloured fill inside a frame, with one of four faces beside it. The
 * pictures are loaded once by the constructor, while update replaces the fill and chooses which
 * face is visible. Everything hangs in one group, so rotate turns the gauge as a whole. After
 * destroy the group is gone, and update and rotate do nothing.
 */
#include "character/happiness_bar.h"

#include <string>

#include "base/art_palette.h"
#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr double FRAME_LEFT = 10, FRAME_TOP = 10;
// One unit inside the frame's corner; drawFill takes 2 off the height to leave the same margin at
// the bottom.
constexpr double FILL_LEFT = 11, FILL_TOP = 11;
constexpr double FILL_RADIUS = 3;
constexpr double FACE_LEFT = 278, FACE_TOP = 4;
// Below this the bar would vanish; it keeps a stub so the player still sees where it is.
constexpr double MIN_SHOWN_HAPPINESS = 3, STUB_HAPPINESS = 2;
// The bands' colours are the art's, the same as their faces'.
constexpr Color HAPPY_COLOR = Color::rgb(art::HAPPINESS_BANDS[0]);
constexpr Color WARN_COLOR = Color::rgb(art::HAPPINESS_BANDS[1]);
constexpr Color CRITICAL_COLOR = Color::rgb(art::HAPPINESS_BANDS[2]);
constexpr Color OFFENDED_COLOR = Color::rgb(art::HAPPINESS_BANDS[3]);

// Gives null when the picture can't be loaded, so every use of the stored pictures has to allow
// for a missing one.
std::shared_ptr<Picture> placePicture(Platform& platform, Group& group, const std::string& name,
                                      double left, double top, bool visible) {
    auto picture = platform.pictures.load(platform.files.assetPath(std::string(UI_PIC_DIR) + name));
    if (!picture)
        return nullptr;
    group.insert(picture);
    picture->setPosition(left, top);
    picture->isVisible = visible;
    return picture;
}

void removePicture(std::shared_ptr<Picture>& picture) {
    if (picture)
        picture->removeSelf();
    picture.reset();
}

}  // namespace

HappinessBar::HappinessBar(Platform& platform, Group& layer) : group(newGroup(layer)) {
    // Turning about the world centre: the pivot sits at the centre and so does the group.
    group->pivotX = group->x = WORLD_WIDTH / 2;
    group->pivotY = group->y = WORLD_HEIGHT / 2;
    whiteFrame = placePicture(platform, *group, "happiness_frame.png", FRAME_LEFT, FRAME_TOP, true);
    // Starts as a full bar, the width update would give for MAX_HAPPINESS. No face shows until the
    // first update.
    drawFill(frameWidth() - 1, HAPPY_COLOR);
    faceHappyImg =
        placePicture(platform, *group, "happiness_face_1.png", FACE_LEFT, FACE_TOP, false);
    faceWarnImg =
        placePicture(platform, *group, "happiness_face_2.png", FACE_LEFT, FACE_TOP, false);
    faceCriticalImg =
        placePicture(platform, *group, "happiness_face_3.png", FACE_LEFT, FACE_TOP, false);
    faceOffendedImg =
        placePicture(platform, *group, "happiness_face_4.png", FACE_LEFT, FACE_TOP, false);
}

HappinessBar::~HappinessBar() {
    destroy();
}

std::unique_ptr<HappinessBar> newHappinessBar(Platform& platform, Group& layer) {
    return std::make_unique<HappinessBar>(platform, layer);
}

double HappinessBar::frameWidth() const {
    return whiteFrame ? whiteFrame->width : 0;
}

double HappinessBar::frameHeight() const {
    return whiteFrame ? whiteFrame->height : 0;
}

// Builds a new shape each time and takes the old one out of the group first, so fills don't pile
// up. The new one goes to the back, under the frame.
void HappinessBar::drawFill(double width, Color color) {
    if (happinessBar)
        happinessBar->removeSelf();
    happinessBar =
        newRoundedRect(*group, FILL_LEFT, FILL_TOP, width, frameHeight() - 2, FILL_RADIUS);
    happinessBar->fill.color = color;
    happinessBar->stroke.width = 0;
    group->moveToBack(*happinessBar);
}

void HappinessBar::update(double happiness) {
    if (!group)
        return;
    double h = happiness < MIN_SHOWN_HAPPINESS ? STUB_HAPPINESS : happiness;
    Color color = HAPPY_COLOR;
    Picture* face = faceHappyImg.get();
    // The bands are tested from the lowest up and the first match wins, so the thresholds must
    // rise in this order. A value equal to a threshold belongs to the lower band.
    if (h <= OFFENDED_THRESHOLD) {
        color = OFFENDED_COLOR;
        face = faceOffendedImg.get();
    } else if (h <= OFFENDED_CRITICAL_THRESHOLD) {
        color = CRITICAL_COLOR;
        face = faceCriticalImg.get();
    } else if (h <= OFFENDED_WARN_THRESHOLD) {
        color = WARN_COLOR;
        face = faceWarnImg.get();
    }
    // The share of MAX_HAPPINESS becomes the same share of the frame's width, less one unit: half
    // happiness in a frame 200 wide gives 99.
    drawFill(h * frameWidth() / MAX_HAPPINESS - 1, color);
    for (Picture* each :
         {faceHappyImg.get(), faceWarnImg.get(), faceCriticalImg.get(), faceOffendedImg.get()}) {
        // If the chosen face failed to load, face is null and matches none, so the others are
        // hidden and no wrong face appears.
        if (each)
            each->isVisible = each == face;
    }
    // The fill at the bottom, the frame directly above it.
    if (whiteFrame)
        group->insert(1, whiteFrame);
}

double HappinessBar::fillWidth() const {
    return happinessBar ? happinessBar->width : 0;
}

Color HappinessBar::fillColor() const {
    return happinessBar ? happinessBar->fill.color : Color{};
}

// Null before the first update, after destroy, or when the chosen face has no picture.
const Picture* HappinessBar::shownFace() const {
    for (const Picture* face :
         {faceHappyImg.get(), faceWarnImg.get(), faceCriticalImg.get(), faceOffendedImg.get()}) {
        if (face && face->isVisible)
            return face;
    }
    return nullptr;
}

void HappinessBar::rotate(double degrees) {
    // Adds to the current angle, so two calls with 90 leave the gauge turned by 180.
    if (group)
        group->rotation += degrees;
}

// May be called before the destructor, which calls it again: each step checks its pointer and
// clears it, so the second run does nothing. The children leave before their group.
void HappinessBar::destroy() {
    removePicture(faceHappyImg);
    removePicture(faceWarnImg);
    removePicture(faceCriticalImg);
    removePicture(faceOffendedImg);
    if (happinessBar)
        happinessBar->removeSelf();
    happinessBar.reset();
    removePicture(whiteFrame);
    if (group)
        group->removeSelf();
    group.reset();
}

}  // namespace dz
