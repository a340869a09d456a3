/*
 * Implements the platform services without a screen, speakers or network. Picture sizes come from
 * file headers, sounds are only timed, and web requests get an answer set beforehand.
 * HeadlessPlatform ties the pieces to one engine, whose time drives sound ends, the calendar clock
 * and the stamps on trace lines. Calls leave records in lists and in the trace, while the user's
 * part is played from outside through calls such as finish, report and answer. Documents still go
 * to the real disk through FileSystem.
 */
#include "platform/headless/headless_platform.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <utility>

namespace dz::headless {

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The size from the PNG signature and IHDR chunk, without decoding the picture.
std::optional<Size> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    // The signature takes 8 bytes, the chunk length and type 4 each, then width and height 4 each:
    // 24 in all. A shorter file is no PNG.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != signature[i])
            return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        return std::nullopt;
    std::uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
    if (w == 0 || h == 0)
        return std::nullopt;
    return Size{static_cast<double>(w), static_cast<double>(h)};
}

std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// How long one pass of a WAV file plays, from its header: the data chunk's size over the byte
// rate of its format chunk. Nothing for a file that is not a RIFF WAVE with both chunks.
std::optional<double> readWavLengthMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) ||
        std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
        return std::nullopt;
    std::optional<std::uint32_t> byteRate;
    unsigned char chunk[8];
    // Walks the chunks in file order, each an id of 4 bytes and a little-endian size, until the
    // data chunk or the end of the file.
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = littleEndian32(chunk + 4);
        if (id == "fmt ") {
            unsigned char format[12];
            if (size < sizeof format || !in.read(reinterpret_cast<char*>(format), sizeof format))
                return std::nullopt;
            // The byte rate sits after the format tag (2 bytes), the channel count (2) and the
            // sample rate (4).
            byteRate = littleEndian32(format + 8);
            // Skips what is left of the chunk plus its pad byte: a size of 16 leaves 4 bytes, so
            // the next read starts on a chunk header.
            in.seekg(size - sizeof format + size % 2, std::ios::cur);
        } else if (id == "data") {
            // A rate of 0 would divide by zero, and data ahead of its format chunk has no rate
            // yet.
            if (!byteRate || *byteRate == 0)
                return std::nullopt;
            // 88200 bytes at 44100 bytes a second give 2000 ms. The samples themselves are not
            // read.
            return size * 1000.0 / *byteRate;
        } else {
            in.seekg(size + size % 2, std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return std::nullopt;
}

// "punch" for ".../sounds/punch.wav".
std::string soundName(const std::string& path) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. Only the last extension goes: "a.b.wav" becomes "a.b".
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// The size from a JPEG's frame header (the first SOF marker), without decoding the picture.
std::optional<Size> readJpegSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2) || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    for (;;) {
        unsigned char marker[4];
        // Each segment opens with 0xFF, its kind and a big-endian length of two bytes.
        if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xFF)
            return std::nullopt;
        const int length = (marker[2] << 8) | marker[3];
        const unsigned char kind = marker[1];
        // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
        if (kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5))
                return std::nullopt;
            // The frame holds the sample precision first, then the height before the width.
            const int h = (frame[1] << 8) | frame[2], w = (frame[3] << 8) | frame[4];
            if (w == 0 || h == 0)
                return std::nullopt;
            return Size{static_cast<double>(w), static_cast<double>(h)};
        }
        // The length counts its own two bytes, which are already read: 67 skips 65 more. Less than
        // 2 would move backwards and could loop forever.
        if (length < 2 || !in.seekg(length - 2, std::ios::cur))
            return std::nullopt;
    }
}

// Goes by content, not by extension: whatever fails the PNG check is tried as a JPEG.
std::optional<Size> readPictureSize(const std::string& path) {
    if (auto png = readPngSize(path))
        return png;
    return readJpegSize(path);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps the year of the era within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: 1 June gives (153 * 3 + 2) / 5 = 92, the lengths of March, April and May
    // together.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and day 135080 of it make 719468,
    // so the result is 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the time of day split off first.
LocalTime civilFromEpoch(std::int64_t secs) {
    // Rounds down, so the remainder is never negative: -1 gives day -1 and 86399 seconds, which is
    // 23:59:59 on 1969-12-31.
    std::int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    std::int64_t rem = secs - days * 86400;
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing by 365; otherwise the last days of a long era would
    // spill into a later year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    LocalTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March here, so 9 is December and 10 is January. The year below gets back the one
    // that January and February gave up.
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

// The smallest baseline JPEG: one 8x8 grey block.
const unsigned char kTinyJpeg[] = {
    0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06, 0x05, 0x08, 0x07,
    0x07, 0x07, 0x09, 0x09, 0x08, 0x0A, 0x0C, 0x14, 0x0D, 0x0C, 0x0B, 0x0B, 0x0C, 0x19, 0x12,
    0x13, 0x0F, 0x14, 0x1D, 0x1A, 0x1F, 0x1E, 0x1D, 0x1A, 0x1C, 0x1C, 0x20, 0x24, 0x2E, 0x27,
    0x20, 0x22, 0x2C, 0x23, 0x1C, 0x1C, 0x28, 0x37, 0x29, 0x2C, 0x30, 0x31, 0x34, 0x34, 0x34,
    0x1F, 0x27, 0x39, 0x3D, 0x38, 0x32, 0x3C, 0x2E, 0x33, 0x34, 0x32, 0xFF, 0xC0, 0x00, 0x0B,
    0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x09, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00,
    0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xD2, 0xCF, 0x20, 0xFF, 0xD9};

}  // namespace

std::optional<Size> HeadlessPictures::size(const std::string& fullPath) {
    auto it = sizes_.find(fullPath);
    // A failed read is remembered like a size, so a file that appears later stays unknown until
    // its entry is forgotten.
    if (it == sizes_.end())
        it = sizes_.emplace(fullPath, readPictureSize(fullPath)).first;
    return it->second;
}

std::shared_ptr<Picture> HeadlessPictures::load(const std::string& fullPath) {
    auto s = size(fullPath);
    if (!s)
        return nullptr;
    ++loads;
    return std::make_shared<Picture>(fullPath, *s);
}

// Does no work on the file and does not check that it exists. The list keeps only weak references:
// a preparation counts as held for as long as the caller keeps the returned pointer.
std::shared_ptr<const void> HeadlessPictures::prepare(const std::string& fullPath) {
    std::erase_if(prepared_, [](const auto& hold) { return hold.expired(); });
    auto hold = std::make_shared<const std::string>(fullPath);
    prepared_.push_back(hold);
    return hold;
}

// A file prepared twice is listed twice while both holds live, in the order of the calls.
std::vector<std::string> HeadlessPictures::heldPreparations() const {
    std::vector<std::string> held;
    for (const auto& hold : prepared_)
        if (auto file = hold.lock())
            held.push_back(*file);
    return held;
}

HeadlessMixer::HeadlessMixer(int channels) : channels_(channels) {}

// The engine lets play time a sound's natural end, and the trace gets a line when that end comes.
HeadlessMixer::HeadlessMixer(Engine& clock, Trace& trace, int channels)
    : clock_(&clock), trace_(&trace), channels_(channels) {}

// Returns 0 for a file that cannot be opened. One that opens but has no readable WAV length still
// gets an id; it then plays until something ends it.
AudioMixer::SoundId HeadlessMixer::loadSound(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in)
        return 0;
    loads.push_back(fullPath);
    SoundId id = nextId_++;
    sounds_[id] = Sound{fullPath, readWavLengthMs(fullPath)};
    return id;
}

AudioMixer::SoundId HeadlessMixer::loadStream(const std::string& fullPath) {
    return loadSound(fullPath);
}

// A channel already playing the sound goes on, as it has its own copy of the path. Unknown ids
// leave no record.
void HeadlessMixer::release(SoundId sound) {
    if (sounds_.erase(sound))
        releases.push_back(sound);
}

bool HeadlessMixer::play(SoundId sound, int channel, int loops, EndCallback onEnd) {
    auto found = sounds_.find(sound);
    if (found == sounds_.end() || channel < 1 || channel > channels_)
        return false;
    // The sound that is cut off reports its end, as not completed, before the new one takes the
    // channel.
    if (playing_.count(channel))
        end(channel, false);
    const Sound& s = found->second;
    plays.push_back({sound, s.path, channel, loops});
    Channel& playing = playing_[channel];
    playing.path = s.path;
    playing.onEnd = std::move(onEnd);
    // A repeat count of n plays n + 1 passes; -1 repeats until stopped.
    if (clock_ && s.lengthMs && loops >= 0) {
        // A sound of 500 ms with 2 loops ends after 1500 ms.
        playing.endTimer = clock_->after(*s.lengthMs * (loops + 1), [this, channel] {
            // The path must be read before end, which erases the channel's entry.
            trace_->event("sound-end", soundName(playing_[channel].path));
            end(channel, true);
        });
    }
    return true;
}

void HeadlessMixer::stop(int channel) {
    if (channel == 0) {
        // Looks up the first channel afresh each round, because an end callback may change the
        // map. A sound started by such a callback is stopped too.
        while (!playing_.empty()) {
            int c = playing_.begin()->first;
            stops.push_back(c);
            end(c, false);
        }
        return;
    }
    // Recorded even when the channel is idle.
    stops.push_back(channel);
    if (playing_.count(channel))
        end(channel, false);
}

bool HeadlessMixer::isChannelActive(int channel) const {
    return playing_.count(channel) > 0;
}

void HeadlessMixer::setVolume(int channel, double v) {
    volumes_[channel] = v;
}

// Volume belongs to the channel, not the sound: it outlasts a stop and the next play. A channel
// never set reads 1.0.
double HeadlessMixer::volume(int channel) const {
    auto it = volumes_.find(channel);
    return it == volumes_.end() ? 1.0 : it->second;
}

// Ends a sound by hand as if it had played out, without waiting for engine time and without a
// sound-end trace line.
void HeadlessMixer::finish(int channel) {
    if (playing_.count(channel))
        end(channel, true);
}

std::string HeadlessMixer::pathOf(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? std::string() : it->second.path;
}

// Every end passes through here: `completed` is true from the timer and from finish, false when
// the sound is stopped or replaced.
void HeadlessMixer::end(int channel, bool completed) {
    auto it = playing_.find(channel);
    if (it == playing_.end())
        return;
    // The channel is free before the report, as it is when a real mixer reports an end.
    EndCallback onEnd = std::move(it->second.onEnd);
    playing_.erase(it);
    if (onEnd)
        onEnd(channel, completed);
}

void HeadlessWebView::open(const Rect& a, const std::string& u,
                           std::function<bool(const std::string&)> onUrl) {
    area = a;
    url = u;
    open_ = true;
    onUrl_ = std::move(onUrl);
    trace_.event("webview", "open " + u);
}

// Closing twice is harmless, and only the first leaves a trace line.
void HeadlessWebView::close() {
    if (open_)
        trace_.event("webview", "close");
    open_ = false;
    onUrl_ = nullptr;
}

// Acts as the page going to a URL and hands back the callback's answer; false when no view is
// open.
bool HeadlessWebView::report(const std::string& u) {
    if (!open_ || !onUrl_)
        return false;
    auto onUrl = onUrl_;  // the answer may close the view
    return onUrl(u);
}

// A new alert replaces one still waiting, whose callback is then never called.
void HeadlessAlert::show(const std::string& t, const std::string& m,
                         const std::vector<std::string>& b, std::function<void(int)> onAnswer) {
    title = t;
    message = m;
    buttons = b;
    onAnswer_ = std::move(onAnswer);
    std::string fields = "\"" + t + "\" \"" + m + "\"";
    for (const auto& button : b)
        fields += " \"" + button + "\"";
    trace_.event("alert", fields);
}

bool HeadlessAlert::answer(int button) {
    if (!onAnswer_)
        return false;
    // Buttons count from 1, and 0 picks the last one: with three buttons it answers 3.
    if (button == 0)
        button = static_cast<int>(buttons.size());
    auto onAnswer = std::move(onAnswer_);
    // Cleared before the call, so that the callback can show another alert without losing that
    // one's callback, and a second answer finds nothing.
    onAnswer_ = nullptr;
    onAnswer(button);
    return true;
}

bool HeadlessCapture::captureToFile(const Group&, const std::string& fileName) {
    // Attempts are recorded, including those that fail.
    captures.push_back(fileName);
    if (failing)
        return false;
    if (!files_.writeDocument(
            fileName, std::string(reinterpret_cast<const char*>(kTinyJpeg), sizeof kTinyJpeg)))
        return false;
    // The picture cache may still hold the size, or the absence, of this file from before the
    // write.
    pictures_.forget(files_.documentPath(fileName));
    return true;
}

HttpResponse HeadlessHttp::post(const std::string& url, const Headers& headers,
                                const std::vector<std::string>& bodyPieces) {
    std::string body;
    for (const auto& p : bodyPieces)
        body += p;
    // The trace gets only the body's size; the full text goes into `requests`.
    trace_.event("http-request", "POST " + url + " body=" + std::to_string(body.size()));
    for (const auto& [name, value] : headers)
        trace_.event("http-header", name + ": " + value);
    requests.push_back({url, headers, std::move(body)});
    // A prepared response serves one request; the next gets a default one unless another is set.
    HttpResponse answer = std::exchange(nextResponse, HttpResponse{});
    trace_.event("http", "POST " + url + " status=" +
                             (answer.status ? std::to_string(*answer.status) : "none"));
    return answer;
}

void HeadlessLinks::openUrl(const std::string& url) {
    opened.push_back(url);
    trace_.event("link", url);
}

// Starts at a fixed date, noon on 1 June 2026, so runs do not depend on the machine's clock.
HeadlessClock::HeadlessClock(const Engine& engine) : engine_(engine) {
    set(LocalTime{2026, 6, 1, 12, 0, 0});
}

void HeadlessClock::set(const LocalTime& t) {
    baseEpoch_ =
        daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    // Pairs the calendar time with the engine time at this moment; later readings add the engine
    // time elapsed since. No time zone is applied in either direction.
    baseMs_ = engine_.now();
}

std::int64_t HeadlessClock::epochSeconds() const {
    // Whole seconds only: 1999 ms after a set adds 1.
    return baseEpoch_ + static_cast<std::int64_t>((engine_.now() - baseMs_) / 1000.0);
}

LocalTime HeadlessClock::localTime() const {
    return civilFromEpoch(epochSeconds());
}

// With `endsRun` the exception unwinds to whoever runs the program; without it the call returns
// and the caller carries on.
void HeadlessExit::exit(int code) {
    exitCode = code;
    if (endsRun)
        throw ProgramEnded{code};
}

void HeadlessConsole::line(const std::string& text) {
    lines.push_back(text);
    if (echo)
        std::cout << text << std::endl;
}

void HeadlessTrace::event(const std::string& word, const std::string& fields) {
    char time[48];
    // Engine milliseconds to one decimal, giving lines such as "@1500.0 sound-end punch".
    std::snprintf(time, sizeof time, "@%.1f ", engine_.now());
    std::string text = time + word + (fields.empty() ? "" : " " + fields);
    lines.push_back(text);
    if (echo)
        std::cout << text << std::endl;
}

// `platform_` is filled by position, so its list must follow the field order of its type.
HeadlessPlatform::HeadlessPlatform(std::string assetRoot, std::string documentsDir)
    : trace(engine),
      mixer(engine, trace),
      webView(trace),
      alert(trace),
      files(std::move(assetRoot), std::move(documentsDir), &console),
      capture(files, pictures),
      http(trace),
      links(trace),
      clock(engine),
      analytics(files, clock, engine),
      platform_{engine, pictures, mixer,  webView,   alert,       capture, http,  links,  device,
                files,  clock,    random, analytics, exitHandler, console, trace, network} {
    // Covers whole-file writes and kept copies; appends do not call the observer. The callback
    // holds `this`, so the object must stay where it is.
    files.setWriteObserver([this](const std::string& name) { trace.event("save", name); });
}

}  // namespace dz::headless
