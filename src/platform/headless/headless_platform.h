#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace dz::headless {

// Pictures: real files, measured from their PNG or JPEG header (no decode), cached by path; a
// file that a capture replaces is measured again.
class HeadlessPictures : public PictureService {
  public:
    std::shared_ptr<Picture> load(const std::string& fullPath) override;
    std::optional<Size> size(const std::string& fullPath) override;
    // A hold that stands for the decode the file would get ahead of its load.
    std::shared_ptr<const void> prepare(const std::string& fullPath) override;
    void forget(const std::string& fullPath) { sizes_.erase(fullPath); }
    int loads = 0;  // successful loads, for tests
    // The files whose preparation is still held, for tests.
    std::vector<std::string> heldPreparations() const;

  private:
    std::map<std::string, std::optional<Size>> sizes_;
    std::vector<std::weak_ptr<const std::string>> prepared_;
};

// A mixer that records what it is asked. With a clock, a sound ends by itself once it has played
// as long as its WAV file lasts (the data chunk's size over its byte rate), once more for every
// repeat, and traces "sound-end NAME"; a sound whose length cannot be read (the MP3 music, a
// file that is not WAV) and an endless loop play until they are stopped. Without a clock only a
// test ends them (`finish`). Ends are reported like a real mixer's, stops included.
class HeadlessMixer : public AudioMixer {
  public:
    struct Play {
        SoundId sound;
        std::string path;
        int channel;
        int loops;
    };
    explicit HeadlessMixer(int channels = 32);
    HeadlessMixer(Engine& clock, Trace& trace, int channels = 32);
    int channelCount() const override { return channels_; }
    void reserveChannels(int count) override { reserved = count; }
    SoundId loadSound(const std::string& fullPath) override;
    SoundId loadStream(const std::string& fullPath) override;
    void release(SoundId sound) override;
    bool play(SoundId sound, int channel, int loops, EndCallback onEnd) override;
    void stop(int channel) override;
    bool isChannelActive(int channel) const override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    void setMasterVolume(double volume) override { master_ = volume; }
    double masterVolume() const override { return master_; }
    void vibrate() override { ++vibrations; }

    // Ends the sound on `channel` as if it had played to its end.
    void finish(int channel);
    std::string pathOf(SoundId sound) const;

    int reserved = 0;
    int vibrations = 0;
    std::vector<Play> plays;
    std::vector<int> stops;
    std::vector<std::string> loads;  // paths, in load order
    std::vector<SoundId> releases;

  private:
    struct Sound {
        std::string path;
        std::optional<double> lengthMs;  // one pass; none when it cannot be read
    };
    struct Channel {
        std::string path;
        EndCallback onEnd;
        Subscription endTimer;
    };
    void end(int channel, bool completed);
    Engine* clock_ = nullptr;
    Trace* trace_ = nullptr;
    int channels_;
    double master_ = 1;
    std::map<int, Channel> playing_;
    std::map<int, double> volumes_;
    std::map<SoundId, Sound> sounds_;
    SoundId nextId_ = 1;
};

class HeadlessWebView : public WebView {
  public:
    explicit HeadlessWebView(Trace& trace) : trace_(trace) {}
    void open(const Rect& area, const std::string& url,
              std::function<bool(const std::string&)> onUrl) override;
    void close() override;
    bool isOpen() const override { return open_; }
    // The page asks to load `url`; returns what the game answered.
    bool report(const std::string& url);
    Rect area;
    std::string url;

  private:
    Trace& trace_;
    bool open_ = false;
    std::function<bool(const std::string&)> onUrl_;
};

class HeadlessAlert : public Alert {
  public:
    explicit HeadlessAlert(Trace& trace) : trace_(trace) {}
    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons, std::function<void(int)> onAnswer) override;
    bool isOpen() const { return static_cast<bool>(onAnswer_); }
    // Presses button n (from 1); 0 dismisses (counts as the last button). False when none open.
    bool answer(int button);
    std::string title, message;
    std::vector<std::string> buttons;

  private:
    Trace& trace_;
    std::function<void(int)> onAnswer_;
};

class HeadlessCapture : public Capture {
  public:
    HeadlessCapture(FileSystem& files, HeadlessPictures& pictures)
        : files_(files), pictures_(pictures) {}
    // Writes a small placeholder JPEG so that readers of the file find one; fails, writing
    // nothing, while `failing` is set.
    bool captureToFile(const Group& group, const std::string& fileName) override;
    std::vector<std::string> captures;
    bool failing = false;

  private:
    FileSystem& files_;
    HeadlessPictures& pictures_;
};

// Answers the next request with `nextResponse` (no answer by default, and again after each
// request), records it, and traces its method, URL, body size and headers before the exchange
// and its status after it.
class HeadlessHttp : public HttpClient {
  public:
    explicit HeadlessHttp(Trace& trace) : trace_(trace) {}
    struct Request {
        std::string url;
        Headers headers;
        std::string body;
    };
    HttpResponse post(const std::string& url, const Headers& headers,
                      const std::vector<std::string>& bodyPieces) override;
    std::vector<Request> requests;
    HttpResponse nextResponse;

  private:
    Trace& trace_;
};

class HeadlessLinks : public LinkOpener {
  public:
    explicit HeadlessLinks(Trace& trace) : trace_(trace) {}
    void openUrl(const std::string& url) override;
    std::vector<std::string> opened;

  private:
    Trace& trace_;
};

class HeadlessDevice : public DeviceInfo {
  public:
    std::string platformName() const override { return platform; }
    std::string environment() const override { return simulator ? "simulator" : "device"; }
    std::string deviceId() const override { return id; }
    std::string name() const override { return deviceName; }
    std::string architecture() const override { return arch; }
    std::string language() const override { return lang; }

    std::string platform = "iPhone OS";
    bool simulator = false;
    std::string id = "HEADLESS-0000";
    std::string deviceName;
    std::string arch = "headless";
    std::string lang = "en";
};

// A wall clock that reads a set local time and runs on with the engine's virtual time.
class HeadlessClock : public WallClock {
  public:
    explicit HeadlessClock(const Engine& engine);
    LocalTime localTime() const override;
    std::int64_t epochSeconds() const override;
    // The clock reads `t` at the engine's present time.
    void set(const LocalTime& t);

  private:
    const Engine& engine_;
    std::int64_t baseEpoch_;  // seconds at baseMs_
    double baseMs_ = 0;
};

// Records the program's end. With `endsRun` set it also throws `ProgramEnded`, so that nothing of
// the game runs after it, as nothing does after the end of a real program: the runner catches it
// and stops there. Without it (tests, fuzzing) the game's caller returns at once instead.
class HeadlessExit : public ExitHandler {
  public:
    struct ProgramEnded {
        int code;
    };
    void exit(int code) override;
    std::optional<int> exitCode;
    bool endsRun = false;
};

// Writes each line to stdout (when `echo` is set) and keeps it.
class HeadlessConsole : public Console {
  public:
    void line(const std::string& text) override;
    bool echo = false;
    std::vector<std::string> lines;
};

// Prints "@T word fields" lines (when `echo` is set) and keeps them.
class HeadlessTrace : public Trace {
  public:
    explicit HeadlessTrace(const Engine& engine) : engine_(engine) {}
    void event(const std::string& word, const std::string& fields) override;
    bool echo = false;
    std::vector<std::string> lines;

  private:
    const Engine& engine_;
};

// Endpoints that receive what the runner hands to their port; one endpoint a port.
class HeadlessNetwork : public Network {
  public:
    std::unique_ptr<UdpEndpoint> newUdpEndpoint() override;
    std::string listenAddress() const override { return address; }
    // Hands `text` to the endpoint bound to `port`; false (and dropped) when none is.
    bool deliver(int port, const std::string& text);
    std::string address = "127.0.0.1";
    std::map<int, std::string> boundAddresses;  // port to the address it was bound on

  private:
    class Endpoint;
    std::map<int, Endpoint*> bound_;
};

// The whole headless machine, with virtual time. Tests and the runner make one and hand out
// `platform()`.
class HeadlessPlatform {
  public:
    HeadlessPlatform(std::string assetRoot, std::string documentsDir);
    Platform& platform() { return platform_; }

    // Advances virtual time by `ms`, running frames, timers and tweens on the way.
    void wait(double ms) { engine.advanceTo(engine.now() + ms); }

    Engine engine;
    HeadlessTrace trace;
    HeadlessPictures pictures;
    HeadlessMixer mixer;
    HeadlessWebView webView;
    HeadlessAlert alert;
    FileSystem files;
    HeadlessCapture capture;
    HeadlessHttp http;
    HeadlessLinks links;
    HeadlessDevice device;
    HeadlessClock clock;
    Random random;
    HeadlessExit exitHandler;
    HeadlessConsole console;
    Analytics analytics;
    HeadlessNetwork network;

  private:
    Platform platform_;
};

}  // namespace dz::headless
