#include "platform/audio/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine.h"

namespace dz {

namespace {

// SDL_mixer's end hooks carry no user data; one mixer is open at a time.
std::atomic<SdlMixer*> openMixer{nullptr};

int toSdlVolume(double v) {
    return static_cast<int>(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5);
}

// A stopped effect fades out over these frames instead of breaking off mid-wave, which clicks;
// the channel is halted once the fade has certainly been mixed (callbacks come every 46 ms).
constexpr int FADE_FRAMES = AUDIO_MIX_RATE / 100;
constexpr int FADE_HALT_MS = 120;

// The channel's samples (16-bit stereo: the mixer is opened in exactly that format), each
// frame a step quieter until the fade is through, then silence.
void fadeOut(int, void* stream, int length, void* data) {
    int& left = *static_cast<int*>(data);
    auto* sample = static_cast<Sint16*>(stream);
    const int frames = length / static_cast<int>(2 * sizeof(Sint16));
    for (int f = 0; f < frames; ++f) {
        const double gain = static_cast<double>(left) / FADE_FRAMES;
        sample[2 * f] = static_cast<Sint16>(sample[2 * f] * gain);
        sample[2 * f + 1] = static_cast<Sint16>(sample[2 * f + 1] * gain);
        if (left > 0)
            --left;
    }
}

}  // namespace

SdlMixer::SdlMixer(int channels)
    : channels_(channels),
      serials_(channels + 1),
      fadeLeft_(channels + 1, 0),
      fadingSerial_(channels + 1, 0) {
    // The program's own loop decides how it ends; SDL must not swallow SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openError_ = SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    // Exactly this rate and layout, whatever the device's: SDL then converts the mixed stream as
    // it goes. Were the device's rate taken, every sound would be resampled on its own when
    // loaded, edges and all, and a loop would click at each turn.
    if (Mix_OpenAudioDevice(AUDIO_MIX_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        openError_ = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(channels_);
    openMixer = this;
    Mix_ChannelFinished(&SdlMixer::onChannelFinished);
    Mix_HookMusicFinished(&SdlMixer::onMusicFinished);
}

SdlMixer::~SdlMixer() {
    if (!open_)
        return;
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    openMixer = nullptr;
    for (auto& [id, sound] : sounds_) {
        if (sound.chunk)
            Mix_FreeChunk(sound.chunk);
        if (sound.music)
            Mix_FreeMusic(sound.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, channels_);
    if (open_)
        Mix_ReserveChannels(reserved_);
}

AudioMixer::SoundId SdlMixer::loadSound(const std::string& fullPath) {
    if (!open_)
        return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk)
        return 0;
    sounds_[nextId_] = Sound{chunk, nullptr};
    return nextId_++;
}

AudioMixer::SoundId SdlMixer::loadStream(const std::string& fullPath) {
    if (!open_)
        return 0;
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music)
        return 0;
    sounds_[nextId_] = Sound{nullptr, music};
    return nextId_++;
}

void SdlMixer::release(SoundId id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end())
        return;
    // A sound must not be freed while SDL still reads it.
    if (it->second.chunk) {
        for (int c = 1; c <= channels_; ++c) {
            if (Mix_Playing(c - 1) && Mix_GetChunk(c - 1) == it->second.chunk)
                halt(c);
        }
        Mix_FreeChunk(it->second.chunk);
    }
    if (it->second.music) {
        if (musicOnChannelOne_ && playingMusic_ == it->second.music)
            halt(1);
        Mix_FreeMusic(it->second.music);
    }
    sounds_.erase(it);
}

bool SdlMixer::play(SoundId id, int channel, int loops, EndCallback onEnd) {
    auto it = sounds_.find(id);
    if (!open_ || it == sounds_.end() || !validChannel(channel))
        return false;
    if (it->second.music && channel != 1)
        return false;
    halt(channel);
    unsigned serial = nextSerial_++;
    serials_[channel] = serial;
    plays_[serial] = PlayRecord{channel, std::move(onEnd)};
    bool started = false;
    if (it->second.music) {
        // Mix_PlayMusic counts plays, not repeats.
        musicOnChannelOne_ = true;
        playingMusic_ = it->second.music;
        applyVolume(1);
        started = Mix_PlayMusic(it->second.music, loops < 0 ? -1 : loops + 1) == 0;
        if (!started)
            musicOnChannelOne_ = false;
    } else {
        applyVolume(channel);
        started = Mix_PlayChannel(channel - 1, it->second.chunk, loops) == channel - 1;
    }
    if (!started) {
        plays_.erase(serial);
        return false;
    }
    return true;
}

// Ends what plays on `channel`; its end report is queued by SDL's hook.
void SdlMixer::halt(int channel) {
    for (auto& [serial, record] : plays_) {
        if (record.channel == channel && serial == serials_[channel])
            record.stopped = true;
    }
    if (channel == 1 && musicOnChannelOne_) {
        musicOnChannelOne_ = false;
        if (Mix_PlayingMusic())
            Mix_HaltMusic();
        else
            queueEnd(1);  // finished on its own before the hook ran; never leave a play open
        return;
    }
    if (Mix_Playing(channel - 1))
        Mix_HaltChannel(channel - 1);
}

void SdlMixer::stop(int channel) {
    if (channel == 0) {
        for (int c = 1; c <= channels_; ++c)
            stop(c);
        return;
    }
    if (!validChannel(channel))
        return;
    if (channel == 1 && musicOnChannelOne_) {
        halt(channel);
        return;
    }
    // A fade already under way goes on: starting it again would jump back to full level.
    if (!Mix_Playing(channel - 1) || fadingSerial_[channel] == serials_[channel])
        return;
    fadingSerial_[channel] = serials_[channel];
    for (auto& [serial, record] : plays_) {
        if (record.channel == channel && serial == serials_[channel])
            record.stopped = true;
    }
    // No fade of this channel runs now (its effects went when its last sound ended or was
    // replaced); registering, which locks the audio thread out, hands the counter over to it.
    fadeLeft_[channel] = FADE_FRAMES;
    Mix_RegisterEffect(channel - 1, fadeOut, nullptr, &fadeLeft_[channel]);
    Mix_ExpireChannel(channel - 1, FADE_HALT_MS);
}

bool SdlMixer::isChannelActive(int channel) const {
    if (!open_ || !validChannel(channel))
        return false;
    if (channel == 1 && musicOnChannelOne_)
        return Mix_PlayingMusic() != 0;
    return Mix_Playing(channel - 1) != 0;
}

void SdlMixer::setVolume(int channel, double v) {
    if (!validChannel(channel))
        return;
    volumes_[channel] = std::clamp(v, 0.0, 1.0);
    applyVolume(channel);
}

double SdlMixer::volume(int channel) const {
    auto it = volumes_.find(channel);
    return it == volumes_.end() ? 1.0 : it->second;
}

void SdlMixer::setMasterVolume(double v) {
    master_ = std::clamp(v, 0.0, 1.0);
    for (int c = 1; c <= channels_; ++c)
        applyVolume(c);
}

void SdlMixer::applyVolume(int channel) {
    if (!open_)
        return;
    int v = toSdlVolume(volume(channel) * master_);
    Mix_Volume(channel - 1, v);
    if (channel == 1)
        Mix_VolumeMusic(v);
}

int SdlMixer::appliedVolume(int channel) const {
    return open_ && validChannel(channel) ? Mix_Volume(channel - 1, -1) : 0;
}

int SdlMixer::appliedMusicVolume() const {
    return open_ ? Mix_VolumeMusic(-1) : 0;
}

void SdlMixer::vibrate() {
    std::fputs("vibrate\n", stderr);
    if (vibration_)
        vibration_();
}

void SdlMixer::onChannelFinished(int sdlChannel) {
    if (SdlMixer* m = openMixer.load())
        m->queueEnd(sdlChannel + 1);
}

void SdlMixer::onMusicFinished() {
    if (SdlMixer* m = openMixer.load())
        m->queueEnd(1);
}

void SdlMixer::queueEnd(int channel) {
    if (!validChannel(channel))
        return;
    {
        std::lock_guard lock(endedMutex_);
        ended_.push_back({channel, serials_[channel].load()});
    }
    if (wakeUp_)
        wakeUp_();
}

void SdlMixer::deliverEnds() {
    std::vector<Ended> ended;
    {
        std::lock_guard lock(endedMutex_);
        ended.swap(ended_);
    }
    for (const Ended& e : ended) {
        auto it = plays_.find(e.serial);
        if (it == plays_.end())
            continue;
        PlayRecord record = std::move(it->second);
        plays_.erase(it);
        if (e.channel == 1 && serials_[1] == e.serial)
            musicOnChannelOne_ = false;
        if (record.onEnd)
            record.onEnd(record.channel, !record.stopped);
    }
}

}  // namespace dz
