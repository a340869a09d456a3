#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>

namespace dz::icon_gen {

class SvgPaintEngine;

// A paint device that keeps what is painted on it as an SVG document: paths with flat fills and
// strokes, clipped by paths. That is all the little man's drawing uses; anything else painted
// (pictures, gradients, text) makes the document incomplete rather than silently wrong.
class SvgPaintDevice : public QPaintDevice {
  public:
    explicit SvgPaintDevice(QSize size);
    ~SvgPaintDevice() override;
    SvgPaintDevice(const SvgPaintDevice&) = delete;
    SvgPaintDevice& operator=(const SvgPaintDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // False when something was painted that the document cannot hold.
    bool complete() const;
    // The document of everything painted so far.
    QByteArray svg() const;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QSize size_;
    std::unique_ptr<SvgPaintEngine> engine_;
};

}  // namespace dz::icon_gen
