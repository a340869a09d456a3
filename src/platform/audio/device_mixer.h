#pragma once

#include <functional>
#include <string>

#include "platform/services.h"

namespace dz {

// A mixer on a real sound device, as a program drives it from outside the module that holds it:
// whether the device opened, and the ends of plays that the device's thread queues for the event
// thread.
class DeviceMixer : public AudioMixer {
  public:
    // False when the audio device could not be opened; the mixer then plays nothing.
    virtual bool isOpen() const = 0;
    virtual const std::string& openError() const = 0;
    // Event thread only: hands the queued ends to their callbacks.
    virtual void deliverEnds() = 0;
    // Called from the audio thread after an end was queued; must be thread-safe.
    virtual void setWakeUp(std::function<void()> wakeUp) = 0;
    // A desktop has no motor: the owner of the window shakes it.
    virtual void setVibrationHandler(std::function<void()> handler) = 0;
};

// The SDL2_mixer mixer as a module the desktop program loads once its first frame is shown: the
// libraries under SDL2_mixer (its decoders, its synthesiser, the sound servers' clients) then
// neither hold that frame back nor any start that plays no sound. The module's one entry makes a
// mixer of that many channels, its device opened.
using NewDeviceMixer = DeviceMixer* (*)(int channels);
inline constexpr const char* NEW_DEVICE_MIXER = "dzNewSdlMixer";

}  // namespace dz
