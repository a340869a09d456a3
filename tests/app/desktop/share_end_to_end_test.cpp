// The desktop program against the real share service: the picture button, a message typed into
// the real message page, Send, and the photo with its message in the service's gallery.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <functional>

#include "app/desktop/desktop_platform.h"
#include "platform/qt/game_view.h"
#include "platform/qt/game_window.h"
#include "shell/application.h"

namespace dz::qt {
namespace {

// Keeps what the game writes to its console, so that the test can wait for a step to be reported.
// A match is on a whole line, not on a part of one.
struct Lines : Console {
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
    bool has(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

// Polls about every 10 ms and runs the Qt event loop in between: the window, the game and the web
// page live in this process and would stand still if the test merely slept. Only the pauses count
// towards the limit, so 20000 means 2000 of them, and a slow condition makes the real wait longer.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) {
            return true;
        }
        QTest::qWait(10);
    }
    // One last look, for a condition that came true during the final pause.
    return done();
}

// Turns a point of the game's content into a widget position. The letterbox answers in device
// pixels while QTest takes logical ones, hence the division: at a pixel ratio of 2, a surface x of
// 300 becomes 150.
QPoint onView(GameView& view, double x, double y) {
    Point s = view.letterbox().toSurface({x, y});
    double dpr = view.devicePixelRatioF();
    return QPoint(static_cast<int>(s.x / dpr), static_cast<int>(s.y / dpr));
}

// Holds the button for 60 ms with the event loop running, so that press and release do not arrive
// back to back.
void click(GameView& view, double x, double y) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, onView(view, x, y));
    QTest::qWait(60);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, onView(view, x, y));
}

// dezevod-share on a free loopback port with a fresh data folder, for the test's length.
class ShareService {
  public:
    // Port 0 lets the system choose a free port, which is then read from the line the service
    // prints. The constructor returns once the port is known, the process has ended or the wait
    // runs out.
    explicit ShareService(const QString& data) {
        process_.start(DZ_SHARE_SERVICE, {"--listen", "127.0.0.1:0", "--data", data});
        QRegularExpression listening("listening on http://127\\.0\\.0\\.1:(\\d+)/");
        waitFor([&] {
            // Gathered across reads, since the line may arrive in pieces.
            output_ += process_.readAllStandardOutput();
            auto match = listening.match(QString::fromUtf8(output_));
            if (match.hasMatch()) {
                port = match.captured(1).toInt();
            }
            // A service that fails at once ends the wait here instead of using up the full 20
            // seconds.
            return port != 0 || process_.state() == QProcess::NotRunning;
        });
    }
    ~ShareService() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    // Stays 0 if no address was announced, which the test checks before going on.
    int port = 0;

  private:
    QProcess process_;
    QByteArray output_;
};

TEST(ShareEndToEnd, APhotoTakenInTheWindowShowsInTheGalleryWithItsMessage) {
    QTemporaryDir documents, data;
    // Declared after the folders and so destroyed before them: the service has been told to stop
    // before its data folder is removed.
    ShareService service(data.path());
    ASSERT_NE(service.port, 0) << "the share service did not start";

    // A player who has seen the intro: the start screen's Resume leads into the game.
    QFile conf(documents.filePath("vellomi.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("configuration.intro_shown=true\nconfiguration.highlight_screenshot_button=false\n");
    conf.close();

    Lines console;
    QtPlatformOptions options;
    options.assets = DZ_ASSET_DIR;
    options.documents = documents.path().toStdString();
    options.language = "en";
    options.console = &console;
    desktop::DesktopPlatform desktop(options);
    QtPlatform& machine = desktop.qt;
    {
        // This scope takes down the game, then the sound, then the window, while the platform they
        // use is still alive.
        GameWindow window(machine, nullptr);
        desktop::WindowSound sound(desktop.mixer, window, [] {});
        Application app(machine.platform());
        app.globals().WEB_SERVICE_HOST = "http://127.0.0.1:" + std::to_string(service.port);
        app.start();
        window.startClock();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(500);
        GameView& view = window.view();
        click(view, 250, 445);  // Resume
        QTest::qWait(1500);

        click(view, 160, 401);  // the picture button
        ASSERT_TRUE(waitFor([&] { return machine.webView.isOpen(); })) << "no message page";
        auto* page = qobject_cast<QWebEngineView*>(machine.webView.pageWidget());
        ASSERT_TRUE(page);
        // The page answers a script later, through the callback, so each try waits for its answer
        // and the outer wait asks again until the message field exists.
        ASSERT_TRUE(waitFor([&] {
            bool ready = false, done = false;
            page->page()->runJavaScript("!!document.getElementById('message')",
                                        [&](const QVariant& v) {
                                            ready = v.toBool();
                                            done = true;
                                        });
            waitFor([&] { return done; }, 2000);
            return ready;
        })) << "the message page did not load";
        page->page()->runJavaScript("document.getElementById('message').focus();");
        QTest::qWait(200);
        // The web view hands its focus to an inner widget that takes the keyboard input, so the
        // keys go there when there is one.
        QWidget* keys = page->focusProxy() ? page->focusProxy() : page;
        QTest::keyClicks(keys, "Hello from the window");
        QTest::keyClick(keys, Qt::Key_Return);
        QTest::keyClicks(keys, "two & more");
        QTest::qWait(200);
        page->page()->runJavaScript("document.getElementById('submit').click();");
        ASSERT_TRUE(waitFor([&] {
            // The console shows the line break as a backslash and an n; the gallery below has a
            // real one.
            return console.has(
                "[screenshot view] message to post = 'Hello from the window\\ntwo & "
                "more'");
        })) << "the message did not reach the game";

        // The accounts page says it is ready; then Send, below it.
        ASSERT_TRUE(waitFor([&] {
            return console.has(
                "[sns confirm view] load view with URL=html/confirm_accounts_en.html"
                "?cid=" +
                app.globals().DEVICE_ID);
        }));
        QTest::qWait(1500);
        click(view, SNS_BUTTON_SEND_X, SNS_BUTTON_Y);
        ASSERT_TRUE(waitFor([&] {
            return console.has("[screenshot controller] upload successful");
        })) << "the upload did not succeed";
        QTest::qWait(300);
        click(view, 160, 270);  // OK of the uploaded notice
        QTest::qWait(300);
        window.close();
    }

    httplib::Client client("127.0.0.1", service.port);
    auto gallery = client.Get("/");
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->status, 200);
    // The ampersand must come back escaped for HTML, with the line break kept.
    EXPECT_NE(gallery->body.find("Hello from the window\ntwo &amp; more"), std::string::npos)
        << gallery->body;
    // The data folder started empty, so this is the only photo and its number is 1.
    EXPECT_NE(gallery->body.find("1 photos, 0 win messages"), std::string::npos);
    auto photo = client.Get("/photo/1.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->status, 200);
    // The real capture of the world, 320 by 320 points at the window's scale.
    EXPECT_EQ(photo->body.substr(0, 3), "\xFF\xD8\xFF");
    // The three bytes that open a JPEG would pass the check above by themselves; the size asks for
    // a picture behind them.
    EXPECT_GT(photo->body.size(), 2000u);
}

}  // namespace
}  // namespace dz::qt
