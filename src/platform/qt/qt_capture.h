#pragma once

#include <QImage>

#include "platform/files.h"
#include "platform/services.h"

namespace dz::qt {

class Renderer;

// Renders a group as it shows on the screen, cut to its bounds, into a JPEG of the documents
// folder. `scale` is pixels per content point.
class QtCapture : public Capture {
  public:
    QtCapture(FileSystem& files, Renderer& renderer) : files_(files), renderer_(renderer) {}
    bool captureToFile(const Group& group, const std::string& fileName) override;
    void setScale(double scale) { scale_ = scale; }

    // The group's picture; a null image when the group shows nothing.
    QImage render(const Group& group) const;

  private:
    FileSystem& files_;
    Renderer& renderer_;
    double scale_ = 1;
};

}  // namespace dz::qt
