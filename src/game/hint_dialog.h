#pragma once

#include <functional>
#include <string>

#include "game/uitools.h"
#include "platform/subscription.h"

namespace dz {

class AnimDiscoveryAccountant;
struct AppGlobals;
struct Platform;

// The hint button's dialog: one hint picture, a banner for the sequel that opens its store page,
// and OK.
class HintDialog {
  public:
    // `hint` is the picture the accountant chose; a missing one falls back to a generic tip.
    HintDialog(Platform& platform, const AppGlobals& globals, AnimDiscoveryAccountant& accountant,
               const std::string& hint, std::function<void()> onOk);
    ~HintDialog() { close(); }
    HintDialog(const HintDialog&) = delete;
    HintDialog& operator=(const HintDialog&) = delete;

    void close();
    bool isOpen() const { return open_; }
    // The hint picture shown, empty when none could be loaded.
    const std::string& shownHint() const { return shownHint_; }

  private:
    ScreenItems items_;
    Subscription bannerTouch_;
    std::string shownHint_;
    bool open_ = true;
};

}  // namespace dz
