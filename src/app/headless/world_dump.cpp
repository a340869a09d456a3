/*
 * Writes the character, orientation, shaking and discovery state into the dump's map as text. Each
 * part is looked up on the game and skipped when it is not there, so a missing key means a missing
 * object, while "none" stands for a value that is not set. Numbers mostly go through traceNumber,
 * and flags become "true" or "false".
 */
#include "app/headless/world_dump.h"

#include "anim/anim_timeline.h"
#include "character/character_trace.h"
#include "character/dezevod.h"
#include "discovery/discovery.h"
#include "game/game.h"
#include "input/orientation.h"
#include "input/shaking.h"

namespace dz::headless {

namespace {

void addCharacter(const Dezevod& d, std::map<std::string, std::string>& state) {
    // An empty name is written as "none", so the dump line never ends at its equals sign.
    state["character.current"] = d.currentAnimation().empty() ? "none" : d.currentAnimation();
    state["character.happiness"] = traceNumber(d.happiness());
    // Without a current timeline the position and mirror keys are left out, not written as zero.
    if (const Timeline* shown = d.currentTimeline()) {
        state["character.x"] = traceNumber(shown->x);
        state["character.y"] = traceNumber(shown->y);
        // The horizontal scale belongs to the timeline's group, while the position is read from
        // the timeline itself.
        state["character.mirror"] = traceNumber(shown->group->xScale);
    }
    // Name and value stand side by side, so a new flag needs one row here; the loop below adds the
    // "character." prefix.
    const std::pair<const char*, bool> flags[] = {
        {"isPlayReactionAnim", d.isPlayReactionAnim()},
        {"isEating", d.isEating()},
        {"isSleeping", d.isSleeping()},
        {"isShaking", d.isShaking()},
        {"isFallOnScreen", d.isFallOnScreen()},
        {"isHangFromScreen", d.isHangFromScreen()},
        {"isFallOnScreenMoving", d.isFallOnScreenMoving()},
        {"isPlayingKendama", d.isPlayingKendama()},
        {"isMakeFat", d.isMakeFat()},
        {"isDisableMakeFatRaising", d.isDisableMakeFatRaising()},
        {"isConcerned", d.isConcerned()},
        {"isCritical", d.isCritical()},
        {"isOffended", d.isOffended()},
        {"isAboutToOffended", d.isAboutToOffended()},
        {"isPunchShowReaction", d.isPunchShowReaction()},
    };
    for (const auto& [name, value] : flags)
        state[std::string("character.") + name] = value ? "true" : "false";
}

}  // namespace

void addWorldState(const Game& game, std::map<std::string, std::string>& state) {
    if (game.dezevod)
        addCharacter(*game.dezevod, state);
    if (game.orientationController) {
        state["orientation.current"] = game.orientationController->current->o;
        state["orientation.locked"] =
            game.orientationController->orientationLocked ? "true" : "false";
        state["orientation.angleToGravity"] =
            traceNumber(game.orientationController->angleToGravity());
    }
    if (game.shakeDetector) {
        const ShakeDetector& shake = *game.shakeDetector;
        state["shake.enabled"] = shake.enabled ? "true" : "false";
        // The start time is optional and is tested before it is read; the last shake time is a
        // plain value and is written as it is.
        state["shake.startShakeTime"] =
            shake.startShakeTime() ? traceNumber(*shake.startShakeTime()) : "none";
        state["shake.lastShakeTime"] = traceNumber(shake.lastShakeTime());
    }
    if (game.discoveryAccountant) {
        const AnimDiscoveryAccountant& record = *game.discoveryAccountant;
        state["discovery.count"] = std::to_string(record.getDiscoveredCount());
        state["discovery.lastPlayTime"] = traceNumber(record.lastDiscoverableAnimPlayTime);
        // Left out until an animation has been discovered, unlike the count and the play time,
        // which are written whenever the record exists.
        if (record.lastDiscoveredAnim)
            state["discovery.last"] = *record.lastDiscoveredAnim;
    }
}

}  // namespace dz::headless
