/*
 * Exports an unmangled factory function returning a newly allocated mixer.
 */
#include "platform/audio/device_mixer.h"
#include "platform/audio/sdl_mixer.h"

extern "C" dz::DeviceMixer* dzNewSdlMixer(int channels) {
    return new dz::SdlMixer(channels);
}
