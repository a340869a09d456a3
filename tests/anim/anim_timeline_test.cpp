/*
 * Plays timelines on the simulated clock of the headless machine and compares the frames seen by
 * their callbacks with the expected lists. The first tests cover counting, pausing, stopping and
 * callbacks that restart, replace or delete the timeline while it is stepping. Next come the sound
 * and vibration cues, which are found by the timeline's name and read back from the mixer. The
 * rest covers placement, rotation, hit tests, drawing order, resources and debug marks, in part by
 * calling nextFrame directly without the clock.
 */
#include "anim/anim_timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/animsounddef.h"
#include "anim/audioctrl.h"
#include "anim_test_support.h"

namespace dz::testing {
namespace {

// The names given to numbered matter: "knock_front" or "punch_face_front" have sound cues, so a
// test about something else should use a name without any.
class TimelineTest : public AnimTest {
  protected:
    // A timeline whose single layer shows frame n at x = n (pictures f1..f4 in turn).
    std::unique_ptr<Timeline> numbered(const std::string& name, int frames) {
        auto t = newTimeline(platform, name);
        auto layer = newLayer(platform, "layer_main");
        for (int n = 1; n <= frames; ++n)
            layer->insertFrame(n, 1, record(n, 0, "f" + std::to_string((n - 1) % 4 + 1) + ".png"));
        t->addLayer(layer);
        // The 50 ms used by step depends on this rate.
        t->setFrameRate(24);
        return t;
    }
    // The frame the first layer shows, 0 for none.
    static int shown(const Timeline& t) {
        // Reads the first layer added, so a test that adds more layers still follows the numbered
        // one.
        const auto& image = t.layers.at(0)->currentImage;
        return image && image->isVisible ? static_cast<int>(image->x) : 0;
    }
    // One frame period (steps fall on every third 60 Hz event at 24 frames per second).
    void step(int n = 1) { hp.wait(50.0 * n); }

    // Records what a playback shows: the frame at each frame callback, and the finish.
    struct Recorder {
        // The callbacks capture the recorder, so it has to live as long as the playback that uses
        // them.
        std::vector<int> frames;
        int finishes = 0;
        // -1 means no finish was seen, which differs from 0, a finish with no picture shown.
        int finishFrame = -1;
        Timeline::Callback onFrame() {
            return [this](Timeline& t) { frames.push_back(shown(t)); };
        }
        Timeline::Callback onFinish() {
            return [this](Timeline& t) {
                ++finishes;
                finishFrame = shown(t);
            };
        }
    };
};

TEST_F(TimelineTest, PlaybackCounts) {
    struct Case {
        int frames;
        int loop;
        bool reverse;
        std::vector<int> shown;
        // The index due next after the finish. The end step moves it once more: three frames wrap
        // to 1 after the last one and then go to 2, and in reverse four frames wrap to 4 and then
        // go to 3.
        int currentFrameAfter;
    };
    const Case cases[] = {
        {3, 1, false, {1, 2, 3}, 2},
        {3, 2, false, {1, 2, 3, 1, 2, 3}, 2},
        {4, 1, true, {4, 3, 2, 1}, 3},
        {1, 1, false, {1}, 1},
    };
    for (const auto& c : cases) {
        auto t = numbered("counts", c.frames);
        Recorder rec;
        t->play(c.loop, rec.onFinish(), rec.onFrame(), c.reverse);
        // The first frame is shown before play returns.
        EXPECT_EQ(rec.frames, std::vector<int>{c.shown.front()});
        // One step fewer than the frames listed, because play has already shown the first.
        step(static_cast<int>(c.shown.size()) - 1);
        EXPECT_EQ(rec.frames, c.shown);
        EXPECT_EQ(rec.finishes, 0);
        // isPlaying drops with the last frame, one step before the finish callback is called.
        EXPECT_FALSE(t->isPlaying);
        step();  // the finish comes one step after the last frame, which stays on screen
        EXPECT_EQ(rec.finishes, 1);
        EXPECT_EQ(rec.finishFrame, c.shown.back());
        EXPECT_EQ(shown(*t), c.shown.back());
        EXPECT_EQ(t->currentFrame, c.currentFrameAfter);
        // Extra steps show that nothing more is shown or called after the end.
        step(3);
        EXPECT_EQ(rec.frames.size(), c.shown.size());
        EXPECT_EQ(rec.finishes, 1);
    }
}

TEST_F(TimelineTest, FramesFallOnTheFrameEventGrid) {
    auto t = numbered("grid", 10);
    std::vector<double> times;
    t->play(0, {}, [&](Timeline&) { times.push_back(hp.engine.now()); });
    // The first frame falls at 0 ms and the next ones at 50, 100 and 150, so 160 ms hold four.
    hp.wait(160);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[1], 50, 1e-6);
    EXPECT_NEAR(times[2], 100, 1e-6);
    EXPECT_NEAR(times[3], 150, 1e-6);
    // Frame events come every 16.7 ms, the second after 33.3 and the third after 50. A threshold
    // of 37.5 lies between them, which is why steps land on every third event.
    EXPECT_DOUBLE_EQ(t->frameRefreshRate, 37.5);
}

// With no layer there is no last frame to reach, so 100 steps leave the playback running on frame
// 1.
TEST_F(TimelineTest, TimelineWithoutLayersNeverEnds) {
    auto t = newTimeline(platform, "empty");
    int finishes = 0;
    t->play(1, [&](Timeline&) { ++finishes; });
    hp.wait(5000);
    EXPECT_TRUE(t->isPlaying);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(t->currentFrame, 1);
}

TEST_F(TimelineTest, LayersShorterThanTheTimelineStartOver) {
    auto t = numbered("wrap", 4);
    auto longer = newLayer(platform, "long");
    longer->insertFrame(10, 1, record(0, 0, "f1.png"));
    t->addLayer(longer);
    // The timeline is as long as its longest layer, so adding this one stretches it from 4 to 10.
    EXPECT_EQ(t->lastFrame, 10);
    Recorder rec;
    t->play(1, rec.onFinish(), rec.onFrame());
    // Nine steps show the frames after the first, the tenth finishes, and two more are spare.
    step(12);
    EXPECT_EQ(rec.frames, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(rec.finishes, 1);
}

// stop detaches the playback but leaves the current picture visible. It also frees the hidden
// ones, and the index stays at the frame that would have come next, 3 after showing 2.
TEST_F(TimelineTest, StopDropsTheFinishAndKeepsThePicture) {
    auto t = numbered("stop", 5);
    Recorder rec;
    t->play(1, rec.onFinish(), rec.onFrame());
    step();
    t->stop();
    EXPECT_FALSE(t->isPlaying);
    step(10);
    EXPECT_EQ(rec.frames, (std::vector<int>{1, 2}));
    EXPECT_EQ(rec.finishes, 0);
    EXPECT_EQ(shown(*t), 2);
    EXPECT_EQ(t->group->numChildren(), 1u);  // the hidden picture of frame 1 is released
    EXPECT_EQ(t->currentFrame, 3);
    // The dropped finish stays dropped when the stopped playback is resumed and ends.
    t->resume();
    step(2);
    EXPECT_EQ(rec.finishes, 0);

    // Stopped by its first frame callback, inside play: play attaches it all the same, and the
    // end step that follows finds no finish callback either.
    auto early = numbered("early", 3);
    Recorder earlyRec;
    early->play(1, earlyRec.onFinish(), [](Timeline& self) { self.stop(); });
    step(4);
    EXPECT_EQ(earlyRec.finishes, 0);
    EXPECT_FALSE(early->isPlaying);
    EXPECT_EQ(shown(*early), 1);
}

// A timeline that is playing refuses another play: it logs a line, keeps the first callbacks and
// does not start over.
TEST_F(TimelineTest, SecondPlayIsIgnored) {
    auto t = numbered("twice", 3);
    Recorder first, second;
    t->play(1, first.onFinish(), first.onFrame());
    t->play(1, second.onFinish(), second.onFrame());
    step(4);
    EXPECT_EQ(first.frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first.finishes, 1);
    EXPECT_TRUE(second.frames.empty());
    EXPECT_EQ(second.finishes, 0);
    EXPECT_EQ(lines(),
              std::vector<std::string>{"[timeline=twice] play called while already playing"});
}

TEST_F(TimelineTest, PauseAndResume) {
    auto t = numbered("pause", 3);
    Recorder rec;
    t->play(1, rec.onFinish(), rec.onFrame());
    // Paused right after play, so frame 1 is the one frame recorded however long the wait.
    t->pause();
    step(5);
    EXPECT_EQ(rec.frames, std::vector<int>{1});
    // A pause keeps isPlaying set, unlike stop, so the play below is refused and logged.
    EXPECT_TRUE(t->isPlaying);
    t->play(1);  // still playing while paused
    EXPECT_EQ(lines().size(), 1u);
    t->resume();
    t->resume();  // attaching twice steps once
    // Frames 2 and 3, then the finish. Had the second resume attached again, frames would come
    // twice as fast.
    step(3);
    EXPECT_EQ(rec.frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rec.finishes, 1);
    // Resuming an ended playback runs its end step again.
    t->resume();
    step();
    EXPECT_EQ(rec.finishes, 2);

    auto never = numbered("never", 3);
    never->resume();  // no playback to resume
    step(2);
    // Neither resume nor the steps move a timeline that was not played.
    EXPECT_EQ(never->currentFrame, 1);
}

TEST_F(TimelineTest, FinishCallbackReplayingTheSameTimeline) {
    auto t = numbered("again", 5);
    Recorder again;
    int firstFinishes = 0;
    t->play(1, [&](Timeline& self) {
        ++firstFinishes;
        self.play(1, again.onFinish(), again.onFrame());
    });
    // Four steps show frames 2 to 5 and the fifth is the finish, whose callback shows frame 1 of
    // the new playback at once.
    step(5);
    EXPECT_EQ(firstFinishes, 1);
    // Frames 2, 3 and 4, the finish, and one spare step.
    step(5);
    // The rest of the interrupted step moves the new playback on once more: it shows 1 to 4.
    EXPECT_EQ(again.frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(again.finishes, 1);
    EXPECT_EQ(again.finishFrame, 4);
}

TEST_F(TimelineTest, FrameCallbackRestartingTheTimeline) {
    auto t = numbered("restart", 5);
    Recorder rec;
    std::vector<int> shownFirst;
    bool restarted = false;
    t->play(1, {}, [&](Timeline& self) {
        shownFirst.push_back(shown(self));
        if (shown(self) == 2 && !restarted) {
            restarted = true;
            // stop has to come before play, as play on a running timeline is ignored.
            self.stop();
            self.play(1, rec.onFinish(), rec.onFrame());
        }
    });
    step(8);
    // The old callback gets no frame after the restart; those go to the new recorder.
    EXPECT_EQ(shownFirst, (std::vector<int>{1, 2}));
    // Here too the rest of the interrupted step counts toward the new playback, which ends at
    // frame 4 of 5.
    EXPECT_EQ(rec.frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rec.finishes, 1);
}

TEST_F(TimelineTest, FrameCallbackSwitchingToAnotherTimeline) {
    AudioController audio(conf, platform);
    auto knock = numbered("knock_front", 4);  // "glass_squeak" on frame 3
    auto other = numbered("other", 3);
    // Cues sound through this controller; the other timeline is given none.
    knock->setAudioController(&audio);
    Recorder knockRec, otherRec;
    knock->play(1, knockRec.onFinish(), [&](Timeline& self) {
        if (shown(self) != 3)
            return;
        self.stop();
        other->play(1, otherRec.onFinish(), otherRec.onFrame());
    });
    // The second timeline starts within the second step. Steps three and four show its frames 2
    // and 3, the fifth finishes it and the last is spare.
    step(6);
    // The first timeline was stopped by its own frame callback, so its finish is dropped.
    EXPECT_EQ(knockRec.finishes, 0);
    EXPECT_FALSE(knock->isPlaying);
    EXPECT_EQ(shown(*knock), 3);
    EXPECT_EQ(otherRec.frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(otherRec.finishes, 1);
    // The rest of the stopped timeline's step still sounds the cue of the frame it showed.
    ASSERT_EQ(hp.mixer.plays.size(), 1u);
    EXPECT_EQ(hp.mixer.pathOf(hp.mixer.plays[0].sound), hp.files.assetPath("glass_squeak.wav"));
}

TEST_F(TimelineTest, DeletingTheTimelineInItsOwnCallbackEndsTheStep) {
    // The rest of the step would touch the freed timeline (caught by the address sanitizer).
    for (bool inFrameCallback : {false, true}) {
        SCOPED_TRACE(inFrameCallback ? "frame callback" : "finish callback");
        auto t = numbered("gone", 2);
        int calls = 0;
        Timeline::Callback drop = [&](Timeline& self) {
            // Frame 2 is the last one, so this test lets both variants through: the frame callback
            // when it appears, and the finish callback while it is still on screen.
            if (shown(self) != 2)
                return;  // the frame shown inside play
            ++calls;
            t.reset();
        };
        if (inFrameCallback)
            t->play(1, {}, drop);
        else
            t->play(1, drop);
        // One step beyond the finish, so a timeline still attached after its deletion would be
        // stepped.
        step(3);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(t);
    }
}

// Both timelines have the same name and so use the same cue list, whose position moves on with
// each sound no matter which of them plays it.
TEST_F(TimelineTest, SoundCueListAlternatesAcrossPlaybacksAndTimelines) {
    AudioController audio(conf, platform);
    auto a = numbered("punch_face_front", 2);
    auto b = numbered("punch_face_front", 2);
    a->setAudioController(&audio);
    b->setAudioController(&audio);
    // The order a, b, b, a tells a shared position from a separate one. With a position per
    // timeline the sounds would run 1, 1, 2, 2, while the shared one gives 1, 2, 1, 2.
    for (Timeline* t : {a.get(), b.get(), b.get(), a.get()}) {
        t->play(1);
        // The second frame, the finish and a spare step, so the timeline can be played again.
        step(3);
    }
    std::vector<std::string> played;
    for (const auto& p : hp.mixer.plays)
        played.push_back(hp.mixer.pathOf(p.sound));
    ASSERT_EQ(played.size(), 4u);
    const std::string punch = hp.files.assetPath("punch.wav");
    const std::string punch2 = hp.files.assetPath("punch2.wav");
    // The list's position lasts the whole run, so it may start on either text.
    EXPECT_TRUE(played[0] == punch || played[0] == punch2);
    // Compares each sound with the one before it, which holds whichever file came first.
    for (std::size_t i = 1; i < played.size(); ++i)
        EXPECT_EQ(played[i], played[i - 1] == punch ? punch2 : punch) << i;
}

TEST_F(TimelineTest, SoundCuesAndVibration) {
    AudioController audio(conf, platform);
    auto knock = numbered("knock_front", 4);  // "glass_squeak" on frame 3
    knock->setAudioController(&audio);
    knock->play(1);
    step(1);
    EXPECT_TRUE(hp.mixer.plays.empty());
    step(1);
    ASSERT_EQ(hp.mixer.plays.size(), 1u);
    EXPECT_EQ(hp.mixer.pathOf(hp.mixer.plays[0].sound), hp.files.assetPath("glass_squeak.wav"));
    // The channel carries the timeline's name, so a playing sound can be matched to its animation.
    EXPECT_EQ(audio.activeChannels.back().animId, "knock_front");

    auto fight = numbered("fight_back_front", 3);  // vibrates on frame 3
    fight->setAudioController(&audio);
    fight->play(1);
    step(1);
    // Frame 2 is on screen now; the vibration belongs to the next step.
    EXPECT_EQ(hp.mixer.vibrations, 0);
    step(1);
    EXPECT_EQ(hp.mixer.vibrations, 1);
}

TEST_F(TimelineTest, EmptyCueListIsReported) {
    // The table is shared by the whole program. The entry is for frame 1, so play reports it
    // before returning, and it is erased at once to keep other tests unaffected.
    ANIM_SOUNDS()["test_empty_cue"] = {{1, SoundCueList{}}};
    auto t = numbered("test_empty_cue", 2);
    t->play(1);
    ANIM_SOUNDS().erase("test_empty_cue");
    EXPECT_EQ(lines(), std::vector<std::string>{"[timeline=test_empty_cue] ERROR: unknown sound "
                                                "entry, animationName=test_empty_cue, frame=1"});
}

// Turning (0, 0) by 90 degrees about (160, 160) gives (320, 0). The offset (10, 20) turns with it
// into (-20, 10), which puts the group at (300, 10). For the other two names the group turns but
// stays at its offset.
TEST_F(TimelineTest, TurningAboutACentre) {
    struct Case {
        const char* name;
        double groupX, groupY;
    };
    const Case cases[] = {
        {"turned", 300, 10},
        {"hang_down_left", 10, 20},  // only turned in place
        {"throw_out_moving_front", 10, 20},
    };
    for (const auto& c : cases) {
        auto t = newTimeline(platform, c.name);
        t->setTransformationX(10);
        t->setTransformationY(20);
        t->rotateAt(90, 160, 160);
        EXPECT_NEAR(t->x, 320, 1e-9) << c.name;
        EXPECT_NEAR(t->y, 0, 1e-9) << c.name;
        EXPECT_EQ(t->getRotation(), 90);
        EXPECT_EQ(t->group->rotation, 90);
        EXPECT_NEAR(t->group->x, c.groupX, 1e-9) << c.name;
        EXPECT_NEAR(t->group->y, c.groupY, 1e-9) << c.name;
    }
    auto t = newTimeline(platform, "full");
    for (int i = 0; i < 5; ++i)
        t->rotateAt(-90, 160, 160);
    // normRotation keeps the running sum, -450 after five turns, while getRotation brings it into
    // one full turn: -450 + 720 = 270.
    EXPECT_EQ(t->normRotation, -450);
    EXPECT_EQ(t->getRotation(), 270);
    EXPECT_TRUE(lines().empty());
    // 270 + 45 = 315 is no multiple of 90. The angle is reported, and the group is placed at the
    // timeline's own x and y.
    t->rotateAt(45, 160, 160);
    EXPECT_EQ(lines(), std::vector<std::string>{"invalid rotation, angle=315.000000"});
    EXPECT_EQ(t->group->x, t->x);
    EXPECT_EQ(t->group->y, t->y);
}

// The timeline's x and y leave out the transformation offset, which is added for the group alone:
// 10 + 5 = 15 after translate and 100 + 5 = 105 after moveTo, which sets the position and does not
// add to it.
TEST_F(TimelineTest, TranslateAndMoveTo) {
    auto t = newTimeline(platform, "move");
    t->setTransformationX(5);
    t->translate(10, 20);
    EXPECT_EQ(t->x, 10);
    EXPECT_EQ(t->y, 20);
    EXPECT_EQ(t->group->x, 15);
    t->moveTo(100, 50);
    EXPECT_EQ(t->x, 100);
    EXPECT_EQ(t->y, 50);
    EXPECT_EQ(t->group->x, 105);
    EXPECT_EQ(t->group->y, 50);
}

// The hit tests agree with where the turned group really draws the box and the picture.
TEST_F(TimelineTest, HitTestsAtTheFourRotations) {
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
        auto t = newTimeline(platform, "hits");
        t->setWidth(40);
        t->setHeight(30);
        t->setTransformationX(20);
        t->setTransformationY(25);
        auto layer = newLayer(platform, "layer_head");
        layer->insertFrame(1, 3, record(5, 6, "f1.png"));  // 10 by 20
        t->addLayer(layer);
        // A real rectangle in the same group serves as the reference: its hitTest goes through the
        // group's rotation, while containsPoint has to reach the same answer from width, height
        // and offset.
        auto box = newRect(*t->group, 0, 0, 40, 30);
        t->moveTo(120, 130);
        t->rotateAt(angle, 160, 160);
        EXPECT_FALSE(t->containsPointAt(t->x, t->y, "layer_head", 500));  // nothing shown yet
        t->nextFrame();
        auto picture = layer->currentImage;
        int boxHits = 0, layerHits = 0, borderHits = 0;
        // Sampling at half pixels keeps points off the edges, so the number of hits equals the
        // area: 40 * 30 for the box at all four angles.
        for (double px = 60.5; px < 260; px += 1) {
            for (double py = 60.5; py < 260; py += 1) {
                bool inBox = box->hitTest({px, py});
                bool inPicture = picture->hitTest({px, py});
                ASSERT_EQ(t->containsPoint(px, py), inBox) << angle << " " << px << "," << py;
                ASSERT_EQ(t->containsPointAt(px, py, "layer_head"), inPicture)
                    << angle << " " << px << "," << py;
                // A border of 2 widens the picture on all sides, from 10 by 20 to 14 by 24, and
                // has to contain every point of the picture itself.
                bool inBorder = t->containsPointAt(px, py, layer.get(), 2);
                ASSERT_TRUE(inBorder || !inPicture);
                boxHits += inBox;
                layerHits += inPicture;
                borderHits += inBorder;
            }
        }
        EXPECT_EQ(boxHits, 40 * 30) << angle;
        EXPECT_EQ(layerHits, 10 * 20) << angle;
        EXPECT_EQ(borderHits, 14 * 24) << angle;
    }
}

TEST_F(TimelineTest, LayerHitTestErrorsAndComparator) {
    auto t = newTimeline(platform, "pick");
    for (const char* name : {"layer_head", "layer_tshirt", "layer_back"}) {
        auto layer = newLayer(platform, name);
        layer->insertFrame(1, 1, record(0, 0, "body.png"));  // all three overlap
        t->addLayer(layer);
    }
    // This layer has a gap at frame 1, the frame shown below, so it can be found by name but not
    // hit.
    auto gap = newLayer(platform, "layer_gap");
    gap->insertFrame(2, 1, record(0, 0, "body.png"));
    t->addLayer(gap);
    t->nextFrame();

    EXPECT_FALSE(t->containsPointAt(5, 5, "layer_nope"));
    // The cast selects the overload taking a layer; a null one is logged and counts as no hit.
    EXPECT_FALSE(t->containsPointAt(5, 5, static_cast<const Layer*>(nullptr)));
    EXPECT_FALSE(t->containsPointAt(5, 5, "layer_gap", 10));
    // The gap adds no line: a layer without a picture is a plain miss and no error.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "[timeline=pick] ERROR, layer layer_nope is not defined",
                           "ERROR - wrong type for layerOrName in timeline:containsPointAt"}));

    auto any = [](const std::string&) { return true; };
    auto notHead = [](const std::string& n) { return n != "layer_head"; };
    auto gapOnly = [](const std::string& n) { return n == "layer_gap"; };
    // All three pictures contain the point, and the layer added first wins. The comparator gets
    // layer names, so refusing "layer_head" hands the hit to the second layer.
    EXPECT_EQ(t->layerWithPointAtUsingComparator(5, 5, any), t->layers[0].get());
    EXPECT_EQ(t->layerWithPointAtUsingComparator(5, 5, notHead), t->layers[1].get());
    EXPECT_EQ(t->layerWithPointAtUsingComparator(5, 5, gapOnly, 50), nullptr);
    EXPECT_EQ(t->layerWithPointAtUsingComparator(500, 5, any), nullptr);
    EXPECT_EQ(t->layerWithPointAtUsingComparator(31, 5, any, 1), t->layers[0].get());
    // Misses are not fatal. The exit code is set just by the empty comparator that follows.
    EXPECT_FALSE(hp.exitHandler.exitCode);
    EXPECT_EQ(t->layerWithPointAtUsingComparator(5, 5, {}), nullptr);
    EXPECT_EQ(hp.exitHandler.exitCode, -1);
    EXPECT_EQ(lines().back(), "FATAL: comparator is not a function");
}

TEST_F(TimelineTest, LayerOrderAndVisibility) {
    auto t = newTimeline(platform, "order");
    for (const char* name : {"top", "middle", "bottom"}) {
        auto layer = newLayer(platform, name);
        layer->insertFrame(1, 2, record(0, 0, "f1.png"));
        t->addLayer(layer);
    }
    t->play(0);
    step(1);
    ASSERT_EQ(t->group->numChildren(), 3u);
    // Children run opposite to the layers: the layer added first is the last child, and thereby in
    // front.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(&t->group->child(i), t->layers[2 - i]->currentImage.get()) << i;
    t->hide();
    EXPECT_FALSE(t->group->isVisible);
    // hide acts on the group and leaves the playback attached. The first step showed frame 2 and
    // wrapped the index to 1; this one shows frame 1 and moves it to 2.
    step(1);  // playback goes on
    EXPECT_EQ(t->currentFrame, 2);
    t->show();
    EXPECT_TRUE(t->group->isVisible);
}

TEST_F(TimelineTest, DestroyEndsEverything) {
    auto stage = newGroup(hp.engine.stage());
    auto t = numbered("destroyed", 4);
    // The group is put on a stage so that its removal from the parent can be seen.
    stage->insert(t->group);
    int frames = 0, finishes = 0;
    t->play(
        0, [&](Timeline&) { ++finishes; }, [&](Timeline&) { ++frames; });
    t->destroy();
    step(5);
    // The one frame is the one shown inside play; destroy then ends the playback without a finish.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(stage->numChildren(), 0u);
    EXPECT_TRUE(t->layers.empty());
    EXPECT_FALSE(t->group);
}

// Pictures loaded ahead are used by the playback, so the count stays at four from the first frame
// to the end.
TEST_F(TimelineTest, LoadAndFreeResources) {
    auto t = numbered("resources", 4);
    t->loadResources();
    EXPECT_EQ(hp.pictures.loads, 4);
    EXPECT_EQ(t->group->numChildren(), 4u);
    t->play(1);
    step(5);
    EXPECT_EQ(hp.pictures.loads, 4);
    // The end of the playback released all but the picture on screen.
    EXPECT_EQ(t->group->numChildren(), 1u);
}

// The marks live beside the timeline's group, in its parent. A second call has to remove the first
// set, and destroy has to remove the marks along with the group.
TEST_F(TimelineTest, DebugMarksReplaceTheFormerOnes) {
    auto world = newGroup(hp.engine.stage());
    auto t = newTimeline(platform, "debug");
    world->insert(t->group);
    t->setWidth(40);
    t->setHeight(30);
    t->moveTo(100, 50);
    t->showDebugData();
    t->showDebugData();
    ASSERT_EQ(world->numChildren(), 2u);  // the timeline's group and one set of marks
    auto& marks = static_cast<Group&>(world->child(1));
    ASSERT_EQ(marks.numChildren(), 3u);
    // The casts depend on the order in which the marks are made: the origin square is child 0 and
    // the outline child 2.
    auto& origin = static_cast<RectShape&>(marks.child(0));
    // The square is 7 wide and centred on the timeline's x: 100 - 3.5 = 96.5.
    EXPECT_EQ(origin.x, 96.5);
    EXPECT_EQ(origin.width, 7);
    EXPECT_EQ(origin.fill.color, (Color{255, 0, 0, 255}));
    auto& outline = static_cast<LineShape&>(marks.child(2));
    // Four corners plus the first one again, which closes the outline.
    EXPECT_EQ(outline.points.size(), 5u);
    EXPECT_EQ(outline.stroke.width, 3);
    EXPECT_EQ(outline.stroke.color.a, 150);
    t->destroy();
    EXPECT_EQ(world->numChildren(), 0u);
}

}  // namespace
}  // namespace dz::testing
