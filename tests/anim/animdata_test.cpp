/*
 * Runs short animation scripts through the data file reader and checks the objects and log lines
 * that come out. A script binds layers and timelines to variables, fills layers with ranges of
 * frames, adds layers to a timeline and names its result in a return line. Lines take effect in
 * order, so many tests turn on what was already defined when a line was read. Trouble comes in
 * three grades: an unknown line or a format error is logged and skipped, an unreadable file gives
 * an empty result, and an empty attribute value stops the reading and sets an exit code.
 */
#include "anim/animdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"

namespace dz::testing {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, but not for each row of a table, so the
// loops that compare the whole log clear it themselves before each read.
class AnimDataTest : public AnimTest {};

const char* const HEADER = "t=timeline(name=demo,width=40,height=30,framerate=24)\n";

TEST_F(AnimDataTest, BuildsTheTimelineAndItsAttributes) {
    AnimData data = readText(
        "t=timeline(name=demo,width=40,height=30,framerate=20,xref=10,yref=25)\n"
        "l=layer(name=layer_main)\n"
        "l.frame(i=1,d=2,x=3,y=-4,o=f1.png,s=note)\n"
        "t.add(layer=l)\n"
        "return t\n");
    // ASSERT rather than EXPECT, because the lines below dereference the timeline and must not run
    // without one.
    ASSERT_TRUE(data.timeline);
    EXPECT_FALSE(data.layer);
    Timeline& t = *data.timeline;
    EXPECT_EQ(t.animationName, "demo");
    EXPECT_EQ(t.width, 40);
    EXPECT_EQ(t.height, 30);
    EXPECT_EQ(t.frameRate, 20);
    EXPECT_DOUBLE_EQ(t.frameRefreshRate, 45);  // 0.9 * 1000 / 20
    EXPECT_EQ(t.group->pivotX, 10);
    EXPECT_EQ(t.group->pivotY, 25);
    EXPECT_EQ(t.group->x, 10);  // the pivot moved, the content did not
    EXPECT_EQ(t.group->y, 25);
    ASSERT_EQ(t.layers.size(), 1u);
    // A frame line covers the numbers i to i + d - 1, here 1 to 2. The timeline takes its last
    // frame from the layer added to it.
    EXPECT_EQ(t.lastFrame, 2);
    const FrameRecord* r = t.layers[0]->frames.find(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 3);
    EXPECT_EQ(r->y, -4);
    EXPECT_EQ(r->o, "f1.png");
    EXPECT_EQ(r->s, "note");
    EXPECT_TRUE(lines().empty());
}

TEST_F(AnimDataTest, FrameRangesShareOneRecord) {
    AnimData data = readText(
        "l=layer(name=a)\n"
        "l.frame(i=5,d=3,x=1,y=1,o=f1.png)\n"
        "return l\n");
    ASSERT_TRUE(data.layer);
    Layer& l = *data.layer;
    // i=5 and d=3 cover 5, 6 and 7. The numbers before the first range stay without a record; they
    // are not filled with blanks.
    EXPECT_EQ(l.lastIndex, 7);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(l.frames.find(n), nullptr) << n;
    EXPECT_NE(l.frames.find(5), nullptr);
    // Compares addresses, not contents: the frames of one line point to the same record, so a
    // change made through one of them shows in the others.
    EXPECT_EQ(l.frames.find(5), l.frames.find(6));
    EXPECT_EQ(l.frames.find(5), l.frames.find(7));
    EXPECT_EQ(l.frames.find(8), nullptr);
}

TEST_F(AnimDataTest, LaterLinesHoldOverlappingFrames) {
    // The ranges are 1-10 for f1, 4-5 for f2, 9-12 for f3 and 1 for f4, each written over the
    // earlier ones. What is left of f1 is 2-3 and 6-8.
    AnimData data = readText(
        "l=layer(name=a)\n"
        "l.frame(i=1,d=10,x=0,y=0,o=f1.png)\n"
        "l.frame(i=4,d=2,x=0,y=0,o=f2.png)\n"
        "l.frame(i=9,d=4,x=0,y=0,o=f3.png)\n"
        "l.frame(i=1,d=1,x=0,y=0,o=f4.png)\n"
        "return l\n");
    ASSERT_TRUE(data.layer);
    const char* expected[] = {"f4.png", "f1.png", "f1.png", "f2.png", "f2.png", "f1.png",
                              "f1.png", "f1.png", "f3.png", "f3.png", "f3.png", "f3.png"};
    for (int n = 1; n <= 12; ++n) {
        const FrameRecord* r = data.layer->frames.find(n);
        ASSERT_TRUE(r) << n;
        EXPECT_EQ(r->o, expected[n - 1]) << n;
    }
    EXPECT_EQ(data.layer->frames.find(2), data.layer->frames.find(6));  // split, still shared
    // The highest end seen so far, from the third line: 9 + 4 - 1 = 12. The fourth line ends at 1
    // and does not lower it.
    EXPECT_EQ(data.layer->lastIndex, 12);
}

TEST_F(AnimDataTest, FramesAfterTheAddLineDoNotLengthenTheTimeline) {
    AnimData data = readText(std::string(HEADER) +
                             "l=layer(name=a)\n"
                             "l.frame(i=1,d=2,x=0,y=0,o=f1.png)\n"
                             "t.add(layer=l)\n"
                             "l.frame(i=3,d=5,x=0,y=0,o=f2.png)\n"
                             "return t\n");
    ASSERT_TRUE(data.timeline);
    // The add line takes the layer's last index as it stands at that moment, 2. The later frame
    // line raises the layer's own index to 3 + 5 - 1 = 7, but the timeline is not told, so a
    // script has to place its add lines after the frames that should count.
    EXPECT_EQ(data.timeline->lastFrame, 2);
    EXPECT_EQ(data.timeline->layers[0]->lastIndex, 7);
}

TEST_F(AnimDataTest, ResolvesSubContainersInTheFile) {
    AnimData data = readText(
        "head_1=layer(name=head_1)\n"
        "head_1.frame(i=1,d=1,x=0,y=0,o=f1.png)\n"
        "arm=layer(name=arm)\n"
        "arm_1=layer(name=arm_1)\n"
        "l=layer(name=parent)\n"
        "l.frame(i=1,d=1,x=0,y=0,o=head)\n"
        "m=layer(name=parent2)\n"
        "m.frame(i=1,d=1,x=0,y=0,o=arm)\n"
        "n=layer(name=parent3)\n"
        "n.frame(i=1,d=1,x=0,y=0,o=leg)\n"
        "t=timeline(name=demo,framerate=24)\n"
        "t.add(layer=l)\n"
        "t.add(layer=m)\n"
        "t.add(layer=n)\n"
        "return t\n");
    ASSERT_TRUE(data.timeline);
    auto& layers = data.timeline->layers;
    // Only layers with an add line belong to the timeline itself; head_1 and arm are reached
    // through their parents, and arm_1 is there only to compete with arm.
    ASSERT_EQ(layers.size(), 3u);
    ASSERT_TRUE(layers[0]->subContainer);
    EXPECT_EQ(layers[0]->subContainer->name, "head_1");  // o + "_1"
    ASSERT_TRUE(layers[1]->subContainer);
    EXPECT_EQ(layers[1]->subContainer->name, "arm");  // the exact name wins
    EXPECT_FALSE(layers[2]->subContainer);            // loaded from its own file when shown
}

TEST_F(AnimDataTest, TheLastReturnLineDecides) {
    struct Case {
        const char* returns;
        const char* layer;  // nullptr: no result
    };
    // The last return line counts even when it names nothing or an undefined variable: it then
    // clears the result of the earlier one instead of leaving it in force.
    const Case cases[] = {
        {"return a\nreturn b\n", "b"},
        {"return a\nreturn b", "b"},  // no line feed at the end
        {"return b\nreturn\n", nullptr},
        {"return a\nreturn nothing\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // Both layers exist before any return line, so a wrong pick shows up as the other layer's
        // name rather than as a missing object.
        AnimData data = readText(std::string("a=layer(name=a)\nb=layer(name=b)\n") + c.returns);
        if (c.layer) {
            ASSERT_TRUE(data.layer) << c.returns;
            EXPECT_EQ(data.layer->name, c.layer);
        } else {
            EXPECT_FALSE(data.layer) << c.returns;
        }
        EXPECT_FALSE(data.timeline);
    }
}

TEST_F(AnimDataTest, TheResultIsTheObjectAtTheReturnLine) {
    // The return line keeps the object, not the variable name. Binding "a" to a second layer
    // afterwards leaves the result pointing at the first.
    AnimData data = readText("a=layer(name=first)\nreturn a\na=layer(name=second)\n");
    ASSERT_TRUE(data.layer);
    EXPECT_EQ(data.layer->name, "first");
}

TEST_F(AnimDataTest, CorrectionTableOverridesOffsets) {
    // Both layers get the same frame values and differ in name, so the offsets 0 and -1, which the
    // text does not contain, must come from the correction for the first name. Frame 2 is looked
    // up to show that the correction covers the range.
    AnimData data = readText(
        "l=layer(name=background_05_static_background_1_sprite)\n"
        "l.frame(i=1,d=2,x=17,y=23,o=f1.png)\n"
        "m=layer(name=other)\n"
        "m.frame(i=1,d=2,x=17,y=23,o=f1.png)\n"
        "t=timeline(name=bg,framerate=24)\n"
        "t.add(layer=l)\n"
        "t.add(layer=m)\n"
        "return t\n");
    ASSERT_TRUE(data.timeline);
    const FrameRecord* patched = data.timeline->layers[0]->frames.find(2);
    EXPECT_EQ(patched->x, 0);
    EXPECT_EQ(patched->y, -1);
    const FrameRecord* plain = data.timeline->layers[1]->frames.find(2);
    EXPECT_EQ(plain->x, 17);
    EXPECT_EQ(plain->y, 23);
}

TEST_F(AnimDataTest, ValuesMayHoldSpacesAndFullStops) {
    AnimData data =
        readText("l=layer(name=my layer.v2)\nl.frame(i=1,d=1,x=0,y=0,o=my pic.png)\nreturn l\n");
    ASSERT_TRUE(data.layer);
    EXPECT_EQ(data.layer->name, "my layer.v2");
    EXPECT_EQ(data.layer->frames.find(1)->o, "my pic.png");
    EXPECT_FALSE(data.layer->subContainer);
}

TEST_F(AnimDataTest, EachReadBuildsFreshObjects) {
    // Both results stay alive during the comparison, so equal addresses could only mean an object
    // shared by the two reads. Separate objects let one copy be changed without touching the
    // other.
    auto a = readAsset("anim_walk_side.data");
    auto b = readAsset("anim_walk_side.data");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->group, b->group);
    EXPECT_NE(a->layers[0], b->layers[0]);
    EXPECT_NE(a->layers[0]->frames.find(1), b->layers[0]->frames.find(1));
}

TEST_F(AnimDataTest, UnparsableLinesAreLoggedAndSkipped) {
    AnimData data =
        readText("a=layer(name=a)\n\nt1=timeline(name=x,framerate=24)\nhello\nreturn a\n");
    ASSERT_TRUE(data.layer);
    // These messages carry no file name or line number, unlike the format errors. The digit in
    // "t1" makes that line unknown, so it is reported as a whole and not as a faulty timeline.
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  "Cannot parse line: ", "Cannot parse line: t1=timeline(name=x,framerate=24)",
                  "Cannot parse line: hello"}));
}

TEST_F(AnimDataTest, UnreadableFileGivesNothing) {
    AnimData data = readAnimDataFile(platform, hp.files.assetPath("no_such_file.data"));
    EXPECT_FALSE(data.timeline);
    EXPECT_FALSE(data.layer);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0],
              "ERROR: cannot read animation data file: " + hp.files.assetPath("no_such_file.data"));
    // Only the presence of a second line is checked, not its wording. The unset exit code below
    // shows that an unreadable file is not fatal.
    EXPECT_FALSE(lines()[1].empty());
    EXPECT_FALSE(hp.exitHandler.exitCode);
}

TEST_F(AnimDataTest, EmptyAttributeIsFatal) {
    struct Case {
        const char* line;
        const char* attribute;
    };
    // Even attributes that may be left out, such as "width" and "s", are fatal when present but
    // empty. The add row names a timeline that was never defined, yet the message is about the
    // attribute, so the empty value is noticed first.
    const Case cases[] = {
        {"t=timeline(name=,framerate=24)", "name"},
        {"t=timeline(name=a,width=,framerate=24)", "width"},
        {"l=layer(name=)", "name"},
        {"t.add(layer=)", "layer"},
        {"l.frame(i=1,d=,x=0,y=0,o=f1.png)", "d"},
        {"l.frame(i=1,d=1,x=0,y=0,o=f1.png,s=)", "s"},
        {"l.frame(i=1,d=1,x=0,y=0,o=", "o"},
    };
    for (const auto& c : cases) {
        hp.console.lines.clear();
        hp.exitHandler.exitCode.reset();
        // The lines after the fatal one are not read, and nothing is returned.
        AnimData data = readText(std::string("l=layer(name=a)\n") + c.line + "\nreturn l\nhello\n");
        EXPECT_FALSE(data.layer) << c.line;
        EXPECT_FALSE(data.timeline) << c.line;
        EXPECT_EQ(hp.exitHandler.exitCode, -1) << c.line;
        // The log must hold exactly this one line. Had reading gone on, "hello" would have added a
        // "Cannot parse line" entry.
        EXPECT_EQ(lines(),
                  std::vector<std::string>{"FATAL: Could not determine value for attribute: " +
                                           std::string(c.attribute) + " in line: " + c.line});
    }
}

TEST_F(AnimDataTest, FormatErrorsSkipTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Undefined also covers the wrong type: "t" exists but is a timeline, so it cannot take
    // frames, and "l" cannot take layers. The limit 2147483647 is the largest signed 32-bit value,
    // and one more is refused. A width or height of 0 passes the "below 0" check, but the frame
    // rate must be above 0, since the refresh time is 900 divided by it.
    const Case cases[] = {
        {"l.frame(d=1,x=0,y=0,o=f2.png)", "frame line without 'i'"},
        {"l.frame(i=1,x=0,y=0,o=f2.png)", "frame line without 'd'"},
        {"l.frame(i=1,d=1,y=0,o=f2.png)", "frame line without 'x'"},
        {"l.frame(i=1,d=1,x=0,o=f2.png)", "frame line without 'y'"},
        {"l.frame(i=1,d=1,x=0,y=0)", "frame line without 'o'"},
        {"l.frame(i=one,d=1,x=0,y=0,o=f2.png)",
         "frame line with 'i' not a whole number from 1 to 2147483647"},
        {"l.frame(i=1.5,d=1,x=0,y=0,o=f2.png)",
         "frame line with 'i' not a whole number from 1 to 2147483647"},
        {"l.frame(i=0,d=1,x=0,y=0,o=f2.png)",
         "frame line with 'i' not a whole number from 1 to 2147483647"},
        {"l.frame(i=1,d=-2,x=0,y=0,o=f2.png)",
         "frame line with 'd' not a whole number from 1 to 2147483647"},
        {"l.frame(i=1,d=2147483648,x=0,y=0,o=f2.png)",
         "frame line with 'd' not a whole number from 1 to 2147483647"},
        {"l.frame(i=1,d=1,x=zero,y=0,o=f2.png)", "frame line with 'x' not a number"},
        {"l.frame(i=1,d=1,x=0,y=nan,o=f2.png)", "frame line with 'y' not a number"},
        {"k.frame(i=1,d=1,x=0,y=0,o=f2.png)", "frame line with undefined layer 'k'"},
        {"t.frame(i=1,d=1,x=0,y=0,o=f2.png)", "frame line with undefined layer 't'"},
        {"l.frame(i=1,d=1,x=0,y=0,o=l)", "frame line puts layer 'l' inside itself"},
        {"l.frame(i=1,d=1,x=0,y=0,o=t)", "frame line with timeline 't' as its object"},
        {"t.add(layer=k)", "add line with undefined layer 'k'"},
        {"t.add(layer=t)", "add line with undefined layer 't'"},
        {"k.add(layer=l)", "add line with undefined timeline 'k'"},
        {"l.add(layer=l)", "add line with undefined timeline 'l'"},
        {"t.add(name=l)", "add line without 'layer'"},
        {"t=timeline(width=10,framerate=24)", "timeline line without 'name'"},
        {"t=timeline(name=other,width=10)", "timeline line without 'framerate'"},
        {"t=timeline(name=other,width=ten,framerate=24)",
         "timeline line with 'width' not a number"},
        {"t=timeline(name=other,width=-1,height=10,framerate=24)",
         "timeline line with 'width' below 0"},
        {"t=timeline(name=other,width=10,height=-0.5,framerate=24)",
         "timeline line with 'height' below 0"},
        {"t=timeline(name=other,framerate=fast)", "timeline line with 'framerate' not a number"},
        {"t=timeline(name=other,framerate=0)", "timeline line with 'framerate' not above 0"},
        {"t=timeline(name=other,framerate=24,yref=top)", "timeline line with 'yref' not a number"},
        {"l=layer(title=b)", "layer line without 'name'"},
    };
    for (const auto& c : cases) {
        hp.console.lines.clear();
        // The line under test is the fourth, after the header, the layer and its first frame,
        // which is where the ":4:" in the expected message comes from. The add and return lines
        // after it must still take effect.
        AnimData data = readText(std::string(HEADER) +
                                     "l=layer(name=a)\n"
                                     "l.frame(i=1,d=1,x=0,y=0,o=f1.png)\n" +
                                     c.line +
                                     "\n"
                                     "t.add(layer=l)\n"
                                     "return t\n",
                                 "knock_front.data");
        // The objects built before the line are untouched by it.
        ASSERT_TRUE(data.timeline) << c.line;
        // Many rows would replace something if applied in part: the timeline rows bind "t" again
        // with the name "other", and most frame rows cover frame 1 with f2.png. The old values
        // below prove that a line is checked in full before it changes anything.
        Timeline& t = *data.timeline;
        EXPECT_EQ(t.animationName, "demo") << c.line;
        EXPECT_EQ(t.frameRate, 24) << c.line;
        ASSERT_EQ(t.layers.size(), 1u) << c.line;
        Layer& l = *t.layers[0];
        EXPECT_EQ(l.name, "a") << c.line;
        EXPECT_EQ(l.lastIndex, 1) << c.line;
        EXPECT_EQ(l.frames.find(1)->o, "f1.png") << c.line;
        EXPECT_FALSE(l.subContainer) << c.line;
        EXPECT_EQ(lines(), std::vector<std::string>{"ERROR: knock_front.data:4: " +
                                                    std::string(c.message) + ": " + c.line});
        EXPECT_FALSE(hp.exitHandler.exitCode) << c.line;
    }
}

TEST_F(AnimDataTest, SubContainerCyclesAreRefused) {
    // The first two links, a to b and b to c, are accepted. The third would close the circle,
    // which shows only when the chain is followed from a down to c; comparing c with its direct
    // object is not enough. Code that walks down the sub containers would never end on such a
    // circle.
    AnimData data = readText(
        "a=layer(name=a)\n"
        "b=layer(name=b)\n"
        "c=layer(name=c)\n"
        "a.frame(i=1,d=1,x=0,y=0,o=b)\n"
        "b.frame(i=1,d=1,x=0,y=0,o=c)\n"
        "c.frame(i=1,d=1,x=0,y=0,o=a)\n"
        "return a\n");
    ASSERT_TRUE(data.layer);
    EXPECT_EQ(data.layer->subContainer->subContainer->name, "c");
    EXPECT_FALSE(data.layer->subContainer->subContainer->subContainer);
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "ERROR: test.data:6: frame line puts layer 'c' inside itself: "
                           "c.frame(i=1,d=1,x=0,y=0,o=a)"});
}

TEST_F(AnimDataTest, HugeFrameNumbersAreRanges) {
    // The first range ends at 2000000000 + 2000000000 - 1 = 3999999999, beyond a signed 32-bit
    // integer although i and d each fit in one. Ranges this long also rule out storing one entry
    // per frame number.
    AnimData data = readText(std::string(HEADER) +
                             "l=layer(name=a)\n"
                             "l.frame(i=2000000000,d=2000000000,x=0,y=0,o=f1.png)\n"
                             "l.frame(i=1,d=2147483647,x=0,y=0,o=f2.png)\n"
                             "t.add(layer=l)\n"
                             "return t\n");
    ASSERT_TRUE(data.timeline);
    Timeline& t = *data.timeline;
    EXPECT_EQ(t.lastFrame, 3999999999);
    EXPECT_EQ(t.layers[0]->frames.find(3999999999)->o, "f1.png");
    // The later line holds the numbers the two share.
    EXPECT_EQ(t.layers[0]->frames.find(2000000000)->o, "f2.png");
    EXPECT_EQ(t.layers[0]->frames.find(2147483647)->o, "f2.png");
    EXPECT_EQ(t.layers[0]->frames.find(2147483648)->o, "f1.png");
    t.play(1);
    hp.wait(190);  // steps at 50, 100 and 150 ms
    EXPECT_TRUE(t.isPlaying);
    EXPECT_EQ(t.currentFrame, 5);
    // Billions of frames are still to come, so playback would not end by itself before the test
    // does.
    t.stop();
}

TEST_F(AnimDataTest, BinaryBytesAndLongLinesAreHarmless) {
    const char raw[] = "l=layer(name=a\0\xff\x01)\n";
    // The length is passed because the text holds a zero byte, at which a plain conversion from a
    // C string would stop. The 1 taken off is the terminator that sizeof counts.
    std::string binary(raw, sizeof raw - 1);
    std::string longLine = "l.frame(i=1,d=1,x=0,y=0,o=" + std::string(200000, 'p') + ".png)\n";
    // The closing "return l" has no line feed but is longer than one character, so the splitter
    // keeps it.
    AnimData data = readText(binary + longLine + std::string(5000, '\xfe') + "\nreturn l");
    ASSERT_TRUE(data.layer);
    EXPECT_EQ(data.layer->name, std::string("a\0\xff\x01", 4));
    // 200000 letters plus the four characters of ".png": nothing is cut off.
    EXPECT_EQ(data.layer->frames.find(1)->o.size(), 200004u);
    // One entry means that the binary name and the long frame line were both accepted; only the
    // run of 0xfe bytes fits no kind, and it is logged at full length.
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], "Cannot parse line: " + std::string(5000, '\xfe'));
}

}  // namespace
}  // namespace dz::testing
