// CPU time per frame of the renderer on a scene shaped like the game's: scenery, a character of
// 8 layers, the control panel and the happiness bar, at 2x device scale.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

#include "platform/qt/qt_pictures.h"
#include "platform/qt/renderer.h"

namespace {

using namespace dz;

// A picture with some texture, so the decoder and blits see real data.
std::string makePicture(const QTemporaryDir& dir, const QString& name, int w, int h, QColor a,
                        QColor b, bool alpha) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    if (alpha)
        p.drawEllipse(QRectF(0, 0, w, h));
    else
        p.drawRect(QRectF(0, 0, w, h));
    p.end();
    QString path = dir.filePath(name + ".png");
    image.save(path);
    return path.toStdString();
}

struct Scene {
    QTemporaryDir dir;
    qt::QtPictures pictures;
    std::shared_ptr<Group> root = newGroup();
    std::shared_ptr<Group> character;

    std::shared_ptr<Picture> add(Group& parent, const std::string& path, double x, double y) {
        auto p = pictures.load(path);
        parent.insert(p);
        p->setPosition(x, y);
        return p;
    }

    Scene() {
        auto world = newGroup(*root);
        add(*world,
            makePicture(dir, "sky", 320, 320, QColor(90, 160, 230), QColor(200, 230, 255), false),
            0, 0);
        add(*world,
            makePicture(dir, "hills", 320, 120, QColor(60, 140, 60), QColor(30, 90, 30), true), 0,
            200);
        add(*world,
            makePicture(dir, "sun", 64, 64, QColor(255, 220, 80), QColor(255, 160, 0), true), 230,
            20);
        add(*world,
            makePicture(dir, "clock", 56, 56, QColor(240, 240, 240), QColor(120, 120, 120), true),
            20, 24);
        add(*world,
            makePicture(dir, "tree", 90, 150, QColor(40, 110, 40), QColor(110, 70, 30), true), 10,
            140);

        character = newGroup(*world);
        character->setPosition(150, 150);
        const char* layers[] = {"shadow", "legs", "body", "shirt", "arms", "head", "face", "hair"};
        for (int i = 0; i < 8; ++i) {
            auto path = makePicture(dir, layers[i], 80 + i * 4, 90 + i * 5,
                                    QColor(200, 40 * i, 120), QColor(40, 20, 20 * i), true);
            add(*character, path, -40 - i * 2, -60 + i * 3);
        }
        character->xScale = -1;  // facing left, as he often is

        auto panel = newGroup(*root);
        panel->setPosition(0, 320);
        auto back = newRect(*panel, 0, 0, 320, 160);
        back->fill.color = Color{40, 40, 60, 255};
        back->fill.gradient = true;
        back->fill.bottom = Color{10, 10, 20, 255};
        for (int i = 0; i < 4; ++i) {
            auto button = newRoundedRect(*panel, 12 + i * 77, 60, 66, 66, 12);
            button->fill.color = Color{70, 70, 100, 255};
            button->stroke = Stroke{{200, 200, 220, 255}, 2};
            add(*panel,
                makePicture(dir, "icon" + QString::number(i), 48, 48, QColor(250, 250, 250),
                            QColor(150, 150, 200), true),
                21 + i * 77, 69);
        }
        auto bar = newGroup(*panel);
        bar->setPosition(20, 16);
        newRoundedRect(*bar, 0, 0, 280, 24, 12)->fill.color = Color{20, 20, 30, 255};
        auto level = newRoundedRect(*bar, 2, 2, 180, 20, 10);
        level->fill.color = Color{255, 200, 60, 255};
        level->fill.gradient = true;
        level->fill.bottom = Color{220, 120, 20, 255};
        auto label = newText(*bar, "Happiness", 110, 4, 14);
        label->color = Color{255, 255, 255, 255};
    }
};

void renderFrames(benchmark::State& state, double characterRotation) {
    Scene scene;
    scene.character->rotation = characterRotation;
    qt::Renderer renderer;
    renderer.setDeviceScale(2);
    QImage frame(640, 960, QImage::Format_ARGB32_Premultiplied);
    double x = 150;
    for (auto _ : state) {
        frame.fill(Qt::black);
        QPainter p(&frame);
        scene.character->x = x;
        x = x > 200 ? 120 : x + 1;  // walking about
        renderer.render(p, *scene.root, QTransform::fromScale(2, 2));
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The usual frame: pictures upright or mirrored, drawn from their pre-scaled copies.
void BM_SceneFrame(benchmark::State& state) {
    renderFrames(state, 0);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// The same with the character turned by a free angle (a tumble): his layers go through the
// painter's transform.
void BM_SceneFrameTurnedCharacter(benchmark::State& state) {
    renderFrames(state, 17);
}
BENCHMARK(BM_SceneFrameTurnedCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
