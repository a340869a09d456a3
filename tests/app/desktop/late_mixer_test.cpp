/*
 * Drives a mixer through the time before its device is open, then through an open that works and
 * one that fails. Sounds are loaded from small WAV files written to a temporary directory, and
 * plays are accepted at once but wait for `open()`. An end is not reported where it happens: the
 * mixer calls the wake-up hook, and the end callbacks run only in `deliverEnds()`. The tests
 * therefore check the wake-up count and the list of ended channels separately.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <vector>

#include "app/desktop/late_mixer.h"

namespace dz::desktop {
namespace {

// A second of silence as 16-bit mono WAV at 22050 Hz.
std::string writeWav(const QTemporaryDir& dir, const char* name) {
    std::string path = dir.filePath(name).toStdString();
    std::ofstream out(path, std::ios::binary);
    // Integers go out in the machine's own byte order; WAV wants little-endian, so this relies on
    // a little-endian host.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t samples = 22050;
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes: 36 bytes of headers and 44100 of samples make
    // 44136.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    std::vector<char> silence(samples * 2, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return path;
}

struct Ends {
    std::vector<int> channels;
    AudioMixer::EndCallback callback() {
        // The callback keeps a pointer to this object, which must stay in place while ends can
        // still be delivered.
        return [this](int channel, bool) { channels.push_back(channel); };
    }
};

TEST(LateMixer, KeepsWhatIsAskedBeforeTheDeviceOpensAndStartsItThen) {
    QTemporaryDir dir;
    LateMixer mixer;
    int wakeUps = 0;
    mixer.setWakeUp([&wakeUps] { ++wakeUps; });
    EXPECT_EQ(mixer.loadSound(dir.filePath("none.wav").toStdString()), 0);
    auto music = mixer.loadStream(writeWav(dir, "music.wav"));
    auto effect = mixer.loadSound(writeWav(dir, "effect.wav"));
    ASSERT_NE(music, 0);
    ASSERT_NE(effect, 0);
    mixer.setVolume(1, 0.4);
    Ends ends;
    EXPECT_TRUE(mixer.play(music, 1, -1, ends.callback()));
    EXPECT_TRUE(mixer.play(effect, 3, 0, ends.callback()));
    EXPECT_TRUE(mixer.isChannelActive(1));
    EXPECT_FALSE(mixer.play(effect, 99, 0, ends.callback()));  // no such channel

    // Replaced and stopped before the device opens: ended, reported on the event thread.
    EXPECT_TRUE(mixer.play(effect, 3, 0, ends.callback()));
    mixer.stop(3);
    EXPECT_TRUE(ends.channels.empty());
    // One wake-up for the play that was replaced on channel 3, one for its successor that was
    // stopped.
    EXPECT_EQ(wakeUps, 2);
    mixer.deliverEnds();
    EXPECT_EQ(ends.channels, (std::vector<int>{3, 3}));
    EXPECT_FALSE(mixer.isChannelActive(3));

    mixer.open();  // SDL's silent driver in tests
    ASSERT_TRUE(mixer.isOpen()) << mixer.openError();
    EXPECT_TRUE(mixer.isChannelActive(1));  // the music plays now
    EXPECT_DOUBLE_EQ(mixer.volume(1), 0.4);
    // Stopping channel 0 reaches the music on channel 1, which loops and would not end by itself.
    mixer.stop(0);
    EXPECT_FALSE(mixer.isChannelActive(1));
}

// Without SDL2_mixer's module the game goes on silent: what waited ends, later plays fail.
TEST(LateMixer, WithoutItsModuleWhatWaitedEndsAndLaterPlaysFail) {
    QTemporaryDir dir;
    const std::string module = dir.filePath("missing.so").toStdString();
    LateMixer mixer(32, module);
    int wakeUps = 0;
    mixer.setWakeUp([&wakeUps] { ++wakeUps; });
    auto effect = mixer.loadSound(writeWav(dir, "effect.wav"));
    Ends ends;
    ASSERT_TRUE(mixer.play(effect, 3, 0, ends.callback()));
    mixer.open();
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_EQ(mixer.openError().rfind("sound module not available: ", 0), 0u) << mixer.openError();
    EXPECT_NE(mixer.openError().find(module), std::string::npos) << mixer.openError();
    // The failed open ends the waiting effect, but its callback still waits for `deliverEnds()`.
    EXPECT_EQ(wakeUps, 1);
    mixer.deliverEnds();
    EXPECT_EQ(ends.channels, (std::vector<int>{3}));
    EXPECT_FALSE(mixer.isChannelActive(3));
    EXPECT_FALSE(mixer.play(effect, 3, 0, ends.callback()));
    mixer.open();  // not tried again
    EXPECT_FALSE(mixer.isOpen());
}

}  // namespace
}  // namespace dz::desktop
