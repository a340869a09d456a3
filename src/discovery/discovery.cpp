/*
 * Keeps the player's record of found interactions and acts on each new find. Construction loads
 * the table through registerDiscoverable and lays out one dark coin per row; animation starts then
 * reach playAnimation, which lights the next coin, strikes off hints, and checks for background
 * unlocks and the win. Replaying a saved record takes the same path with restoring set, which
 * silences the balloon, the win and the discovery events. The count, the coin index and the hint
 * lists change together there, and destroy stops timers before it removes pictures.
 */
#include "discovery/discovery.h"

#include "base/configuration.h"
#include "base/globals.h"
#include "discovery/hint_lesson.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr double UNLOCK_NOTICE_DELAY = 1000;

}  // namespace

// init runs in the body because it needs the callbacks already moved into their members: it tests
// two of them to decide which timers to start.
AnimDiscoveryAccountant::AnimDiscoveryAccountant(Platform& platform, Group& controlPanel,
                                                 Configuration& configuration,
                                                 std::string userPrefLang, Callback onHintNotify,
                                                 WinCallback onWinGame,
                                                 Callback onBackgroundUnlocked,
                                                 Callback onHintAnimation)
    : platform_(platform),
      controlPanel_(controlPanel),
      configuration_(configuration),
      userPrefLang_(std::move(userPrefLang)),
      onHintNotify_(std::move(onHintNotify)),
      onWinGame_(std::move(onWinGame)),
      onBackgroundUnlocked_(std::move(onBackgroundUnlocked)),
      onHintAnimation_(std::move(onHintAnimation)) {
    init();
}

AnimDiscoveryAccountant::~AnimDiscoveryAccountant() {
    destroy();
}

std::unique_ptr<AnimDiscoveryAccountant> newAnimDiscoveryAccountant(
    Platform& platform, Group& controlPanel, Configuration& configuration, std::string userPrefLang,
    AnimDiscoveryAccountant::Callback onHintNotify, AnimDiscoveryAccountant::WinCallback onWinGame,
    AnimDiscoveryAccountant::Callback onBackgroundUnlocked,
    AnimDiscoveryAccountant::Callback onHintAnimation) {
    return std::make_unique<AnimDiscoveryAccountant>(
        platform, controlPanel, configuration, std::move(userPrefLang), std::move(onHintNotify),
        std::move(onWinGame), std::move(onBackgroundUnlocked), std::move(onHintAnimation));
}

void AnimDiscoveryAccountant::log(const std::string& text) {
    platform_.console.line("[discovery accountant] " + text);
}

// Callers still return after this call, so no broken entry is stored even if exit comes back.
void AnimDiscoveryAccountant::fatal(const std::string& text) {
    log("FATAL: " + text);
    platform_.exitHandler.exit(-1);
}

// Rules for a row: a non-empty name, at least one localized name, and no repeated key. A null
// hintImg is stored as an empty string, meaning no hint. Each accepted row raises maxDiscoverable,
// which sets the number of coins and the count needed to win.
bool AnimDiscoveryAccountant::registerDiscoverable(const char* name,
                                                   const std::map<std::string, std::string>& names,
                                                   const char* hintImg) {
    if (!name || !*name) {
        fatal("animation name is nil");
        return false;
    }
    if (names.empty()) {
        fatal("no localized names provided");
        return false;
    }
    if (discoverable.count(name)) {
        fatal(std::string("added animation twice: ") + name);
        return false;
    }
    discoverable[name] = Entry{names, hintImg ? hintImg : ""};
    discovered[name] = false;
    registrationOrder.emplace_back(name);
    ++maxDiscoverable;
    return true;
}

void AnimDiscoveryAccountant::init() {
    copyHintLists();
    for (const Discoverable& row : table()) {
        std::map<std::string, std::string> names;
        // A row lacking either language leaves names empty, which registerDiscoverable refuses;
        // later lookups can therefore count on both "en" and "zh".
        if (row.en && row.zh)
            names = {{"en", row.en}, {"zh", row.zh}};
        if (!registerDiscoverable(row.name, names, row.hintImg))
            return;
    }
    for (int i = 1; i <= maxDiscoverable; ++i) {
        // The slot must exist first, since setCoin writes to progressMarker[i - 1].
        progressMarker.emplace_back();
        setCoin(i, "coin_off.png");
    }
    if (onHintNotify_)
        renewHintNotifyTimer();
    if (onHintAnimation_)
        renewHintAnimationNotifyTimer();
}

void AnimDiscoveryAccountant::later(Callback callback) {
    delayed_.push_back(platform_.engine.after(UNLOCK_NOTICE_DELAY, std::move(callback)));
}

// The count must equal the threshold exactly, which works because playAnimation calls this after
// every single increment. The flag lives in the configuration, so reaching 10 again after a reset
// neither announces the background nor switches to it a second time.
void AnimDiscoveryAccountant::unlock(int count) {
    struct Unlock {
        int count;
        bool Configuration::*flag;
        const char* background;
        const char* text;
    };
    static const Unlock unlocks[] = {
        {10, &Configuration::background_2_unlocked, "anim_background_02", "background 2 unlocked"},
        {20, &Configuration::background_3_unlocked, "anim_background_03", "background 3 unlocked"},
    };
    for (const Unlock& u : unlocks) {
        if (count != u.count || configuration_.*u.flag)
            continue;
        log(u.text);
        platform_.analytics.logEvent(u.text);
        configuration_.*u.flag = true;
        configuration_.background = u.background;
        configuration_.saveConfiguration();
        if (onBackgroundUnlocked_)
            later(onBackgroundUnlocked_);
    }
}

// An animation that belongs to a group counts under the group's key, so a slow dance after a fast
// one is no new find. Names outside the table return before any timer is touched. A repeat of a
// known interaction only stamps the play time and restarts the minute timer.
void AnimDiscoveryAccountant::playAnimation(const std::string& animationName, bool restoring) {
    std::string name = groupOf(animationName).value_or(animationName);
    auto entry = discoverable.find(name);
    if (entry == discoverable.end())
        return;
    if (!discovered[name]) {
        ++discoveredCount;
        discovered[name] = true;
        lastDiscoveredAnim = name;
        platform_.trace.event("discover", name + " count=" + std::to_string(discoveredCount));
        // progressMarkerIndex is the next dark coin, one above the old count: the third find
        // lights coin 3 and leaves the index at 4. The balloon and aura below need the same index,
        // so it is raised only after them.
        if (progressMarkerIndex <= maxDiscoverable)
            setCoin(progressMarkerIndex, "coin_on.png");
        // The lesson timer is not restarted here; activateHintAnimationNotifyTimerIfNotStarted can
        // do so because cancelling clears its flag.
        cancelHintAnimationNotifyTimer();
        if (!restoring && progressMarkerIndex <= maxDiscoverable) {
            Point coin = coinCentre(progressMarkerIndex);
            showBalloon(coin.x, coin.y);
            showAura(coin);
        }
        ++progressMarkerIndex;
        removeHintsOf(name, entry->second);
        unlock(discoveredCount);
        if (discoveredCount == maxDiscoverable) {
            log("all interactions discovered");
            hintNotifyTimer.cancel();
            if (!restoring) {
                if (onWinGame_)
                    later([this] { onWinGame_(false); });
                platform_.analytics.logEvent("win game (all discovered)");
            }
        }
        if (!restoring)
            platform_.analytics.logEvent("discovered: " + entry->second.localizedNames.at("en"));
    }
    lastDiscoverableAnimPlayTime = platform_.engine.now();
    // When everything is found this only cancels, as renewHintNotifyTimer starts nothing once
    // allDiscovered holds.
    renewHintNotifyTimer();
}

// Gives the player's language if the entry has it, else the default language, which must be a key
// of every entry because at() throws otherwise.
std::optional<std::string> AnimDiscoveryAccountant::getLastDiscoveredAnimLocalizedName() const {
    if (!lastDiscoveredAnim)
        return std::nullopt;
    const auto& names = discoverable.at(*lastDiscoveredAnim).localizedNames;
    auto found = names.find(userPrefLang_);
    return found != names.end() ? found->second : names.at(DEFAULT_LOCALIZATION_LANG);
}

void AnimDiscoveryAccountant::rotate(double degrees) {
    // The total is kept because "ok" pictures are loaded on demand and take their starting angle
    // from it.
    rotation += degrees;
    for (auto& [index, ok] : balloonOkImgList)
        ok->rotation += degrees;
}

// Also run by the destructor; a second call finds the lists empty and the pointers reset. The
// reset timers go before the coins because their callbacks index progressMarker.
void AnimDiscoveryAccountant::destroy() {
    suspend();
    lesson_.reset();
    balloonTransition.cancel();
    balloonOkTransition.cancel();
    delayed_.clear();
    resetTimers_.clear();
    auras_.clear();
    for (auto& coin : progressMarker) {
        if (coin)
            coin->removeSelf();
    }
    progressMarker.clear();
    for (auto& [index, ok] : balloonOkImgList)
        ok->removeSelf();
    balloonOkImgList.clear();
    if (balloonImg)
        balloonImg->removeSelf();
    balloonImg.reset();
    discoverable.clear();
    discovered.clear();
    registrationOrder.clear();
}

}  // namespace dz
