#pragma once

#include <array>
#include <memory>

#include "base/orientation_records.h"
#include "platform/display.h"

namespace dz {

struct Platform;

// The happiness in the top-left corner of the world: a fill whose length is the happiness and
// whose colour is the mood band, inside a frame, and a face for the band beside it.
class HappinessBar : public OrientationListener {
  public:
    HappinessBar(Platform& platform, Group& layer);
    ~HappinessBar() override;
    HappinessBar(const HappinessBar&) = delete;
    HappinessBar& operator=(const HappinessBar&) = delete;

    void update(double happiness);
    void rotate(double degrees) override;
    void destroy();

    // What the bar shows: the fill's width and colour, and the face shown (none before the first
    // update and after `destroy`).
    double fillWidth() const;
    Color fillColor() const;
    const Picture* shownFace() const;

    std::shared_ptr<Group> group;
    std::shared_ptr<Picture> whiteFrame;
    std::shared_ptr<RoundedRectShape> happinessBar;
    std::shared_ptr<Picture> faceHappyImg, faceWarnImg, faceCriticalImg, faceOffendedImg;

  private:
    void drawFill(double width, Color color);
    double frameWidth() const;
    double frameHeight() const;
};

std::unique_ptr<HappinessBar> newHappinessBar(Platform& platform, Group& layer);

}  // namespace dz
