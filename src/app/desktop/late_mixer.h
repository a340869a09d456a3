#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/device_mixer.h"

namespace dz::desktop {

// The program's mixer, whose sound device opens after the first frame is on the screen (loading
// SDL2_mixer's module and opening the device, and the music's stream, would hold the first frame
// back). Until `open` it keeps what the game asks: the sounds it loads, the volumes, and what it
// plays, which starts when the device is open; a play stopped or replaced before then ends then,
// reported as SDL would report it, later on the event thread. Afterwards every call goes to
// SDL2_mixer. Without its module, the plays waiting end then and later ones fail.
class LateMixer : public AudioMixer {
  public:
    // SDL2_mixer's module: installed beside the program, else where the build made it.
    static std::string builtModule();
    explicit LateMixer(int channels = 32, std::string moduleFile = builtModule())
        : channels_(channels), moduleFile_(std::move(moduleFile)) {}

    // Loads the module, opens the device and starts what was asked for meanwhile.
    void open();
    bool isOpen() const { return device_ && device_->isOpen(); }
    std::string openError() const;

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
    void vibrate() override;

    // As SdlMixer's: ends are handed over on the event thread, after a wake-up.
    void deliverEnds();
    void setWakeUp(std::function<void()> wakeUp);
    void setVibrationHandler(std::function<void()> handler);

  private:
    struct Sound {
        std::string path;
        bool stream;
        SoundId loaded = 0;  // SDL's id, once open
    };
    struct Play {
        SoundId sound;
        int channel, loops;
        EndCallback onEnd;
    };
    SoundId remember(const std::string& fullPath, bool stream);
    SoundId loaded(SoundId sound);
    // The plays waiting on `channel` (0: all) end, reported later.
    void endWaiting(int channel);

    int channels_;
    std::string moduleFile_;
    std::string moduleError_;  // why the module could not be loaded
    int reserved_ = 0;
    double master_ = 1;
    std::map<int, double> volumes_;
    std::map<SoundId, Sound> sounds_;
    SoundId nextId_ = 1;
    std::vector<Play> waiting_;  // asked for before the device opened
    std::vector<std::pair<int, EndCallback>> ended_;
    std::function<void()> wakeUp_;
    std::function<void()> vibration_;
    std::unique_ptr<DeviceMixer> device_;
};

}  // namespace dz::desktop
