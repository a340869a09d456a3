/*
 * Checks the clock that counts down to noon and midnight with pictures 1 to 6, with sounds, and
 * with a tap that starts a meal or the night. Outside the countdown the clock keeps only a timer
 * that looks at the time again; inside it, a step on each frame picks the picture for the local
 * time, and that timer is gone until the pictures are released. The tests set the local time, let
 * hp.wait move it together with the engine's time, and read the group's children, the mixer's
 * records and the engine's counts of timers and tweens.
 */
#include "scenery/clockhandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/machine_test.h"
#include "anim/audioctrl.h"
#include "base/globals.h"

namespace dz::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The clock on the generated asset set, on a day in June, with its taps counted.
class ClockTest : public test::MachineTest {
  protected:
    ClockTest() : MachineTest(std::string(DZ_BINARY_DIR) + "/assets") {}

    void setTime(int hour, int minute, int second = 0) {
        hp.clock.set(LocalTime{2026, 6, 1, hour, minute, second});
    }
    // The time is set first because the time of creation decides what shows. inputEnabled is
    // passed as a function, so the clock can ask for its current value.
    std::unique_ptr<ClockHandler> make(int hour, int minute, int second = 0) {
        setTime(hour, minute, second);
        return newClockHandler(platform, layer, conf,
                               {.eat = [this] { ++meals; }, .sleepNight = [this] { ++nights; }},
                               [this] { return inputEnabled; });
    }
    void frame() { hp.wait(FRAME_PERIOD_MS); }
    // The clock's sounds, by file name, in the order they were played.
    std::vector<std::string> clockSounds() const {
        std::vector<std::string> names;
        for (const auto& play : hp.mixer.plays) {
            EXPECT_EQ(play.channel, clockChannel(hp.mixer));
            EXPECT_EQ(play.loops, 3);  // four plays in all
            // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is kept.
            names.push_back(play.path.substr(play.path.rfind('/') + 1));
        }
        return names;
    }
    // First visible child, or null when there is none. A picture faded to alpha 0 still counts, as
    // only isVisible is looked at. The cast is unchecked and relies on the group holding nothing
    // but pictures.
    const Picture* shown(const ClockHandler& clock) const {
        const Group& group = clock.group();
        for (const auto& child : group.children())
            if (child->isVisible)
                return static_cast<const Picture*>(child.get());
        return nullptr;
    }
    // A finger on the clock's picture for `ms`.
    void touchClock(double ms) {
        const Point at{40, 60};  // inside the 64-point picture at (10, 30)
        // The engine's time is read anew for each event, so the two events carry times that lie ms
        // apart.
        hp.engine.dispatchTouch({1, at.x, at.y, TouchPhase::Began, at.x, at.y, hp.engine.now()});
        hp.wait(ms);
        hp.engine.dispatchTouch({1, at.x, at.y, TouchPhase::Ended, at.x, at.y, hp.engine.now()});
    }

    Group& layer = *newGroup(hp.engine.stage());
    int meals = 0, nights = 0;
    bool inputEnabled = true;
};

TEST_F(ClockTest, TheTimeOfCreationDecidesWhatShows) {
    struct Case {
        int hour, minute, second;
        int picture;  // after the first frame
        std::vector<std::string> sounds;
    };
    // In minutes 55 to 59 before noon or midnight the picture is the minute less 54, so 11:57
    // shows 3; minute 0 shows 6. A tick needs a second below 50, so 23:59:49 has one and 11:57:55
    // none, while the cuckoo still comes at 0:00:59.
    const Case cases[] = {
        {10, 0, 0, 0, {}},
        {11, 54, 30, 0, {}},
        {11, 55, 0, 1, {"clock_tic_tac.wav"}},
        {11, 57, 55, 3, {}},  // too late in its minute for the tick
        {23, 59, 49, 5, {"clock_tic_tac.wav"}},
        {12, 0, 0, 6, {"clock_cuckoo.wav"}},
        {0, 0, 59, 6, {"clock_cuckoo.wav"}},
        {12, 1, 0, 0, {}},
        {0, 30, 0, 0, {}},
        {22, 58, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                     std::to_string(c.second));
        hp.mixer.plays.clear();
        auto clock = make(c.hour, c.minute, c.second);
        frame();
        EXPECT_EQ(clock->shownPicture(), c.picture);
        EXPECT_EQ(clockSounds(), c.sounds);
        if (c.picture) {
            ASSERT_TRUE(shown(*clock));
            EXPECT_EQ(shown(*clock)->path(),
                      hp.files.assetPath("uipic/clock" + std::to_string(c.picture) + ".png"));
            // One of two mechanisms runs in each case: the frame watch while a picture shows, the
            // timed check otherwise.
            EXPECT_TRUE(clock->isWatching());
            EXPECT_FALSE(clock->isCheckPending());
        } else {
            EXPECT_FALSE(shown(*clock));
            EXPECT_FALSE(clock->isWatching());
            EXPECT_TRUE(clock->isCheckPending());
        }
    }
}

TEST_F(ClockTest, TheGroupStandsAtTenThirtyAndTurnsAboutTheWorldCentre) {
    auto clock = make(11, 56);
    frame();
    const Group& group = clock->group();
    Affine t = group.contentTransform();
    Point origin = t.map({0, 0});
    EXPECT_NEAR(origin.x, 10, 1e-9);
    EXPECT_NEAR(origin.y, 30, 1e-9);
    // The group stands at (10, 30), so its point (150, 130) is the world centre (160, 160).
    Point centre = t.map({150, 130});
    EXPECT_NEAR(centre.x, CENTER.x, 1e-9);
    EXPECT_NEAR(centre.y, CENTER.y, 1e-9);
}

TEST_F(ClockTest, EachPictureBlinksWithItsPauseAndFade) {
    struct Case {
        int minute;
        double pause, fade;
    };
    // Later pictures blink faster: a whole round is the pause and two fades, 2400 + 2 * 900 = 4200
    // ms at minute 55 and 800 + 2 * 300 = 1400 ms at minute 59.
    for (const Case c : {Case{55, 2400, 900}, Case{57, 1600, 600}, Case{59, 800, 300}}) {
        SCOPED_TRACE(c.minute);
        // Second 5 keeps the measurement, about 7.5 s at the longest, within one minute, so the
        // picture does not change under it.
        auto clock = make(11, c.minute, 5);
        frame();
        const Picture* picture = shown(*clock);
        ASSERT_TRUE(picture);
        // When, frame by frame, it starts to fade, is gone, and is back.
        double start = hp.engine.now(), fading = 0, gone = 0, back = 0;
        // Zero stands for not seen yet. The limit of 10 s ends the loop if the picture does not
        // come back.
        while (!back && hp.engine.now() - start < 10000) {
            frame();
            double t = hp.engine.now() - start;
            if (!fading && picture->alpha < 1)
                fading = t;
            if (!gone && picture->alpha == 0)
                gone = t;
            if (gone && !back && picture->alpha == 1)
                back = t;
        }
        const double frames = 2 * FRAME_PERIOD_MS;
        EXPECT_NEAR(fading, c.pause, frames);
        EXPECT_NEAR(gone, c.pause + c.fade, frames);
        EXPECT_NEAR(back, c.pause + 2 * c.fade, 2 * frames);  // no pause before fading in
        hp.wait(c.pause - 2 * frames);
        EXPECT_EQ(picture->alpha, 1);  // the next pause
        hp.wait(c.fade);
        EXPECT_LT(picture->alpha, 1);
    }
}

TEST_F(ClockTest, TheCountdownTicksOnEachNewPictureBeforeSecondFifty) {
    auto clock = make(11, 54, 58);
    // 303 s from 11:54:58 reach 12:00:01. Five minutes give five ticks, and the full hour gives
    // the cuckoo.
    hp.wait(5 * 60000 + 3000);  // to 12:00:01
    EXPECT_EQ(clock->shownPicture(), 6);
    EXPECT_THAT(clockSounds(),
                ElementsAre("clock_tic_tac.wav", "clock_tic_tac.wav", "clock_tic_tac.wav",
                            "clock_tic_tac.wav", "clock_tic_tac.wav", "clock_cuckoo.wav"));
    // Each picture only while it is the current one.
    int visible = 0;
    for (const auto& child : clock->group().children())
        visible += child->isVisible ? 1 : 0;
    EXPECT_EQ(visible, 1);
}

TEST_F(ClockTest, NoSoundsWithEffectsOff) {
    conf.soundfx = false;
    auto clock = make(11, 58, 0);
    // 2.5 minutes from 11:58 pass minute 59 and the full hour, where sounds would otherwise start;
    // with effects off they are not even loaded.
    hp.wait(2.5 * 60000);
    EXPECT_EQ(clock->shownPicture(), 6);
    EXPECT_THAT(hp.mixer.plays, IsEmpty());
    EXPECT_THAT(hp.mixer.loads, IsEmpty());
}

TEST_F(ClockTest, ASoundIsReleasedWhenItsLastPlayEnds) {
    auto clock = make(12, 0, 0);
    frame();
    ASSERT_EQ(hp.mixer.plays.size(), 1u);
    AudioMixer::SoundId cuckoo = hp.mixer.plays[0].sound;
    EXPECT_THAT(hp.mixer.releases, IsEmpty());
    hp.mixer.finish(clockChannel(hp.mixer));
    EXPECT_THAT(hp.mixer.releases, ElementsAre(cuckoo));
}

TEST_F(ClockTest, TheEventEndsAtOneMinutePastAndTheCheckComesBackEveryMinute) {
    auto clock = make(23, 59, 50);
    hp.wait(20000);  // 0:00:10
    EXPECT_EQ(clock->shownPicture(), 6);
    hp.wait(60000);  // 0:01:10
    EXPECT_EQ(clock->shownPicture(), 0);
    EXPECT_EQ(layer.child(0).kind(), DisplayKind::Group);
    EXPECT_EQ(clock->group().numChildren(), 0u);  // the pictures are released
    EXPECT_FALSE(clock->isWatching());
    EXPECT_TRUE(clock->isCheckPending());
    EXPECT_EQ(meals + nights, 0);  // nobody was disturbed
    // Checked every minute from then on, until the next countdown.
    setTime(11, 53, 30);
    // A check is at most a minute away, so it falls by 11:54:30, and the looks every five seconds
    // in minute 54 then find 11:55.
    hp.wait(100000);  // 11:55:10
    EXPECT_EQ(clock->shownPicture(), 1);
}

TEST_F(ClockTest, DuringMinuteFiftyFourTheClockLooksAgainEveryFiveSeconds) {
    auto clock = make(11, 54, 0);
    frame();
    EXPECT_FALSE(clock->isWatching());
    EXPECT_EQ(clock->group().numChildren(), 0u);
    EXPECT_EQ(hp.engine.pendingTimers(), 1u);
    hp.wait(60000 - 2 * FRAME_PERIOD_MS);  // 11:54:59.97
    EXPECT_EQ(clock->shownPicture(), 0);
    // The countdown begins within five seconds of 11:55.
    hp.wait(5000);
    EXPECT_EQ(clock->shownPicture(), 1);
}

TEST_F(ClockTest, OnlyAQuickTapOnTheFullHourStartsTheRoutine) {
    struct Case {
        const char* label;
        int hour;
        double ms;
        bool inputEnabled;
        int meals, nights;
    };
    // At 12 a tap starts a meal, at 0 the night. 100 ms still counts as a tap and 150 ms no longer
    // does; a started routine takes the picture away and brings back the timed check.
    const Case cases[] = {
        {"noon, 80 ms", 12, 80, true, 1, 0},           {"noon, 100 ms", 12, 100, true, 1, 0},
        {"midnight, 80 ms", 0, 80, true, 0, 1},        {"noon, 150 ms", 12, 150, true, 0, 0},
        {"noon, under a dialog", 12, 50, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        meals = nights = 0;
        inputEnabled = c.inputEnabled;
        auto clock = make(c.hour, 0, 10);
        frame();
        touchClock(c.ms);
        EXPECT_EQ(meals, c.meals);
        EXPECT_EQ(nights, c.nights);
        bool started = c.meals + c.nights > 0;
        EXPECT_EQ(clock->shownPicture(), started ? 0 : 6);
        EXPECT_EQ(clock->isWatching(), !started);
        EXPECT_EQ(clock->isCheckPending(), started);
    }
}

// While the full-hour picture is faded out, a finger goes to the world beneath it; whatever the
// picture shows when that finger lifts, the lift goes there too, and starts nothing.
TEST_F(ClockTest, AFingerThatWentDownWhileThePictureWasGoneLiftsInTheWorld) {
    std::vector<TouchPhase> world;
    Subscription worldTouches = hp.engine.onTouch([&](const TouchEvent& e) {
        world.push_back(e.phase);
        return true;
    });
    auto clock = make(12, 0, 10);
    frame();
    const Picture* picture = shown(*clock);
    ASSERT_TRUE(picture);
    while (picture->alpha > 0 && hp.engine.now() < 2000)
        frame();
    ASSERT_EQ(picture->alpha, 0);
    // At alpha 0 the picture is not hit, so Began goes to the world. At the lift it is visible
    // again under the finger, and must still let pass an Ended whose Began it did not get.
    touchClock(50);
    EXPECT_GT(picture->alpha, 0);  // back when the finger lifted
    EXPECT_THAT(world, ElementsAre(TouchPhase::Began, TouchPhase::Ended));
    EXPECT_EQ(meals, 0);
    EXPECT_EQ(clock->shownPicture(), 6);
    // A tap of its own still starts the meal.
    world.clear();
    touchClock(50);
    EXPECT_THAT(world, IsEmpty());
    EXPECT_EQ(meals, 1);
}

TEST_F(ClockTest, TheCountdownPicturesTakeNoTap) {
    auto clock = make(11, 59, 10);
    frame();
    touchClock(50);
    EXPECT_EQ(meals, 0);
    EXPECT_EQ(clock->shownPicture(), 5);
}

TEST_F(ClockTest, ATurnWithoutPicturesWaitsForThemAndStaysWithTheGroup) {
    auto clock = make(10, 0);
    // Without pictures the turn is only remembered: the group stays at 0 until the pictures load.
    clock->rotate(90);
    EXPECT_EQ(clock->group().rotation, 0);
    setTime(11, 54, 50);
    hp.wait(60000);  // the check finds the countdown coming
    EXPECT_EQ(clock->group().rotation, 90);
    clock->rotate(-180);  // loaded: turns at once
    // 90 - 180 = -90: turns add up and are not brought into 0..360.
    EXPECT_EQ(clock->group().rotation, -90);
    setTime(12, 1, 0);
    frame();
    EXPECT_EQ(clock->group().numChildren(), 0u);
    EXPECT_EQ(clock->group().rotation, -90);  // kept without pictures
    clock->rotate(90);
    EXPECT_EQ(clock->group().rotation, -90);
    setTime(23, 56, 0);
    hp.wait(60000);
    // The remembered 90 is added to the kept -90 once the pictures are back.
    EXPECT_EQ(clock->group().rotation, 0);
}

TEST_F(ClockTest, ASuspendedClockKeepsItsOpacityAndBlinksAgainFromItsNextPicture) {
    auto clock = make(11, 57, 0);
    frame();
    // Picture 3 pauses for 1600 ms and fades for 600, so 300 ms more is the middle of the fade.
    hp.wait(1600 + 300);  // half way through the fade out
    const Picture* third = shown(*clock);
    ASSERT_TRUE(third);
    clock->suspend();
    double alpha = third->alpha;
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    hp.wait(5000);
    EXPECT_EQ(third->alpha, alpha);
    EXPECT_FALSE(clock->isCheckPending());
    while (clock->shownPicture() == 3 && hp.engine.now() < 70000)
        frame();  // the frame step still changes pictures
    EXPECT_EQ(clock->shownPicture(), 4);
    const Picture* fourth = shown(*clock);
    // Picture 4 pauses for 1200 ms and fades for 450, half way between pictures 3 and 5, so its
    // fade is all but over here.
    hp.wait(1200 + 450);
    EXPECT_LT(fourth->alpha, 0.1);
}

TEST_F(ClockTest, ASuspensionAcrossTheWindowLeavesNoPictureBehind) {
    conf.soundfx = false;  // a tick would still be playing, with its end pending
    auto clock = make(11, 58, 0);
    frame();
    clock->suspend();
    setTime(13, 0, 0);
    frame();
    clock->resume();
    frame();
    // The countdown passed while the clock was suspended, so the pictures must be gone and a
    // single check pending, as after a normal end.
    EXPECT_EQ(clock->shownPicture(), 0);
    EXPECT_EQ(clock->group().numChildren(), 0u);
    EXPECT_FALSE(clock->isWatching());
    EXPECT_TRUE(clock->isCheckPending());
    EXPECT_EQ(hp.engine.pendingTimers(), 1u);
}

TEST_F(ClockTest, ResumesKeepOneCheckPending) {
    auto clock = make(10, 0);
    // Each resume must keep or replace the pending check; adding one each time would leave 20
    // timers or more.
    for (int i = 0; i < 20; ++i)
        clock->resume();
    EXPECT_EQ(hp.engine.pendingTimers(), 1u);
    clock->suspend();
    EXPECT_EQ(hp.engine.pendingTimers(), 0u);
}

TEST_F(ClockTest, DestroyLeavesNothingRunning) {
    auto clock = make(12, 0, 0);
    hp.wait(5000);  // the cuckoo has ended
    ASSERT_EQ(clock->shownPicture(), 6);
    clock->destroy();
    EXPECT_EQ(hp.engine.pendingTimers(), 0u);
    EXPECT_EQ(hp.engine.activeTweens(), 0u);
    EXPECT_EQ(layer.numChildren(), 0u);
    // The frame step is gone too: the next countdown finds no clock.
    setTime(23, 55, 0);
    hp.wait(60000);
    // The destroyed object can still be asked: it shows 0, and the one recorded play is the cuckoo
    // from before.
    EXPECT_EQ(clock->shownPicture(), 0);
    EXPECT_EQ(hp.mixer.plays.size(), 1u);
}

}  // namespace
}  // namespace dz::testing
