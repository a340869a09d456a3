#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/geometry.h"

namespace dz {

// Interfaces of the machine's services. Each has a real implementation (src/platform/qt, audio,
// http) and a headless one that records what it is asked (src/platform/headless).

class PictureService {
  public:
    virtual ~PictureService() = default;
    // A new, visible picture node of the file at its natural size with its top-left corner at the
    // local origin, or nullptr when the file cannot be read. Decodes are cached by the service.
    virtual std::shared_ptr<Picture> load(const std::string& fullPath) = 0;
    virtual std::optional<Size> size(const std::string& fullPath) = 0;
    // Begins decoding a file that will soon be loaded (an animation's pictures when its timeline
    // is made), so its first showing need not wait for it. The decode is kept for the load while
    // the returned hold lives, and not for a caller that let it go without loading (a timeline
    // ended before it showed the picture). A hint; it may do nothing and hold nothing.
    virtual std::shared_ptr<const void> prepare(const std::string&) { return nullptr; }
};

// Channels are numbered from 1. `loops` is the number of repetitions after the first play, -1
// for endless. End reports arrive on the event thread, also when a channel is stopped.
class AudioMixer {
  public:
    using SoundId = int;  // 0: no sound
    using EndCallback = std::function<void(int channel, bool completed)>;
    virtual ~AudioMixer() = default;
    virtual int channelCount() const = 0;
    virtual void reserveChannels(int count) = 0;
    virtual SoundId loadSound(const std::string& fullPath) = 0;
    virtual SoundId loadStream(const std::string& fullPath) = 0;
    virtual void release(SoundId sound) = 0;
    // Returns false (and never reports an end) when the sound cannot be played.
    virtual bool play(SoundId sound, int channel, int loops, EndCallback onEnd) = 0;
    virtual void stop(int channel) = 0;  // 0: every channel
    virtual bool isChannelActive(int channel) const = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual double volume(int channel) const = 0;
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
    virtual void vibrate() = 0;
};

// A native web view over a content rectangle. `onUrl` sees every URL the page is about to load
// and returns false to refuse it.
class WebView {
  public:
    virtual ~WebView() = default;
    virtual void open(const Rect& area, const std::string& url,
                      std::function<bool(const std::string& url)> onUrl) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

// A native alert. The answer is the pressed button, from 1; dismissing counts as the last one.
class Alert {
  public:
    virtual ~Alert() = default;
    virtual void show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons,
                      std::function<void(int button)> onAnswer) = 0;
};

class Capture {
  public:
    virtual ~Capture() = default;
    // Renders `group` into a JPEG file of the documents folder; false when it fails.
    virtual bool captureToFile(const Group& group, const std::string& fileName) = 0;
};

struct HttpResponse {
    std::optional<int> status;  // absent when no answer came
    std::string body;
    std::string error;  // why no answer came
};

class HttpClient {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    virtual ~HttpClient() = default;
    // Blocking POST; the body is sent as the pieces joined in order.
    virtual HttpResponse post(const std::string& url, const Headers& headers,
                              const std::vector<std::string>& bodyPieces) = 0;
};

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual void openUrl(const std::string& url) = 0;
};

class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;
    virtual std::string platformName() const = 0;  // "Android", "iPhone OS", ...
    virtual std::string environment() const = 0;   // "simulator" or "device"
    virtual std::string deviceId() const = 0;
    virtual std::string name() const = 0;  // the name the user gave the device
    virtual std::string architecture() const = 0;
    virtual std::string language() const = 0;  // user-interface language text
};

struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1-12
    int hour = 0, minute = 0, second = 0;
};

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual LocalTime localTime() const = 0;
    virtual std::int64_t epochSeconds() const = 0;
};

class ExitHandler {
  public:
    virtual ~ExitHandler() = default;
    virtual void exit(int code) = 0;
};

// The console: one line per call, unbuffered.
class Console {
  public:
    virtual ~Console() = default;
    virtual void line(const std::string& text) = 0;
};

// Observation points for the headless runner's trace (a no-op elsewhere).
class Trace {
  public:
    virtual ~Trace() = default;
    virtual void event(const std::string& word, const std::string& fields) = 0;
};

class NullTrace : public Trace {
  public:
    void event(const std::string&, const std::string&) override {}
};

}  // namespace dz
