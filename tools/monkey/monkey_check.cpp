#include "monkey_check.h"

#include <cstdlib>

#include "base/animation_ids.h"

namespace dz::monkey {

namespace {

constexpr std::size_t MAX_FAULTS = 20;

}  // namespace

bool isBreathing(const std::string& animation) {
    return animation == BREATHE_FRONT || animation == BREATHE_CONCERNED_FRONT ||
           animation == BREATHE_ANNOYED_FRONT;
}

void MonkeyCheck::fault(const std::string& what) {
    if (faults_.size() < MAX_FAULTS)
        faults_.push_back("dump " + std::to_string(dumps_) + ": " + what);
}

void MonkeyCheck::line(const std::string& text) {
    if (text.rfind("dump ", 0) == 0) {
        std::size_t eq = text.find('=');
        std::string key = text.substr(5, eq == std::string::npos ? std::string::npos : eq - 5);
        // A dump lists its keys in order: a key that does not come after the one before starts
        // the next dump.
        if (!dump_.empty() && key <= lastKey_)
            endDump();
        dump_[key] = eq == std::string::npos ? std::string() : text.substr(eq + 1);
        lastKey_ = key;
        return;
    }
    if (!dump_.empty())
        endDump();
    // "@T anim ID x=..." and "@T discover NAME count=N"
    if (text.empty() || text[0] != '@')
        return;
    std::size_t word = text.find(' ');
    if (word == std::string::npos)
        return;
    if (text.compare(word, 6, " anim ") == 0) {
        ++switches_;
        std::size_t end = text.find(' ', word + 6);
        breathedSinceDump_ =
            breathedSinceDump_ || isBreathing(text.substr(word + 6, end - (word + 6)));
    } else if (text.compare(word, 10, " discover ") == 0) {
        ++discoveries_;
    }
}

void MonkeyCheck::endDump() {
    ++dumps_;
    auto current = dump_.find("character.current");
    bool endsQuiet = dumps_ <= plan_.quietEnds.size() && plan_.quietEnds[dumps_ - 1];
    if (current != dump_.end()) {
        if (current->second.rfind("anim_", 0) != 0)
            fault("no current animation: '" + current->second + "'");
        breathedSinceDump_ = breathedSinceDump_ || isBreathing(current->second);
        // Lying on the glass or hanging from it, he waits for the phone to be held up, which the
        // game does not read while a dialog or the start screen has locked the orientation.
        bool waitsForThePhone = dump_["orientation.locked"] == "true" &&
                                (dump_["character.isFallOnScreen"] == "true" ||
                                 dump_["character.isHangFromScreen"] == "true");
        if (endsQuiet && !breathedSinceDump_ && !waitsForThePhone)
            fault("no idle animation in a minute of quiet; now " + current->second);
    }
    auto happiness = dump_.find("character.happiness");
    if (happiness != dump_.end()) {
        char* end = nullptr;
        double h = std::strtod(happiness->second.c_str(), &end);
        if (happiness->second.empty() || *end != '\0' || !(h >= 0 && h <= 100))
            fault("happiness out of 0 to 100: " + happiness->second);
    }
    // The next window starts with what is current now.
    breathedSinceDump_ = current != dump_.end() && isBreathing(current->second);
    dump_.clear();
    lastKey_.clear();
}

void MonkeyCheck::finish() {
    if (!dump_.empty())
        endDump();
    if (dumps_ != plan_.quietEnds.size())
        fault(std::to_string(dumps_) + " dumps printed of " +
              std::to_string(plan_.quietEnds.size()));
}

}  // namespace dz::monkey
