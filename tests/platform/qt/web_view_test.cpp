// The desktop web view in the real browser engine: the settings page of a game on the headless
// machine, clicked through the page's own script, and what it may not load.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "../../support/temp_dir.h"
#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "game/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_web_view.h"
#include "shell/screen_layers.h"

namespace dz::qt {
namespace {

// DZ_BINARY_DIR must be defined by the build as a string literal, since it is joined to "/assets"
// at compile time. Both fixtures read their pages from here.
const std::string GENERATED = DZ_BINARY_DIR "/assets";

// Runs Qt's events until `done`, for at most `ms` of real time.
bool waitFor(const std::function<bool()>& done, int ms = 15000) {
    // Time is counted in slices of 10 ms, so the default of 15000 allows 1500 waits. The condition
    // is tested before the first wait, and one that already holds costs nothing.
    for (int waited = 0; waited < ms; waited += 10) {
        if (done())
            return true;
        QTest::qWait(10);
    }
    // One last look, so that a condition met during the final slice still counts.
    return done();
}

// The page in `view` has finished loading. `spy` watches loadFinished from before the load.
bool waitForLoad(QSignalSpy& spy) {
    // Each entry of the spy holds the arguments of one loadFinished signal, whose first is the
    // success flag. A failed load does not end the wait: a later successful one still can,
    // otherwise the time runs out.
    return waitFor([&spy] {
        return std::any_of(spy.begin(), spy.end(),
                           [](const QList<QVariant>& args) { return args.at(0).toBool(); });
    });
}

// A game on the headless machine whose web view is the desktop's, over a 320 by 480 screen.
class WebViewGame : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, not the order written here: docs_ gives hp
    // its folder, hp gives webView its files, and platform, conf and audio build on those. Moving
    // a declaration can hand a constructor something not yet built.
    WebViewGame()
        : hp(GENERATED, docs_.path()),
          webView(hp.files),
          platform{hp.engine,    hp.pictures,    hp.mixer,   webView,  hp.alert,  hp.capture,
                   hp.http,      hp.links,       hp.device,  hp.files, hp.clock,  hp.random,
                   hp.analytics, hp.exitHandler, hp.console, hp.trace, hp.network},
          conf(hp.files, hp.console),
          audio(conf, platform) {
        globals.userPrefLang = "en";
        globals.DEVICE_ID = "device1";
        globals.layers = createScreenLayers(hp.engine.stage());
        // Unlocks the second background, which the settings test picks. The third is left locked
        // for the same test.
        conf.background_2_unlocked = true;
        conf.highlight_screenshot_button = false;
        // The same size as the game's content, so one content point is one widget pixel and page
        // rectangles can be compared without scaling.
        screen.resize(320, 480);
        screen.show();
        webView.setHost(&screen);
    }
    ~WebViewGame() override {
        // There is no game when the test was skipped or never opened the settings.
        if (game)
            game->destroy();
        // The screen is declared after webView and so is destroyed before it. Detaching here keeps
        // the view from holding a host that is already gone.
        webView.setHost(nullptr);
    }
    void SetUp() override {
        if (!std::filesystem::exists(GENERATED + "/html/configuration_en.html"))
            GTEST_SKIP() << "the asset tree is not generated in this build";
    }

    void tap(double x, double y) {
        // Both halves of the tap carry touch id 1, the same place and the same engine time, so the
        // game sees a press without movement or duration.
        hp.engine.dispatchTouch({1, x, y, TouchPhase::Began, x, y, hp.engine.now()});
        hp.engine.dispatchTouch({1, x, y, TouchPhase::Ended, x, y, hp.engine.now()});
    }
    // Compares whole lines, so the expected text must include the "[configuration view]" prefix.
    bool logged(const std::string& line) const {
        const auto& lines = hp.console.lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Null while no page is shown, so tests assert it after opening. Ask again after the view has
    // closed and reopened instead of keeping the pointer.
    QWebEngineView* page() const { return qobject_cast<QWebEngineView*>(webView.pageWidget()); }

    // The game's settings button, and the settings page shown in the engine.
    void openSettings() {
        game = newGame(platform, globals, conf, audio, {}, false, false);
        game->start();
        tap(116.7, 443);
        ASSERT_TRUE(webView.isOpen());
        ASSERT_TRUE(page());
        // The spy can be attached after the tap that opened the page because no Qt events run in
        // between, and the engine reports the end of a load through the event loop.
        QSignalSpy loads(page(), &QWebEngineView::loadFinished);
        ASSERT_TRUE(waitForLoad(loads)) << "the settings page did not load";
    }
    // Returns before the script has run. Its effects must be awaited with waitFor.
    void run(const QString& script) { page()->page()->runJavaScript(script); }
    // The value of `script` in the page.
    QVariant evaluate(const QString& script) {
        // The engine answers through a callback from the event loop, so this runs events until the
        // answer is in. Without an answer in time the test fails and the value is an invalid
        // QVariant.
        QVariant result;
        bool done = false;
        page()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; })) << script.toStdString();
        return result;
    }

    // Declared first so that the folder outlives everything that may use files in it.
    test::TempDir docs_;
    headless::HeadlessPlatform hp;
    QtWebView webView;
    Platform platform;
    Configuration conf;
    AudioController audio;
    AppGlobals globals;
    QWidget screen;
    std::unique_ptr<Game> game;
};

TEST_F(WebViewGame, TheSettingsPageDrivesTheGameAndOkSavesIt) {
    openSettings();
    EXPECT_TRUE(page()->isVisible());
    // The page covers the top 409 of 480 points, leaving a strip of 71 below it for the game
    // itself.
    EXPECT_EQ(page()->geometry(), QRect(0, 0, 320, 409));

    // Two quick clicks: both commands reach the game.
    run("document.getElementById('soundfx').click(); document.getElementById('soundbg').click();");
    EXPECT_TRUE(waitFor([&] { return !conf.soundfx && !conf.soundbg; }));
    run("document.getElementById('background-meadow').click();");
    EXPECT_TRUE(waitFor([&] { return conf.background == "anim_background_02"; }));
    EXPECT_EQ(game->background->mainTimeline->animationName, "background_02");
    // Setting a slider's value from a script fires no events, so the test sends the two that a
    // user's drag would cause. The page's 75 arrives in the configuration as 0.75.
    run("var s = document.getElementById('mvolume'); s.value = 75;"
        "s.dispatchEvent(new Event('input')); s.dispatchEvent(new Event('change'));");
    EXPECT_TRUE(waitFor([&] { return conf.soundbgvol == 0.75; }));
    // The third background is locked: its tile does nothing.
    run("document.getElementById('background-forest').click();");
    // This click also marks the end of the wait for the locked tile: once the sound is back on,
    // the earlier click on the forest has had its turn, and an unchanged background means it was
    // ignored.
    run("document.getElementById('soundfx').click();");
    EXPECT_TRUE(waitFor([&] { return conf.soundfx; }));
    EXPECT_EQ(conf.background, "anim_background_02");
    EXPECT_TRUE(logged("[configuration view] set soundbg=false"));
    EXPECT_TRUE(logged("[configuration view] set volume=0.75"));
    // Each command reported once, and the page stayed where it was.
    EXPECT_EQ(std::count(hp.console.lines.begin(), hp.console.lines.end(),
                         "[configuration view] listener URL=setting:soundfx=false"),
              1);
    EXPECT_TRUE(page()->url().path().endsWith("/html/configuration_en.html"));

    // OK is drawn by the game and not by the page, so it is tapped through the engine.
    tap(CONF_BUTTON_OK_X, CONF_BUTTON_OK_Y);
    EXPECT_FALSE(webView.isOpen());
    EXPECT_TRUE(logged("[configuration view] save settings"));
    // A fresh configuration over the same files shows that the values were written out, not just
    // held in memory.
    Configuration saved(hp.files, hp.console);
    ASSERT_TRUE(saved.loadConfiguration());
    EXPECT_EQ(saved.background, "anim_background_02");
    EXPECT_EQ(saved.soundbgvol, 0.75);
    EXPECT_TRUE(game->menuBtnEnabled);
}

TEST_F(WebViewGame, TheAccountsPageLeadsBackToTheSettings) {
    openSettings();
    run("document.getElementById('accounts').click();");
    ASSERT_TRUE(waitFor([&] { return !webView.isOpen(); }));
    // Leaving the settings closes the view first. The accounts page is expected only once this
    // delay has passed on the headless machine.
    hp.wait(DISMISS_NATIVE_UI_DELAY);
    ASSERT_TRUE(webView.isOpen());
    QSignalSpy loads(page(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(waitForLoad(loads));
    EXPECT_TRUE(page()->url().path().endsWith("/html/accounts_en.html"));
    run("document.getElementById('back').click();");
    EXPECT_TRUE(waitFor([&] { return page()->url().path().endsWith("/configuration_en.html"); }));
    EXPECT_TRUE(logged("[configuration view] set background=anim_background_01"));
}

TEST_F(WebViewGame, RemoteAndOutsideAddressesAreNotLoaded) {
    openSettings();
    const QUrl settings = page()->url();
    // Gone with the document if anything replaced it.
    run("window.stillHere = 42;");

    // The address imitates a settings command. If its query were obeyed despite the foreign host,
    // the sound effects would go off, which the last check of this test rules out.
    run("location.href = 'https://example.com/configuration_en.html?soundfx=false';");
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_TRUE(waitFor([&] { return !hp.links.opened.empty(); }));
    EXPECT_EQ(hp.links.opened.front(), "https://example.com/configuration_en.html?soundfx=false");
    // The same by way of a clicked link, which reaches the engine as another kind of navigation
    // than a script setting the location.
    run("var a = document.createElement('a'); a.href = 'http://example.com/';"
        "document.body.appendChild(a); a.click();");
    EXPECT_TRUE(waitFor([&] { return hp.links.opened.size() == 2; }));
    run("location.href = 'file:///etc/hostname';");
    EXPECT_TRUE(waitFor(
        [&] { return logged("[configuration view] ERROR: refused URL=file:///etc/hostname"); }));
    // That nothing loads cannot be awaited as a condition, so a wrongly accepted load gets 200 ms
    // to replace the document.
    QTest::qWait(200);
    EXPECT_EQ(evaluate("window.stillHere").toInt(), 42);
    EXPECT_EQ(page()->url(), settings);
    EXPECT_TRUE(conf.soundfx);
}

// The view alone, with the game's answers given by the test.
class QtWebViewTest : public ::testing::Test {
  protected:
    QtWebViewTest() : files(GENERATED, docs_.path()), view(files) {
        // Twice the content's 320 by 480, so every content point covers two widget pixels.
        screen.resize(640, 960);
        screen.show();
        view.setHost(&screen);
    }
    void SetUp() override {
        if (!files.assetExists("html/configuration_en.html"))
            GTEST_SKIP() << "the asset tree is not generated in this build";
    }
    QWebEngineView* page() const { return qobject_cast<QWebEngineView*>(view.pageWidget()); }

    test::TempDir docs_;
    FileSystem files;
    QtWebView view;
    QWidget screen;
};

TEST_F(QtWebViewTest, FollowsTheLetterboxOfItsScreen) {
    view.open({0, 0, 320, 409}, "html/configuration_en.html?cid=1",
              [](const std::string&) { return false; });
    ASSERT_TRUE(page());
    // At a scale of 2 the 320 by 409 points become 640 by 818 pixels.
    EXPECT_EQ(page()->geometry(), QRect(0, 0, 640, 818));
    EXPECT_EQ(page()->zoomFactor(), 2.0);  // a CSS pixel is a content point
    // Wider than the content: bands at the sides.
    screen.resize(1000, 960);
    // The height still limits the scale to 960 / 480 = 2. The content stays 640 wide, and the
    // remaining 360 pixels split into bands of 180.
    EXPECT_TRUE(waitFor([&] { return page()->geometry() == QRect(180, 0, 640, 818); }));
    view.close();
    EXPECT_FALSE(view.isOpen());
    EXPECT_FALSE(view.pageWidget());
}

TEST_F(QtWebViewTest, ALocalPageLoadsOnlyWhenTheGameSaysSo) {
    std::vector<std::string> asked;
    // Captured by reference below, so the test can change the game's answer without reopening the
    // view.
    bool allow = false;
    // The %26 is an encoded ampersand inside the value of v. Decoded too early it would split the
    // value into two parameters, hence the fully encoded comparison further down.
    view.open({0, 0, 320, 409}, "html/configuration_en.html?cid=1&v=a%26b",
              [&](const std::string& url) {
                  asked.push_back(url);
                  return allow;
              });
    ASSERT_TRUE(page());
    QSignalSpy first(page(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(waitForLoad(first));
    EXPECT_TRUE(asked.empty());  // the view's own load is not asked about
    EXPECT_EQ(page()->url().query(QUrl::FullyEncoded), "cid=1&v=a%26b");

    // The relative address resolves against the page's own folder, which is why the game is asked
    // about a path beginning with html/.
    page()->page()->runJavaScript("window.stillHere = 42; location.href = 'accounts_en.html?x=1';");
    ASSERT_TRUE(waitFor([&] { return !asked.empty(); }));
    EXPECT_EQ(asked.front(), "html/accounts_en.html?x=1");  // in the game's terms
    QTest::qWait(200);
    QVariant here;
    bool done = false;
    page()->page()->runJavaScript("window.stillHere", [&](const QVariant& v) {
        here = v;
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(here.toInt(), 42);

    allow = true;
    // A new spy, so that the first page's finished load cannot pass for this one.
    QSignalSpy second(page(), &QWebEngineView::loadFinished);
    page()->page()->runJavaScript("location.href = 'accounts_en.html?x=2';");
    ASSERT_TRUE(waitForLoad(second));
    EXPECT_TRUE(page()->url().path().endsWith("/html/accounts_en.html"));
    EXPECT_EQ(asked.back(), "html/accounts_en.html?x=2");
}

}  // namespace
}  // namespace dz::qt
