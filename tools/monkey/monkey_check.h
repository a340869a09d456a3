#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "monkey_script.h"

namespace dz::monkey {

// Reads what the runner printed for a monkey script, line by line, and checks after each dump:
// one current animation, a happiness from 0 to 100, and after a minute of quiet an idle
// (breathing) animation at some moment of that minute, unless he lies on or hangs from the glass
// while the orientation is locked.
class MonkeyCheck {
  public:
    explicit MonkeyCheck(ScriptPlan plan) : plan_(std::move(plan)) {}

    void line(const std::string& text);
    // Ends the reading: the last dump is checked, and every dump of the plan must have come.
    void finish();

    const std::vector<std::string>& faults() const { return faults_; }
    std::size_t dumps() const { return dumps_; }
    std::size_t switches() const { return switches_; }
    std::size_t discoveries() const { return discoveries_; }

  private:
    void endDump();
    void fault(const std::string& what);

    ScriptPlan plan_;
    std::map<std::string, std::string> dump_;  // the dump being read
    std::string lastKey_;
    std::size_t dumps_ = 0;
    std::size_t switches_ = 0;
    std::size_t discoveries_ = 0;
    bool breathedSinceDump_ = false;  // an idle animation was current since the dump before
    std::vector<std::string> faults_;
};

// The character's idle animations, which he comes back to when left alone.
bool isBreathing(const std::string& animation);

}  // namespace dz::monkey
