#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/device_mixer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace dz {

// The mixer on SDL2_mixer. Channel n of the game is SDL channel n - 1; a stream (music) plays on
// SDL_mixer's music channel and counts as channel 1. SDL reports ends on its audio thread: those
// reports are only queued there, and `deliverEnds` hands them to the callbacks on the event
// thread. `setWakeUp` names how the audio thread nudges the event thread to call it.
class SdlMixer : public DeviceMixer {
  public:
    explicit SdlMixer(int channels = 32);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool isOpen() const override { return open_; }
    const std::string& openError() const override { return openError_; }

    int channelCount() const override { return channels_; }
    void reserveChannels(int count) override;
    SoundId loadSound(const std::string& fullPath) override;
    SoundId loadStream(const std::string& fullPath) override;
    void release(SoundId sound) override;
    bool play(SoundId sound, int channel, int loops, EndCallback onEnd) override;
    void stop(int channel) override;
    bool isChannelActive(int channel) const override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return master_; }
    // A desktop has no motor: the owner of the window shakes it (see setVibrationHandler).
    void vibrate() override;

    void deliverEnds() override;
    void setWakeUp(std::function<void()> wakeUp) override { wakeUp_ = std::move(wakeUp); }
    void setVibrationHandler(std::function<void()> handler) override {
        vibration_ = std::move(handler);
    }
    int reservedChannels() const { return reserved_; }
    // What SDL applies to a channel and to the music, 0 to 128.
    int appliedVolume(int channel) const;
    int appliedMusicVolume() const;

  private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };
    struct PlayRecord {
        int channel;
        EndCallback onEnd;
        bool stopped = false;
    };
    struct Ended {
        int channel;
        unsigned serial;
    };

    static void onChannelFinished(int sdlChannel);
    static void onMusicFinished();
    void queueEnd(int channel);
    void halt(int channel);
    void applyVolume(int channel);
    bool validChannel(int channel) const { return channel >= 1 && channel <= channels_; }

    int channels_;
    bool open_ = false;
    std::string openError_;
    int reserved_ = 0;
    double master_ = 1;
    std::map<int, double> volumes_;
    std::map<SoundId, Sound> sounds_;
    SoundId nextId_ = 1;
    bool musicOnChannelOne_ = false;
    Mix_Music* playingMusic_ = nullptr;  // the stream last started on channel 1

    // The serial of the latest play on each channel (index = channel), read by the audio thread.
    std::vector<std::atomic<unsigned>> serials_;
    // The frames of fade left on each channel being stopped (index = channel).
    std::vector<int> fadeLeft_;
    std::vector<unsigned> fadingSerial_;  // the play each channel fades out, event thread only
    unsigned nextSerial_ = 1;
    std::map<unsigned, PlayRecord> plays_;

    std::mutex endedMutex_;  // the queue is the one thing both threads touch
    std::vector<Ended> ended_;
    std::function<void()> wakeUp_;
    std::function<void()> vibration_;
};

}  // namespace dz
