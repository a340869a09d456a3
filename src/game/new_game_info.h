#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

struct Platform;

// The notice that greets the player at the start of a first game. It fades in, and only then
// gets its OK button, so it cannot be dismissed unread.
class NewGameInfo {
  public:
    NewGameInfo(Platform& platform, const std::string& gameLanguage, std::function<void()> onClose);
    ~NewGameInfo();
    NewGameInfo(const NewGameInfo&) = delete;
    NewGameInfo& operator=(const NewGameInfo&) = delete;

    std::shared_ptr<Picture> picture;
    std::shared_ptr<PushButton> okButton;

  private:
    void showOkButton();
    void close();

    Platform& platform_;
    std::function<void()> onClose_;
    Subscription fade_;
    Subscription pop_;
};

std::unique_ptr<NewGameInfo> showNewGameInfo(Platform& platform, const std::string& gameLanguage,
                                             std::function<void()> onClose);

}  // namespace dz
