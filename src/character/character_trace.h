#pragma once

#include <string>
#include <vector>

#include "platform/subscription.h"

namespace dz {

class Engine;
class Timeline;
class Trace;
struct Platform;

// The character's observation points for the headless runner's trace.
//
// A switch of animation is written as "anim ID x=X y=Y mirror=M rot=R" once the event in which
// it happened has been handled (before the next frame is drawn), with the place, mirroring and
// drawing rotation the animation is then shown with: the steps place, mirror and turn the new
// animation after switching to it. A turn of the world is written at once as
// "turn world=W rot=R": the world's turn and the shown animation's drawing rotation, in degrees
// from 0 up to 360 (the two differ while a step spins the drawing itself).
class CharacterTrace {
  public:
    explicit CharacterTrace(Platform& platform);
    CharacterTrace(const CharacterTrace&) = delete;
    CharacterTrace& operator=(const CharacterTrace&) = delete;

    void switched(const std::string& id, const Timeline& timeline);
    void worldTurned(const Timeline& shown);
    // Writes the switches not written yet, with the values their animations have now.
    void flush();

  private:
    struct Switch {
        std::string id;
        const Timeline* timeline;  // lives in the character's cache until the character's end
    };
    Engine& engine_;
    Trace& trace_;
    std::vector<Switch> pending_;
    Subscription flushTimer_;
};

void traceHappiness(Trace& trace, double happiness);
// A number as the trace and the dump print it: shortest form, no trailing zeros.
std::string traceNumber(double value);

}  // namespace dz
