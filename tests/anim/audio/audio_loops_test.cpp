/*
 * Follows a named loop through the two places that know it: the loop table, which leads from name
 * to channel, and the active list it shares with ordinary effects. While a name is in the table, a
 * further start of it is refused, so the tests check for each way a loop can fall silent whether
 * the name goes too. Another animation, stopLoop and reuse of the channel remove it, but
 * stopAllSoundsAndMusic leaves it in place until stopLoop is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio_rig.h"

namespace dz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr const char* RAIN_ID = "rain_holding_umbrella_front";

class AudioLoopsTest : public test::AudioTest {};

TEST_F(AudioLoopsTest, ALoopStartsOnceAndEndlessly) {
    audio.playLoop("rain", RAIN_ID);
    audio.playLoop("rain", RAIN_ID);
    ASSERT_EQ(mixer.plays.size(), 1u);
    // A count of -1 repeats without end.
    EXPECT_EQ(mixer.plays[0].loops, -1);
    EXPECT_THAT(audio.loopChannels, ElementsAre(Pair("rain", 2)));
    EXPECT_THAT(rig.traceLines(), ElementsAre("@0.0 sound rain id=rain_holding_umbrella_front"));
}

TEST_F(AudioLoopsTest, AnotherAnimationStopsTheLoopAndForgetsIt) {
    audio.playLoop("rain", RAIN_ID);
    audio.play("rain_thunder", RAIN_ID);
    EXPECT_EQ(rig.playingOn(2), "rain");

    // Carries no id, so it counts as another animation and silences the loop, which rain_thunder
    // with the same id did not.
    audio.play("click");
    EXPECT_EQ(rig.playingOn(2), "");
    EXPECT_THAT(audio.loopChannels, IsEmpty());

    audio.playLoop("rain", RAIN_ID);
    // rain, rain_thunder, click and rain again: the last start was accepted because the name had
    // been forgotten.
    EXPECT_EQ(mixer.plays.size(), 4u);
    EXPECT_EQ(rig.playingOn(audio.loopChannels.at("rain")), "rain");
}

TEST_F(AudioLoopsTest, StopLoopStopsItsChannelAndAllowsANewLoop) {
    audio.playLoop("rain", RAIN_ID);
    audio.stopLoop("rain");
    EXPECT_EQ(rig.playingOn(2), "");
    EXPECT_THAT(audio.loopChannels, IsEmpty());
    EXPECT_THAT(audio.activeChannels, IsEmpty());

    audio.stopLoop("rain");  // no loop: nothing to stop
    EXPECT_THAT(mixer.stops, ElementsAre(2));

    audio.playLoop("rain", RAIN_ID);
    // Channel 2 is free again, but the rotation has moved on to 3.
    EXPECT_EQ(rig.playingOn(3), "rain");
}

TEST_F(AudioLoopsTest, StopAllSoundsAndMusicKeepsTheLoopListedUntilStopLoop) {
    audio.playBackgroundMusic();
    audio.playLoop("rain", RAIN_ID);
    audio.stopAllSoundsAndMusic();
    for (int channel = 1; channel <= test::AudioRig::CHANNELS; ++channel)
        EXPECT_EQ(rig.playingOn(channel), "") << "channel " << channel;
    EXPECT_FALSE(audio.backgroundChannel);
    EXPECT_THAT(audio.activeChannels, IsEmpty());

    audio.playLoop("rain", RAIN_ID);
    EXPECT_EQ(mixer.plays.size(), 2u);  // refused

    audio.stopLoop("rain");
    audio.playLoop("rain", RAIN_ID);
    EXPECT_EQ(mixer.plays.size(), 3u);
    EXPECT_EQ(rig.playingOn(audio.loopChannels.at("rain")), "rain");
}

TEST_F(AudioLoopsTest, StopLoopLeavesAnotherEffectOnTheSilentLoopsChannel) {
    audio.playLoop("rain", RAIN_ID);  // channel 2
    audio.stopAllSoundsAndMusic();
    for (const char* name : {"knock_screen", "glass_squeak", "walk_step"})
        audio.play(name, "knock_front");  // channels 3, 4, 2
    // The table still leads from rain to channel 2, which walk_step has taken meanwhile. The name
    // has to go without a stop of that channel.
    audio.stopLoop("rain");
    EXPECT_EQ(rig.playingOn(2), "walk_step");
    EXPECT_THAT(audio.loopChannels, IsEmpty());
}

TEST_F(AudioLoopsTest, ALoopWhoseChannelIsReusedIsForgotten) {
    audio.playLoop("rain", RAIN_ID);  // channel 2
    for (const char* name : {"rain_thunder", "rain_thunder", "rain_thunder"})
        audio.play(name, RAIN_ID);  // channels 3, 4, then 2
    EXPECT_EQ(rig.playingOn(2), "rain_thunder");
    EXPECT_THAT(audio.loopChannels, IsEmpty());

    audio.playLoop("rain", RAIN_ID);
    // Four channels were handed out before, 2, 3, 4 and 2, so the new loop gets 3.
    EXPECT_EQ(rig.playingOn(3), "rain");
}

}  // namespace
}  // namespace dz
