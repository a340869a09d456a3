#pragma once

#include <functional>
#include <string>

#include "game/uitools.h"
#include "platform/subscription.h"

namespace dz {

struct AppGlobals;
struct Platform;

// The dialog shown when everything is discovered: the localized picture, OK, share, and an
// invisible area over the picture that opens the sequel's store page.
class WinDialog {
  public:
    WinDialog(Platform& platform, const AppGlobals& globals, std::function<void()> onOk,
              std::function<void()> onShare);
    ~WinDialog() { close(); }
    WinDialog(const WinDialog&) = delete;
    WinDialog& operator=(const WinDialog&) = delete;

    void close();
    bool isOpen() const { return open_; }

  private:
    ScreenItems items_;
    Subscription linkTouch_;
    bool open_ = true;
};

// The notice that a new background was unlocked, with its OK button.
class BackgroundUnlockedNotice {
  public:
    BackgroundUnlockedNotice(Platform& platform, const std::string& gameLanguage,
                             std::function<void()> onOk);
    ~BackgroundUnlockedNotice() { items_.removeAll(); }
    BackgroundUnlockedNotice(const BackgroundUnlockedNotice&) = delete;
    BackgroundUnlockedNotice& operator=(const BackgroundUnlockedNotice&) = delete;

    void close() { items_.removeAll(); }

  private:
    ScreenItems items_;
};

}  // namespace dz
