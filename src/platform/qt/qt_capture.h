#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/services.h"

namespace dz::qt {

class Renderer;

// Renders a group as it shows on the screen, cut to its bounds within the content area, into a
// JPEG of the documents folder, written whole or not at all. `scale` is pixels per content point.
class QtCapture : public Capture {
  public:
    QtCapture(FileSystem& files, Renderer& renderer) : files_(files), renderer_(renderer) {}
    bool captureToFile(const Group& group, const std::string& fileName) override;
    void setScale(double scale) { scale_ = scale; }
    // Told the full path of every file a capture replaced, so that no cache shows the old one.
    void setOnWritten(std::function<void(const std::string& fullPath)> onWritten) {
        onWritten_ = std::move(onWritten);
    }

    // The group's picture; a null image when the group shows nothing.
    QImage render(const Group& group) const;

  private:
    FileSystem& files_;
    Renderer& renderer_;
    double scale_ = 1;
    std::function<void(const std::string&)> onWritten_;
};

}  // namespace dz::qt
