/*
 * Checks when switches of animation and turns of the world reach the trace, and with which values.
 * A switch is held back until the event that caused it ends, so its line shows the timeline as the
 * whole step left it; wait(0) ends the present event here. A turn of the world or the destruction
 * of the character writes the held switches at once. The expected text is built from the live
 * timeline and compared with the line found in the trace.
 */
#include <functional>
#include <string>

#include "base/animation_ids.h"
#include "character/character_trace.h"
#include "character_rig.h"

namespace dz {
namespace {

using test::CharacterTest;

// The last line of the trace that starts with `word` after its time.
std::string lastLine(const headless::HeadlessTrace& trace, const std::string& word) {
    // Going backwards gives the newest match. The space after the word is compared too, so "anim"
    // does not match a longer word that begins with it.
    for (auto it = trace.lines.rbegin(); it != trace.lines.rend(); ++it) {
        auto space = it->find(' ');
        if (it->compare(space + 1, word.size() + 1, word + " ") == 0)
            return it->substr(space + 1);
    }
    return {};
}

// Leaves out the time, so a test that checks it puts "@0.0 " in front.
std::string shownLine(const std::string& id, const Timeline& t) {
    return "anim " + id + " x=" + traceNumber(t.x) + " y=" + traceNumber(t.y) +
           " mirror=" + traceNumber(t.group->xScale) + " rot=" + traceNumber(t.group->rotation);
}

TEST_F(CharacterTest, ASwitchIsTracedWithWhatTheStepThenShows) {
    struct Case {
        const char* name;
        std::function<void()> step;
        const char* id;
        double mirror;
    };
    const Case cases[] = {
        {"walk to the right", [&] { dezevod->stopAndPlayWalk(false); }, WALK_TURN_ROUND, -1},
        {"walk to the left", [&] { dezevod->stopAndPlayWalk(true); }, WALK_TURN_ROUND, 1},
        {"kick on the right leg", [&] { dezevod->stopAndPlayKickFoot(false); }, KICK_FOOT_FRONT,
         -1},
        {"end of a shirt drag to the left",
         [&] {
             // Two switches within one event: the last line must describe the second one.
             dezevod->stopAndPlayStartDragFromShirt(false);
             dezevod->stopAndPlayStopDragFromShirt();
         },
         DRAG_FROM_SHIRT_END_FRONT, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dezevod->setHappiness(90);
        dezevod->stopAndPlayBreathing();
        machine.wait(1000);
        c.step();
        ASSERT_EQ(current(), c.id);
        EXPECT_NE(lastLine(machine.trace, "anim").rfind("anim " + std::string(c.id), 0), 0u)
            << "written before the event is over";
        machine.wait(0);
        EXPECT_EQ(lastLine(machine.trace, "anim"), shownLine(c.id, timeline()));
        EXPECT_EQ(timeline().group->xScale, c.mirror);
    }
}

TEST_F(CharacterTest, ASwitchKeepsTheTimeOfItsEvent) {
    dezevod->play();
    EXPECT_TRUE(machine.trace.lines.empty());
    machine.wait(100);
    // The line is read 100 ms later but must carry 0.0, the time of the event that made the
    // switch.
    ASSERT_FALSE(machine.trace.lines.empty());
    EXPECT_EQ(machine.trace.lines.front(), "@0.0 " + shownLine(BREATHE_FRONT, timeline()));
}

TEST_F(CharacterTest, TurnsOfTheWorldAreTracedAtOnce) {
    dezevod->play();
    dezevod->switchToAnimation(KNOCK_FRONT);
    orientation.rotateToOrientation(orientation.landscapeLeft);
    // The switches of the events before come first, as they were shown.
    ASSERT_GE(machine.trace.lines.size(), 3u);
    // Position 4 is right after the four characters of "@0.0".
    EXPECT_EQ(machine.trace.lines.end()[-3].find(" anim anim_breath_front "), 4u);
    // The knock was shown before the turn, so its line has rot=0 while the turn's own line has
    // rot=90.
    EXPECT_NE(machine.trace.lines.end()[-2].find(" rot=0"), std::string::npos);
    EXPECT_EQ(machine.trace.lines.back(), "@0.0 turn world=90 rot=90");
    orientation.rotateToOrientation(orientation.portrait);
    EXPECT_EQ(machine.trace.lines.back(), "@0.0 turn world=0 rot=0");
}

TEST_F(CharacterTest, TheEndOfTheCharacterWritesItsLastSwitches) {
    dezevod->play();
    machine.wait(0);
    dezevod->switchToAnimation(KNOCK_FRONT);
    // Taken before destroy, which removes the timelines this text is read from.
    std::string knock = shownLine(KNOCK_FRONT, timeline());
    dezevod->destroy();
    EXPECT_EQ(lastLine(machine.trace, "anim"), knock);
    std::size_t lines = machine.trace.lines.size();
    machine.wait(1000);
    EXPECT_EQ(machine.trace.lines.size(), lines);
}

}  // namespace
}  // namespace dz
