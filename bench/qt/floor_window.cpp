// The floors of the desktop program's whole-process figures: a minimal Qt window of the game's
// size showing a static picture, repainted at 60 Hz (--repaint-60) or only when Qt asks (the
// default). It prints "first frame after N ms" once its first frame is painted, like
// `dezevod --timing`.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

class FloorWindow : public QWidget {
  public:
    explicit FloorWindow(const QElapsedTimer& started) : started_(started) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(360, 560);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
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
    QImage picture_;
    bool shown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    FloorWindow window(started);
    QTimer repaint;
    if (argc > 1 && std::strcmp(argv[1], "--repaint-60") == 0) {
        repaint.setTimerType(Qt::PreciseTimer);
        QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
        repaint.start(1000 / 60);
    }
    window.show();
    return app.exec();
}
