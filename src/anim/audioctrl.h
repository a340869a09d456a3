#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/life_token.h"
#include "platform/services.h"

namespace dz {

class Configuration;
struct Platform;

// The mixer's last channel carries the clock's tick and cuckoo, which the clock plays itself:
// the effects' rotation never hands it out, so that no effect cuts them short.
inline int clockChannel(const AudioMixer& mixer) {
    return mixer.channelCount();
}

// Plays the effects and the music on the mixer, obeying the sound settings. Starting an effect
// silences the effects of every other animation. One for the whole run. Channel 1 carries the
// music and the last one the clock; the effects take the others in turn.
class AudioController {
  public:
    // Reserves channel 1 for the music.
    AudioController(Configuration& configuration, Platform& platform);
    ~AudioController();
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    // `animId` absent: an effect of a button or dialog, which counts as an id of its own.
    void play(const std::string& name, const std::optional<std::string>& animId = std::nullopt,
              int repetitions = 0);
    void playLoop(const std::string& name, const std::optional<std::string>& animId);
    void stopLoop(const std::string& name);
    void playBackgroundMusic();
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(double volume);
    void stopAllSounds();
    void stopAllSoundsAndMusic();
    void memoryWarning();
    void mute();
    void unmute();
    bool isMute() const;
    int getFreeChannel();
    AudioMixer::SoundId loadSound(const std::string& name);
    void vibrate();
    void log(const std::string& text);

    struct ActiveChannel {
        int channel;
        std::optional<std::string> animId;
        std::string name;
    };

    Configuration& configuration;
    std::map<std::string, AudioMixer::SoundId> sounds;
    double backgroundVolume = 1;
    AudioMixer::SoundId backgroundMusic = 0;
    std::optional<int> backgroundChannel;
    std::map<std::string, int> loopChannels;
    std::vector<ActiveChannel> activeChannels;
    int fxChannel = 2;

  private:
    void silenceOtherAnimations(const std::optional<std::string>& animId);
    // Starts `name` on the next channel; false when the mixer could not play it.
    bool start(const std::string& name, const std::optional<std::string>& animId, int loops);
    void clearChannel(int channel);
    void onEffectEnd(int channel, unsigned playSerial);
    void releaseMusic();

    Platform& platform_;
    // The serial of the latest play on each channel: an end report of an older play on a reused
    // channel (a real mixer delivers ends later) must not remove the newer sound's entries.
    std::map<int, unsigned> channelSerials_;
    unsigned nextSerial_ = 1;
    // End reports are guarded by it, so one arriving after destruction does nothing.
    LifeToken life_;
};

}  // namespace dz
