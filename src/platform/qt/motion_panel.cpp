/*
 * Links a column of widgets to the shared motion simulator in both directions. Sliders set its
 * target pose and buttons start its moves, while refresh() writes its state back: the labels show
 * the pose reached so far, the sliders the pose it is heading for. The panel has no timer, so a
 * button's effect appears at the owner's next refresh().
 */
#include "platform/qt/motion_panel.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/qt/motion_simulator.h"

namespace dz::qt {

MotionPanel::MotionPanel(MotionSimulator& motion, QWidget* parent)
    : QWidget(parent), motion_(motion) {
    auto* layout = new QVBoxLayout(this);
    pose_ = new QLabel(this);
    gravity_ = new QLabel(this);
    gravity_->setFont(QFont("monospace"));
    layout->addWidget(pose_);
    layout->addWidget(gravity_);

    auto slider = [this, layout](const QString& label, int lo, int hi) {
        layout->addWidget(new QLabel(label, this));
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setRange(lo, hi);
        layout->addWidget(s);
        return s;
    };
    roll_ = slider("Turn in the screen plane", -180, 180);
    lean_ = slider("Lean (face down to face up)", -90, 90);
    side_ = slider("Tip sideways (right-hand edge down)", -90, 90);
    // setTarget takes a whole pose, so moving one slider sends the values of all three.
    auto fromSliders = [this] {
        motion_.setTarget({double(roll_->value()), double(lean_->value()), double(side_->value())});
    };
    for (QSlider* s : {roll_, lean_, side_})
        connect(s, &QSlider::valueChanged, this, fromSliders);

    auto* buttons = new QGridLayout;
    auto button = [this, buttons](const QString& label, int row, int column, auto action) {
        auto* b = new QPushButton(label, this);
        // A click leaves the keyboard focus where it was, so the game view goes on reading its
        // keys.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b, row, column);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    button("Turn left", 0, 0, [this] { motion_.turnQuarter(-1); });
    button("Turn right", 0, 1, [this] { motion_.turnQuarter(1); });
    button("Upright", 1, 0, [this] { motion_.upright(); });
    button("Upside down", 1, 1, [this] { motion_.upsideDown(); });
    button("Face up", 2, 0, [this] { motion_.faceUp(); });
    button("Face down", 2, 1, [this] { motion_.faceDown(); });
    button("Swing", 3, 0, [this] { motion_.swing(); });
    button("Flick", 3, 1, [this] { motion_.flick(); });
    // The click itself does nothing; shaking lasts from press to release.
    QPushButton* shake = button("Shake (hold)", 4, 0, [] {});
    connect(shake, &QPushButton::pressed, this, [this] { motion_.setShaking(true); });
    connect(shake, &QPushButton::released, this, [this] { motion_.setShaking(false); });
    layout->addLayout(buttons);
    layout->addStretch();
    refresh();
}

void MotionPanel::refresh() {
    const Pose& now = motion_.current();
    Vector3 g = gravityOf(now);
    QString state = QString::fromStdString(poseName(now));
    if (motion_.shaking())
        state += ", shaking";
    else if (motion_.swinging())
        state += ", swinging";
    pose_->setText("Pose: " + state);
    gravity_->setText(
        QString("gravity %1 %2 %3").arg(g.x, 5, 'f', 2).arg(g.y, 5, 'f', 2).arg(g.z, 5, 'f', 2));
    const Pose& target = motion_.target();
    // The target's roll is kept unwrapped and can leave the slider's range: a right turn from 180
    // gives 270, shown here as -90.
    double roll = std::remainder(target.roll, 360.0);
    for (auto [slider, value] :
         {std::pair{roll_, roll}, std::pair{lean_, target.lean}, std::pair{side_, target.side}}) {
        // A slider being dragged is not pulled from under the mouse.
        if (slider->isSliderDown())
            continue;
        // Unblocked, setValue would run fromSliders, which would replace the target with rounded
        // values and mark the simulator as steered, ending the use of a real sensor.
        slider->blockSignals(true);
        slider->setValue(static_cast<int>(std::lround(value)));
        slider->blockSignals(false);
    }
}

}  // namespace dz::qt
