// CPU time per frame of the renderer at 2x device scale on a scene shaped like the game's
// (scenery, a character of 8 layers, the control panel and the happiness bar), beside its floor
// in the same run: the same background and 8 character-sized pictures blitted 1:1 with QPainter
// straight from copies made for the device size, which is as fast as Qt draws pictures.
//
//   qt_render_bench [FRAMES]
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/qt/qt_pictures.h"
#include "platform/qt/renderer.h"

namespace {

using namespace dz;

constexpr double SCALE = 2;
// An odd number, so the median is a real middle value: index 3 of 7 after sorting.
constexpr int ROUNDS = 7;  // interleaved; the median counts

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
    // The ellipse leaves the corners transparent, while the rectangle covers every pixel. The file
    // format has an alpha channel either way, so deviceCopy has to look at the pixels to tell them
    // apart.
    if (alpha)
        p.drawEllipse(QRectF(0, 0, w, h));
    else
        p.drawRect(QRectF(0, 0, w, h));
    // Painting has to be finished before the image is saved.
    p.end();
    QString path = dir.filePath(name + ".png");
    image.save(path);
    return path.toStdString();
}

// The position is in points, relative to the group the picture is put in.
struct Placed {
    std::string path;
    double x, y;
};

// The folder is declared first and so removed last, after the nodes and the picture loader that
// read from it are gone.
struct Scene {
    QTemporaryDir dir;
    qt::QtPictures pictures;
    std::shared_ptr<Group> root = newGroup();
    std::shared_ptr<Group> character;
    std::shared_ptr<Picture> light;
    std::vector<Placed> background, layers;  // for the floor

    std::shared_ptr<Picture> add(Group& parent, const Placed& at) {
        auto p = pictures.load(at.path);
        parent.insert(p);
        p->setPosition(at.x, at.y);
        return p;
    }

    // Fills a screen of 320 by 480 points: the world above, and the panel from y = 320 down for
    // another 160. The background and layer lists keep the same paths and positions for the floor,
    // so both draw the same pictures.
    Scene() {
        auto world = newGroup(*root);
        background = {
            {makePicture(dir, "sky", 320, 320, QColor(90, 160, 230), QColor(200, 230, 255), false),
             0, 0},
            {makePicture(dir, "hills", 320, 120, QColor(60, 140, 60), QColor(30, 90, 30), true), 0,
             200},
            {makePicture(dir, "sun", 64, 64, QColor(255, 220, 80), QColor(255, 160, 0), true), 230,
             20},
            {makePicture(dir, "clock", 56, 56, QColor(240, 240, 240), QColor(120, 120, 120), true),
             20, 24},
            {makePicture(dir, "tree", 90, 150, QColor(40, 110, 40), QColor(110, 70, 30), true), 10,
             140},
        };
        for (const Placed& b : background)
            add(*world, b);

        character = newGroup(*world);
        character->setPosition(150, 150);
        const char* names[] = {"shadow", "legs", "body", "shirt", "arms", "head", "face", "hair"};
        for (int i = 0; i < 8; ++i) {
            // Each layer is centred on the group's x = 0, since its left edge is minus half its
            // width: the last one is 108 wide and starts at -54.
            layers.push_back({makePicture(dir, names[i], 80 + i * 4, 90 + i * 5,
                                          QColor(200, 40 * i, 120), QColor(40, 20, 20 * i), true),
                              -40.0 - i * 2, -60.0 + i * 3});
            add(*character, layers.back());
        }
        // Because the layers are centred, mirroring leaves each in the same horizontal span. The
        // floor blits its copies unmirrored.
        character->xScale = -1;  // facing left, as he often is

        auto panel = newGroup(*root);
        panel->setPosition(0, 320);
        auto back = newRect(*panel, 0, 0, 320, 160);
        back->fill = Fill{Color{40, 40, 60, 255}, true, Color{10, 10, 20, 255}};
        // The last button spans x = 243 to 309, inside the panel. Each icon sits 9 points in from
        // its button's edges, as (66 - 48) / 2.
        for (int i = 0; i < 4; ++i) {
            auto button = newRoundedRect(*panel, 12 + i * 77, 60, 66, 66, 12);
            button->fill = Fill{Color{70, 70, 100, 255}};
            button->stroke = Stroke{{200, 200, 220, 255}, 2};
            add(*panel, {makePicture(dir, "icon" + QString::number(i), 48, 48,
                                     QColor(250, 250, 250), QColor(150, 150, 200), true),
                         21.0 + i * 77, 69});
        }
        auto bar = newGroup(*panel);
        bar->setPosition(20, 16);
        newRoundedRect(*bar, 0, 0, 280, 24, 12)->fill = Fill{Color{20, 20, 30, 255}};
        auto level = newRoundedRect(*bar, 2, 2, 180, 20, 10);
        level->fill = Fill{Color{255, 200, 60, 255}, true, Color{220, 120, 20, 255}};
        newText(*bar, "Happiness", 110, 4, 14)->color = Color{255, 255, 255, 255};
    }
};

struct Times {
    double thread = 0, process = 0;  // ms of CPU per frame
};

// Seconds and nanoseconds become one number of milliseconds: 1 s and 500000 ns give 1000.5.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Both clocks count CPU time, not waiting. The thread clock covers the calling thread alone; the
// process clock adds the work of any other threads, so the gap between them shows what was handed
// off. The frame number starts again at 0 after the warm-up. At least 10 frames are needed for the
// warm-up to run at all.
Times measure(int frames, const std::function<void(int)>& frame) {
    for (int i = 0; i < frames / 10; ++i)
        frame(i);  // warm the caches
    double t0 = cpuMs(CLOCK_THREAD_CPUTIME_ID), p0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i)
        frame(i);
    return {(cpuMs(CLOCK_THREAD_CPUTIME_ID) - t0) / frames,
            (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0) / frames};
}

// The copy of a picture file at the device scale, without an alpha channel when it is opaque:
// the fastest a picture is drawn.
QImage deviceCopy(const std::string& path) {
    QImage image(QString::fromStdString(path));
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(image.size() * SCALE, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Going to RGB32 and back makes every pixel opaque. If that changes the image, it had
    // transparency, as in the corners of an ellipse, and the alpha channel is kept; the sky comes
    // back equal and takes the faster format.
    return image.hasAlphaChannel() && !image.isGrayscale() &&
                   image.convertToFormat(QImage::Format_RGB32)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied) != image
               ? image
               : image.convertToFormat(QImage::Format_RGB32);
}

// The callback gets the frame number; rounds gains one entry per round.
struct Case {
    const char* name;
    std::function<void(int)> frame;
    std::vector<Times> rounds;
};

// Takes a copy, because sorting reorders it. Thread and process times are sorted separately, so
// the two medians may come from different rounds.
Times median(std::vector<Times> v) {
    auto mid = [&v](auto member) {
        std::sort(v.begin(), v.end(),
                  [member](const Times& a, const Times& b) { return a.*member < b.*member; });
        return v[v.size() / 2].*member;
    };
    return {mid(&Times::thread), mid(&Times::process)};
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so the variable must be
    // set before that. A platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that isn't a number becomes 0 and is raised to 10, which also rules out dividing by
    // zero frames.
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;

    Scene scene;
    qt::Renderer renderer;
    renderer.setDeviceScale(SCALE);
    QImage frame(int(320 * SCALE), int(480 * SCALE), QImage::Format_ARGB32_Premultiplied);
    // Cycles through 120 to 199 points, so the character moves on every frame; frame 85 gives 125.
    auto walk = [](int i) { return 120 + i % 80; };  // he walks about

    std::vector<std::pair<QImage, QPoint>> floorBackground, floorLayers;
    // Scaled copies and pixel positions are made once here, leaving just the blits in the floor's
    // timed frames.
    for (const Placed& b : scene.background)
        floorBackground.push_back({deviceCopy(b.path), QPoint(int(b.x * SCALE), int(b.y * SCALE))});
    // These stay relative to the character, whose moving origin is added in each frame.
    for (const Placed& l : scene.layers)
        floorLayers.push_back({deviceCopy(l.path), QPoint(int(l.x * SCALE), int(l.y * SCALE))});

    auto game = [&](double rotation) {
        // The rotation is copied, since the parameter is gone once this call returns; everything
        // else is held by reference and must outlive the cases.
        return [&, rotation](int i) {
            // Both game cases turn the same character in alternating rounds, so each frame sets
            // the rotation again.
            scene.character->rotation = rotation;
            scene.character->x = walk(i);
            QPainter p(&frame);
            renderer.render(p, *scene.root, QTransform::fromScale(SCALE, SCALE));
        };
    };
    // The start screen: a background and the light of 300 by 300 points turning a degree a
    // step, drawn in its box only, beside the same box blitted 1:1.
    Scene start;
    // A separate root that holds the start screen's two pictures; the second scene supplies the
    // loader and the folder for the light.
    auto title = newGroup();
    std::string sky = scene.background[0].path;
    start.add(*title, {sky, 0, 0});
    auto light =
        start.add(*title, {makePicture(start.dir, "light", 300, 300, QColor(255, 252, 225, 190),
                                       QColor(255, 246, 200, 0), true),
                           127, 338});
    // The pivot is the middle of the 300 point picture, so it turns in place.
    light->pivotX = 150;
    light->pivotY = 150;
    // In device pixels. The pivot lies at 127, 338, so the box starts 150 points to the left and
    // above, at -23, 188. The light is a circle and stays inside the box at any angle.
    QRectF lightBox(-23 * SCALE, 188 * SCALE, 300 * SCALE, 300 * SCALE);
    QImage floorSky = deviceCopy(sky);
    QImage floorLight = deviceCopy(start.dir.filePath("light.png").toStdString());

    std::vector<Case> cases = {
        {"floor: the pictures blitted 1:1",
         [&](int i) {
             QPainter p(&frame);
             for (const auto& [image, at] : floorBackground)
                 p.drawImage(at, image);
             // 150 points is the height at which the scene places its character, so the floor
             // covers the same area.
             QPoint origin(int(walk(i) * SCALE), int(150 * SCALE));
             for (const auto& [image, at] : floorLayers)
                 p.drawImage(origin + at, image);
         },
         {}},
        {"game scene", game(0), {}},
        {"game scene, character turned by 17 degrees", game(17), {}},
        {"floor: the light's box blitted 1:1",
         [&](int) {
             QPainter p(&frame);
             p.setClipRect(lightBox);
             p.drawImage(QPoint(0, 0), floorSky);
             p.drawImage(lightBox.topLeft(), floorLight);
         },
         {}},
        {"start screen: a step of the turning light",
         [&](int i) {
             light->rotation = i % 360;
             QPainter p(&frame);
             // The same clip as in the floor, so both cases are charged for the same area.
             p.setClipRect(lightBox);
             renderer.render(p, *title, QTransform::fromScale(SCALE, SCALE), {lightBox});
         },
         {}},
    };
    // Each round runs every case once, so a slow drift of the machine's speed touches all of them
    // alike.
    for (int r = 0; r < ROUNDS; ++r)
        for (Case& c : cases)
            c.rounds.push_back(measure(frames, c.frame));

    std::printf("CPU per frame at %gx, %d frames, median of %d interleaved rounds\n", SCALE, frames,
                ROUNDS);
    std::printf("%-45s %14s %7s %14s %7s\n", "", "main thread", "ratio", "all threads", "ratio");
    Times floor{};
    for (Case& c : cases) {
        Times m = median(c.rounds);
        // Cases are compared with the latest floor before them, so a floor must come first in the
        // list and directly ahead of the scenes it belongs to. Its own ratio prints as 1.00.
        if (std::string_view(c.name).starts_with("floor"))
            floor = m;
        std::printf("%-45s %11.3f ms %6.2fx %11.3f ms %6.2fx\n", c.name, m.thread,
                    m.thread / floor.thread, m.process, m.process / floor.process);
    }
    return 0;
}
