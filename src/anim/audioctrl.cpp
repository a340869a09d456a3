/*
 * Plays effects, endless effect loops and one music stream through the mixer. Music has its own
 * channel, and effects rotate through the channels after it. Starting an effect silences other
 * animations, loads the sound, clears the channel and then plays. The list of active channels says
 * what plays for which animation, the loop map finds a loop by name, and the two are edited
 * together when a channel is cleared. Mixer end reports can arrive late, so a serial for each play
 * tells whether a report still counts.
 */
#include "anim/audioctrl.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "base/configuration.h"
#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr const char* MUSIC_FILE = "soundtrack.mp3";
constexpr int MUSIC_CHANNEL = 1;
constexpr int MUSIC_CHANNEL_COUNT = 1;
// Channel 1 is for music, so effects start at 1 + 1 = 2.
constexpr int FIRST_FX_CHANNEL = MUSIC_CHANNEL + MUSIC_CHANNEL_COUNT;
constexpr int ENDLESS = -1;

// Only for log and trace text; the entries keep the optional itself.
std::string idText(const std::optional<std::string>& animId) {
    return animId ? *animId : std::string("nil");
}

}  // namespace

AudioController::AudioController(Configuration& configuration, Platform& platform)
    : configuration(configuration), platform_(platform) {
    platform_.mixer.reserveChannels(MUSIC_CHANNEL_COUNT);
}

AudioController::~AudioController() = default;

// With effects switched off, nothing happens at all, not even the silencing of other animations. A
// sound that fails to load is passed over without an error.
void AudioController::play(const std::string& name, const std::optional<std::string>& animId,
                           int repetitions) {
    if (!configuration.soundfx)
        return;
    start(name, animId, repetitions);
}

// A loop that is still listed is not started again, also when stopAllSoundsAndMusic has silenced
// it; stopLoop has to remove it first.
void AudioController::playLoop(const std::string& name, const std::optional<std::string>& animId) {
    if (!configuration.soundfx || loopChannels.count(name))
        return;
    // A successful start adds its entry last, so back() is the channel just taken.
    if (start(name, animId, ENDLESS))
        loopChannels[name] = activeChannels.back().channel;
}

void AudioController::stopLoop(const std::string& name) {
    auto loop = loopChannels.find(name);
    if (loop == loopChannels.end())
        return;
    // Copied before the erase, which makes the iterator invalid.
    int channel = loop->second;
    loopChannels.erase(loop);
    // After stopAllSoundsAndMusic the loop is still listed but silent, and its channel may carry
    // another effect by now: only a channel that still plays this loop is stopped.
    bool stillPlays = std::any_of(activeChannels.begin(), activeChannels.end(), [&](auto& entry) {
        return entry.channel == channel && entry.name == name;
    });
    if (stillPlays)
        clearChannel(channel);
}

void AudioController::playBackgroundMusic() {
    if (!configuration.soundbg || backgroundChannel)
        return;
    AudioMixer& mixer = platform_.mixer;
    std::string file = std::string(SOUND_DIR) + MUSIC_FILE;
    AudioMixer::SoundId stream = mixer.loadStream(platform_.files.assetPath(file));
    if (!stream)
        return;
    // No field holds the stream yet, so a failed play must release it here or it would leak.
    if (!mixer.play(stream, MUSIC_CHANNEL, ENDLESS, {})) {
        mixer.release(stream);
        return;
    }
    backgroundMusic = stream;
    // Has to be set before the volume call, which reaches the mixer only when a channel is known.
    backgroundChannel = MUSIC_CHANNEL;
    platform_.trace.event("music", "on");
    setBackgroundMusicVolume(configuration.soundbgvol);
    char line[512];
    std::snprintf(line, sizeof line, "play background music on channel=%d, vol=%1.1f, file=%s",
                  *backgroundChannel, backgroundVolume, file.c_str());
    log(line);
}

void AudioController::stopBackgroundMusic() {
    if (!backgroundChannel)
        return;
    log("stop background music");
    platform_.mixer.stop(*backgroundChannel);
    releaseMusic();
}

// The value is stored without music too, but the next start of the music replaces it with the
// configured volume.
void AudioController::setBackgroundMusicVolume(double volume) {
    backgroundVolume = volume;
    if (backgroundChannel)
        platform_.mixer.setVolume(*backgroundChannel, volume);
}

void AudioController::stopAllSounds() {
    log("stop all sounds");
    silenceOtherAnimations(std::nullopt);
}

void AudioController::stopAllSoundsAndMusic() {
    bool musicPlayed = backgroundChannel.has_value();
    platform_.mixer.stop(0);
    // Every channel is silent now; a mixer that reports the ends later would otherwise leave
    // these entries behind until then. The loops stay listed on purpose (see stopLoop).
    activeChannels.clear();
    // The stream is released as well: the next start of the music loads a new one.
    if (musicPlayed)
        releaseMusic();
}

// Drops the cached effects, which loadSound loads again when needed. The music stream is not in
// this cache and stays.
void AudioController::memoryWarning() {
    for (const auto& [name, sound] : sounds)
        platform_.mixer.release(sound);
    sounds.clear();
}

void AudioController::mute() {
    platform_.mixer.setMasterVolume(0);
}

void AudioController::unmute() {
    platform_.mixer.setMasterVolume(1);
}

// Reads the mixer's master volume, so there is no separate flag to keep in step.
bool AudioController::isMute() const {
    return platform_.mixer.masterVolume() == 0;
}

// Hands out the current channel and moves the rotation on. With the clock channel at 5 the order
// is 2, 3, 4, 2: the clock channel itself is never chosen as the next one.
int AudioController::getFreeChannel() {
    int channel = fxChannel;
    fxChannel = channel + 1 >= clockChannel(platform_.mixer) ? FIRST_FX_CHANNEL : channel + 1;
    return channel;
}

AudioMixer::SoundId AudioController::loadSound(const std::string& name) {
    if (!configuration.soundfx)
        return 0;
    auto cached = sounds.find(name);
    if (cached != sounds.end())
        return cached->second;
    AudioMixer::SoundId sound = platform_.mixer.loadSound(
        platform_.files.assetPath(std::string(SOUND_DIR) + name + ".wav"));
    // Only successful loads are cached, so a failed one is tried again at the next call. An id of
    // 0 means no sound.
    if (sound)
        sounds[name] = sound;
    return sound;
}

void AudioController::vibrate() {
    platform_.mixer.vibrate();
}

void AudioController::log(const std::string& text) {
    platform_.console.line("[audio controller] " + text);
}

void AudioController::silenceOtherAnimations(const std::optional<std::string>& animId) {
    // Taken out of the list first: stopping a channel reports its end, which edits the list.
    auto others = std::stable_partition(activeChannels.begin(), activeChannels.end(),
                                        [&](const ActiveChannel& e) { return e.animId == animId; });
    std::vector<ActiveChannel> silenced(std::make_move_iterator(others),
                                        std::make_move_iterator(activeChannels.end()));
    activeChannels.erase(others, activeChannels.end());
    for (const ActiveChannel& entry : silenced) {
        log("stop channel=" + std::to_string(entry.channel) + ", animId=" + idText(entry.animId) +
            ", soundName=" + entry.name);
        // The sound may have ended already with its report still to come.
        if (platform_.mixer.isChannelActive(entry.channel))
            platform_.mixer.stop(entry.channel);
        // Without this, playLoop would take the loop for running and refuse to start it again.
        loopChannels.erase(entry.name);
    }
}

// Gives true only when the mixer took the sound. Other animations are silenced even if the load
// then fails, but the chosen channel is cleared only after a successful load.
bool AudioController::start(const std::string& name, const std::optional<std::string>& animId,
                            int loops) {
    int channel = getFreeChannel();
    silenceOtherAnimations(animId);
    AudioMixer::SoundId sound = loadSound(name);
    if (!sound)
        return false;
    // The rotation does not skip a busy channel; its old sound is stopped before the new one
    // starts, so the old entry and any loop on it are forgotten now.
    clearChannel(channel);
    // Recorded before the play call, so an end report from the new sound finds its own serial as
    // the latest.
    unsigned serial = nextSerial_++;
    channelSerials_[channel] = serial;
    auto onEnd =
        life_.guard([this, serial](int endedChannel, bool) { onEffectEnd(endedChannel, serial); });
    if (!platform_.mixer.play(sound, channel, loops, onEnd))
        return false;
    activeChannels.push_back({channel, animId, name});
    platform_.trace.event("sound", name + " id=" + idText(animId));
    return true;
}

// The loops are removed first, since their names come from the entries erased next. A loop goes
// only if it is listed on this channel, as the same effect may also play once elsewhere. The stop
// comes last, when its end report finds no old entry to edit.
void AudioController::clearChannel(int channel) {
    for (const ActiveChannel& entry : activeChannels) {
        auto loop = loopChannels.find(entry.name);
        if (entry.channel == channel && loop != loopChannels.end() && loop->second == channel)
            loopChannels.erase(loop);
    }
    std::erase_if(activeChannels, [&](const ActiveChannel& e) { return e.channel == channel; });
    if (platform_.mixer.isChannelActive(channel))
        platform_.mixer.stop(channel);
}

// If play 7 on channel 3 was replaced by play 8, a late report for 7 is ignored; otherwise it
// would erase the entry of the sound now playing.
void AudioController::onEffectEnd(int channel, unsigned playSerial) {
    auto latest = channelSerials_.find(channel);
    if (latest == channelSerials_.end() || latest->second != playSerial)
        return;
    std::erase_if(activeChannels, [&](const ActiveChannel& e) { return e.channel == channel; });
}

// Callers stop the channel first. Clearing the channel is what lets playBackgroundMusic start
// again.
void AudioController::releaseMusic() {
    platform_.mixer.release(backgroundMusic);
    backgroundMusic = 0;
    backgroundChannel.reset();
    platform_.trace.event("music", "off");
}

}  // namespace dz
