/*
 * Stands in for the device mixer until `open`, storing settings, sounds and plays, then replays
 * them on the device and forwards later calls. Callers hold this class's own sound ids, which
 * `loaded` translates into the device's. Plays that end while waiting go from waiting_ to ended_,
 * then wakeUp_ asks for a call of deliverEnds, which runs their callbacks.
 */
#include "app/desktop/late_mixer.h"

#include <algorithm>
#include <filesystem>

#include "platform/qt/module_file.h"

namespace dz::desktop {

std::string LateMixer::builtModule() {
    return qt::moduleFile(DZ_MIXER_MODULE_NAME, DZ_MIXER_MODULE).toStdString();
}

std::string LateMixer::openError() const {
    if (device_)
        return device_->openError();
    return moduleError_.empty() ? "not opened yet" : moduleError_;
}

void LateMixer::open() {
    // Opening is tried once: a second call would replace the device or repeat a failed load.
    if (device_ || !moduleError_.empty())
        return;
    std::string error;
    auto newMixer = reinterpret_cast<NewDeviceMixer>(
        qt::moduleEntry(QString::fromStdString(moduleFile_), NEW_DEVICE_MIXER, error));
    if (!newMixer) {
        moduleError_ = "sound module not available: " + error;
        endWaiting(0);
        return;
    }
    device_.reset(newMixer(channels_));
    // Handlers, reserved channels and volumes go to the device before the plays, so that the first
    // sounds start with the settings asked for.
    device_->setWakeUp(wakeUp_);
    device_->setVibrationHandler(vibration_);
    device_->reserveChannels(reserved_);
    device_->setMasterVolume(master_);
    for (const auto& [channel, v] : volumes_)
        device_->setVolume(channel, v);
    std::vector<Play> waiting = std::move(waiting_);
    waiting_.clear();
    for (Play& p : waiting) {
        // Copied because play takes the original. The caller was already told true when the play
        // was queued, so a refusal now has to reach it as an end report.
        EndCallback onEnd = p.onEnd;
        if (!device_->play(loaded(p.sound), p.channel, p.loops, std::move(p.onEnd)) && onEnd)
            ended_.push_back({p.channel, std::move(onEnd)});
    }
    if (!ended_.empty() && wakeUp_)
        wakeUp_();
}

// Loads a sound into the device at its first use and keeps the device's id. Gives 0 for an unknown
// sound, before the device exists, or when loading fails; a failed load is tried again at the next
// call.
AudioMixer::SoundId LateMixer::loaded(SoundId sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || !device_)
        return 0;
    if (!it->second.loaded) {
        it->second.loaded = it->second.stream ? device_->loadStream(it->second.path)
                                              : device_->loadSound(it->second.path);
    }
    return it->second.loaded;
}

void LateMixer::reserveChannels(int count) {
    reserved_ = count;
    if (device_)
        device_->reserveChannels(count);
}

// Before the device exists only the file's presence is checked, so an id may still turn out not to
// load. With a device the sound is loaded at once, and a failure gives 0 and leaves no entry.
AudioMixer::SoundId LateMixer::remember(const std::string& fullPath, bool stream) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fullPath, error))
        return 0;
    SoundId id = nextId_++;
    sounds_[id] = Sound{fullPath, stream};
    if (device_ && !loaded(id)) {
        sounds_.erase(id);
        return 0;
    }
    return id;
}

AudioMixer::SoundId LateMixer::loadSound(const std::string& fullPath) {
    return remember(fullPath, false);
}

AudioMixer::SoundId LateMixer::loadStream(const std::string& fullPath) {
    return remember(fullPath, true);
}

void LateMixer::release(SoundId sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end())
        return;
    for (const Play& p : waiting_) {
        if (p.sound == sound)
            endWaiting(p.channel);
    }
    if (device_ && it->second.loaded)
        device_->release(it->second.loaded);
    sounds_.erase(it);
}

bool LateMixer::play(SoundId sound, int channel, int loops, EndCallback onEnd) {
    if (device_)
        return device_->play(loaded(sound), channel, loops, std::move(onEnd));
    // Without a device, true means only that the play is queued. The sound and channel are checked
    // here so that a plainly impossible play fails at once.
    if (!moduleError_.empty() || !sounds_.count(sound) || channel < 1 || channel > channels_)
        return false;
    endWaiting(channel);  // a new play on a channel ends the one before
    waiting_.push_back({sound, channel, loops, std::move(onEnd)});
    return true;
}

// Moves the plays that end behind those that stay, both in their old order: with plays waiting on
// channels 2 and 3, ending 2 keeps 3 and queues one report. Callbacks are not run here, since they
// may call play and change waiting_.
void LateMixer::endWaiting(int channel) {
    auto ends = std::stable_partition(waiting_.begin(), waiting_.end(), [channel](const Play& p) {
        return channel != 0 && p.channel != channel;
    });
    for (auto it = ends; it != waiting_.end(); ++it) {
        if (it->onEnd)
            ended_.push_back({it->channel, std::move(it->onEnd)});
    }
    bool any = ends != waiting_.end();
    waiting_.erase(ends, waiting_.end());
    if (any && wakeUp_)
        wakeUp_();
}

void LateMixer::stop(int channel) {
    if (device_)
        device_->stop(channel);
    else
        endWaiting(channel);
}

bool LateMixer::isChannelActive(int channel) const {
    if (device_)
        return device_->isChannelActive(channel);
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [channel](const Play& p) { return p.channel == channel; });
}

void LateMixer::setVolume(int channel, double v) {
    if (channel < 1 || channel > channels_)
        return;
    // Kept after opening too, as `volume` answers from this map: 1.4 is stored as 1, and a channel
    // never set reads as 1.
    volumes_[channel] = std::clamp(v, 0.0, 1.0);
    if (device_)
        device_->setVolume(channel, v);
}

double LateMixer::volume(int channel) const {
    auto it = volumes_.find(channel);
    return it == volumes_.end() ? 1.0 : it->second;
}

void LateMixer::setMasterVolume(double v) {
    master_ = std::clamp(v, 0.0, 1.0);
    if (device_)
        device_->setMasterVolume(v);
}

void LateMixer::vibrate() {
    if (vibration_)
        vibration_();
}

void LateMixer::deliverEnds() {
    // A report may play again, and so queue another report: only these are delivered now.
    auto ended = std::move(ended_);
    ended_.clear();
    // These plays were cut off or refused before they sounded, hence the false.
    for (auto& [channel, onEnd] : ended)
        onEnd(channel, false);
    // The device's reports come after those queued here.
    if (device_)
        device_->deliverEnds();
}

void LateMixer::setWakeUp(std::function<void()> wakeUp) {
    // Kept as well as passed on, because `open` hands it to a device made later. An empty function
    // turns wake-ups off.
    wakeUp_ = std::move(wakeUp);
    if (device_)
        device_->setWakeUp(wakeUp_);
}

void LateMixer::setVibrationHandler(std::function<void()> handler) {
    vibration_ = std::move(handler);
    if (device_)
        device_->setVibrationHandler(vibration_);
}

}  // namespace dz::desktop
