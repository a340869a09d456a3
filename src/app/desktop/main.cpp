// dezevod: the game in a desktop window (see --help and docs/desktop.md).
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
#include "shell/application.h"

int main(int argc, char** argv) {
    QElapsedTimer startup;
    startup.start();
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
    if (options->version) {
        std::puts(dz::app::versionLine("dezevod").c_str());
        return 0;
    }

    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName("Dezevod");
    QCoreApplication::setApplicationName("Dezevod");
    QGuiApplication::setDesktopFileName(DZ_APP_ID);

    QString documents = options->documents
                            ? QString::fromStdString(*options->documents)
                            : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (documents.isEmpty() || !QDir().mkpath(documents)) {
        std::fprintf(stderr, "cannot create documents folder %s\n", qPrintable(documents));
        return 1;
    }
    std::unique_ptr<std::ofstream> recordFile;
    std::unique_ptr<dz::qt::Recorder> recorder;
    if (options->record) {
        recordFile = std::make_unique<std::ofstream>(*options->record);
        if (!*recordFile) {
            std::fprintf(stderr, "cannot write %s\n", options->record->c_str());
            return 1;
        }
        recorder = std::make_unique<dz::qt::Recorder>(*recordFile);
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
    if (!desktop.mixer.isOpen())
        std::fprintf(stderr, "no sound: %s\n", desktop.mixer.openError().c_str());

    int status = 0;
    {
        dz::qt::GameWindow window(machine, recorder.get());
        // Asked to stop by the system, or without a display, the game ends as by its window.
        dz::desktop::SignalWatch stopRequests([&window](int) { window.close(); });
        dz::desktop::ExitGuard displayLoss([&window] { window.endGame(); });
        dz::desktop::WindowSound sound(desktop.mixer, window, [&window] { window.view().shake(); });
        if (options->timing) {
            window.setFirstFrameHook([&startup] {
                std::fprintf(stderr, "first frame after %.1f ms\n", startup.nsecsElapsed() / 1e6);
            });
        }
        machine.exitHandler.setBeforeExit([&](int) {
            if (recorder)
                recorder->end(machine.engine.now());
        });
        dz::Application app(machine.platform());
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
        app.start();
        window.startClock();
        window.show();
        status = qapp.exec();
    }
    return status;
}
