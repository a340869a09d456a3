/*
 * Follows the two kinds of help a player gets: the hint behind a button, which is asked to blink
 * when nothing discoverable has been played for a minute, and the lessons, which are requested
 * after a stretch of idling. Both are driven by timers that discoveries, suspend(), resume() and
 * reset() stop or start, so most checks wait to one millisecond before a deadline and then step
 * onto it. Discoveries also shrink the lists from which hints and lessons are taken. Random
 * choices are either checked for membership or fixed by seeding the generator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "../character/test_rig.h"
#include "base/animation_ids.h"
#include "base/configuration.h"
#include "discovery/discovery.h"

namespace dz {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The accountant on the generated asset set, with every callback of the game counted.
class HintsTest : public ::testing::Test {
  protected:
    // All accountants built here report to the same counters, so a test that builds a second one
    // goes on counting from where the first left off. The empty callback is the notice of an
    // unlocked background, which is not watched here.
    std::unique_ptr<AnimDiscoveryAccountant> make(const std::string& lang = "en") {
        return newAnimDiscoveryAccountant(
            machine.platform(), *panel, configuration, lang, [this] { ++notifies; },
            [this](bool force) { wins.push_back(force); }, {}, [this] { ++lessonRequests; });
    }
    void discover(const std::vector<std::string>& names) {
        for (const auto& name : names)
            accountant->playAnimation(name);
    }
    // Goes through the table itself, so it stays complete when rows are added.
    void discoverAll() {
        for (const auto& row : AnimDiscoveryAccountant::table())
            accountant->playAnimation(row.name);
    }
    // Keys without a hint picture or a lesson, to discover without touching the hint lists.
    std::vector<std::string> plainKeys(int count) const {
        const std::vector<std::string> keys = {PUNCH_STOMACH_FRONT, KICK_FOOT_FRONT,
                                               TUMBLE_90_DEGREE_FRONT, START_FALL_FRONT,
                                               HANG_DOWN_FALL};
        // The count may be at most 5, the length of the list; more would run past its end.
        return {keys.begin(), keys.begin() + count};
    }
    // Seeds the generator so that its next draw from lo to hi is `want`.
    void seedNextDraw(int lo, int hi, int want) {
        // Tries seeds on a separate generator, so the machine's own one is touched only once a
        // fitting seed is found. Call it directly before the code under test, since any draw in
        // between would use up the wanted value. If no seed fits, the test is marked as failed but
        // runs on.
        for (std::uint32_t seed = 1; seed < 10000; ++seed) {
            Random probe(seed);
            if (probe.range(lo, hi) == want) {
                machine.random.seed(seed);
                return;
            }
        }
        ADD_FAILURE() << "no seed gives that draw";
    }
    std::vector<std::string> accountantLines() const {
        std::vector<std::string> out;
        // Cuts off the prefix, which is 23 characters long with its space, and leaves out the
        // lines of other parts of the program.
        for (const auto& line : machine.console.lines)
            if (line.starts_with("[discovery accountant] "))
                out.push_back(line.substr(23));
        return out;
    }
    // Moves the clock on by 50 ms between press and release, which matters to tests that time
    // something around a tap.
    void tap(double x, double y) {
        machine.engine.dispatchTouch({1, x, y, TouchPhase::Began, x, y, machine.engine.now()});
        machine.wait(50);
        machine.engine.dispatchTouch({1, x, y, TouchPhase::Ended, x, y, machine.engine.now()});
    }

    test::TempDir documents;
    headless::HeadlessPlatform machine{test::generatedAssets(), documents.path()};
    Configuration configuration{machine.files, machine.console};
    std::shared_ptr<Group> panel = newGroup(machine.engine.stage());
    int notifies = 0, lessonRequests = 0;
    std::vector<bool> wins;
    std::unique_ptr<AnimDiscoveryAccountant> accountant = make();
};

TEST_F(HintsTest, TheHintButtonIsAskedToBlinkEveryMinuteFromTheLastDiscoverableAnimation) {
    machine.wait(60000);
    EXPECT_EQ(notifies, 1);
    EXPECT_EQ(accountant->lastHintNotifyTime, 60000);
    machine.wait(30000);
    accountant->playAnimation(BREATHE_FRONT);  // not discoverable: no restart
    accountant->playAnimation(PUNCH_FACE_FRONT);
    // The play at 90 s restarted the minute, so the next blink is due at 150 s and not at 120 s.
    machine.wait(59999);  // 149.999 s
    EXPECT_EQ(notifies, 1);
    machine.wait(1);
    EXPECT_EQ(notifies, 2);
    accountant->playAnimation(PUNCH_FACE_FRONT);  // discovered before: restarts all the same
    machine.wait(59999);
    EXPECT_EQ(notifies, 2);
    machine.wait(1);
    EXPECT_EQ(notifies, 3);
}

TEST_F(HintsTest, NoBlinkOnceEverythingIsDiscovered) {
    machine.wait(60000);
    ASSERT_EQ(notifies, 1);
    discoverAll();
    // Three whole periods without a blink show that the timer has ended for good, and the resume
    // after it must not bring it back.
    machine.wait(180000);
    EXPECT_EQ(notifies, 1);
    accountant->resume();
    machine.wait(60000);
    EXPECT_EQ(notifies, 1);
}

TEST_F(HintsTest, SuspendStopsBothTimersAndResumeStartsThemAfresh) {
    // Stops 1 s before the lesson is due. After the resume the full 10 s are waited again, not the
    // remaining second, and the blink comes 10 + 50 s after the resume.
    machine.wait(9000);
    accountant->suspend();
    EXPECT_FALSE(accountant->hintAnimationNotifyTimerSet);
    machine.wait(120000);
    EXPECT_EQ(notifies, 0);
    EXPECT_EQ(lessonRequests, 0);
    accountant->resume();
    machine.wait(9999);
    EXPECT_EQ(lessonRequests, 0);
    machine.wait(1);  // the first lesson still waits 10 s
    EXPECT_EQ(lessonRequests, 1);
    machine.wait(50000);
    EXPECT_EQ(notifies, 1);
}

TEST_F(HintsTest, TheFirstHintIsANewRemovableOne) {
    machine.wait(1000);
    // No hint has been shown yet, so none can be repeated and the outcome needs no seeding.
    std::optional<std::string> hint = accountant->chooseHint();
    ASSERT_TRUE(hint);
    EXPECT_THAT(accountant->removableHints, Contains(*hint));
    EXPECT_EQ(accountant->lastShownRemovableHint, hint);
    EXPECT_EQ(accountant->lastRemovableHintChangeTime, 1000);
    EXPECT_THAT(accountantLines(), ElementsAre("show new hint"));
}

TEST_F(HintsTest, PressedSoonAfterTheBlinkTheButtonBringsAFreshHint) {
    std::string first = accountant->chooseHint().value();
    // Here first holds the hint of the round before. Many rounds are played because a random pick
    // that ignored it would repeat a hint only now and then.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        machine.wait(60000);  // a blink
        machine.wait(5000);
        std::string next = accountant->chooseHint().value();
        EXPECT_NE(next, first);
        // Choosing a hint uses up the blink, so a further press without a new blink is not forced
        // to bring a fresh one.
        EXPECT_FALSE(accountant->lastHintNotifyTime);
        EXPECT_EQ(accountantLines().back(), "force new hint after highlight");
        first = next;
    }
}

TEST_F(HintsTest, LaterTheHintIsGenericOrTheSameOrNewOnceOld) {
    struct Case {
        const char* label;
        double after;  // since the last removable hint was chosen
        int coin;
        const char* log;
    };
    // A draw of 2 gives a generic hint at any age. A draw of 1 repeats the last removable hint
    // after 15 s, but picks a new one after 61 s, past the limit of a minute.
    const Case cases[] = {
        {"coin 2", 15000, 2, "show generic hint"},
        {"coin 1, recent", 15000, 1, "show same hint"},
        {"coin 1, old", 61000, 1, "show new hint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        accountant = make();
        std::string first = accountant->chooseHint().value();
        // Without this the blink at 60 s would fall into the 61 s case, and the hint would be
        // forced instead of drawn.
        accountant->suspend();  // no blink in between
        machine.wait(c.after);
        seedNextDraw(1, 2, c.coin);
        std::string next = accountant->chooseHint().value();
        EXPECT_EQ(accountantLines().back(), c.log);
        if (c.coin == 2)
            EXPECT_TRUE(next == "hint_multitouch.png" || next == "hint_wait.png") << next;
        else if (c.after < 60000)
            EXPECT_EQ(next, first);
        else
            EXPECT_THAT(accountant->removableHints, Contains(next));
    }
}

TEST_F(HintsTest, WithNoRemovableHintLeftEveryHintIsGeneric) {
    accountant->removableHints.clear();
    for (int i = 0; i < 10; ++i) {
        // No seed is set, since with the list empty neither outcome of the draw may lead to a
        // removable hint.
        std::string hint = accountant->chooseHint().value();
        EXPECT_TRUE(hint == "hint_multitouch.png" || hint == "hint_wait.png") << hint;
    }
    EXPECT_THAT(accountantLines(), Not(Contains("show new hint")));
}

TEST_F(HintsTest, ADiscoveryTakesItsHintAwayAndForgetsItWhenItWasTheLastShown) {
    // The list and the last hint are set by hand to make the result certain: once the kiss hint is
    // gone and forgotten, the next press must bring a new hint, and only one is left.
    accountant->removableHints = {"hint_kiss.png", "hint_rain.png"};
    accountant->lastShownRemovableHint = "hint_kiss.png";
    accountant->playAnimation(KISS_START_FRONT);
    EXPECT_THAT(accountant->removableHints, ElementsAre("hint_rain.png"));
    EXPECT_FALSE(accountant->lastShownRemovableHint);
    EXPECT_EQ(accountant->chooseHint(), "hint_rain.png");
    EXPECT_EQ(accountantLines().back(), "show new hint");
    // One picture serves both drags and goes with the first of them.
    accountant->removableHints = {"hint_drag.png"};
    accountant->playAnimation(DRAG_FROM_SHIRT_LOOP_FRONT);
    EXPECT_THAT(accountant->removableHints, IsEmpty());
}

TEST_F(HintsTest, AFreshHintWithOneLeftIsThatOne) {
    // A fresh hint normally differs from the last one shown. With a single candidate that cannot
    // be met, and the same hint is given rather than none.
    accountant->removableHints = {"hint_rain.png"};
    accountant->lastShownRemovableHint = "hint_rain.png";
    machine.wait(60000);
    machine.wait(2000);
    EXPECT_EQ(accountant->chooseHint(), "hint_rain.png");
    EXPECT_EQ(accountantLines().back(), "force new hint after highlight");
}

TEST_F(HintsTest, WithEverythingDiscoveredTheButtonShowsTheWinAgain) {
    discoverAll();
    machine.wait(1000);  // the win notice after the last discovery
    ASSERT_THAT(wins, ElementsAre(false));
    EXPECT_FALSE(accountant->chooseHint());
    // The first entry is the notice that came by itself after the last discovery; the forced one
    // comes from pressing the button and arrives without any waiting.
    EXPECT_THAT(wins, ElementsAre(false, true));
}

TEST_F(HintsTest, HintPicturesComeFromTheLanguageFolder) {
    struct Case {
        const char* lang;
        const char* folder;
    };
    // A language without a folder of its own, such as fr, falls back to the English one.
    for (const Case c : {Case{"en", "en"}, Case{"it", "it"}, Case{"jp", "jp"}, Case{"zh", "zh"},
                         Case{"fr", "en"}, Case{"", "en"}}) {
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(make(c.lang)->hintLanguageFolder(), c.folder);
    }
}

TEST_F(HintsTest, LessonsComeTenSecondsAfterTheStartAndFourteenAfterTheLast) {
    machine.wait(9999);
    EXPECT_EQ(lessonRequests, 0);
    machine.wait(1);
    EXPECT_EQ(lessonRequests, 1);
    EXPECT_TRUE(accountant->hintAnimationNotifyTimerSet);  // set until renewed
    // The flag stays set after the request has fired, so this call finds the timer started and
    // does nothing. Requests therefore do not pile up before the lesson is shown.
    accountant->activateHintAnimationNotifyTimerIfNotStarted();
    machine.wait(20000);
    EXPECT_EQ(lessonRequests, 1);

    int closed = 0;
    accountant->showHintAnimation([&] { ++closed; });
    std::optional<std::string> lesson = accountant->shownHintAnimation();
    ASSERT_TRUE(lesson);
    EXPECT_THAT(
        (std::vector<std::string>{"anim_hints1.data", "anim_hints2.data", "anim_hints3.data"}),
        Contains(*lesson));
    EXPECT_FALSE(accountant->isFirstHintAnimation);
    tap(70, 255);  // OK
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(accountant->shownHintAnimation());
    // The 14 s run from the release of the tap that closed the lesson, not from its showing.
    machine.wait(13999);
    EXPECT_EQ(lessonRequests, 1);
    machine.wait(1);
    EXPECT_EQ(lessonRequests, 2);
}

TEST_F(HintsTest, ADiscoveryWaitsForTheNextIdlingBeforeTheNextLesson) {
    machine.wait(5000);
    accountant->playAnimation(PUNCH_STOMACH_FRONT);
    EXPECT_FALSE(accountant->hintAnimationNotifyTimerSet);
    // Goes well past the original deadline at 10 s. Nothing may come, because the discovery
    // stopped the timer and left it to the next idling to start it.
    machine.wait(20000);
    EXPECT_EQ(lessonRequests, 0);
    accountant->activateHintAnimationNotifyTimerIfNotStarted();
    // The wait is 10 s and not 14, because no lesson has been shown yet.
    machine.wait(10000);
    EXPECT_EQ(lessonRequests, 1);
}

TEST_F(HintsTest, NoLessonAfterTheSeventhDiscovery) {
    discover(plainKeys(5));
    discover({MOON_WALKING_FRONT, RAIN_START_FRONT});
    ASSERT_EQ(accountant->getDiscoveredCount(), 7);
    // Each way of starting the timer is tried in turn, since the limit on discoveries has to hold
    // in all of them. The call goes through get() because unique_ptr has no ->* operator.
    for (auto start : {&AnimDiscoveryAccountant::activateHintAnimationNotifyTimerIfNotStarted,
                       &AnimDiscoveryAccountant::renewHintAnimationNotifyTimer,
                       &AnimDiscoveryAccountant::resume}) {
        (accountant.get()->*start)();
        EXPECT_FALSE(accountant->hintAnimationNotifyTimerSet);
    }
    machine.wait(60000);
    EXPECT_EQ(lessonRequests, 0);
    // Six are still few enough.
    accountant = make();
    discover(plainKeys(5));
    discover({MOON_WALKING_FRONT});
    accountant->activateHintAnimationNotifyTimerIfNotStarted();
    machine.wait(10000);
    EXPECT_EQ(lessonRequests, 1);
}

TEST_F(HintsTest, OnceTheLessonsAreLearntTheClosingMessageShowsOnce) {
    // These three discoveries together clear the list of lessons, which leaves the closing message
    // to be shown.
    discover({DRAG_FROM_HAIR_LOOP_FRONT, PUNCH_FACE_FRONT, NAUSEA_FRONT});
    EXPECT_THAT(accountant->hintAnimations, IsEmpty());
    int closed = 0;
    accountant->showHintAnimation([&] { ++closed; });
    EXPECT_EQ(accountant->shownHintAnimation(), "hints4.png");
    // The callback waits for the tap on OK; the game may rely on it as the sign that the message
    // is gone.
    EXPECT_EQ(closed, 0);
    tap(70, 255);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(accountant->showHintAnimations);
    accountant->showHintAnimation([&] { ++closed; });  // closes at once, shows nothing
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(accountant->shownHintAnimation());
    accountant->resume();
    EXPECT_FALSE(accountant->hintAnimationNotifyTimerSet);
}

TEST_F(HintsTest, AResetBringsTheHintsBack) {
    discover({KISS_START_FRONT, DRAG_FROM_HAIR_LOOP_FRONT});
    // Stops the timers first, so that finding one running afterwards shows that the reset itself
    // started it.
    accountant->suspend();
    accountant->reset({});
    EXPECT_EQ(accountant->removableHints.size(), 19u);
    EXPECT_EQ(accountant->hintAnimations.size(), 3u);
    EXPECT_TRUE(accountant->hintAnimationNotifyTimerSet);
    machine.wait(60000);
    EXPECT_EQ(notifies, 1);
}

TEST_F(HintsTest, DestroyEndsTheTimersAndTheLesson) {
    accountant->showHintAnimation({});
    ASSERT_TRUE(accountant->shownHintAnimation());
    // The lesson hangs on the stage and not only in the panel, so its removal is seen in the
    // number of the stage's children.
    std::size_t onStage = machine.engine.stage().numChildren();
    accountant->destroy();
    EXPECT_LT(machine.engine.stage().numChildren(), onStage);
    EXPECT_FALSE(accountant->shownHintAnimation());
    machine.wait(120000);
    EXPECT_EQ(notifies, 0);
    EXPECT_EQ(lessonRequests, 0);
}

}  // namespace
}  // namespace dz
