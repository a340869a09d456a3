/*
 * Moves a picture from its own group to a front group and back. lift() saves its parent and
 * placement, and putBack() restores them. The links to both are weak, so the piece keeps neither
 * alive.
 */
#include "scenery/foreground_piece.h"

#include <cmath>

namespace dz {

void ForegroundPiece::lift(const std::shared_ptr<Picture>& picture, Group& front) {
    if (!picture || !picture->parent()) {
        return;
    }
    if (picture->parent() == &front) {
        picture->toFront();
        return;
    }
    // This comes before parent() is read: if the same picture is already lifted to another front
    // group, its real home must be saved, not that group.
    putBack();
    Group* home = picture->parent();
    bool ok = false;
    Affine toFront = front.contentTransform().inverted(&ok) * picture->contentTransform();
    if (!ok) {
        return;
    }
    picture_ = picture;
    home_ = home->shared_from_this();
    x_ = picture->x;
    y_ = picture->y;
    pivotX_ = picture->pivotX;
    pivotY_ = picture->pivotY;
    rotation_ = picture->rotation;
    front.insert(picture);
    picture->pivotX = 0;
    picture->pivotY = 0;
    picture->setPosition(toFront.tx, toFront.ty);
    // Converted to degrees: b = 1 with a = 0 gives 90.
    picture->rotation = std::atan2(toFront.b, toFront.a) * 180.0 / M_PI;
}

void ForegroundPiece::putBack() {
    auto picture = picture_.lock();
    auto home = std::static_pointer_cast<Group>(home_.lock());
    picture_.reset();
    home_.reset();
    if (!picture) {
        return;
    }
    if (!home) {
        picture->removeSelf();
        return;
    }
    home->insert(picture);
    picture->setPosition(x_, y_);
    picture->pivotX = pivotX_;
    picture->pivotY = pivotY_;
    picture->rotation = rotation_;
}

}  // namespace dz
