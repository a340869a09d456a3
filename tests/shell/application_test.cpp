/*
 * Starts the application on a headless machine and checks what the start leaves behind: console
 * lines, the stored id, the stage and the saved configuration. A test sets the device, the clock
 * and any saved file before it constructs the Application and calls start. Documents go to a
 * temporary folder, so a test has no configuration unless it writes one, and a second machine on
 * the same folder plays a restart. The date set in the fixture keeps the seasonal changes away
 * from tests that don't ask for them.
 */
#include "shell/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "build_settings.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

using Lines = std::vector<std::string>;

class ApplicationTest : public ::testing::Test {
  protected:
    ApplicationTest() : machine(DZ_TEST_DATA_DIR "/shell/assets", docs.path()) {
        machine.clock.set(LocalTime{2014, 6, 1, 12, 0, 0});  // outside every season
    }

    // Compares whole trace lines including the time, so a save counts only while the engine's time
    // is still 0.0, as it is throughout these starts.
    long saves() const {
        return std::count(machine.trace.lines.begin(), machine.trace.lines.end(),
                          "@0.0 save vellomi.conf");
    }

    // Has to stay above machine: members are built in the order of declaration, and machine takes
    // docs.path() in its constructor. Destruction runs the other way, so docs also outlives the
    // machine.
    test::TempDir docs;
    headless::HeadlessPlatform machine;
};

TEST_F(ApplicationTest, FirstStartOnIosLogsInOrderAndMakesAnId) {
    machine.device.lang = "English";
    Application app(machine.platform());
    app.start();

    // The last line belongs to a normal first start, as there is no configuration file to load
    // yet.
    const Lines expected = {
        "[main] application edition=free, version=1.5",
        "[main] device language=English",
        "[main] game language=en",
        IS_RELEASE ? "[main] using release analytics key" : "[main] using testing analytics key",
        "error while loading configuration",
    };
    // Stops the test if lines are missing, because begin() + 5 below would then run past the end.
    ASSERT_GE(machine.console.lines.size(), expected.size());
    EXPECT_EQ(Lines(machine.console.lines.begin(), machine.console.lines.begin() + 5), expected);
    EXPECT_EQ(machine.analytics.applicationKey(),
              IS_RELEASE ? build::ANALYTICS_KEY_RELEASE : build::ANALYTICS_KEY_TESTING);

    const AppGlobals& globals = app.globals();
    EXPECT_FALSE(globals.platformIsAndroid);
    EXPECT_FALSE(globals.isSimulator);
    EXPECT_EQ(globals.userPrefLang, "en");
    EXPECT_TRUE(machine.engine.statusBarHidden());
    ASSERT_TRUE(app.configuration().uuid.has_value());
    EXPECT_EQ(app.configuration().uuid->size(), 48u);
    EXPECT_EQ(globals.DEVICE_ID, *app.configuration().uuid);
    // Outside the seasons the flags are written even if they were clear before, so a first start
    // saves twice.
    EXPECT_EQ(saves(), 2);  // the new id, then the cleared season flags
    // Six of the nine layers lie directly on the stage; the other three are inside the screenshot
    // group.
    EXPECT_EQ(machine.engine.stage().numChildren(), 6u);
    EXPECT_TRUE(app.letterboxBars().empty());
    EXPECT_FALSE(machine.exitHandler.exitCode.has_value());
}

TEST_F(ApplicationTest, AndroidUsesTheDeviceIdAndKeepsTheStatusBar) {
    machine.device.platform = "Android";
    machine.device.simulator = true;
    machine.device.id = "A1B2";
    // On Android the bytes of the letter ç make the language unsupported and the game falls back
    // to English. On iOS the same text would give "fr".
    machine.device.lang = "français";
    Application app(machine.platform());
    app.start();

    EXPECT_TRUE(app.globals().platformIsAndroid);
    EXPECT_TRUE(app.globals().isSimulator);
    EXPECT_EQ(app.globals().userPrefLang, "en");
    const Lines& lines = machine.console.lines;
    // Finds the message first and then looks at its two neighbours, which proves the order without
    // fixing how many lines come before it.
    auto unsupported = std::find(lines.begin(), lines.end(),
                                 "[main] device language is not supported, set userPrefLang=en");
    ASSERT_NE(unsupported, lines.end());
    EXPECT_EQ(*(unsupported - 1), "[main] device language=français");
    EXPECT_EQ(*(unsupported + 1), "[main] game language=en");
    EXPECT_FALSE(machine.engine.statusBarHidden());
    EXPECT_EQ(app.configuration().uuid, "a1b2");
    EXPECT_EQ(app.globals().DEVICE_ID, "a1b2");
}

// The configuration stops reading at a value outside its character set, so an Android id is kept
// only in a form it can read back, and nothing after it is lost at the next start.
TEST_F(ApplicationTest, AndroidIdsAreStoredInTheConfigurationsCharacterSet) {
    struct Case {
        std::string platformId;
        std::string stored;  // empty: a made-up id of 48 symbols
    };
    // Letters go to lower case, and what is not a digit, a plain letter, a dot or an underscore is
    // dropped: "Ünï-cödé 9" keeps n, c, d and 9. If nothing remains, as with "--- ###", an id is
    // made up.
    const Case cases[] = {
        {"HEADLESS-0000", "headless0000"},
        {"a1b2.c3_d4", "a1b2.c3_d4"},
        {"Ünï-cödé 9", "ncd9"},
        {"--- ###", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformId);
        // New for each case but shared by its two starts. Machine and application are rebuilt
        // every time, so only the files carry anything over.
        test::TempDir documents;
        std::string firstId;
        for (int start = 0; start < 2; ++start) {
            headless::HeadlessPlatform phone(DZ_TEST_DATA_DIR "/shell/assets", documents.path());
            phone.clock.set(LocalTime{2014, 6, 1, 12, 0, 0});
            phone.device.platform = "Android";
            phone.device.id = c.platformId;
            Application app(phone.platform());
            app.start();
            const std::string& id = app.globals().DEVICE_ID;
            if (start == 0) {
                firstId = id;
                if (c.stored.empty())
                    EXPECT_EQ(id.size(), 48u);
                else
                    EXPECT_EQ(id, c.stored);
                // Any value apart from the id would do; it shows at the second start whether
                // reading got past the id.
                app.configuration().intro_shown = true;
                app.configuration().saveConfiguration();
            } else {
                EXPECT_EQ(id, firstId) << "the second start read the id back";
                EXPECT_TRUE(app.configuration().intro_shown) << "a line after the id was lost";
            }
        }
    }
}

TEST_F(ApplicationTest, SavedIdIsKeptWithoutASave) {
    // The file has an id, and its flag fits the date set below, so the start has nothing to
    // change. A new id or a season applied again would cause a save and alter the text compared at
    // the end.
    docs.write("vellomi.conf",
               "configuration.uuid=keep0123\nconfiguration.christmas_season_special_shown=true\n");
    machine.clock.set(LocalTime{2013, 12, 24, 9, 0, 0});  // in a season already applied
    Application app(machine.platform());
    app.start();
    EXPECT_EQ(app.globals().DEVICE_ID, "keep0123");
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(docs.read("vellomi.conf"),
              "configuration.uuid=keep0123\nconfiguration.christmas_season_special_shown=true\n");
}

TEST_F(ApplicationTest, LetterboxBarsLieAboveTheLayers) {
    // The screen runs from -44 to 524, and the content from 0 to 480, so 44 units stay free both
    // above and below: two bars, at indices 6 and 7 after the six layers.
    machine.engine.setScreenShape(ScreenShape{0, -44, 320, 568});
    Application app(machine.platform());
    app.start();
    ASSERT_EQ(app.letterboxBars().size(), 2u);
    Group& stage = machine.engine.stage();
    ASSERT_EQ(stage.numChildren(), 8u);
    EXPECT_EQ(&stage.child(0), app.globals().layers.SCREENSHOT_GROUP.get());
    EXPECT_EQ(&stage.child(6), app.letterboxBars()[0].get());
    EXPECT_EQ(&stage.child(7), app.letterboxBars()[1].get());
}

TEST_F(ApplicationTest, MemoryWarningEmptiesTheSoundCacheWhileTheAppLives) {
    // Held by pointer so that the test can destroy the application while the engine lives on and
    // still sends warnings.
    auto app = std::make_unique<Application>(machine.platform());
    app->start();
    docs.write("punch.wav", "RIFF");
    AudioMixer::SoundId sound = machine.mixer.loadSound(docs.file("punch.wav"));
    ASSERT_NE(sound, 0);
    // Puts the sound into the cache directly, without playing it. The warning must do two things:
    // empty the map and release the sound in the mixer, since clearing the map alone would leave
    // it loaded.
    app->audioController().sounds["punch"] = sound;
    machine.engine.dispatchMemoryWarning();
    EXPECT_TRUE(app->audioController().sounds.empty());
    EXPECT_NE(std::find(machine.mixer.releases.begin(), machine.mixer.releases.end(), sound),
              machine.mixer.releases.end());

    app.reset();
    machine.engine.dispatchMemoryWarning();  // must not reach the destroyed controller
}

TEST_F(ApplicationTest, StartRunsOnce) {
    Application app(machine.platform());
    app.start();
    const std::size_t lines = machine.console.lines.size();
    // Were the start to run again, it would repeat its console lines and add a second set of
    // layers to the stage.
    app.start();
    EXPECT_EQ(machine.console.lines.size(), lines);
    EXPECT_EQ(machine.engine.stage().numChildren(), 6u);
}

}  // namespace
}  // namespace dz
