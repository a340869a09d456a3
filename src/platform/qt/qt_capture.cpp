#include "platform/qt/qt_capture.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>

#include "platform/engine.h"
#include "platform/qt/renderer.h"

namespace dz::qt {

QImage QtCapture::render(const Group& group) const {
    // The group's bounds in content points, with its own placement and its parents'.
    QTransform toContent = toQTransform(group.contentTransform());
    Rect b = group.localBounds();
    // What the screen shows of it: nothing beyond the content area.
    QRectF area = toContent.mapRect(QRectF(b.left, b.top, b.width, b.height))
                      .intersected(QRectF(0, 0, CONTENT_WIDTH, CONTENT_HEIGHT));
    int w = static_cast<int>(std::lround(area.width() * scale_));
    int h = static_cast<int>(std::lround(area.height() * scale_));
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    // The renderer applies the group's own placement; start from its parent's.
    QTransform parentToContent =
        group.parent() ? toQTransform(group.parent()->contentTransform()) : QTransform();
    QTransform toImage = parentToContent * QTransform::fromTranslate(-area.left(), -area.top()) *
                         QTransform::fromScale(scale_, scale_);
    renderer_.render(p, group, toImage);
    return image;
}

bool QtCapture::captureToFile(const Group& group, const std::string& fileName) {
    QImage image = render(group);
    if (image.isNull())
        return false;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 90) ||
        !files_.writeDocument(fileName, std::string(jpeg.constData(), jpeg.size())))
        return false;
    if (onWritten_)
        onWritten_(files_.documentPath(fileName));
    return true;
}

}  // namespace dz::qt
