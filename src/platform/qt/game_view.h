#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/qt/finger_simulator.h"
#include "platform/qt/frame_times.h"
#include "platform/qt/letterbox.h"
#include "platform/qt/renderer.h"

namespace dz {
class Engine;
}

namespace dz::qt {

class MotionSimulator;

// The phone's screen: draws the stage letterboxed and crisp at the device pixel ratio, and turns
// the mouse, the keyboard's finger keys and a real touchscreen into touches.
class GameView : public QWidget {
    Q_OBJECT
  public:
    GameView(Engine& engine, Renderer& renderer, MotionSimulator& motion,
             QWidget* parent = nullptr);

    // Every touch made here goes through this (the window dispatches and records it).
    void setTouchSink(std::function<void(const TouchEvent&)> sink) { sink_ = std::move(sink); }
    // Called once after the first frame is drawn.
    void setFirstFrameHook(std::function<void()> hook) { firstFrame_ = std::move(hook); }

    void toggleHelp();
    bool helpShown() const { return help_; }
    // A short shake of the content, the desktop's vibration.
    void shake();
    // Ends the mouse's gesture, when the window loses it.
    void cancelFingers();
    const Letterbox& letterbox() const { return box_; }
    // Fits the content to the view's present size (done on every resize).
    void updateLetterbox();
    void setFrameTimes(FrameTimes* times) { frameTimes_ = times; }
    // Draws these content areas again (what changed on the stage).
    void updateContent(const std::vector<Rect>& areas);
    // Whether `picture`, placed through `transform` (local to content points), hides all of what
    // drawing `area` (content points) again would paint.
    bool hides(const Picture& picture, const Affine& transform, const Rect& area) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

  private:
    Point contentPoint(const QPointF& widgetPoint) const;
    QPointF widgetPoint(Point content) const;
    // The widget pixels painted again for a content area, and the map of content to the device.
    QRect widgetArea(const Rect& content) const;
    QTransform contentToDevice() const;
    FingerLayout layoutFor(Qt::KeyboardModifiers modifiers) const;
    void send(const std::vector<TouchEvent>& events);
    bool handleTouch(QTouchEvent* event);
    // The simulator's keys going down or up; false for a key they leave to the widget.
    bool handleKey(int key, bool down);
    // Where the simulated fingers are shown (the mouse's extra fingers), and the repaint of
    // where they were and are.
    std::vector<Point> fingerDots() const;
    void refreshDots();
    void paintFingers(QPainter& p);
    void paintHelp(QPainter& p);

    Engine& engine_;
    Renderer& renderer_;
    MotionSimulator& motion_;
    std::function<void(const TouchEvent&)> sink_;
    std::function<void()> firstFrame_;
    FingerSimulator fingers_{1};
    std::map<int, Point> touchStarts_;  // real touch points by id
    int fingerKey_ = 0;                 // 3, 4 or 5 while held
    Point hover_;
    Letterbox box_;
    QRect dotsArea_;
    FrameTimes* frameTimes_ = nullptr;
    bool help_ = false;
    QTimer shakeTimer_;
    QElapsedTimer shakeClock_;
    double shakeOffset_ = 0;
};

}  // namespace dz::qt
