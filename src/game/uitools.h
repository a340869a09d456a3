#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace dz {

struct Platform;

// The language whose pictures are used for `gameLanguage`: itself when the game has assets in
// it, else the default.
std::string localizedLanguage(const std::string& gameLanguage);

// An asset picture with its centre at (x, y), on top of `parent`; nullptr when it cannot be read.
std::shared_ptr<Picture> newCentredPicture(Platform& platform, Group& parent,
                                           const std::string& asset, double x, double y);

// The nodes a dialog put on screen, removed together when it closes.
class ScreenItems {
  public:
    void add(const DisplayPtr& node) {
        if (node) {
            items_.push_back(node);
        }
    }
    void removeAll();

  private:
    std::vector<DisplayPtr> items_;
};

}  // namespace dz
