// dezevod: the game in a desktop window (see --help and docs/desktop.md).
#include <malloc.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/common/asset_location.h"
#include "app/common/program_version.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/desktop_platform.h"
#include "app/desktop/exit_guard.h"
#include "app/desktop/signal_watch.h"
#include "platform/qt/game_view.h"
#include "platform/qt/game_window.h"
#include "platform/qt/recorder.h"
#include "platform/qt/replayer.h"
#include "shell/application.h"

// Whatever can end the run early is checked before the window is made. Bad options and an unusable
// replay script return 2, a documents folder or record file that cannot be made returns 1, and
// after that the status is the one the event loop gives back.
int main(int argc, char** argv) {
    QElapsedTimer startup;
    // Started before anything else, so the time printed for the first frame also covers the option
    // parsing and the Qt set-up. The reading is in nanoseconds: 250000000 / 1e6 prints as 250.0
    // ms.
    startup.start();
    // Decoded pictures come and go in large blocks, some from the decoding threads: with a fixed
    // threshold those are mapped and given back whole when freed (the default threshold grows
    // with each such block, and freed ones then stay in the heap), and two arenas are enough for
    // a few threads that only decode.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
    // A scan of its own ahead of the parser, so --help works anywhere on the line, even beside
    // options the parser would refuse.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(dz::desktop::DESKTOP_USAGE, stdout);
            return 0;
        }
    }
    std::string error;
    auto options = dz::desktop::parseDesktopOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), dz::desktop::DESKTOP_USAGE);
        return 2;
    }
    // Answered before QApplication exists, so neither this nor --help needs a display.
    if (options->version) {
        std::puts(dz::app::versionLine("dezevod").c_str());
        return 0;
    }

    QApplication qapp(argc, argv);
    // Both names must be set before writableLocation() is asked below, because Qt builds the
    // AppDataLocation path from them.
    QCoreApplication::setOrganizationName("Dezevod");
    QCoreApplication::setApplicationName("Dezevod");
    QGuiApplication::setDesktopFileName(DZ_APP_ID);

    QString documents = options->documents
                            ? QString::fromStdString(*options->documents)
                            : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath() also succeeds when the folder is already there. The path is empty when Qt finds no
    // writable location.
    if (documents.isEmpty() || !QDir().mkpath(documents)) {
        std::fprintf(stderr, "cannot create documents folder %s\n", qPrintable(documents));
        return 1;
    }
    // The stream is declared before the recorder that writes to it, so it is destroyed after it.
    // Both stand outside the inner block and so outlive the window, which gets a plain pointer to
    // the recorder.
    std::unique_ptr<std::ofstream> recordFile;
    std::unique_ptr<dz::qt::Recorder> recorder;
    if (options->record) {
        // Opening for output empties a file that already exists.
        recordFile = std::make_unique<std::ofstream>(*options->record);
        if (!*recordFile) {
            std::fprintf(stderr, "cannot write %s\n", options->record->c_str());
            return 1;
        }
        recorder = std::make_unique<dz::qt::Recorder>(*recordFile);
    }

    // Stays empty when no replay was asked for. The script is parsed whole before any window
    // opens, and a file that cannot be opened ends the run just like one that does not parse.
    std::optional<std::vector<dz::qt::Replayer::Step>> replay;
    double replayEnd = 0;
    if (options->replay) {
        std::ifstream script(*options->replay);
        replay = script ? dz::qt::Replayer::parse(script, replayEnd, error) : std::nullopt;
        if (!replay) {
            std::fprintf(stderr, "cannot replay %s %s\n", options->replay->c_str(), error.c_str());
            return 2;
        }
    }

    dz::qt::QtPlatformOptions platformOptions;
    platformOptions.assets =
        options->assets ? *options->assets : dz::app::defaultAssetDir(argv[0]).string();
    platformOptions.documents = documents.toStdString();
    platformOptions.platformName = options->platform;
    platformOptions.simulator = options->simulator;
    platformOptions.feedListen = options->feedListen;
    platformOptions.touchPort = options->touchPort;
    platformOptions.accelPort = options->accelPort;
    platformOptions.language = options->language;
    dz::desktop::DesktopPlatform desktop(platformOptions);
    dz::qt::QtPlatform& machine = desktop.qt;

    // Kept outside the block so that the game, the window and their helpers are destroyed before
    // main returns, while the platform, the recorder and the QApplication still exist.
    int status = 0;
    {
        // The recorder pointer is null when nothing is recorded.
        dz::qt::GameWindow window(machine, recorder.get());
        // Asked to stop by the system, or without a display, the game ends as by its window.
        dz::desktop::SignalWatch stopRequests([&window](int) { window.close(); });
        dz::desktop::ExitGuard displayLoss([&window] { window.endGame(); });
        dz::desktop::WindowSound sound(desktop.mixer, window, [&window] { window.view().shake(); });
        dz::qt::FrameTimes frameTimes;
        if (options->timing) {
            window.setFirstFrameHook([&startup] {
                std::fprintf(stderr, "first frame after %.1f ms\n", startup.nsecsElapsed() / 1e6);
            });
            window.setFrameTimes(&frameTimes);
        }
        // The sound device and the music wait until the first frame is on the screen.
        window.setStartupDoneHook([&desktop] {
            desktop.mixer.open();
            if (!desktop.mixer.isOpen())
                std::fprintf(stderr, "no sound: %s\n", desktop.mixer.openError().c_str());
        });
        // The recording is ended from the exit hook, stamped with the engine's time at that
        // moment. The hook refers only to the recorder and the machine, which both outlive this
        // block.
        machine.exitHandler.setBeforeExit([&](int) {
            if (recorder)
                recorder->end(machine.engine.now());
        });
        dz::Application app(machine.platform());
        // A start time from the options wins over recording. With neither, the clock is left as
        // the platform set it up. This has to be settled before recorder->begin(), which is given
        // the local time, and before the game starts.
        if (options->clock) {
            const dz::desktop::ClockStart& c = *options->clock;
            machine.clock.followEngine(machine.engine,
                                       {c.year, c.month, c.day, c.hour, c.minute, c.second});
        } else if (recorder) {
            machine.clock.followEngine(machine.engine);
        }
        if (recorder) {
            recorder->begin(machine.device, machine.clock.localTime());
            // What the feeds read is input as much as a touch of the window is.
            machine.network.setDatagramObserver([&](int port, const std::string& text) {
                recorder->datagram(machine.engine.now(), port, text);
            });
        }
        // The recorder and its datagram observer are in place by now, so input that arrives from
        // the start on is not missed.
        app.start();
        window.startClock();
        window.show();
        // Declared after the window, so it is destroyed first: its sinks hold references to the
        // window.
        std::unique_ptr<dz::qt::Replayer> replayer;
        if (replay) {
            replayer = std::make_unique<dz::qt::Replayer>(
                std::move(*replay), replayEnd,
                dz::qt::Replayer::Sinks{
                    [&window] { return window.elapsedMs(); },
                    [&window](const dz::TouchEvent& e) { window.injectTouch(e); },
                    [&window](const dz::AccelSample& s) { window.injectAccel(s); },
                    [&window] { window.close(); }});
            replayer->start();
        }
        // Blocks until the application quits; the frame times are complete only then, and the
        // report is read while frameTimes is still alive.
        status = qapp.exec();
        if (options->timing)
            std::fputs(frameTimes.report().c_str(), stderr);
    }
    return status;
}
