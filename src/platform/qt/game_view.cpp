/*
 * Shows the engine's stage in a widget and turns mouse, touchscreen and key input into touch
 * events and simulated motion. Three coordinate systems meet here: content points, device pixels
 * and widget pixels, which differ from device pixels by the pixel ratio. updateLetterbox sets
 * box_, on which the conversions between them rest, so it must follow each change of size or
 * ratio. Mouse input passes through fingers_ and touchscreen input through handleTouch; both end
 * in send, which feeds sink_ and refreshes the finger dots.
 */
#include "platform/qt/game_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <cmath>

#include "platform/engine.h"
#include "platform/qt/motion_simulator.h"

namespace dz::qt {

namespace {

constexpr int REAL_TOUCH_ID_BASE = 100;  // apart from the mouse's fingers
constexpr double SHAKE_MS = 320;
constexpr double SHAKE_PIXELS = 7;
constexpr double DOT_RADIUS = 9;

constexpr const char* HELP_TEXT =
    "Mouse: one finger\n"
    "Alt or Ctrl + drag: two fingers mirrored about the press (pinch, spread)\n"
    "Alt or Ctrl + Shift + drag: two fingers moving together\n"
    "Hold 3, 4 or 5 + press/drag: that many fingers side by side\n"
    "\n"
    "Ctrl+Left / Ctrl+Right: turn the phone a quarter\n"
    "Ctrl+Down: upside down    Ctrl+Up: upright\n"
    "U: face up    D: face down\n"
    "Arrows: tilt (Left/Right in the screen plane, Up/Down back and forth)\n"
    "W: swing side to side    K: flick in landscape    hold S: shake\n"
    "F2: motion panel    Ctrl+M: low-memory warning\n"
    "F11: full screen    F1: this help";

}  // namespace

GameView::GameView(Engine& engine, Renderer& renderer, MotionSimulator& motion, QWidget* parent)
    : QWidget(parent), engine_(engine), renderer_(renderer), motion_(motion) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Qt then does not clear the background before a paint, so paintEvent has to fill the whole
    // requested region itself, black included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down, and the dots could not follow a
    // hovering pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 240);
    shakeTimer_.setInterval(16);
    connect(&shakeTimer_, &QTimer::timeout, this, [this] {
        double t = shakeClock_.elapsed();
        if (t >= SHAKE_MS) {
            shakeTimer_.stop();
            shakeOffset_ = 0;
        } else {
            // A sine with a period of 36 ms whose amplitude falls evenly from 7 widget pixels to
            // 0: at 160 ms, half of SHAKE_MS, it is down to 3.5.
            shakeOffset_ = SHAKE_PIXELS * (1 - t / SHAKE_MS) * std::sin(t / 18.0 * M_PI);
        }
        update();
    });
}

std::vector<Point> GameView::fingerDots() const {
    // A single finger gets no dot. During a gesture the layout chosen at the press counts,
    // whatever the modifiers are now.
    if (fingers_.active())
        return fingers_.layout().mode != FingerMode::Single ? fingers_.positions()
                                                            : std::vector<Point>{};
    // The modifiers of the latest input event: no round trip to the display server.
    FingerLayout layout = layoutFor(QGuiApplication::keyboardModifiers());
    // A preview before the press. The press point and the pointer are both hover_, so the two dots
    // of the mirrored layout coincide.
    if (layout.mode != FingerMode::Single && underMouse())
        return fingerPositions(layout, hover_, hover_);
    return {};
}

void GameView::refreshDots() {
    QRect now;
    for (const Point& pt : fingerDots()) {
        QPointF c = widgetPoint(pt);
        double r = DOT_RADIUS + 2;
        now |= QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r).toAlignedRect();
    }
    // Repaints the old area together with the new one, so that dots which moved or vanished are
    // erased. It is skipped only when there were no dots and are none now.
    if (now != dotsArea_ || !now.isEmpty())
        update(now | dotsArea_);
    dotsArea_ = now;
}

void GameView::toggleHelp() {
    help_ = !help_;
    update();
}

// Restarting the clock makes a shake that comes during another begin again at full strength.
void GameView::shake() {
    shakeClock_.start();
    shakeTimer_.start();
}

void GameView::updateLetterbox() {
    double dpr = devicePixelRatioF();
    // Fitted in device pixels: a widget of 400 by 600 at a pixel ratio of 2 is passed as 800 by
    // 1200.
    box_ = fitContent(width() * dpr, height() * dpr);
    engine_.setScreenShape(box_.screenShape());
    renderer_.setDeviceScale(box_.scale);
}

void GameView::resizeEvent(QResizeEvent*) {
    updateLetterbox();
}

void GameView::paintEvent(QPaintEvent* e) {
    FrameTimes::Span span(frameTimes_);
    double dpr = devicePixelRatioF();
    if (box_.surfaceWidth != width() * dpr || box_.surfaceHeight != height() * dpr)
        updateLetterbox();  // moved to a screen of another pixel ratio
    // Straight into the window's backing store, and only the part asked for.
    QPainter p(this);
    std::vector<QRectF> areas;
    // The region comes in widget pixels while the renderer is given device pixels; a fractional
    // ratio can put the edges between whole pixels, hence QRectF.
    for (const QRect& area : e->region())
        areas.emplace_back(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr);
    QTransform toDevice = contentToDevice();
    // Black where the content does not cover the window (and under what is not opaque).
    renderer_.render(p, engine_.stage(), toDevice, areas, QColor(Qt::black));
    paintFingers(p);
    if (help_)
        paintHelp(p);
    // The member is cleared before the call, so the hook runs once even if it leads to another
    // paint.
    if (firstFrame_) {
        auto hook = std::move(firstFrame_);
        firstFrame_ = nullptr;
        hook();
    }
}

QRect GameView::widgetArea(const Rect& a) const {
    double dpr = devicePixelRatioF();
    Point topLeft = box_.toSurface({a.left, a.top});
    Point bottomRight = box_.toSurface({a.left + a.width, a.top + a.height});
    // Whole widget pixels around it, and room for antialiased edges.
    QRectF r(QPointF(topLeft.x / dpr + shakeOffset_, topLeft.y / dpr),
             QPointF(bottomRight.x / dpr + shakeOffset_, bottomRight.y / dpr));
    return r.toAlignedRect().adjusted(-2, -2, 2, 2);
}

// shakeOffset_ is in widget pixels, so it is scaled here: an offset of 3 at a ratio of 2 moves the
// content by 6 device pixels. widgetPoint and widgetArea add it after dividing by the ratio, which
// gives the same shift.
QTransform GameView::contentToDevice() const {
    return QTransform(box_.scale, 0, 0, box_.scale,
                      box_.offsetX + shakeOffset_ * devicePixelRatioF(), box_.offsetY);
}

void GameView::updateContent(const std::vector<Rect>& areas) {
    for (const Rect& a : areas)
        update(widgetArea(a));
}

// Uses the same widened rectangle that updateContent would repaint, so the answer covers the
// antialiased margin too.
bool GameView::hides(const Picture& picture, const Affine& transform, const Rect& area) const {
    double dpr = devicePixelRatioF();
    // Within the widget: what lies outside it is never painted.
    QRect w = widgetArea(area) & rect();
    if (w.isEmpty())
        return true;
    QRectF device(w.x() * dpr, w.y() * dpr, w.width() * dpr, w.height() * dpr);
    // In Qt's order the left factor applies first: the picture's own transform, then content to
    // device.
    return Renderer::hides(picture, toQTransform(transform) * contentToDevice(), device);
}

// The reverse of widgetPoint but for the shake, which is left out: a resting finger keeps its
// content position while the picture shakes.
Point GameView::contentPoint(const QPointF& w) const {
    double dpr = devicePixelRatioF();
    return box_.toContent(w.x() * dpr, w.y() * dpr);
}

QPointF GameView::widgetPoint(Point content) const {
    double dpr = devicePixelRatioF();
    Point s = box_.toSurface(content);
    return {s.x / dpr + shakeOffset_, s.y / dpr};
}

// A held digit key wins over the modifiers: 3 with Alt gives three parallel fingers. Without a
// digit, Alt or Ctrl mirrors, adding Shift makes a pair, and Shift alone stays a single finger.
FingerLayout GameView::layoutFor(Qt::KeyboardModifiers modifiers) const {
    if (fingerKey_ >= 3)
        return {FingerMode::Parallel, fingerKey_};
    if (fingerKey_ == 2)
        return {FingerMode::Apart, 2};
    bool two = modifiers & (Qt::AltModifier | Qt::ControlModifier);
    if (two && (modifiers & Qt::ShiftModifier))
        return {FingerMode::Pair, 2};
    if (two)
        return {FingerMode::Mirrored, 2};
    return {};
}

void GameView::send(const std::vector<TouchEvent>& events) {
    for (const TouchEvent& e : events) {
        if (sink_)
            sink_(e);
    }
    // Runs even for an empty list; the gesture has already changed state by now, so the dots of a
    // finished one disappear here.
    refreshDots();
}

// Mouse events that Qt made up from a touchscreen are already delivered as touches.
static bool isRealMouse(const QMouseEvent* e) {
    return e->source() == Qt::MouseEventNotSynthesized;
}

void GameView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isRealMouse(e))
        return;
    hover_ = contentPoint(e->position());
    // The layout is read once, at the press; modifiers changed during the drag do not alter the
    // running gesture.
    send(fingers_.press(layoutFor(e->modifiers()), hover_, engine_.now()));
}

void GameView::mouseMoveEvent(QMouseEvent* e) {
    hover_ = contentPoint(e->position());
    if (fingers_.active() && isRealMouse(e))
        send(fingers_.move(hover_, engine_.now()));
    else
        refreshDots();
}

void GameView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isRealMouse(e))
        return;
    hover_ = contentPoint(e->position());
    send(fingers_.release(hover_, engine_.now()));
}

void GameView::cancelFingers() {
    send(fingers_.cancel(engine_.now()));
}

void GameView::focusOutEvent(QFocusEvent* e) {
    // The release of a key still held goes elsewhere once the focus is lost, so without these
    // resets the digit or the shaking would stick.
    fingerKey_ = 0;
    motion_.setShaking(false);
    QWidget::focusOutEvent(e);
}

void GameView::keyPressEvent(QKeyEvent* e) {
    // Auto-repeats are swallowed, so a held key acts once. Keys that handleKey does not know go to
    // QWidget, which passes them on to the parent.
    if (e->isAutoRepeat() || handleKey(e->key(), true))
        return;
    QWidget::keyPressEvent(e);
}

void GameView::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat() || handleKey(e->key(), false))
        return;
    QWidget::keyReleaseEvent(e);
}

bool GameView::handleKey(int key, bool down) {
    switch (key) {
        case Qt::Key_2:
        case Qt::Key_3:
        case Qt::Key_4:
        case Qt::Key_5: {
            // The digit key codes are consecutive, so Key_4 gives 4. A release clears the count
            // only if it belongs to the latest digit: press 3, press 4, release 3 leaves 4 in
            // force.
            int fingers = key - Qt::Key_0;
            if (down)
                fingerKey_ = fingers;
            else if (fingerKey_ == fingers)
                fingerKey_ = 0;
            refreshDots();
            return true;
        }
        case Qt::Key_S:
            motion_.setShaking(down);
            return true;
        case Qt::Key_Alt:
        case Qt::Key_Control:
        case Qt::Key_Shift:
            refreshDots();
            return true;
        default:
            return false;
    }
}

bool GameView::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return handleTouch(static_cast<QTouchEvent*>(e));
        default:
            return QWidget::event(e);
    }
}

// Converts each changed point to a touch event and sends them together. touchStarts_ holds where
// each finger went down, from its press until it ends or is cancelled.
bool GameView::handleTouch(QTouchEvent* e) {
    // A touchpad's points are not positions on the screen; it drives the mouse pointer instead.
    if (e->device() && e->device()->type() != QInputDevice::DeviceType::TouchScreen)
        return false;
    std::vector<TouchEvent> out;
    for (const QEventPoint& point : e->points()) {
        TouchEvent t;
        t.id = REAL_TOUCH_ID_BASE + point.id();
        Point at = contentPoint(point.position());
        t.x = at.x;
        t.y = at.y;
        t.time = engine_.now();
        switch (point.state()) {
            case QEventPoint::Pressed:
                t.phase = TouchPhase::Began;
                touchStarts_[t.id] = at;
                break;
            case QEventPoint::Released:
                t.phase = TouchPhase::Ended;
                break;
            case QEventPoint::Updated:
                t.phase = TouchPhase::Moved;
                break;
            default:
                continue;  // a point that did not move
        }
        // A cancelled sequence overrides the phase that the point's own state gave.
        if (e->type() == QEvent::TouchCancel)
            t.phase = TouchPhase::Cancelled;
        // A point with no recorded press starts at its present position. The start must be copied
        // out before the entry is erased below; erasing lets a reused id start afresh.
        Point start = touchStarts_.count(t.id) ? touchStarts_[t.id] : at;
        t.xStart = start.x;
        t.yStart = start.y;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled)
            touchStarts_.erase(t.id);
        out.push_back(t);
    }
    send(out);
    // Accepting the begin event makes Qt deliver the rest of the sequence here instead of making
    // up mouse events from it.
    e->accept();
    return true;
}

void GameView::paintFingers(QPainter& p) {
    std::vector<Point> points = fingerDots();
    if (points.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    p.setBrush(QColor(90, 150, 255, 120));
    for (const Point& pt : points)
        p.drawEllipse(widgetPoint(pt), DOT_RADIUS, DOT_RADIUS);
}

void GameView::paintHelp(QPainter& p) {
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    QRect area = rect().adjusted(12, 12, -12, -12);
    // Measured first, so that the panel can be painted under the text with 10 pixels to spare on
    // each side. The drawing below uses the same font and wrap flag, so the lines break where they
    // were measured.
    QRect text = p.fontMetrics().boundingRect(area, Qt::TextWordWrap, HELP_TEXT);
    QRect panel = text.adjusted(-10, -10, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 200));
    p.drawRoundedRect(panel, 8, 8);
    p.setPen(Qt::white);
    p.drawText(text, Qt::TextWordWrap, HELP_TEXT);
}

}  // namespace dz::qt
