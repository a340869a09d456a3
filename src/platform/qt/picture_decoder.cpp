#include "platform/qt/picture_decoder.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dz::qt {

namespace {
constexpr int MAX_THREADS = 4;
constexpr int DENSITY = 2;
}  // namespace

std::string densePicturePath(const std::string& fullPath) {
    const std::size_t slash = fullPath.find_last_of('/');
    const std::size_t dot = fullPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fullPath + "@2x";
    return fullPath.substr(0, dot) + "@2x" + fullPath.substr(dot);
}

DecodeJob::DecodeJob(std::string fullPath, QSize points, bool dense, double deviceScale)
    : path_(std::move(fullPath)),
      points_(points),
      dense_(dense),
      scale_(deviceScale),
      pixels_(promise_.get_future()) {}

void DecodeJob::run() {
    if (claimed_.exchange(true))
        return;
    // A dense twin that is not exactly twice the size would draw at the wrong size: the 1x file
    // is taken instead.
    QImage image;
    if (dense_) {
        image = QImage(QString::fromStdString(densePicturePath(path_)));
        if (image.size() != points_ * DENSITY)
            image = QImage();
    }
    if (image.isNull())
        image = QImage(QString::fromStdString(path_));
    // Qt gives an "@2x" file a pixel ratio of 2, which would halve it once more: the renderer
    // already maps the node's points onto the decode's pixels.
    image.setDevicePixelRatio(1);
    DecodedPixels pixels{forBlitting(image), {}, {}, {}};
    if (!pixels.image.isNull()) {
        pixels.opaque = largestOpaqueRect(pixels.image);
        pixels.visible = visibleArea(pixels.image);
        // The decode's own pixels per point may already be the device's (a dense twin at 2x).
        double copyScale = scale_ * points_.width() / pixels.image.width();
        if (copyScale != 1)
            pixels.deviceCopy =
                deviceCopy(pixels.image, QTransform::fromScale(copyScale, copyScale));
    }
    promise_.set_value(std::move(pixels));
}

DecodedPixels DecodeJob::take() {
    run();
    return pixels_.get();
}

PictureDecoder::PictureDecoder() {
    // A few threads decode a screen's pictures at once; more would only hold more memory.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, MAX_THREADS));
}

PictureDecoder::~PictureDecoder() {
    pool_.clear();  // decodes not begun are not needed any more
    pool_.waitForDone();
}

std::optional<QSize> pngSize(const std::string& fullPath) {
    // The signature, then the header chunk's length, type, width and height, big-endian.
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got != sizeof head || std::memcmp(head, SIGNATURE, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto number = [&head](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    std::uint32_t width = number(16), height = number(20);
    // The format allows up to 2^31 - 1: what no picture of the game comes near goes through the
    // reader, which checks it.
    constexpr std::uint32_t MAX_SIDE = 1u << 15;
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
        return std::nullopt;
    return QSize(int(width), int(height));
}

std::shared_ptr<DecodedPicture> PictureDecoder::decode(const std::string& fullPath, bool dense,
                                                       double deviceScale) {
    // The header alone tells the size, which the game needs at once: read straight from a PNG
    // (an animation's first show asks for dozens), through an image reader from anything else.
    std::optional<QSize> png = pngSize(fullPath);
    QSize size = png ? *png : QImageReader(QString::fromStdString(fullPath)).size();
    if (!size.isValid())
        return nullptr;
    auto job = std::make_shared<DecodeJob>(fullPath, size, dense, deviceScale);
    auto picture = std::make_shared<DecodedPicture>(size, job);
    start(picture, std::move(job));
    return picture;
}

void PictureDecoder::redecode(const std::shared_ptr<DecodedPicture>& picture,
                              const std::string& fullPath, bool dense, double deviceScale) {
    auto job = std::make_shared<DecodeJob>(fullPath, picture->size(), dense, deviceScale);
    picture->redecode(job);
    start(picture, std::move(job));
}

void PictureDecoder::releaseFreedPages() {
#if defined(__GLIBC__)
    pool_.start([] { malloc_trim(0); });
#endif
}

void PictureDecoder::start(const std::shared_ptr<DecodedPicture>& picture,
                           std::shared_ptr<DecodeJob> job) {
    pool_.start([job, weak = std::weak_ptr<DecodedPicture>(picture)] {
        job->run();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [job, weak] {
                    if (auto p = weak.lock())
                        p->collect(*job);
                },
                Qt::QueuedConnection);
        }
    });
}

}  // namespace dz::qt
