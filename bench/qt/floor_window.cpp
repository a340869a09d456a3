// The floors of the desktop program's whole-process figures: a minimal Qt window of the game's
// size showing a static picture, repainted at 60 Hz (--repaint-60), only when Qt asks (the
// default), or in a box the size of an idle game's average repaint, 90 points square, RATE times
// a second (--repaint-box RATE): what waking and repainting that often costs in Qt alone. It
// prints "first frame after N ms" once its first frame is painted, like `dezevod --timing`; with
// --frames SECONDS it repaints at 60 Hz for that long and prints the event-thread time per frame
// as `dezevod --timing` does.
//
//   qt_floor_window [--repaint-60 | --repaint-box RATE | --frames SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/qt/frame_times.h"

namespace {

class FloorWindow : public QWidget {
  public:
    FloorWindow(const QElapsedTimer& started, dz::qt::FrameTimes* times)
        : started_(started), times_(times) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(360, 560);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        dz::qt::FrameTimes::Span span(times_);
        QPainter p(this);
        if (picture_.size() != size() * devicePixelRatio()) {
            picture_ = QImage(size() * devicePixelRatio(), QImage::Format_RGB32);
            QPainter q(&picture_);
            QLinearGradient g(0, 0, picture_.width(), picture_.height());
            g.setColorAt(0, QColor(90, 160, 230));
            g.setColorAt(1, QColor(30, 90, 30));
            q.fillRect(picture_.rect(), g);
            picture_.setDevicePixelRatio(devicePixelRatio());
        }
        p.drawImage(0, 0, picture_);
        if (!shown_) {
            shown_ = true;
            std::fprintf(stderr, "first frame after %.1f ms\n", started_.nsecsElapsed() / 1e6);
        }
    }

  private:
    const QElapsedTimer& started_;
    dz::qt::FrameTimes* times_;
    QImage picture_;
    bool shown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    bool measured = argc > 2 && std::strcmp(argv[1], "--frames") == 0;
    dz::qt::FrameTimes times;
    FloorWindow window(started, measured ? &times : nullptr);
    QTimer repaint;
    repaint.setTimerType(Qt::PreciseTimer);
    double boxRate =
        argc > 2 && std::strcmp(argv[1], "--repaint-box") == 0 ? std::atof(argv[2]) : 0;
    if (boxRate > 0) {
        const QRect box(135, 235, 90, 90);  // about the window's centre
        QObject::connect(&repaint, &QTimer::timeout, &window,
                         [&window, box] { window.update(box); });
        repaint.start(static_cast<int>(std::lround(1000 / boxRate)));
    } else if (measured || (argc > 1 && std::strcmp(argv[1], "--repaint-60") == 0)) {
        QObject::connect(&repaint, &QTimer::timeout, &window, [&] {
            if (measured)
                times.beginFrame(started.nsecsElapsed() / 1e6);
            window.update();
        });
        repaint.start(1000 / 60);
    }
    if (measured)
        QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QApplication::quit);
    window.show();
    int status = app.exec();
    if (measured)
        std::fputs(times.report().c_str(), stderr);
    return status;
}
