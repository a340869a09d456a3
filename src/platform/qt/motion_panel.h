#pragma once

#include <QLabel>
#include <QSlider>
#include <QWidget>

namespace dz::qt {

class MotionSimulator;

// The side panel of the motion simulator: the present pose and its gravity, sliders for the
// roll, the lean and the sideways tip, and buttons for the moves the keyboard makes too.
class MotionPanel : public QWidget {
    Q_OBJECT
  public:
    explicit MotionPanel(MotionSimulator& motion, QWidget* parent = nullptr);
    // Shows the simulator's present state; the sliders follow its target.
    void refresh();

  private:
    MotionSimulator& motion_;
    QLabel* pose_;
    QLabel* gravity_;
    QSlider* roll_;
    QSlider* lean_;
    QSlider* side_;
};

}  // namespace dz::qt
