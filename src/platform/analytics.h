#pragma once

#include <string>

#include "platform/files.h"

namespace dz {

class Engine;
class WallClock;

// The game's own analytics: each event is appended as one JSON object on a line of
// "analytics.jsonl" in the documents folder.
class Analytics {
  public:
    Analytics(FileSystem& files, const WallClock& clock, const Engine& engine);
    void init(const std::string& applicationKey);
    void logEvent(const std::string& name);
    const std::string& applicationKey() const { return key_; }

  private:
    FileSystem& files_;
    const WallClock& clock_;
    const Engine& engine_;
    std::string key_;
};

}  // namespace dz
