/*
 * Covers the soundtrack, which has channel 1 to itself and is opened as a stream when it starts.
 * The controller's backgroundChannel is set while the music plays and guards both directions: a
 * second start does nothing, and neither does a stop when no music is on. Both ways of stopping
 * release the stream, after which a new start is possible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "audio_rig.h"

namespace dz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AudioMusicTest : public test::AudioTest {};

TEST_F(AudioMusicTest, MusicStartsOnceOnChannelOneAtTheSetVolume) {
    // Set before the start, because playBackgroundMusic reads the configured volume at that
    // moment.
    rig.conf.soundbgvol = 0.25;
    audio.playBackgroundMusic();
    audio.playBackgroundMusic();
    ASSERT_EQ(mixer.plays.size(), 1u);
    EXPECT_EQ(mixer.plays[0].channel, 1);
    EXPECT_EQ(mixer.plays[0].loops, -1);
    EXPECT_EQ(mixer.plays[0].path, rig.machine.files.assetPath("soundtrack.mp3"));
    EXPECT_EQ(mixer.volume(1), 0.25);
    EXPECT_EQ(audio.backgroundVolume, 0.25);
    EXPECT_EQ(audio.backgroundChannel, 1);
    // The log keeps one decimal. 0.25 is exact in binary and lies halfway between 0.2 and 0.3, so
    // it rounds to the even digit and shows as 0.2.
    EXPECT_THAT(rig.logLines(), ElementsAre("[audio controller] play background music on "
                                            "channel=1, vol=0.2, file=soundtrack.mp3"));
    EXPECT_THAT(rig.traceLines(), ElementsAre("@0.0 music on"));
}

TEST_F(AudioMusicTest, MusicOffStartsNothing) {
    rig.conf.soundbg = false;
    audio.playBackgroundMusic();
    EXPECT_THAT(mixer.plays, IsEmpty());
    EXPECT_THAT(mixer.loads, IsEmpty());
    EXPECT_FALSE(audio.backgroundChannel);
}

TEST_F(AudioMusicTest, AMissingMusicFileLeavesTheMusicOff) {
    // Removed from this rig's own temporary folder, so other tests keep their file.
    std::filesystem::remove(rig.machine.files.assetPath("soundtrack.mp3"));
    audio.playBackgroundMusic();
    EXPECT_FALSE(audio.backgroundChannel);
    EXPECT_THAT(rig.logLines(), IsEmpty());
    EXPECT_THAT(rig.traceLines(), IsEmpty());
}

TEST_F(AudioMusicTest, StoppingTheMusicReleasesItsStreamAndAllowsARestart) {
    audio.playBackgroundMusic();
    // Read before the stop, which sets the field back to 0.
    AudioMixer::SoundId stream = audio.backgroundMusic;
    audio.stopBackgroundMusic();
    EXPECT_EQ(rig.playingOn(1), "");
    EXPECT_THAT(mixer.releases, ElementsAre(stream));
    EXPECT_FALSE(audio.backgroundChannel);
    EXPECT_EQ(audio.backgroundMusic, 0);
    EXPECT_EQ(rig.logLines().back(), "[audio controller] stop background music");

    audio.stopBackgroundMusic();  // not playing: nothing more
    // One line for the start and one for the first stop; the second stop added none.
    EXPECT_EQ(rig.logLines().size(), 2u);

    audio.playBackgroundMusic();
    EXPECT_EQ(rig.playingOn(1), "soundtrack");
    EXPECT_THAT(rig.traceLines(), ElementsAre("@0.0 music on", "@0.0 music off", "@0.0 music on"));
}

TEST_F(AudioMusicTest, StopAllSoundsAndMusicReleasesTheStream) {
    audio.playBackgroundMusic();
    AudioMixer::SoundId stream = audio.backgroundMusic;
    audio.stopAllSoundsAndMusic();
    EXPECT_THAT(mixer.releases, ElementsAre(stream));
    EXPECT_THAT(rig.traceLines(), ElementsAre("@0.0 music on", "@0.0 music off"));
    audio.playBackgroundMusic();
    EXPECT_EQ(rig.playingOn(1), "soundtrack");
}

TEST_F(AudioMusicTest, VolumeReachesTheMusicChannelOnlyWhileItPlays) {
    audio.setBackgroundMusicVolume(0.7);
    EXPECT_EQ(audio.backgroundVolume, 0.7);
    // Still the mixer's untouched level: without music only the controller's own field changes.
    EXPECT_EQ(mixer.volume(1), 1.0);

    audio.playBackgroundMusic();  // takes the configured volume
    // Has to follow the start, which replaced the 0.7 set earlier with the configured value.
    audio.setBackgroundMusicVolume(0.9);
    EXPECT_EQ(mixer.volume(1), 0.9);
}

TEST_F(AudioMusicTest, MuteSetsTheMasterVolume) {
    EXPECT_FALSE(audio.isMute());
    audio.mute();
    EXPECT_EQ(mixer.masterVolume(), 0.0);
    EXPECT_TRUE(audio.isMute());
    audio.unmute();
    EXPECT_EQ(mixer.masterVolume(), 1.0);
    EXPECT_FALSE(audio.isMute());
}

}  // namespace
}  // namespace dz
