/*
 * Wires the mixer, the HTTP client and the Qt backend together, and routes the mixer's wake-ups to
 * the window's thread.
 */
#include "app/desktop/desktop_platform.h"

#include <QMetaObject>
#include <utility>

namespace dz::desktop {

// qt receives references to mixer and http, so both must stay declared before it.
DesktopPlatform::DesktopPlatform(const qt::QtPlatformOptions& options) : qt(options, mixer, http) {}

WindowSound::WindowSound(LateMixer& mixer, qt::GameWindow& window, std::function<void()> shake)
    : mixer_(mixer) {
    mixer_.setVibrationHandler(std::move(shake));
    mixer_.setWakeUp([&mixer, &window] {
        // Always queued, so a report never runs inside the mixer call that caused it.
        QMetaObject::invokeMethod(
            &window, [&mixer, &window] { window.deliver([&mixer] { mixer.deliverEnds(); }); },
            Qt::QueuedConnection);
    });
}

WindowSound::~WindowSound() {
    mixer_.setWakeUp(nullptr);
    mixer_.setVibrationHandler(nullptr);
}

}  // namespace dz::desktop
