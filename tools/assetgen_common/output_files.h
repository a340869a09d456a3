#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace dz::assetgen {

// Writes bytes to a file, creating its folder; leaves an identical file untouched so that a
// regeneration does not disturb what depends on it. Returns false when the file cannot be written.
bool writeFileIfChanged(const QString& path, const QByteArray& bytes);

// PNG bytes of an image: no text chunks, no time stamp, so the same picture gives the same bytes.
QByteArray encodePng(const QImage& img);

bool writePng(const QString& path, const QImage& img);

}  // namespace dz::assetgen
