#include "platform/qt/game_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>

#include "platform/qt/game_view.h"
#include "platform/qt/motion_panel.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/recorder.h"

namespace dz::qt {

namespace {

// A wake this much later than it was due is a stall (a busy machine, a debugger): its frames are
// dropped rather than run in a burst. So are the frames of a suspension.
constexpr double STALL_MS = 250;
// The longest sleep: whatever reaches the game without going through the window is drawn within
// it.
constexpr double MAX_SLEEP_MS = 100;
constexpr double TILT_STEP = 5;
// How often the decodes of pictures the game has let go are forgotten.
constexpr double SWEEP_MS = 2000;
// Pictures let go are kept this many sweeps after their last load: the frames of an animation
// that plays on (his breathing) are not decoded again on every round.
constexpr int KEPT_SWEEPS = 5;

}  // namespace

GameWindow::GameWindow(QtPlatform& machine, Recorder* recorder, QWidget* parent)
    : QMainWindow(parent), machine_(machine), recorder_(recorder), damage_(machine.engine.stage()) {
    damage_.setTextMeasure(&Renderer::textBounds);
    damage_.setPicturePlacement([this](const Picture& picture, const Affine& transform) {
        return machine_.renderer.placement(picture, transform);
    });
    damage_.setPictureReach(&Renderer::turnedReach);
    damage_.setPictureArea(&Renderer::shownArea);
    setWindowTitle("Dezevod");
    view_ = new GameView(machine_.engine, machine_.renderer, motion_, this);
    damage_.setCoverTest([this](const Picture& picture, const Affine& transform, const Rect& area) {
        return view_->hides(picture, transform, area);
    });
    setCentralWidget(view_);
    view_->setFocus();  // the finger and shake keys are read there
    view_->setTouchSink([this](const TouchEvent& e) { injectTouch(e); });
    // What the first frame does not need waits until it is on the screen.
    view_->setFirstFrameHook([this] {
        if (firstFrame_)
            firstFrame_();
        QTimer::singleShot(0, this, &GameWindow::finishStartup);
    });
    // Opened at the game's own size, pictures land one to one on the device pixels (their dense
    // twins on a 2x screen): no scaled copies to make on the event thread, nor to keep. The menu
    // bar comes after the first frame: its words alone would load the fonts before it.
    resize(static_cast<int>(CONTENT_WIDTH), static_cast<int>(CONTENT_HEIGHT));
    // Laid out now, the view knows its scale before the game loads its first pictures, which
    // then decode with their copies for it.
    if (layout())
        layout()->activate();
    view_->updateLetterbox();

    machine_.alert.setParent(this);
    machine_.webView.setHost(view_);
    auto delivery = [this](const std::function<void()>& call) { deliver(call); };
    machine_.alert.setDelivery(delivery);
    machine_.webView.setDelivery(delivery);
    motion_.setBeforeMove([this] { beforeMotion(); });
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    wakeTimer_.setSingleShot(true);
    connect(&wakeTimer_, &QTimer::timeout, this, &GameWindow::wake);
}

GameWindow::~GameWindow() {
    machine_.webView.setDelivery(nullptr);
    machine_.webView.setHost(nullptr);
    machine_.alert.setDelivery(nullptr);
    machine_.alert.setParent(nullptr);
}

void GameWindow::buildMenu() {
    QMenu* device = menuBar()->addMenu("&Device");
    auto add = [this, device](const QString& label, const QKeySequence& key, auto action) {
        auto* a = device->addAction(label);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);  // still reached in full screen, where the menu bar is hidden
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    add("Turn left", QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { motion_.turnQuarter(-1); });
    add("Turn right", QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { motion_.turnQuarter(1); });
    add("Upside down", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { motion_.upsideDown(); });
    add("Upright", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { motion_.upright(); });
    add("Face up", QKeySequence(Qt::Key_U), [this] { motion_.faceUp(); });
    add("Face down", QKeySequence(Qt::Key_D), [this] { motion_.faceDown(); });
    add("Tilt left", QKeySequence(Qt::Key_Left), [this] { motion_.tilt(-TILT_STEP, 0); });
    add("Tilt right", QKeySequence(Qt::Key_Right), [this] { motion_.tilt(TILT_STEP, 0); });
    add("Lean back", QKeySequence(Qt::Key_Up), [this] { motion_.tilt(0, TILT_STEP); });
    add("Lean forward", QKeySequence(Qt::Key_Down), [this] { motion_.tilt(0, -TILT_STEP); });
    add("Swing side to side", QKeySequence(Qt::Key_W), [this] { motion_.swing(); });
    add("Flick in landscape", QKeySequence(Qt::Key_K), [this] { motion_.flick(); });
    device->addSeparator();
    add("Low-memory warning", QKeySequence(Qt::CTRL | Qt::Key_M), [this] { sendMemoryWarning(); });
    QMenu* view = menuBar()->addMenu("&View");
    auto* panel = view->addAction("Motion panel");
    panel->setShortcut(QKeySequence(Qt::Key_F2));
    addAction(panel);
    connect(panel, &QAction::triggered, this, [this] {
        if (dock_)
            dock_->setVisible(!dock_->isVisible());
    });
    auto* full = view->addAction("Full screen");
    full->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(full);
    connect(full, &QAction::triggered, this, [this] {
        bool on = !isFullScreen();
        menuBar()->setVisible(!on);
        on ? showFullScreen() : showNormal();
    });
    auto* help = view->addAction("Help");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help);
    connect(help, &QAction::triggered, this, [this] { view_->toggleHelp(); });
}

void GameWindow::injectTouch(const TouchEvent& e) {
    if (suspended_ || exited_)
        return;
    catchUp(elapsedMs());
    if (recorder_)
        recorder_->touch(machine_.engine.now(), e);
    machine_.engine.dispatchTouch(e);
    wakeForInput();
}

void GameWindow::injectAccel(const AccelSample& s) {
    injectedMotion_ = true;
    if (suspended_ || exited_)
        return;
    catchUp(elapsedMs());
    dispatchAccel(s);
    wakeForInput();
}

void GameWindow::dispatchAccel(const AccelSample& s) {
    if (recorder_)
        recorder_->accel(machine_.engine.now(), s);
    machine_.engine.dispatchAccelerometer(s);
}

void GameWindow::deliver(const std::function<void()>& call) {
    catchUp(elapsedMs());
    call();
    wakeForInput();
}

void GameWindow::setFrameTimes(FrameTimes* times) {
    frameTimes_ = times;
    view_->setFrameTimes(times);
}

void GameWindow::setFirstFrameHook(std::function<void()> hook) {
    firstFrame_ = std::move(hook);
}

void GameWindow::finishStartup() {
    buildMenu();
    // The game keeps its size: the window grows by the bar.
    resize(width(), height() + menuBar()->sizeHint().height());
    // Qt Sensors loads its plugins here, once.
    sensor_ = std::make_unique<RealAccelerometer>();
    panel_ = new MotionPanel(motion_, this);
    dock_ = new QDockWidget("Device motion", this);
    dock_->setWidget(panel_);
    dock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::RightDockWidgetArea, dock_);
    dock_->hide();
    if (startupDone_)
        startupDone_();
}

double GameWindow::elapsedMs() const {
    // Whole microseconds, so that a recorded game's waits add up exactly in a replay.
    return std::round(clock_.nsecsElapsed() / 1000.0) / 1000.0;
}

void GameWindow::startClock() {
    clock_.start();
    sampleDue_ = samplePeriod();
    sleepUntil(0);
}

// The loop sleeps until the engine's next wake (a timer, an animation's next step, a tween), or
// the next motion sample. On waking it runs the frames it slept through, which do nothing, and
// what is due; what a frame or input changed is drawn.
void GameWindow::wake() {
    if (suspended_ || exited_)
        return;
    Engine& engine = machine_.engine;
    double now = elapsedMs();
    skipStall(now);
    double nextFrame = engine.nextFrameTime();
    if (frameTimes_)
        for (double at = nextFrame; at <= now; at += FRAME_PERIOD_MS)
            frameTimes_->beginFrame(at);  // a frame slept through took no time
    // A wake without a frame counts for the frame before it.
    FrameTimes::Span span(frameTimes_);
    takeSamples(now);
    engine.advanceTo(now);
    if (now - lastSweep_ > SWEEP_MS) {
        lastSweep_ = now;
        machine_.pictures.dropUnheld(KEPT_SWEEPS);
    }
    if (engine.nextFrameTime() != nextFrame || inputPending_) {
        inputPending_ = false;
        // Only what changed is drawn again, and nothing while nothing changes.
        damage_.sweep();
        if (damage_.revision() != drawnRevision_) {
            drawnRevision_ = damage_.revision();
            view_->updateContent(damage_.takeDamage());
        }
    }
    double nextSample = samplesCanWait() ? now + MAX_SLEEP_MS : sampleDue_;
    sleepUntil(std::min({engine.nextWakeTime(), nextSample, now + MAX_SLEEP_MS}));
}

void GameWindow::sleepUntil(double at) {
    wakeAt_ = at;
    wakeTimer_.start(std::max(0, static_cast<int>(std::ceil(at - elapsedMs()))));
}

void GameWindow::skipStall(double now) {
    // While recording, every frame runs, as it will in the replay.
    if (now - wakeAt_ > STALL_MS && !recorder_)
        machine_.engine.skipFramesBefore(now);
}

void GameWindow::catchUp(double now) {
    // A suspended game's clock stands still; resuming drops what it missed.
    if (!clock_.isValid() || suspended_ || exited_)
        return;
    skipStall(now);
    takeSamples(now);
    machine_.engine.advanceTo(now);
}

void GameWindow::wakeForInput() {
    inputPending_ = true;
    // Drawn with the next frame, so that a drag's many moves are drawn once a frame.
    double frame = machine_.engine.nextFrameTime();
    if (wakeTimer_.isActive() && frame < wakeAt_)
        sleepUntil(frame);
}

double GameWindow::samplePeriod() const {
    double hz = machine_.engine.accelerometerInterval();
    return 1000.0 / (hz > 0 ? hz : 10);
}

bool GameWindow::readsSensor() const {
    return sensor_ && sensor_->available() && !motion_.steered();
}

bool GameWindow::samplesCanWait() const {
    return !readsSensor() && motion_.atRest();
}

void GameWindow::takeSamples(double now) {
    if (now - sampleDue_ > STALL_MS)  // after a stall: on from now, not a burst
        sampleDue_ = now;
    // Each at its own time, also those the window slept through while the phone lay still.
    while (sampleDue_ <= now) {
        double at = sampleDue_;
        sampleDue_ += samplePeriod();
        machine_.engine.advanceTo(at);
        sampleMotion(at);
    }
}

void GameWindow::beforeMotion() {
    // What the phone read lying still is taken before it moves; while it moves it is read on
    // time.
    catchUp(elapsedMs());
    if (wakeTimer_.isActive() && sampleDue_ < wakeAt_)
        sleepUntil(sampleDue_);
}

void GameWindow::sampleMotion(double at) {
    double dt = (at - lastSample_) / 1000.0;
    lastSample_ = at;
    AccelSample s = readsSensor() ? sensor_->read(dt) : motion_.sample(dt);
    if (!injectedMotion_) {
        dispatchAccel(s);
        inputPending_ = true;
    }
    if (dock_ && dock_->isVisible())
        panel_->refresh();
}

void GameWindow::sendMemoryWarning() {
    catchUp(elapsedMs());
    if (recorder_)
        recorder_->memoryWarning(machine_.engine.now());
    machine_.engine.dispatchMemoryWarning();
    machine_.pictures.purge();
    wakeForInput();
}

void GameWindow::suspend() {
    if (suspended_ || exited_ || !clock_.isValid())
        return;
    view_->cancelFingers();
    catchUp(elapsedMs());
    suspended_ = true;
    if (recorder_)
        recorder_->system(machine_.engine.now(), SystemEvent::ApplicationSuspend);
    machine_.engine.dispatchSystemEvent(SystemEvent::ApplicationSuspend);
}

void GameWindow::resume() {
    if (!suspended_ || exited_)
        return;
    suspended_ = false;
    double now = elapsedMs();
    if (!recorder_)
        machine_.engine.skipFramesBefore(now);
    machine_.engine.advanceTo(now);
    if (recorder_)
        recorder_->system(machine_.engine.now(), SystemEvent::ApplicationResume);
    machine_.engine.dispatchSystemEvent(SystemEvent::ApplicationResume);
    sleepUntil(now);
}

void GameWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange)
        isMinimized() ? suspend() : resume();
    QMainWindow::changeEvent(e);
}

void GameWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!isMinimized())
        resume();
}

void GameWindow::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    suspend();
}

void GameWindow::endGame() {
    if (exited_)
        return;
    catchUp(elapsedMs());
    exited_ = true;
    double now = machine_.engine.now();
    if (recorder_) {
        recorder_->system(now, SystemEvent::ApplicationExit);
        recorder_->end(now);
    }
    machine_.engine.dispatchSystemEvent(SystemEvent::ApplicationExit);
    wakeTimer_.stop();
}

void GameWindow::closeEvent(QCloseEvent* e) {
    endGame();
    e->accept();
    QCoreApplication::quit();
}

}  // namespace dz::qt
