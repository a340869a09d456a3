#pragma once

#include <QDockWidget>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/damage.h"
#include "platform/qt/frame_times.h"
#include "platform/qt/motion_simulator.h"
#include "platform/qt/real_accelerometer.h"

namespace dz::qt {

class GameView;
class MotionPanel;
class QtPlatform;
class Recorder;

// The desktop phone: the screen, the Device menu, the motion panel, and the loop that drives the
// engine from the real clock on each refresh of the display.
class GameWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `recorder` may be null; it must outlive the window.
    GameWindow(QtPlatform& machine, Recorder* recorder, QWidget* parent = nullptr);
    ~GameWindow() override;

    // Starts the clock: engine time 0 is now. Call right before the game's start-up.
    void startClock();
    // The real time on that clock, in ms, to the microsecond: the engine's time catches up with it
    // on each wake and before each input.
    double elapsedMs() const;
    // Called once the first frame has been drawn.
    void setFirstFrameHook(std::function<void()> hook);
    // Called once the first frame is on the screen and the window has made what could wait:
    // the real accelerometer and the motion panel. The program opens its sound here.
    void setStartupDoneHook(std::function<void()> hook) { startupDone_ = std::move(hook); }
    GameView& view() { return *view_; }
    // Input from elsewhere than the window (a replayed game), handled and recorded as the
    // window's own. Once samples come in, the motion simulator's are not dispatched.
    void injectTouch(const TouchEvent& e);
    void injectAccel(const AccelSample& s);
    // Runs game code that reaches it from elsewhere than the window (a sound's end) as the
    // window's own input: at the time it comes, drawn with the next frame.
    void deliver(const std::function<void()>& call);
    // Measures every frame's update and paint into `times` (null: not).
    void setFrameTimes(FrameTimes* times);
    MotionSimulator& motion() { return motion_; }
    void sendMemoryWarning();
    // Ends the game as closing the window does (the exit event, which saves, and the end of the
    // recording) without touching the window, so that it also serves when the display is gone.
    // Only the first call acts.
    void endGame();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void finishStartup();
    void wake();
    // Wakes at `at` on the window's clock (at once when that has passed).
    void sleepUntil(double at);
    // Drops the frames of a wake that came much later than planned.
    void skipStall(double now);
    // Brings the engine's clock to `now`, running what was due, unless the game is suspended or
    // over.
    void catchUp(double now);
    // After input handled between wakes: the next frame draws what it changed.
    void wakeForInput();
    double samplePeriod() const;
    // Whether samples come from the real sensor: there is one, and the player has not steered
    // the simulated phone.
    bool readsSensor() const;
    // Whether the next motion samples may be taken late, on the next wake: the simulated phone
    // lies still, so they read the same whenever they are taken.
    bool samplesCanWait() const;
    // Takes the motion samples due by `now`, each at its own time.
    void takeSamples(double now);
    void beforeMotion();
    void sampleMotion(double at);
    void dispatchAccel(const AccelSample& s);
    void suspend();
    void resume();

    QtPlatform& machine_;
    Recorder* recorder_;
    MotionSimulator motion_;
    std::unique_ptr<RealAccelerometer> sensor_;
    GameView* view_;
    MotionPanel* panel_ = nullptr;
    QDockWidget* dock_ = nullptr;
    std::function<void()> firstFrame_;
    std::function<void()> startupDone_;
    QElapsedTimer clock_;
    QTimer wakeTimer_;
    double wakeAt_ = 0;  // when the loop planned to wake
    double sampleDue_ = 0;
    bool inputPending_ = false;
    double lastSample_ = 0;
    double lastSweep_ = 0;
    DamageTracker damage_;
    FrameTimes* frameTimes_ = nullptr;
    bool injectedMotion_ = false;
    std::uint64_t drawnRevision_ = 0;
    bool suspended_ = false;
    bool exited_ = false;
};

}  // namespace dz::qt
