/*
 * Drives the record of discovered animations through its callbacks, pictures and files, with time
 * moved by hand. Playing an animation for the first time lights the next coin, shows a balloon and
 * an aura, writes an analytics event and may unlock a background or win the game; the tests follow
 * each of these to its end on the clock. Saving and loading go through save.dat in a temporary
 * folder, where a second accountant built on the same machine reads what the first one wrote.
 * Restoring is held to be silent, unlike playing.
 */
#include "discovery/discovery.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../character/test_rig.h"
#include "base/animation_ids.h"
#include "base/configuration.h"

namespace dz {
namespace {

// The order of the members matters, since they are initialized from top to bottom. The pictures
// must be on disk before the machine and the accountant are built, and the accountant comes last
// because make() uses the machine, the panel and the configuration, and its callbacks write to the
// counters above it. Being last, it is also destroyed first.
class DiscoveryTest : public ::testing::Test {
  protected:
    // Returns a value only so that it can initialize a member, which places the writing between
    // the creation of the folder and that of the machine.
    bool writeAssets() const {
        for (const char* name : {"coin_off.png", "coin_on.png", "coin_aura.png", "balloon.png",
                                 "ok_1.png", "ok_2.png", "ok_3.png"})
            assets.writePng(std::string("uipic/") + name, 10, 10);
        return true;
    }

    // Each call builds a separate record on the shared panel, configuration and documents folder,
    // so it starts with nothing discovered but sees files and unlocked backgrounds left by others.
    // The callback passed as {} is left empty because these tests do not watch the blinking of the
    // hint button.
    std::unique_ptr<AnimDiscoveryAccountant> make(const std::string& lang = "en") {
        return newAnimDiscoveryAccountant(
            machine.platform(), *panel, configuration, lang, {},
            [this](bool force) { wins.push_back(force); }, [this] { ++unlockNotices; });
    }
    // Takes the keys in table order, so names(10) is a prefix of names(20) and the same animations
    // are discovered in each run.
    std::vector<std::string> names(int count) const {
        std::vector<std::string> keys;
        for (const auto& row : AnimDiscoveryAccountant::table())
            if (static_cast<int>(keys.size()) < count)
                keys.emplace_back(row.name);
        return keys;
    }
    // Judges a coin by the picture it currently shows, not by the count the accountant keeps,
    // because after a reset the two differ for a while.
    int coinsOn() const {
        int on = 0;
        for (const auto& coin : accountant->progressMarker)
            on += coin && coin->path().ends_with("coin_on.png");
        return on;
    }
    std::string analytics() const { return documents.read("analytics.jsonl"); }
    // Compares whole lines, so a message with anything added before or after it does not match.
    bool logged(const std::string& line) const {
        const auto& lines = machine.console.lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test::TempDir assets, documents;
    bool assetsWritten = writeAssets();
    headless::HeadlessPlatform machine{assets.path(), documents.path()};
    Configuration configuration{machine.files, machine.console};
    std::shared_ptr<Group> panel = newGroup(machine.engine.stage());
    std::vector<bool> wins;
    int unlockNotices = 0;
    std::unique_ptr<AnimDiscoveryAccountant> accountant = make();
};

TEST_F(DiscoveryTest, TableOf26WithCoinsInAZigZagRow) {
    EXPECT_EQ(accountant->maxDiscoverable, 26);
    ASSERT_EQ(accountant->progressMarker.size(), 26u);
    // Here i counts coins from one, as progressMarkerIndex does. Coin 1 sits at (22, 350), coin 2
    // at (33, 339), coin 3 at (44, 350) and coin 26 at x = 22 + 11 * 25 = 297.
    for (int i = 1; i <= 26; ++i) {
        SCOPED_TRACE(i);
        const auto& coin = accountant->progressMarker[i - 1];
        ASSERT_TRUE(coin);
        EXPECT_TRUE(coin->path().ends_with("uipic/coin_off.png"));
        EXPECT_DOUBLE_EQ(coin->x, 22 + 11 * (i - 1));
        EXPECT_DOUBLE_EQ(coin->y, i % 2 ? 350 : 339);
        EXPECT_EQ(coin->parent(), panel.get());
    }
    EXPECT_EQ(accountant->discoverable.at(PUNCH_FACE_FRONT).localizedNames.at("zh"), "打脸");
    EXPECT_EQ(accountant->discoverable.at(FART_PART2_FRONT).hintImg, "hint_fart.png");
}

TEST_F(DiscoveryTest, AFirstPlayIsADiscoveryWithCoinBalloonAuraAndEvent) {
    // Moves the clock off zero, so that the recorded play time of 500 differs from a zero start
    // value.
    machine.wait(500);
    accountant->playAnimation(PUNCH_FACE_FRONT);
    EXPECT_EQ(accountant->getDiscoveredCount(), 1);
    EXPECT_EQ(coinsOn(), 1);
    EXPECT_TRUE(accountant->progressMarker[0]->path().ends_with("coin_on.png"));
    // The index is that of the next coin to light, counted from one, so it is 2 after the first
    // discovery.
    EXPECT_EQ(accountant->progressMarkerIndex, 2);
    EXPECT_DOUBLE_EQ(accountant->lastDiscoverableAnimPlayTime, 500);
    ASSERT_TRUE(accountant->balloonImg);
    // The balloon is placed relative to the coin just lit: 6 to the right of coin 1 and 38 less in
    // y, which gives (28, 312).
    EXPECT_DOUBLE_EQ(accountant->balloonImg->x, 22 + 6);
    EXPECT_DOUBLE_EQ(accountant->balloonImg->y, 350 - 38);
    EXPECT_NE(analytics().find("discovered: punch face"), std::string::npos);
    EXPECT_EQ(machine.trace.lines.back(), "@500.0 discover anim_punch_face_front count=1");
    EXPECT_EQ(accountant->getLastDiscoveredAnimLocalizedName(), "punch face");

    // The balloon fades after 1.5 s over 0.7 s; the aura blinks five times in 2.8 s.
    std::size_t shown = panel->numChildren();
    // The fade runs from 1500 to 2200 ms after the discovery. The checks fall at 1600, just inside
    // it, at 2300, after it, and at 2900, when the 2800 ms of the aura are over too. The faded
    // balloon stays a child of the panel, so the number of children drops by one and not by two.
    machine.wait(1600);
    EXPECT_GT(accountant->balloonImg->alpha, 0);
    machine.wait(700);
    EXPECT_DOUBLE_EQ(accountant->balloonImg->alpha, 0);
    machine.wait(600);
    EXPECT_EQ(panel->numChildren(), shown - 1);  // the aura is gone

    // Playing it again is no discovery, but counts as a discoverable play.
    machine.wait(100);
    accountant->playAnimation(PUNCH_FACE_FRONT);
    EXPECT_EQ(accountant->getDiscoveredCount(), 1);
    EXPECT_DOUBLE_EQ(accountant->lastDiscoverableAnimPlayTime, machine.engine.now());
    accountant->playAnimation(BREATHE_FRONT);
    EXPECT_EQ(accountant->getDiscoveredCount(), 1);
}

TEST_F(DiscoveryTest, GroupedAnimationsCountOnce) {
    // Several animations share one key here: the first two plays are recorded under the shaking
    // key and the last two under the dancing key, so four plays make two discoveries.
    accountant->playAnimation(DIZZY3_LOOP_FRONT);
    accountant->playAnimation(NAUSEA_FRONT);
    accountant->playAnimation(DANCE_SLOW_PART1);
    accountant->playAnimation(DANCE_FAST_PART1);
    EXPECT_EQ(accountant->getDiscoveredCount(), 2);
    EXPECT_TRUE(accountant->discovered.at("anim_shaking_short_long"));
    EXPECT_TRUE(accountant->discovered.at("anim_dancing_slow_quick"));
}

TEST_F(DiscoveryTest, LocalizedNameFallsBackToEnglish) {
    struct Case {
        const char* lang;
        const char* name;
    };
    const Case cases[] = {
        {"zh", "踢脚"}, {"en", "kick foot"}, {"it", "kick foot"}, {"jp", "kick foot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // A fresh accountant for each language, because the name exists only after a discovery and
        // must be empty before it.
        auto a = make(c.lang);
        EXPECT_FALSE(a->getLastDiscoveredAnimLocalizedName());
        a->playAnimation(KICK_FOOT_FRONT);
        EXPECT_EQ(a->getLastDiscoveredAnimLocalizedName(), c.name);
    }
}

TEST_F(DiscoveryTest, TenthAndTwentiethDiscoveriesUnlockBackgrounds) {
    auto keys = names(20);
    for (int i = 0; i < 9; ++i)
        accountant->playAnimation(keys[i]);
    EXPECT_FALSE(configuration.background_2_unlocked);
    accountant->playAnimation(keys[9]);
    EXPECT_TRUE(configuration.background_2_unlocked);
    EXPECT_EQ(configuration.background, "anim_background_02");
    EXPECT_TRUE(documents.exists("vellomi.conf"));
    EXPECT_TRUE(logged("[discovery accountant] background 2 unlocked"));
    EXPECT_NE(analytics().find("background 2 unlocked"), std::string::npos);
    // The unlocking itself is immediate, while the notice follows 1000 ms later; 999 and 1 ms pin
    // that delay.
    machine.wait(999);
    EXPECT_EQ(unlockNotices, 0);
    machine.wait(1);
    EXPECT_EQ(unlockNotices, 1);

    // Indices 10 to 19 are the eleventh to twentieth discoveries, so the last pass of the loop is
    // the one that unlocks background 3.
    for (int i = 10; i < 20; ++i)
        accountant->playAnimation(keys[i]);
    EXPECT_TRUE(configuration.background_3_unlocked);
    EXPECT_EQ(configuration.background, "anim_background_03");
    machine.wait(1000);
    EXPECT_EQ(unlockNotices, 2);
}

TEST_F(DiscoveryTest, AnUnlockedBackgroundIsNotUnlockedAgain) {
    // The flag is set while another background is selected. Ten discoveries must then leave that
    // selection alone, which they would replace if the flag were ignored.
    configuration.background_2_unlocked = true;
    configuration.background = "anim_background_01";
    for (const auto& key : names(10))
        accountant->playAnimation(key);
    EXPECT_EQ(configuration.background, "anim_background_01");
    EXPECT_FALSE(logged("[discovery accountant] background 2 unlocked"));
    machine.wait(2000);
    EXPECT_EQ(unlockNotices, 0);
}

TEST_F(DiscoveryTest, TheLastDiscoveryWinsOnce) {
    for (const auto& key : names(26))
        accountant->playAnimation(key);
    EXPECT_TRUE(logged("[discovery accountant] all interactions discovered"));
    EXPECT_NE(analytics().find("win game (all discovered)"), std::string::npos);
    machine.wait(1000);
    // The braces make a list of one element with the value false: a single win, not forced.
    // Replaying a known animation afterwards must not add a second.
    EXPECT_EQ(wins, std::vector<bool>{false});
    accountant->playAnimation(PUNCH_FACE_FRONT);
    machine.wait(2000);
    EXPECT_EQ(wins.size(), 1u);
}

TEST_F(DiscoveryTest, ProgressSurvivesSaveAndLoad) {
    accountant->playAnimation(KICK_FOOT_FRONT);
    accountant->playAnimation(NAUSEA_FRONT);
    accountant->saveState(123456.789);
    // The run time comes first, then one key per line. The nausea animation is saved under the key
    // of its group, which is what loading looks up.
    EXPECT_EQ(documents.read("save.dat"),
              "123456.789\nanim_kick_foot_front\nanim_shaking_short_long\n");
    EXPECT_EQ(machine.trace.lines.back(), "@0.0 save save.dat");

    auto restored = make();
    EXPECT_DOUBLE_EQ(restored->loadState(), 123456.789);
    EXPECT_EQ(restored->getDiscoveredCount(), 2);
    EXPECT_TRUE(restored->discovered.at(KICK_FOOT_FRONT));
    EXPECT_FALSE(restored->balloonImg);  // silently
}

TEST_F(DiscoveryTest, LoadingReadsOnlyWhatItKnows) {
    struct Case {
        const char* content;
        double runTime;
        int count;
    };
    // The first line counts as run time only if all of it is a finite number, so "12x" and "nan"
    // give 0 while "2.5e3" gives 2500. A bad first line does not stop the names after it from
    // being read, and a repeated name counts once.
    const Case cases[] = {
        {"", 0, 0},
        {"1500\n", 1500, 0},
        {"1500\npunch face\nkick foot\n", 1500, 0},  // display names are no keys
        {"abc\nanim_kick_foot_front\n", 0, 1},
        {"12x\nanim_kick_foot_front\nanim_kick_foot_front\n", 0, 1},
        {"nan\n", 0, 0},
        {"2.5e3\nanim_punch_face_front", 2500, 1},  // no final line feed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        documents.write("save.dat", c.content);
        auto a = make();
        EXPECT_DOUBLE_EQ(a->loadState(), c.runTime);
        EXPECT_EQ(a->getDiscoveredCount(), c.count);
    }
    std::filesystem::remove(documents.file("save.dat"));
    EXPECT_DOUBLE_EQ(make()->loadState(), 0);
}

TEST_F(DiscoveryTest, AHugeProgressFileIsReadOnlyUpToItsCap) {
    // 100 MB, most of it a hole, with a name at its end.
    documents.write("save.dat", "1500\nanim_kick_foot_front\n");
    {
        // Opening with std::ios::in keeps the existing content; an output stream without it would
        // truncate the file and lose the two lines at its head. Writing after the seek leaves the
        // gap unwritten, and the second name lands far beyond the 65536 bytes that are read.
        std::ofstream out(documents.file("save.dat"), std::ios::binary | std::ios::in);
        out.seekp(100 * 1024 * 1024);
        out << "\nanim_press_flat_front\n";
    }
    auto a = make();
    EXPECT_DOUBLE_EQ(a->loadState(), 1500);
    EXPECT_EQ(a->getDiscoveredCount(), 1);
    EXPECT_TRUE(a->discovered.at(KICK_FOOT_FRONT));
    EXPECT_TRUE(
        logged("[discovery accountant] error while loading save.dat: file longer than "
               "65536 bytes, the rest is not read"));
}

TEST_F(DiscoveryTest, Restoring26NamesIsSilent) {
    std::string content = "99\n";
    for (const auto& key : names(26))
        content += key + "\n";
    documents.write("save.dat", content);
    auto restored = make();
    EXPECT_DOUBLE_EQ(restored->loadState(), 99);
    EXPECT_EQ(restored->getDiscoveredCount(), 26);
    EXPECT_TRUE(logged("[discovery accountant] all interactions discovered"));
    // The backgrounds whose flags were still off are unlocked, but no win and no events.
    EXPECT_TRUE(configuration.background_3_unlocked);
    // Longer than the 1000 ms after which a win in play is announced, so a notice started by the
    // loading would have arrived.
    machine.wait(5000);
    EXPECT_TRUE(wins.empty());
    EXPECT_EQ(analytics().find("win game"), std::string::npos);
    EXPECT_EQ(analytics().find("discovered: "), std::string::npos);
    EXPECT_FALSE(restored->balloonImg);
}

TEST_F(DiscoveryTest, PurgeLeavesAnEmptyFile) {
    accountant->playAnimation(KICK_FOOT_FRONT);
    accountant->saveState(10);
    accountant->purgeState();
    EXPECT_TRUE(documents.exists("save.dat"));
    // The file is emptied rather than removed, so both its existence and its content are checked.
    EXPECT_EQ(documents.read("save.dat"), "");
}

TEST_F(DiscoveryTest, ResetTurnsTheCoinsOffLatestFirst) {
    for (const auto& key : names(3))
        accountant->playAnimation(key);
    int done = 0;
    accountant->reset([&] { ++done; });
    // The record is cleared at once, while the coins go out one by one on the clock; the steps
    // below follow them.
    EXPECT_EQ(accountant->getDiscoveredCount(), 0);
    EXPECT_EQ(accountant->progressMarkerIndex, 1);
    struct Step {
        double at;
        int on;
        int done;
    };
    // The times are absolute, counted from a clock still at 0. One coin goes out every 32 ms, at
    // 32, 64 and 96, and the callback comes with the last of them, not before.
    for (const Step& s :
         {Step{31, 3, 0}, Step{32, 2, 0}, Step{64, 1, 0}, Step{95, 1, 0}, Step{96, 0, 1}}) {
        machine.wait(s.at - machine.engine.now());
        SCOPED_TRACE(s.at);
        EXPECT_EQ(coinsOn(), s.on);
        EXPECT_EQ(done, s.done);
    }
    EXPECT_TRUE(accountant->progressMarker[2]->path().ends_with("coin_off.png"));
    // Discoveries start over.
    accountant->playAnimation(names(1)[0]);
    EXPECT_EQ(accountant->getDiscoveredCount(), 1);

    auto fresh = make();
    int freshDone = 0;
    fresh->reset([&] { ++freshDone; });
    EXPECT_EQ(freshDone, 1);  // nothing to take back: at once
}

TEST_F(DiscoveryTest, ASecondBalloonRestartsTheFades) {
    accountant->showBalloon(100, 300);
    int first = accountant->lastBalloonOkImgIndex;
    machine.wait(1000);
    // Show until another "ok" picture is picked; the previous one vanishes at once.
    int second = first;
    // The picture is picked at random and may repeat, so the balloon is shown until the pick
    // differs. The clock stands still meanwhile, so all of these calls happen at 1000 ms.
    for (int i = 0; i < 50 && second == first; ++i) {
        accountant->showBalloon(100, 300);
        second = accountant->lastBalloonOkImgIndex;
    }
    ASSERT_NE(second, first);
    EXPECT_DOUBLE_EQ(accountant->balloonOkImgList.at(first)->alpha, 0);
    EXPECT_DOUBLE_EQ(accountant->balloonOkImgList.at(second)->alpha, 1);
    EXPECT_DOUBLE_EQ(accountant->balloonImg->alpha, 1);
    // The first fade was due at 1500 ms and the restarted one is due at 1000 + 1500 = 2500. At
    // 2400 a balloon that is still opaque shows that the old timer was dropped.
    machine.wait(1400);  // the fade of the first balloon would have begun by now
    EXPECT_DOUBLE_EQ(accountant->balloonImg->alpha, 1);
}

TEST_F(DiscoveryTest, RotationTurnsTheOkPicturesOnly) {
    accountant->showBalloon(100, 300);
    accountant->rotate(90);
    EXPECT_DOUBLE_EQ(accountant->rotation, 90);
    EXPECT_DOUBLE_EQ(accountant->balloonOkImgList.at(accountant->lastBalloonOkImgIndex)->rotation,
                     90);
    EXPECT_DOUBLE_EQ(accountant->balloonImg->rotation, 0);
    // A picture shown after the rotation has to take over the stored angle, whichever one is
    // picked.
    accountant->showBalloon(100, 300);
    EXPECT_DOUBLE_EQ(accountant->balloonOkImgList.at(accountant->lastBalloonOkImgIndex)->rotation,
                     90);
}

TEST_F(DiscoveryTest, DestroyRemovesEveryPicture) {
    accountant->playAnimation(KICK_FOOT_FRONT);
    accountant->destroy();
    EXPECT_EQ(panel->numChildren(), 0u);
    // The discovery has just started the fades and the aura, so their timers would all fall due
    // within this wait.
    machine.wait(5000);  // no fade or timer reaches the destroyed record
    EXPECT_EQ(panel->numChildren(), 0u);
}

}  // namespace
}  // namespace dz
