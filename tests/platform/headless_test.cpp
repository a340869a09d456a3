/*
 * Checks the headless platform services: pictures, capture, mixer, clock, alerts, links, web view
 * and HTTP. Time is virtual and moves only when a test advances the engine or waits, so the end of
 * a sound or a clock reading can be checked to the millisecond. What the services do is written to
 * a shared trace as lines stamped with that time, and the tests compare these lines whole. Sounds
 * are WAVE files built here byte by byte, while the PNG pictures come from the test data folder.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "../support/temp_dir.h"

namespace dz::headless {
namespace {

// Joined when compiling, so the macro must be a string literal.
const std::string kData = DZ_TEST_DATA_DIR "/platform/";

// Puts the lowest byte first, whatever the machine's own order: 44100, or 0xAC44, becomes 44 AC 00
// 00.
std::string le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// A RIFF WAVE file: a format chunk with `byteRate`, the chunks of `between`, and a data chunk
// that says it holds `dataBytes` (only its header is written: the mixer reads no more).
std::string wav(std::uint32_t byteRate, std::uint32_t dataBytes, const std::string& between = "") {
    // The lengths are given because the literals contain zero bytes, at which a plain conversion
    // would stop. The format is one channel of 16 bits, so a sample takes 2 bytes and the sample
    // rate is half of byteRate.
    std::string format = std::string("\x01\x00\x01\x00", 4) + le32(byteRate / 2) + le32(byteRate) +
                         std::string("\x02\x00\x10\x00", 4);
    std::string body = "WAVEfmt " + le32(16) + format + between + "data" + le32(dataBytes);
    // The RIFF size counts everything after itself, including the data bytes that are announced
    // but not written.
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size()) + dataBytes) + body;
}

TEST(HeadlessPictures, SizeComesFromThePngHeader) {
    HeadlessPictures pictures;
    struct Case {
        const char* file;
        bool ok;
        double w, h;
    } cases[] = {{"red_3x5.png", true, 3, 5},
                 {"red_40x20.png", true, 40, 20},
                 {"truncated.png", false, 0, 0},
                 {"not_a_picture.png", false, 0, 0},
                 {"missing.png", false, 0, 0}};
    for (const Case& c : cases) {
        auto p = pictures.load(kData + c.file);
        ASSERT_EQ(p != nullptr, c.ok) << c.file;
        if (p) {
            EXPECT_EQ(p->width, c.w);
            EXPECT_EQ(p->height, c.h);
        }
    }
    // Only the pictures that could be read are counted, not the three failures.
    EXPECT_EQ(pictures.loads, 2);
}

// The share view shows the photo just captured: its JPEG is measured, and measured again after
// the next capture replaced it.
TEST(HeadlessPictures, ACaptureIsMeasuredFromItsJpegHeaderEveryTime) {
    test::TempDir documents;
    HeadlessPlatform hp("assets", documents.path());
    const std::string path = hp.files.documentPath("screenshot.jpg");
    // This failure must not be remembered: the same path has to load once the capture has written
    // it.
    EXPECT_FALSE(hp.pictures.load(path));  // not there yet
    Group world;
    ASSERT_TRUE(hp.capture.captureToFile(world, "screenshot.jpg"));
    auto photo = hp.pictures.load(path);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 8);
    EXPECT_EQ(photo->height, 8);
    // A JPEG cut before its frame header, and one without the JPEG signature.
    const std::string jpeg = *FileSystem::readFile(path);
    // The second one swaps the first two bytes for FF D9 and leaves the rest whole, so only a
    // check of the signature can refuse it.
    for (const std::string& bad : {jpeg.substr(0, 20), "\xFF\xD9" + jpeg.substr(2)}) {
        ASSERT_TRUE(hp.files.writeDocument("bad.jpg", bad));
        EXPECT_FALSE(hp.pictures.load(hp.files.documentPath("bad.jpg")));
        // Both rounds use the same name, so the second must not be answered from what the first
        // one left.
        hp.pictures.forget(hp.files.documentPath("bad.jpg"));
    }
    hp.capture.failing = true;
    EXPECT_FALSE(hp.capture.captureToFile(world, "other.jpg"));
    EXPECT_FALSE(documents.exists("other.jpg"));
}

TEST(HeadlessMixer, EndsAreReportedOnFinishAndStop) {
    // Built without an engine, so no time passes here and sounds end only through finish and stop.
    HeadlessMixer mixer(4);
    auto s = mixer.loadSound(kData + "red_3x5.png");  // any readable file is a sound here
    ASSERT_NE(s, 0);
    // 0 is the handle that means no sound.
    EXPECT_EQ(mixer.loadSound(kData + "missing.wav"), 0);
    std::vector<std::pair<int, bool>> ends;
    auto onEnd = [&](int c, bool done) { ends.push_back({c, done}); };
    ASSERT_TRUE(mixer.play(s, 2, 0, onEnd));
    ASSERT_TRUE(mixer.play(s, 3, -1, onEnd));
    EXPECT_FALSE(mixer.play(s, 5, 0, onEnd));  // no such channel
    mixer.finish(2);
    mixer.stop(3);
    mixer.stop(3);  // nothing plays there any more
    // finish reports the end as completed and stop as not completed; the second stop adds nothing.
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{2, true}, {3, false}}));
    EXPECT_FALSE(mixer.isChannelActive(2));
}

TEST(HeadlessMixer, ASoundEndsByItselfAfterItsLengthTimesItsPasses) {
    struct Case {
        const char* name;
        std::string file;
        int loops;
        std::optional<double> endsAt;  // none: plays until stopped
    };
    // The chunk says 3 bytes but takes 4, so a reader that does not skip the padding would miss
    // the data chunk after it.
    const std::string list = "LIST" + le32(3) + std::string("abc\0", 4);  // padded to even
    // The length is dataBytes / byteRate for each pass, and loops counts the passes after the
    // first: 2000 / 8000 is 250 ms, and with 2 loops 750 ms. Where no length can be found, the
    // sound plays on; the truncated file ends in the middle of its byte rate.
    const Case cases[] = {
        {"plain", wav(44100, 4410), 0, 100},
        {"twice", wav(44100, 4410), 1, 200},
        {"three_times", wav(8000, 2000), 2, 750},
        {"after_a_list_chunk", wav(44100, 4410, list), 0, 100},
        {"looping", wav(44100, 4410), -1, std::nullopt},
        {"no_byte_rate", wav(0, 4410), 0, std::nullopt},
        {"mp3", "ID3\x04\x00\x00\x00\x00\x00\x00", 0, std::nullopt},
        {"truncated", wav(44100, 4410).substr(0, 30), 0, std::nullopt},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        HeadlessTrace trace(engine);
        HeadlessMixer mixer(engine, trace, 4);
        // The trace names a sound by its file name without the extension, so each case is written
        // under its own name.
        const std::string path = dir.file(std::string(c.name) + ".wav");
        dir.write(std::string(c.name) + ".wav", c.file);
        auto sound = mixer.loadSound(path);
        ASSERT_NE(sound, 0);
        std::vector<std::pair<int, bool>> ends;
        bool freeAtTheEnd = false;
        ASSERT_TRUE(mixer.play(sound, 2, c.loops, [&](int channel, bool completed) {
            ends.push_back({channel, completed});
            // The channel must already be free when the callback runs, so that the callback could
            // start the next sound on it.
            freeAtTheEnd = !mixer.isChannelActive(channel);
        }));
        if (!c.endsAt) {
            // An hour of virtual time, far beyond any length in the table.
            engine.advanceTo(3600000);
            EXPECT_TRUE(mixer.isChannelActive(2));
            EXPECT_TRUE(ends.empty());
            EXPECT_TRUE(trace.lines.empty());
            continue;
        }
        // Still playing one millisecond before the end and finished exactly at it, so neither an
        // early nor a late end passes.
        engine.advanceTo(*c.endsAt - 1);
        EXPECT_TRUE(mixer.isChannelActive(2));
        engine.advanceTo(*c.endsAt);
        EXPECT_FALSE(mixer.isChannelActive(2));
        EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{2, true}}));
        EXPECT_TRUE(freeAtTheEnd);
        char line[64];
        std::snprintf(line, sizeof line, "@%.1f sound-end %s", *c.endsAt, c.name);
        EXPECT_EQ(trace.lines, std::vector<std::string>{line});
    }
}

TEST(HeadlessMixer, AStoppedOrReplacedSoundDoesNotEndAgainByItself) {
    test::TempDir dir;
    dir.write("beep.wav", wav(44100, 4410));  // 100 ms
    Engine engine;
    HeadlessTrace trace(engine);
    HeadlessMixer mixer(engine, trace, 4);
    auto beep = mixer.loadSound(dir.file("beep.wav"));
    std::vector<std::pair<int, bool>> ends;
    auto onEnd = [&](int channel, bool completed) { ends.push_back({channel, completed}); };
    ASSERT_TRUE(mixer.play(beep, 2, 0, onEnd));
    ASSERT_TRUE(mixer.play(beep, 3, 0, onEnd));
    engine.advanceTo(50);
    mixer.stop(2);
    // Playing on a busy channel ends the old sound as not completed. The new one starts at 50 and
    // so ends at 150.
    ASSERT_TRUE(mixer.play(beep, 3, 0, onEnd));  // the first beep on 3 is cut off at 50
    engine.advanceTo(149);
    EXPECT_TRUE(mixer.isChannelActive(3));
    // Goes well past 100, where the stopped and the replaced sound would have ended, to show that
    // neither reports again.
    engine.advanceTo(1000);
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{2, false}, {3, false}, {3, true}}));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"@150.0 sound-end beep"});
}

TEST(HeadlessClock, SetTimeRunsOnWithVirtualTime) {
    Engine engine;
    HeadlessClock clock(engine);
    engine.advanceTo(500);
    clock.set({2013, 2, 28, 23, 59, 30});
    // 45 seconds after 23:59:30 is 00:00:15 on the next day, which is the first of March since
    // 2013 is not a leap year.
    engine.advanceTo(500 + 45000);
    LocalTime t = clock.localTime();
    EXPECT_EQ(t.year, 2013);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 15);
    clock.set({1970, 1, 1, 0, 0, 0});
    // The clock's local time has no offset from UTC, so the start of 1970 is second 0.
    EXPECT_EQ(clock.epochSeconds(), 0);
}

TEST(HeadlessPlatform, DocumentWritesAreTraced) {
    auto dir =
        std::filesystem::temp_directory_path() / ("dz_headless_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    HeadlessPlatform hp("assets", dir.string());
    hp.wait(1234.5);
    ASSERT_TRUE(hp.files.writeDocument("vellomi.conf", "x"));
    EXPECT_EQ(hp.trace.lines, (std::vector<std::string>{"@1234.5 save vellomi.conf"}));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessAlert, DismissCountsAsTheLastButton) {
    Engine engine;
    HeadlessTrace trace(engine);
    HeadlessAlert alert(trace);
    int answer = -1;
    alert.show("t", "m", {"Yes", "No", "Later"}, [&](int b) { answer = b; });
    // 0 stands for dismissing; buttons count from 1, so the last of three is 3. The answer closes
    // the alert, and a second one finds nothing to answer.
    EXPECT_TRUE(alert.answer(0));
    EXPECT_EQ(answer, 3);
    EXPECT_FALSE(alert.answer(1));
}

TEST(HeadlessPlatform, ServicesReportToTheTrace) {
    // The folder need not exist, because none of the services used here writes a document.
    HeadlessPlatform hp("assets", "/nonexistent");
    hp.wait(100);
    hp.links.openUrl("market://details?id=x");
    hp.webView.open({0, 0, 320, 409}, "html/conf.html", [](const std::string&) { return true; });
    hp.webView.close();
    hp.webView.close();  // already closed: nothing more to report
    hp.alert.show("Title", "Message", {"OK", "Cancel"}, [](int) {});
    // Serves the next request only; the second post finds no answer left and is traced with
    // status=none.
    hp.http.nextResponse.status = 200;
    hp.http.post("http://127.0.0.1/api", {{"Content-Length", "2"}}, {"a", "b"});
    hp.http.post("http://127.0.0.1/api", {}, {});  // the answer was for one request only
    EXPECT_EQ(hp.trace.lines, (std::vector<std::string>{
                                  "@100.0 link market://details?id=x",
                                  "@100.0 webview open html/conf.html",
                                  "@100.0 webview close",
                                  "@100.0 alert \"Title\" \"Message\" \"OK\" \"Cancel\"",
                                  "@100.0 http-request POST http://127.0.0.1/api body=2",
                                  "@100.0 http-header Content-Length: 2",
                                  "@100.0 http POST http://127.0.0.1/api status=200",
                                  "@100.0 http-request POST http://127.0.0.1/api body=0",
                                  "@100.0 http POST http://127.0.0.1/api status=none",
                              }));
    // The parts of the body are joined in order, which is also why the trace says body=2.
    EXPECT_EQ(hp.http.requests[0].body, "ab");
}

}  // namespace
}  // namespace dz::headless
