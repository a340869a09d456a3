#pragma once

#include <string>

#include "platform/files.h"

namespace dz {

class Engine;
class WallClock;

inline constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

// The game's own analytics: each event is appended as one JSON object on a line of
// "analytics.jsonl" in the documents folder. Lines that could not be written (a full disk) are
// kept and written before the next event's.
class Analytics {
  public:
    Analytics(FileSystem& files, const WallClock& clock, const Engine& engine);
    void init(const std::string& applicationKey);
    void logEvent(const std::string& name);
    // Writes the kept lines now, once, for the game's end: no next event would.
    void retryUnwritten();
    const std::string& applicationKey() const { return key_; }

  private:
    FileSystem& files_;
    const WallClock& clock_;
    const Engine& engine_;
    std::string key_;
};

}  // namespace dz
