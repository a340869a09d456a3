#include "platform/qt/picture_decoder.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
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
    DecodedPixels pixels{forBlitting(image), {}, {}};
    if (!pixels.image.isNull()) {
        pixels.opaque = largestOpaqueRect(pixels.image);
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

std::shared_ptr<DecodedPicture> PictureDecoder::decode(const std::string& fullPath, bool dense,
                                                       double deviceScale) {
    // The header alone tells the size, which the game needs at once.
    QSize size = QImageReader(QString::fromStdString(fullPath)).size();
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
