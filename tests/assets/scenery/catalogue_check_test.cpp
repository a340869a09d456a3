// The generator's own check of its table, run before it draws anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue.h"
#include "catalogue_check.h"

namespace dz::scenery_gen {
namespace {

// Fills the paint slot of a PictureJob; the faults tested here concern names, sizes and
// references, so nothing needs drawing.
void noPaint(QPainter&) {}

// Its one frame shows a.png, so a catalogue holding this scene needs animpic/a.png to be sound.
const char* const kScene =
    "tl=timeline(name=s,width=10,height=10,framerate=12)\n"
    "l1=layer(name=layer_a)\n"
    "l1.frame(i=1,d=2,x=0,y=0,o=a.png)\n"
    "tl.add(layer=l1)\n"
    "return tl\n";

TEST(CatalogueCheck, FindsEveryKindOfFault) {
    struct Case {
        const char* what;
        std::vector<PictureJob> pictures;
        std::vector<DataJob> data;
        std::string expected;  // empty: the catalogue is sound
    };
    // Each faulty catalogue holds a single fault, as exactly one problem is expected. The
    // unused-picture row therefore draws a.png as well, or the scene's missing picture would be
    // reported too.
    const std::vector<Case> cases = {
        {"sound", {{"animpic/a.png", 4, 4, noPaint}}, {{"anim_s.data", kScene}}, ""},
        {"picture twice",
         {{"uipic/x.png", 4, 4, noPaint}, {"uipic/x.png", 4, 4, noPaint}},
         {},
         "drawn twice: uipic/x.png"},
        {"empty picture", {{"uipic/x.png", 0, 4, noPaint}}, {}, "empty picture: uipic/x.png"},
        {"missing frame picture",
         {},
         {{"anim_s.data", kScene}},
         "names a picture nothing draws: a.png"},
        {"unused frame picture",
         {{"animpic/a.png", 4, 4, noPaint}, {"animpic/b.png", 4, 4, noPaint}},
         {{"anim_s.data", kScene}},
         "drawn but shown by no frame: animpic/b.png"},
        {"data twice",
         {{"animpic/a.png", 4, 4, noPaint}},
         {{"anim_s.data", kScene}, {"anim_s.data", kScene}},
         "written twice: anim_s.data"},
    };
    for (const Case& c : cases) {
        Catalogue cat;
        cat.pictures = c.pictures;
        cat.data = c.data;
        const std::vector<std::string> problems = checkCatalogue(cat);
        if (c.expected.empty()) {
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.what;
        // A substring match, so the report may say more than the expected words.
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
    }
}

TEST(CatalogueCheck, FramePicturesReadsOnlyPictureObjects) {
    const std::string text =
        "l1.frame(i=1,d=1,x=0,y=0,o=a b.png)\n"  // a value may hold spaces
        "l2.frame(i=1,d=1,x=0,y=0,o=l3)\n"       // a sub-container, not a picture
        "l2.frame(o=c.png,i=2,d=1,x=0,y=0)\n"    // attributes in any order
        "l4=layer(name=o=d.png)\n";              // not a frame line
    // The result keeps the order of the lines. A name ends at the comma or the closing bracket, so
    // "o=c.png,i=2" yields c.png.
    EXPECT_EQ(framePictures(text), (std::vector<std::string>{"a b.png", "c.png"}));
}

}  // namespace
}  // namespace dz::scenery_gen
