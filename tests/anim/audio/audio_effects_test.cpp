/*
 * Drives effect playback and checks it from two sides: what the mixer was told to play, stop, load
 * and release, and what the controller still lists as active. Channels are handed out in rotation,
 * so the channel numbers expected in a test follow from how many effects it has played before. The
 * animation id given with an effect decides which running effects it silences. An effect that
 * finishes leaves the active list through the end report that the mixer sends back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio_rig.h"

namespace dz {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Id = std::optional<std::string>;

class AudioEffectsTest : public test::AudioTest {};

TEST_F(AudioEffectsTest, RotatesEffectsBetweenTheMusicChannelAndTheClocks) {
    EXPECT_EQ(mixer.reserved, 1);
    EXPECT_EQ(clockChannel(mixer), test::AudioRig::CHANNELS);
    std::vector<int> handedOut;
    for (int i = 0; i < 7; ++i)
        handedOut.push_back(audio.getFreeChannel());
    // Seven requests go twice round the three effect channels and one step into a third round, so
    // the wrap from 4 to 2 is seen twice.
    EXPECT_THAT(handedOut, ElementsAre(2, 3, 4, 2, 3, 4, 2));
}

struct SilencingCase {
    const char* label;
    Id firstId;
    Id secondId;
    // True when both ids are equal, and two absent ids count as equal. An absent id against a
    // present one counts as different, in either order.
    bool firstPlaysOn;
};

class SilencingTest : public AudioEffectsTest,
                      public ::testing::WithParamInterface<SilencingCase> {};

TEST_P(SilencingTest, AnEffectSilencesOnlyOtherAnimations) {
    const SilencingCase& c = GetParam();
    audio.play("knock_screen", c.firstId);
    // Goes to channel 3 even where it silences the first effect: the rotation moves on and does
    // not return to a channel just freed.
    audio.play("click", c.secondId);
    EXPECT_EQ(rig.playingOn(2), c.firstPlaysOn ? "knock_screen" : "");
    EXPECT_EQ(rig.playingOn(3), "click");
    EXPECT_EQ(audio.activeChannels.size(), c.firstPlaysOn ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, SilencingTest,
    ::testing::Values(SilencingCase{"sameAnimation", "knock_front", "knock_front", true},
                      SilencingCase{"buttonAfterAnimation", "knock_front", std::nullopt, false},
                      SilencingCase{"animationAfterButton", std::nullopt, "knock_front", false},
                      SilencingCase{"twoButtons", std::nullopt, std::nullopt, true},
                      SilencingCase{"twoAnimations", "knock_front", "walk_side", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioEffectsTest, SilencingLogsEveryStoppedEffectAndTracesStarts) {
    audio.play("click");
    audio.play("knock_screen", "knock_front");
    audio.play("glass_squeak", "knock_front");
    audio.play("walk_step", "walk_side");
    // knock_screen stops click, glass_squeak shares its id and stops nothing, and walk_step then
    // stops both of them in the order they were started.
    EXPECT_THAT(rig.logLines(),
                ElementsAre("[audio controller] stop channel=2, animId=nil, soundName=click",
                            "[audio controller] stop channel=3, animId=knock_front, "
                            "soundName=knock_screen",
                            "[audio controller] stop channel=4, animId=knock_front, "
                            "soundName=glass_squeak"));
    // The trace takes only the four starts; the stops went to the log.
    EXPECT_THAT(
        rig.traceLines(),
        ElementsAre("@0.0 sound click id=nil", "@0.0 sound knock_screen id=knock_front",
                    "@0.0 sound glass_squeak id=knock_front", "@0.0 sound walk_step id=walk_side"));
    ASSERT_EQ(audio.activeChannels.size(), 1u);
    EXPECT_EQ(audio.activeChannels[0].name, "walk_step");
}

TEST_F(AudioEffectsTest, StopAllSoundsLetsButtonEffectsFinish) {
    audio.play("knock_screen", "knock_front");
    audio.play("glass_squeak", "knock_front");
    audio.stopAllSounds();
    EXPECT_EQ(rig.playingOn(2), "");
    EXPECT_EQ(rig.playingOn(3), "");
    EXPECT_THAT(audio.activeChannels, IsEmpty());

    // Started without an id, so the stop below passes over it and it stays active until the mixer
    // reports its end. It plays on channel 4 because 2 and 3 were handed out above, though both
    // are silent by now.
    audio.play("click");
    audio.stopAllSounds();
    EXPECT_EQ(rig.playingOn(4), "click");
    EXPECT_EQ(rig.logLines().back(), "[audio controller] stop all sounds");
    mixer.finish(4);
    EXPECT_THAT(audio.activeChannels, IsEmpty());
}

TEST_F(AudioEffectsTest, AnEndedEffectLeavesOnlyTheOthersActive) {
    audio.play("knock_screen", "knock_front");
    audio.play("glass_squeak", "knock_front");
    mixer.finish(2);
    ASSERT_EQ(audio.activeChannels.size(), 1u);
    EXPECT_EQ(audio.activeChannels[0].channel, 3);
    // A later button effect therefore silences only what still plays.
    audio.play("click");
    EXPECT_THAT(rig.logLines(),
                ElementsAre("[audio controller] stop channel=3, animId=knock_front, "
                            "soundName=glass_squeak"));
}

TEST_F(AudioEffectsTest, AReusedChannelStopsItsOldSoundFirst) {
    // Four effects on three channels: punch comes round to channel 2 while knock_screen still
    // plays there. Their shared id would have let both go on, so the one stop is due to the
    // channel alone.
    for (const char* name : {"knock_screen", "glass_squeak", "walk_step", "punch"})
        audio.play(name, "knock_front");
    EXPECT_THAT(mixer.stops, ElementsAre(2));
    EXPECT_EQ(rig.playingOn(2), "punch");
    ASSERT_EQ(audio.activeChannels.size(), 3u);
    EXPECT_THAT(audio.activeChannels.back().name, "punch");
    EXPECT_EQ(audio.activeChannels.back().channel, 2);
}

TEST_F(AudioEffectsTest, ALateEndOfAnOldSoundKeepsTheNewOneOnItsChannel) {
    // With reports held back, the end of knock_screen arrives when punch already owns channel 2.
    // If that report removed whatever is listed for the channel, punch would drop out of the
    // active list and the later click could no longer stop it.
    mixer.deferEnds = true;
    for (const char* name : {"knock_screen", "glass_squeak", "walk_step", "punch"})
        audio.play(name, "knock_front");
    mixer.deliverEnds();  // the end of knock_screen, stopped to free channel 2
    ASSERT_EQ(audio.activeChannels.size(), 3u);
    audio.play("click");
    EXPECT_THAT(rig.logLines(),
                Contains("[audio controller] stop channel=2, animId=knock_front, soundName=punch"));
    EXPECT_EQ(rig.playingOn(2), "");
}

class RepeatTest : public AudioEffectsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RepeatTest, PlaysOncePlusTheRepetitions) {
    audio.play("tarzan", "tarzan", GetParam());
    ASSERT_EQ(mixer.plays.size(), 1u);
    // The count reaches the mixer unchanged in a single play. It counts repeats after the first
    // pass, so 0 is heard once and 3 is heard four times.
    EXPECT_EQ(mixer.plays[0].loops, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatTest, ::testing::Values(0, 1, 3));

TEST_F(AudioEffectsTest, EffectsLoadOnceUntilAMemoryWarning) {
    audio.play("click");
    audio.play("click");
    audio.play("knock_screen", "knock_front");
    // Three plays need two loads, since the second click reuses the sound that the first one
    // loaded.
    ASSERT_EQ(mixer.loads.size(), 2u);
    EXPECT_EQ(mixer.loads[0], rig.machine.files.assetPath("click.wav"));

    // Releases both loaded sounds and empties the cache, so the next click has to load its file
    // again, which makes three loads.
    audio.memoryWarning();
    EXPECT_EQ(mixer.releases.size(), 2u);
    EXPECT_THAT(audio.sounds, IsEmpty());

    audio.play("click");
    EXPECT_EQ(mixer.loads.size(), 3u);
    EXPECT_EQ(rig.playingOn(audio.activeChannels.back().channel), "click");
}

TEST_F(AudioEffectsTest, SoundEffectsOffPlaysAndLoadsNothing) {
    rig.conf.soundfx = false;
    audio.play("click");
    audio.play("knock_screen", "knock_front", 2);
    audio.playLoop("rain", "rain_holding_umbrella_front");
    // A sound id of 0 means that nothing was loaded.
    EXPECT_EQ(audio.loadSound("click"), 0);
    EXPECT_THAT(mixer.plays, IsEmpty());
    EXPECT_THAT(mixer.loads, IsEmpty());
    EXPECT_THAT(audio.loopChannels, IsEmpty());
    EXPECT_THAT(audio.activeChannels, IsEmpty());
    // Refused effects use up no channel: the rotation still stands at its first one.
    EXPECT_EQ(audio.fxChannel, 2);
}

TEST_F(AudioEffectsTest, AMissingEffectFilePlaysNothingAndIsNotRecorded) {
    audio.play("no_such_effect", "knock_front");
    // A loop that fails to load must not be listed, or its name would count as running and block
    // later starts.
    audio.playLoop("no_such_loop", "circle");
    EXPECT_THAT(mixer.plays, IsEmpty());
    EXPECT_THAT(audio.activeChannels, IsEmpty());
    EXPECT_THAT(audio.loopChannels, IsEmpty());
    EXPECT_THAT(audio.sounds, IsEmpty());
    EXPECT_THAT(rig.traceLines(), IsEmpty());
    EXPECT_THAT(rig.logLines(), IsEmpty());
}

TEST_F(AudioEffectsTest, AnEndAfterTheControllerIsGoneIsIgnored) {
    // A second controller on the same mixer, because the rig's own one lives as long as the test.
    // The mixer still holds its end callback after the reset below.
    auto doomed = std::make_unique<AudioController>(rig.conf, rig.platform);
    doomed->play("click");
    doomed.reset();
    mixer.finish(2);  // would reach the destroyed controller (caught by the address sanitizer)
    EXPECT_FALSE(mixer.isChannelActive(2));
}

TEST_F(AudioEffectsTest, VibrateShakesTheDeviceWithoutSound) {
    audio.vibrate();
    EXPECT_EQ(mixer.vibrations, 1);
    EXPECT_THAT(mixer.plays, IsEmpty());
}

}  // namespace
}  // namespace dz
