#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/display.h"

namespace dz {

class AudioController;
struct Platform;

// The three intro pages, one after another on top of everything, with one button that turns
// the page and, on the last one, finishes.
class IntroPages {
  public:
    IntroPages(Platform& platform, AudioController& audio, const std::string& gameLanguage,
               std::function<void()> onFinish);
    ~IntroPages();
    IntroPages(const IntroPages&) = delete;
    IntroPages& operator=(const IntroPages&) = delete;

    int page() const { return page_; }  // 1 to 3; 0 once finished

  private:
    void showPage(int page);
    void next();
    void removeAll();

    Platform& platform_;
    AudioController& audio_;
    std::string folder_;
    std::function<void()> onFinish_;
    std::shared_ptr<Picture> picture_;
    std::shared_ptr<PushButton> button_;
    int page_ = 0;
};

// The intro pages' folder for the game language.
std::string introFolder(const std::string& gameLanguage);

}  // namespace dz
