#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/qt/delivery.h"
#include "platform/services.h"

class QWidget;

namespace dz {
class Engine;
}

namespace dz::qt {

// A modal message box; the answer comes later on the event loop, never inside `show`.
class QtAlert : public Alert {
  public:
    void setParent(QWidget* parent) { parent_ = parent; }
    void setDelivery(Delivery delivery) { delivery_ = std::move(delivery); }
    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons,
              std::function<void(int button)> onAnswer) override;

  private:
    QWidget* parent_ = nullptr;
    Delivery delivery_;
};

class QtLinks : public LinkOpener {
  public:
    void openUrl(const std::string& url) override;
};

class QtDevice : public DeviceInfo {
  public:
    // `language` empty: the system's user-interface language.
    QtDevice(std::string platformName, std::string language);
    std::string platformName() const override { return platform_; }
    std::string environment() const override { return simulator ? "simulator" : "device"; }
    bool simulator = false;
    std::string deviceId() const override { return id_; }
    std::string name() const override { return name_; }
    std::string architecture() const override { return architecture_; }
    std::string language() const override { return language_; }

  private:
    std::string platform_, id_, name_, architecture_, language_;
};

class QtClock : public WallClock {
  public:
    LocalTime localTime() const override;
    std::int64_t epochSeconds() const override;
    // From now on the clock runs on the engine's time from the whole second it reads now, and
    // counts seconds from the local time read as UTC, as the headless runner's clock does: a
    // recorded game then draws the same wall-clock seeds when it is replayed.
    void followEngine(const Engine& engine);
    // The same from the given local time instead of the present one.
    void followEngine(const Engine& engine, const LocalTime& start);

  private:
    const Engine* engine_ = nullptr;
    std::int64_t baseEpoch_ = 0;
    double baseMs_ = 0;
};

class StdoutConsole : public Console {
  public:
    void line(const std::string& text) override;
};

// Ends the Qt event loop with the code once the current event is done.
class QtExit : public ExitHandler {
  public:
    void exit(int code) override;
    void setBeforeExit(std::function<void(int)> hook) { beforeExit_ = std::move(hook); }

  private:
    std::function<void(int)> beforeExit_;
};

}  // namespace dz::qt
