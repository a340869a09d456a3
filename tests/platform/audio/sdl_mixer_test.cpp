/*
 * Plays generated tones through an SdlMixer and checks its channels, volumes, refusals and reports
 * of ended sounds. The fixture gives each test its own mixer, a 40 ms tone and a 3000 ms tone. An
 * end reaches its callback in two steps: it is queued first, and the callback runs when the test's
 * thread calls deliverEnds, so a test has to deliver before it can expect a callback. Channel 1
 * carries streams, and sound effects play on the other channels.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "../../support/temp_dir.h"
#include "platform/audio/sdl_mixer.h"

namespace dz {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a quiet tone lasting `ms`.
std::string writeTone(const fs::path& dir, const std::string& name, int ms) {
    const int rate = 22050;
    // At 22050 samples a second, 40 ms give 882 samples and 3000 ms give 66150. The product is an
    // int, so ms has to stay below about 97000.
    const std::uint32_t samples = rate * ms / 1000;
    // WAV numbers are little-endian. Writing them byte by byte from the low end gives that order
    // on any host.
    auto put32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            o.put(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v));
        o.put(static_cast<char>(v >> 8));
    };
    fs::path path = dir / name;
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // This size counts what follows it: 36 header bytes and two bytes a sample, so 1800 for the 40
    // ms tone.
    put32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, rate);
    // Bytes per second, with two bytes for each mono sample. The next two fields are the bytes per
    // sample frame and the bits per sample.
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, samples * 2);
    // The level flips every 25 samples, so a period takes 50 and the square wave sounds at 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(o, static_cast<std::uint16_t>((i / 25) % 2 ? 2000 : -2000));
    return path.string();
}

class SdlMixerTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so without an open mixer no
        // test goes on to play.
        ASSERT_TRUE(mixer_.isOpen()) << mixer_.openError();
        effect_ = writeTone(dir_, "short.wav", 40);
        long_ = writeTone(dir_, "long.wav", 3000);
    }

    // Delivers ends on this (the event) thread until `done` or a few seconds have passed.
    bool deliverUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            // The callbacks run inside this call, on the test's own thread, so the flags they set
            // need no lock or atomic.
            mixer_.deliverEnds();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The order matters: dir_ is built from temp_, and mixer_, declared after both, is destroyed
    // before the folder.
    test::TempDir temp_;
    const fs::path dir_{temp_.path()};
    SdlMixer mixer_{8};
    std::string effect_, long_;
};

TEST_F(SdlMixerTest, TheEndOfAnEffectIsReportedOnTheEventThreadOnly) {
    const auto eventThread = std::this_thread::get_id();
    std::atomic<bool> woken{false};
    std::atomic<bool> wokenElsewhere{false};
    mixer_.setWakeUp([&] {
        // Stored before woken, so once the waiting loop sees woken, this value is settled too.
        wokenElsewhere = std::this_thread::get_id() != eventThread;
        woken = true;
    });
    auto id = mixer_.loadSound(effect_);
    ASSERT_NE(id, 0);
    int ends = 0;
    std::thread::id calledOn;
    ASSERT_TRUE(mixer_.play(id, 3, 0, [&](int channel, bool completed) {
        ++ends;
        calledOn = std::this_thread::get_id();
        EXPECT_EQ(channel, 3);
        EXPECT_TRUE(completed);
    }));
    EXPECT_TRUE(mixer_.isChannelActive(3));

    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The loop only sleeps and does not deliver; otherwise it could not show that the callback
    // waits for deliverEnds.
    while (!woken && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(woken);
    EXPECT_TRUE(wokenElsewhere);  // SDL's audio thread ended it
    EXPECT_EQ(ends, 0);           // ... but only queued the report
    mixer_.deliverEnds();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(calledOn, eventThread);
    EXPECT_FALSE(mixer_.isChannelActive(3));
    // A second delivery must not repeat the report.
    mixer_.deliverEnds();
    EXPECT_EQ(ends, 1);
}

TEST_F(SdlMixerTest, StoppingOrReplacingASoundReportsItAsNotCompleted) {
    auto id = mixer_.loadSound(long_);
    std::vector<std::pair<int, bool>> ends;
    auto record = [&](int channel, bool completed) { ends.push_back({channel, completed}); };
    ASSERT_TRUE(mixer_.play(id, 2, -1, record));
    ASSERT_TRUE(mixer_.play(id, 2, 0, record));  // the endless one is cut off
    ASSERT_TRUE(mixer_.play(id, 4, 0, record));
    // Channel 0 stands for every channel here. Together with the replaced sound that makes three
    // ends, none of them completed.
    mixer_.stop(0);
    ASSERT_TRUE(deliverUntil([&] { return ends.size() == 3; }));
    for (const auto& [channel, completed] : ends)
        EXPECT_FALSE(completed) << channel;
    EXPECT_FALSE(mixer_.isChannelActive(2));
    EXPECT_FALSE(mixer_.isChannelActive(4));
}

TEST_F(SdlMixerTest, AStreamPlaysOnTheReservedMusicChannelBesideTheEffects) {
    mixer_.reserveChannels(1);
    EXPECT_EQ(mixer_.reservedChannels(), 1);
    auto music = mixer_.loadStream(long_);
    auto effect = mixer_.loadSound(long_);
    ASSERT_NE(music, 0);
    bool musicEnded = false;
    // Channel 2 is free at this point, so the refusal comes from the kind of sound and not from a
    // busy channel.
    EXPECT_FALSE(mixer_.play(music, 2, 0, nullptr));  // streams only on the music channel
    ASSERT_TRUE(mixer_.play(music, 1, -1, [&](int channel, bool) {
        EXPECT_EQ(channel, 1);
        musicEnded = true;
    }));
    bool effectEnded = false;
    ASSERT_TRUE(mixer_.play(effect, 2, 0, [&](int, bool) { effectEnded = true; }));
    EXPECT_TRUE(mixer_.isChannelActive(1));
    EXPECT_TRUE(mixer_.isChannelActive(2));

    mixer_.stop(2);
    ASSERT_TRUE(deliverUntil([&] { return effectEnded; }));
    // Stopping the effect must leave the music alone, even after ends have been delivered.
    EXPECT_FALSE(musicEnded);
    EXPECT_TRUE(mixer_.isChannelActive(1));
    mixer_.stop(1);
    ASSERT_TRUE(deliverUntil([&] { return musicEnded; }));
    EXPECT_FALSE(mixer_.isChannelActive(1));
}

TEST_F(SdlMixerTest, TheGamesMp3MusicStreams) {
    const fs::path music = fs::path(DZ_BINARY_DIR) / "assets" / "soundtrack.mp3";
    if (!fs::exists(music))
        GTEST_SKIP() << "the asset tree of this build has no " << music;
    auto id = mixer_.loadStream(music.string());
    ASSERT_NE(id, 0);
    ASSERT_TRUE(mixer_.play(id, 1, -1, nullptr));
    EXPECT_TRUE(mixer_.isChannelActive(1));
    auto other = mixer_.loadStream(long_);
    mixer_.release(other);  // another stream going does not stop the music
    EXPECT_TRUE(mixer_.isChannelActive(1));
    mixer_.release(id);
    // No deliverEnds comes in between: the release itself has to free the channel.
    EXPECT_FALSE(mixer_.isChannelActive(1));
}

TEST_F(SdlMixerTest, ChannelAndMasterVolumesCombine) {
    struct Case {
        double channel, master;
        int expected;       // SDL's 0 to 128
        int musicExpected;  // channel 1, left at full volume
    };
    // The applied level is channel times master times 128: 0.5 and 0.5 give 32, while channel 1 at
    // full volume gives 64. The 2 in the last row is capped, so it gives 128 and not 256.
    const Case cases[] = {
        {1, 1, 128, 128}, {0.5, 1, 64, 128}, {0.5, 0.5, 32, 64}, {1, 0, 0, 0}, {2, 1, 128, 128}};
    for (const Case& c : cases) {
        mixer_.setVolume(3, c.channel);
        mixer_.setMasterVolume(c.master);
        EXPECT_EQ(mixer_.appliedVolume(3), c.expected) << c.channel << " " << c.master;
        EXPECT_EQ(mixer_.appliedVolume(1), c.musicExpected) << c.master;
        EXPECT_EQ(mixer_.appliedMusicVolume(), c.musicExpected) << c.master;
    }
    // Channel 1's volume also governs the stream, so both applied values become 0.25 times 128,
    // which is 32. The volume getter still returns the 0.25 that was set.
    mixer_.setVolume(1, 0.25);
    mixer_.setMasterVolume(1);
    EXPECT_EQ(mixer_.appliedVolume(1), 32);
    EXPECT_EQ(mixer_.appliedMusicVolume(), 32);
    EXPECT_DOUBLE_EQ(mixer_.volume(1), 0.25);
    EXPECT_DOUBLE_EQ(mixer_.volume(5), 1);  // never set
}

TEST_F(SdlMixerTest, WhatCannotPlayIsRefused) {
    auto id = mixer_.loadSound(effect_);
    // A failed load returns 0, which is why other tests compare their ids with 0 before playing.
    EXPECT_EQ(mixer_.loadSound((dir_ / "missing.wav").string()), 0);
    EXPECT_EQ(mixer_.loadStream((dir_ / "missing.mp3").string()), 0);
    EXPECT_FALSE(mixer_.play(id + 100, 2, 0, nullptr));
    // The fixture asks for 8 channels and they count from 1, so 0 and 9 lie just outside the
    // range.
    EXPECT_FALSE(mixer_.play(id, 0, 0, nullptr));
    EXPECT_FALSE(mixer_.play(id, 9, 0, nullptr));
    EXPECT_FALSE(mixer_.isChannelActive(9));
}

TEST_F(SdlMixerTest, ReleasingAPlayingSoundEndsItFirst) {
    auto id = mixer_.loadSound(long_);
    // completed starts as true, so a false at the end can only come from the callback.
    bool ended = false, completed = true;
    ASSERT_TRUE(mixer_.play(id, 5, -1, [&](int, bool c) {
        ended = true;
        completed = c;
    }));
    mixer_.release(id);
    // The channel is free as soon as release returns, while the report still waits for a delivery.
    EXPECT_FALSE(mixer_.isChannelActive(5));
    ASSERT_TRUE(deliverUntil([&] { return ended; }));
    EXPECT_FALSE(completed);
    // The id is dead after its release and must not play again.
    EXPECT_FALSE(mixer_.play(id, 5, 0, nullptr));
}

}  // namespace
}  // namespace dz
