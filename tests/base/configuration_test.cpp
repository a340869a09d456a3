/*
 * Runs the settings record against real files in a temporary documents folder, with a console that
 * collects its messages and a list of the names it writes. A typical test puts text into
 * vellomi.conf, loads it and compares the return value, the fields and the console lines. Loading
 * stops at the first line it cannot read or at the size cap and keeps what came before. The next
 * save must then put the old file aside before it replaces it, and the tests follow that order
 * through the recorded writes.
 */
#include "base/configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

using Lines = std::vector<std::string>;

// Each test gets a new fixture, and with it an empty folder, console and write list.
class ConfigurationTest : public ::testing::Test {
  protected:
    // The observer sees what goes through this FileSystem. Text that a test puts down with
    // docs.write goes past it and is not recorded.
    ConfigurationTest() : files("", docs.path()) {
        files.setWriteObserver([this](const std::string& name) { writes.push_back(name); });
    }

    // Must stay above files: members are built in the order they are declared, and files takes its
    // path from docs.
    test::TempDir docs;
    FileSystem files;
    headless::HeadlessConsole console;
    // Names in the order they were written, so a test can check the sequence as well as the set.
    Lines writes;
};

// The list is compared in order, so a new setting, or one that moves, has to be changed here too.
TEST_F(ConfigurationTest, NewRecordHasTheDefaultsAndThePathInTheDocumentsFolder) {
    Configuration conf(files, console);
    EXPECT_EQ(conf.confFilePath, docs.file("vellomi.conf"));
    const Lines expected = {
        "head=head_1",
        "tshirt=tshirt_1",
        "trousers=trousers_1",
        "arm_l=arm_l_1",
        "arm_r=arm_r_1",
        "leg_l=leg_l_1",
        "leg_r=leg_r_1",
        "sleeves=sleeves_1",
        "sleeve_l=sleeve_l_1",
        "sleeve_r=sleeve_r_1",
        "background=anim_background_01",
        "soundfx=true",
        "soundbg=true",
        "soundbgvol=0.4",
        "highlight_screenshot_button=true",
        "background_2_unlocked=false",
        "background_3_unlocked=false",
        "intro_shown=false",
        "christmas_season_special_shown=false",
        "cny_season_special_shown=false",
        "valentine_season_special_shown=false",
        "punch_banner_ad_last_show_date=0",
    };
    Lines actual;
    for (const auto& [key, value] : conf.fields()) {
        actual.push_back(key + "=" + value);
    }
    EXPECT_EQ(actual, expected);  // no uuid until one is made
}

TEST_F(ConfigurationTest, MissingFileKeepsTheValuesAndSaysSo) {
    Configuration conf(files, console);
    // Differs from the default of 0.4, so a failed load that reset the record would show.
    conf.soundbgvol = 0.7;
    EXPECT_FALSE(conf.loadConfiguration());
    EXPECT_EQ(console.lines, Lines{"error while loading configuration"});
    EXPECT_EQ(conf.soundbgvol, 0.7);
    EXPECT_FALSE(conf.uuid.has_value());
}

TEST_F(ConfigurationTest, UnreadableFileKeepsTheValuesAndSaysSo) {
    // A folder under the file's name exists but cannot be read as a file. The outcome must match
    // that of a missing file.
    std::filesystem::create_directory(docs.file("vellomi.conf"));
    Configuration conf(files, console);
    EXPECT_FALSE(conf.loadConfiguration());
    EXPECT_EQ(console.lines, Lines{"error while loading configuration"});
    EXPECT_EQ(conf.background, "anim_background_01");
}

// One settings text with what loading it must return, print and leave in the record.
struct LoadCase {
    const char* name;
    std::string file;
    bool result;
    // The exact console output; an empty list means that the load must stay silent.
    Lines messages;
    std::function<void(const Configuration&)> check;
};

// Two kinds of bad input are kept apart. A line without a usable key and value stops the load,
// makes it return false and is printed. A line that splits well but holds an unsuitable value does
// not stop it: a boolean reads false and a number keeps what it had.
TEST_F(ConfigurationTest, LoadFollowsTheLineRules) {
    // The binary case gives its lengths outright, as a plain literal would end at the zero byte.
    // The good line takes 28 bytes and the broken one 5, which makes 33.
    const LoadCase cases[] = {
        {"empty file", "", true, {}, [](const Configuration& c) { EXPECT_TRUE(c.soundfx); }},
        {"named fields of every type",
         "configuration.soundfx=false\nconfiguration.soundbgvol=0.25\n"
         "configuration.background=anim_background_02\nconfiguration.uuid=abc123\n"
         "configuration.punch_banner_ad_last_show_date=2013021212\n"
         "configuration.background_2_unlocked=true\n",
         true,
         {},
         [](const Configuration& c) {
             EXPECT_FALSE(c.soundfx);
             EXPECT_EQ(c.soundbgvol, 0.25);
             EXPECT_EQ(c.background, "anim_background_02");
             EXPECT_EQ(c.uuid, "abc123");
             EXPECT_EQ(c.punch_banner_ad_last_show_date, 2013021212);
             EXPECT_TRUE(c.background_2_unlocked);
         }},
        {"last line without a line feed",
         "configuration.intro_shown=true\nconfiguration.head=head_3",
         true,
         {},
         [](const Configuration& c) {
             EXPECT_TRUE(c.intro_shown);
             EXPECT_EQ(c.head, "head_3");
         }},
        {"line without the prefix",
         "soundfx=false\n",
         true,
         {},
         [](const Configuration& c) { EXPECT_FALSE(c.soundfx); }},
        {"boolean other than true reads false",
         "configuration.soundbg=yes\nconfiguration.intro_shown=true_ish\n",
         true,
         {},
         [](const Configuration& c) {
             EXPECT_FALSE(c.soundbg);
             // The whole value is compared, so "true_ish" does not pass for its first four
             // letters.
             EXPECT_FALSE(c.intro_shown);
         }},
        {"capital True is a broken line",
         "configuration.soundbg=false\nconfiguration.soundfx=True\nconfiguration.head=head_9\n",
         false,
         {"error in configuration file: configuration.soundfx=True"},
         [](const Configuration& c) {
             EXPECT_FALSE(c.soundbg);
             // Still the default: "True" has no value character after the sign, so the line breaks
             // the load before it can set anything. The head line after it is not reached either.
             EXPECT_TRUE(c.soundfx);
             EXPECT_EQ(c.head, "head_1");
         }},
        {"broken third line keeps the first two and the defaults after",
         "configuration.soundfx=false\nconfiguration.soundbgvol=0.9\nnot a line\n"
         "configuration.soundbg=false\n",
         false,
         {"error in configuration file: not a line"},
         [](const Configuration& c) {
             EXPECT_FALSE(c.soundfx);
             EXPECT_EQ(c.soundbgvol, 0.9);
             // The fourth line would have set this to false, so true shows that reading stopped at
             // the third.
             EXPECT_TRUE(c.soundbg);
         }},
        {"empty line is a broken line",
         "configuration.soundfx=false\n\nconfiguration.soundbg=false\n",
         false,
         {"error in configuration file: "},
         [](const Configuration& c) {
             // An empty line is not skipped as blank. It ends the load like other text without an
             // entry.
             EXPECT_FALSE(c.soundfx);
             EXPECT_TRUE(c.soundbg);
         }},
        {"value cut at a bad character",
         "configuration.background=anim_background_01!x\n",
         true,
         {},
         [](const Configuration& c) { EXPECT_EQ(c.background, "anim_background_01"); }},
        {"number that is no number keeps the previous value",
         "configuration.soundbgvol=0.7\nconfiguration.soundbgvol=0.4.5\n"
         "configuration.punch_banner_ad_last_show_date=soon\n",
         true,
         {},
         [](const Configuration& c) {
             // The first line set 0.7 and the second, "0.4.5", is no number, so 0.7 stays and not
             // the default of 0.4.
             EXPECT_EQ(c.soundbgvol, 0.7);
             EXPECT_EQ(c.punch_banner_ad_last_show_date, 0);
         }},
        {"extra keys become text and boolean fields",
         "configuration.foo=bar\nconfiguration.background_7_unlocked=true\n"
         "configuration.easter_season_special_shown=nope\n",
         true,
         {},
         [](const Configuration& c) {
             // Keys without a field of their own are sorted by their form: foo goes to the text
             // map, while the other two fit the boolean patterns. There "nope" reads as false, as
             // it would in a named field.
             EXPECT_EQ(c.extraText, (std::map<std::string, std::string>{{"foo", "bar"}}));
             EXPECT_EQ(c.extraBool,
                       (std::map<std::string, bool>{{"background_7_unlocked", true},
                                                    {"easter_season_special_shown", false}}));
         }},
        {"carriage returns end the value",
         "configuration.soundfx=false\r\n",
         true,
         {},
         [](const Configuration& c) { EXPECT_FALSE(c.soundfx); }},
        {"binary bytes are a broken line",
         std::string("configuration.soundfx=false\n\xff\x00=\x01\n", 33),
         false,
         {std::string("error in configuration file: \xff\x00=\x01", 33)},
         [](const Configuration& c) { EXPECT_FALSE(c.soundfx); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        docs.write("vellomi.conf", c.file);
        console.lines.clear();
        // A new record per case keeps values from one text out of the next. The console belongs to
        // the fixture, so it is cleared by hand.
        Configuration conf(files, console);
        EXPECT_EQ(conf.loadConfiguration(), c.result);
        EXPECT_EQ(console.lines, c.messages);
        c.check(conf);
    }
}

// The cut line still looks like a valid head setting with a very long value. It must be dropped
// whole, so head keeps its default while the line before it counts.
TEST_F(ConfigurationTest, FileLongerThanTheCapIsReadUpToItOnly) {
    // A good first line, then one line that runs past the cap.
    std::string file = "configuration.soundfx=false\nconfiguration.head=";
    file += std::string(Configuration::MAX_FILE_SIZE, 'h');
    docs.write("vellomi.conf", file + "\n");
    Configuration conf(files, console);
    EXPECT_FALSE(conf.loadConfiguration());
    EXPECT_FALSE(conf.soundfx);
    EXPECT_EQ(conf.head, "head_1");
    ASSERT_EQ(console.lines.size(), 1u);
    // Finding the text at position 0 means that the message starts with it; the rest is left open.
    EXPECT_EQ(console.lines[0].rfind("error while loading configuration: ", 0), 0u);
}

TEST_F(ConfigurationTest, FileAtTheCapIsReadWhole) {
    std::string line = "configuration.soundfx=false\n";
    std::string file;
    // Fills up with whole lines of 28 bytes for as long as another one fits.
    while (file.size() + line.size() <= Configuration::MAX_FILE_SIZE) {
        file += line;
    }
    // Pads with x up to one byte short of the cap and ends on the sign, so the size comes out
    // exact. The check below expects three x, so a new cap must leave at least four bytes after
    // the last whole line.
    file += std::string(Configuration::MAX_FILE_SIZE - file.size() - 1, 'x') + "=";
    ASSERT_EQ(file.size(), Configuration::MAX_FILE_SIZE);
    docs.write("vellomi.conf", file);
    Configuration conf(files, console);
    // The last line is read (and is broken), so the cap did not cut it.
    EXPECT_FALSE(conf.loadConfiguration());
    ASSERT_EQ(console.lines.size(), 1u);
    // A sign with nothing after it breaks the line. This message, unlike the one for a file over
    // the cap, shows that the last line was parsed.
    EXPECT_EQ(console.lines[0].rfind("error in configuration file: xxx", 0), 0u);
    EXPECT_FALSE(conf.soundfx);
}

// The values set here differ from the defaults, so a field lost on the way out or back in shows up
// in the comparison at the end.
TEST_F(ConfigurationTest, SaveWritesEveryFieldAndLoadsBackInAnyOrder) {
    Configuration saved(files, console);
    saved.soundfx = false;
    saved.soundbgvol = 0.55;
    saved.background = "anim_background_03";
    saved.uuid = "0123456789abcdefghijklmnopqrstuvwxyz0123456789ab";
    saved.punch_banner_ad_last_show_date = 2014021323;
    saved.cny_season_special_shown = true;
    saved.extraText["foo"] = "bar";
    saved.extraBool["background_7_unlocked"] = true;
    saved.saveConfiguration();
    // With no unread file to keep, a save is a single write.
    EXPECT_EQ(writes, Lines{"vellomi.conf"});

    std::string text = docs.read("vellomi.conf");
    EXPECT_NE(text.find("configuration.soundbgvol=0.55\n"), std::string::npos);
    EXPECT_NE(text.find("configuration.punch_banner_ad_last_show_date=2014021323\n"),
              std::string::npos);
    EXPECT_NE(text.find("configuration.foo=bar\n"), std::string::npos);
    EXPECT_NE(text.find("configuration.background_7_unlocked=true\n"), std::string::npos);
    // The path is a member of the record but not a setting, so it must stay out of the file.
    EXPECT_EQ(text.find("confFilePath"), std::string::npos);

    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Turning the lines round shows that loading does not rely on the order in which saving wrote
    // them.
    std::reverse(lines.begin(), lines.end());
    std::string reversed;
    for (const auto& line : lines) {
        // getline took the line feed off, so it is put back.
        reversed += line + "\n";
    }
    docs.write("vellomi.conf", reversed);

    Configuration loaded(files, console);
    EXPECT_TRUE(loaded.loadConfiguration());
    EXPECT_EQ(loaded.fields(), saved.fields());
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(ConfigurationTest, AStoppedReadKeepsTheFileAsItWasBeforeTheNextSave) {
    // Its last line lies beyond the cap. The kept copy must hold it all the same, so the copy
    // cannot be made from the part that was read.
    const std::string tooLong = "configuration.soundfx=false\nconfiguration.head=" +
                                std::string(Configuration::MAX_FILE_SIZE, 'h') +
                                "\nconfiguration.intro_shown=true\n";
    // Stops at the second line, as the uuid has no value. A save without a copy would lose the
    // third line for good.
    const std::string broken =
        "configuration.soundfx=false\nconfiguration.uuid=\nconfiguration.intro_shown=true\n";
    for (const std::string& file : {broken, tooLong}) {
        SCOPED_TRACE(file.size());
        docs.write("vellomi.conf", file);
        // Clears away the copy from the round before, which would make the check after the load
        // fail.
        std::filesystem::remove(docs.file("vellomi.conf.unread"));
        console.lines.clear();
        writes.clear();
        Configuration conf(files, console);
        EXPECT_FALSE(conf.loadConfiguration());
        EXPECT_FALSE(docs.exists("vellomi.conf.unread"));  // nothing is lost until a save
        conf.saveConfiguration();
        EXPECT_EQ(docs.read("vellomi.conf.unread"), file);
        // The saved record has taken the place of the old text.
        EXPECT_NE(docs.read("vellomi.conf"), file);
        EXPECT_EQ(console.lines.back(),
                  "configuration file not read to its end kept as vellomi.conf.unread");
        // Once kept, later saves only write the record.
        conf.saveConfiguration();
        EXPECT_EQ(docs.read("vellomi.conf.unread"), file);
        // The copy comes first, so the old text is already kept when the record is written over
        // it. The second save adds one more write of the record and no second copy.
        EXPECT_EQ(writes, (Lines{"vellomi.conf.unread", "vellomi.conf", "vellomi.conf"}));
        // One message from the load and one from the first save; the second save adds none.
        EXPECT_EQ(console.lines.size(), 2u);
    }
}

// Loads twice with the same record: the first stops at an empty line, the second reads to the end
// and must clear the memory of the first.
TEST_F(ConfigurationTest, AWholeReadKeepsNothing) {
    Configuration conf(files, console);
    // What an earlier load could not read is forgotten once a load reads the file whole.
    docs.write("vellomi.conf", "configuration.soundfx=false\n\n");
    EXPECT_FALSE(conf.loadConfiguration());
    docs.write("vellomi.conf", "configuration.soundfx=false\n");
    EXPECT_TRUE(conf.loadConfiguration());
    conf.saveConfiguration();
    EXPECT_FALSE(docs.exists("vellomi.conf.unread"));
    // Neither docs.write is listed, so this is the one write made by the save.
    EXPECT_EQ(writes, Lines{"vellomi.conf"});
}

TEST_F(ConfigurationTest, WhenTheUnreadFileCannotBeKeptTheSaveWaits) {
    const std::string broken = "configuration.soundfx=false\n\nconfiguration.intro_shown=true\n";
    docs.write("vellomi.conf", broken);
    // A folder that is not empty takes the name of the copy, so the copy cannot be written.
    std::filesystem::create_directories(docs.file("vellomi.conf.unread/blocker"));
    // Given the console, unlike the fixture's own FileSystem, so that the failed write is reported
    // where the test can read it.
    FileSystem told("", docs.path(), &console);
    Configuration conf(told, console);
    EXPECT_FALSE(conf.loadConfiguration());
    conf.saveConfiguration();
    // The record must not be written while the copy is missing, or the unread lines would be lost.
    EXPECT_EQ(docs.read("vellomi.conf"), broken);
    EXPECT_EQ(console.lines.back(), "ERROR: could not save vellomi.conf.unread: Is a directory");

    // With the way clear, the same record tries again. It must still know that its load stopped,
    // since nothing is loaded in between.
    std::filesystem::remove_all(docs.file("vellomi.conf.unread"));
    conf.saveConfiguration();
    EXPECT_EQ(docs.read("vellomi.conf.unread"), broken);
    // Comes from the line before the break, so the record was written after the copy.
    EXPECT_NE(docs.read("vellomi.conf").find("configuration.soundfx=false\n"), std::string::npos);
}

// A record without a uuid leaves the line out altogether. Writing "configuration.uuid=" with no
// value would break the next load.
TEST_F(ConfigurationTest, SaveWithoutUuidWritesNoUuidLine) {
    Configuration conf(files, console);
    conf.saveConfiguration();
    EXPECT_EQ(docs.read("vellomi.conf").find("uuid"), std::string::npos);
}

// The save must neither create the folder nor print anything. This FileSystem has no console, so
// the check covers what the record itself would say.
TEST_F(ConfigurationTest, SaveIntoAMissingFolderWritesNothingAndSaysNothing) {
    FileSystem gone("", docs.file("no-such-folder"));
    Configuration conf(gone, console);
    conf.saveConfiguration();
    EXPECT_TRUE(console.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(docs.file("no-such-folder")));
}

// The name is built from the animation, the part's current value and ".data": knock_front with a
// head of head_2 gives knock_front_head_2.data. Parts found in the extra text work the same way,
// as hat does. A part with no value, like eye_l, goes in under its own name.
TEST_F(ConfigurationTest, GetConfigurationNamesTheDataFileOfABodyPart) {
    Configuration conf(files, console);
    conf.head = "head_2";
    conf.extraText["hat"] = "hat_5";
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"knock_front", "tshirt", "knock_front_tshirt_1.data"},
        {"knock_front", "head", "knock_front_head_2.data"},
        {"knock_front", "hat", "knock_front_hat_5.data"},
        {"knock_front", "eye_l", "knock_front_eye_l.data"},
        {"breathe", "sleeve_r", "breathe_sleeve_r_1.data"},
    };
    for (const auto& [animation, part, expected] : cases) {
        EXPECT_EQ(conf.getConfiguration(animation, part), expected) << part;
    }
}

}  // namespace
}  // namespace dz
