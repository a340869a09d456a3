#include "platform/qt/picture_decoder.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMetaObject>

namespace dz::qt {

DecodeJob::DecodeJob(std::string fullPath)
    : path_(std::move(fullPath)), pixels_(promise_.get_future()) {}

void DecodeJob::run() {
    if (claimed_.exchange(true))
        return;
    promise_.set_value(forBlitting(QImage(QString::fromStdString(path_))));
}

QImage DecodeJob::take() {
    run();
    return pixels_.get();
}

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder() {
    pool_.clear();  // decodes not begun are not needed any more
    pool_.waitForDone();
}

std::shared_ptr<DecodedPicture> PictureDecoder::decode(const std::string& fullPath) {
    // The header alone tells the size, which the game needs at once.
    QSize size = QImageReader(QString::fromStdString(fullPath)).size();
    if (!size.isValid())
        return nullptr;
    auto job = std::make_shared<DecodeJob>(fullPath);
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
