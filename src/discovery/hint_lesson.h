#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace dz {

class Configuration;
class Timeline;
struct Platform;

// The dialog of a lesson for beginners: a looping animation that shows a gesture, with its text
// and a heading, or the closing message once the lessons are used up; both close with OK.
class HintLesson {
  public:
    struct Content {
        std::string dataFile;  // empty for the closing message
        std::string textImg;   // the lesson's text, or the closing message
    };

    HintLesson(Platform& platform, Configuration& configuration, const std::string& hintDir,
               const Content& content, std::function<void()> onOk);
    ~HintLesson();
    HintLesson(const HintLesson&) = delete;
    HintLesson& operator=(const HintLesson&) = delete;

    void close();
    bool isOpen() const { return open_; }
    // The lesson's data file, or the closing message's picture.
    const std::string& shown() const { return shown_; }

  private:
    std::shared_ptr<Picture> addPicture(const std::string& asset, double left, double top);

    Platform& platform_;
    std::vector<DisplayPtr> items_;
    std::unique_ptr<Timeline> animation_;
    std::string shown_;
    bool open_ = true;
};

}  // namespace dz
