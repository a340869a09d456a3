#include "platform/qt/picture_decoder.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMetaObject>
#include <QThread>
#include <algorithm>

namespace dz::qt {

namespace {
constexpr int MAX_THREADS = 4;
}  // namespace

DecodeJob::DecodeJob(std::string fullPath, double deviceScale)
    : path_(std::move(fullPath)), scale_(deviceScale), pixels_(promise_.get_future()) {}

void DecodeJob::run() {
    if (claimed_.exchange(true))
        return;
    DecodedPixels pixels{forBlitting(QImage(QString::fromStdString(path_))), {}};
    if (scale_ != 1 && !pixels.image.isNull())
        pixels.deviceCopy = deviceCopy(pixels.image, QTransform::fromScale(scale_, scale_));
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

std::shared_ptr<DecodedPicture> PictureDecoder::decode(const std::string& fullPath,
                                                       double deviceScale) {
    // The header alone tells the size, which the game needs at once.
    QSize size = QImageReader(QString::fromStdString(fullPath)).size();
    if (!size.isValid())
        return nullptr;
    auto job = std::make_shared<DecodeJob>(fullPath, deviceScale);
    auto picture = std::make_shared<DecodedPicture>(size, job);
    pool_.start([job, weak = std::weak_ptr<DecodedPicture>(picture)] {
        job->run();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [weak] {
                    if (auto p = weak.lock())
                        p->collect();
                },
                Qt::QueuedConnection);
        }
    });
    return picture;
}

}  // namespace dz::qt
