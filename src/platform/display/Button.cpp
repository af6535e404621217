/*
 * Draws a button from two children, a picture and a label, and turns touches on itself into
 * presses and triggers. The constructor points onTouch at handleTouch, which swaps the picture
 * during a press and, on a release inside the bounds, calls trigger to run onTriggered.
 */
#include "platform/display/Button.h"

namespace platform {

Button::Button(TexturePtr upState, std::string labelText, TexturePtr downState)
    : up_(std::move(upState)), down_(std::move(downState)) {
    image_ = std::make_shared<Image>(up_);
    image_->touchable = false;
    const double w = up_ ? up_->width() : 0, h = up_ ? up_->height() : 0;
    label_ = std::make_shared<TextField>(w, h, std::move(labelText));
    label_->touchable = false;
    // The button itself is the hit target: its children do not take touches.
    addChild(image_);
    addChild(label_);
    onTouch = [this](TouchEvent& e) { handleTouch(e); };
}

void Button::setEnabled(bool e) {
    enabled_ = e;
    if (!e) {
        // Dropping the press means a finger already down cannot trigger the button on lifting,
        // even if the button is enabled again first.
        pressed_ = false;
        image_->setTexture(up_);
    }
}

void Button::setUpState(TexturePtr t) {
    up_ = std::move(t);
    if (!pressed_) image_->setTexture(up_);
}

Rect Button::ownBounds() const {
    // Without an up picture the bounds are empty and contain no point, so the button itself cannot
    // be hit.
    return up_ ? Rect{0, 0, up_->width(), up_->height()} : Rect{};
}

void Button::appendDrawItems(DrawList&, const Transform&, double) const {}

bool Button::trigger() {
    if (!enabled_ || !onTriggered) return false;
    auto keepAlive = shared_from_this();  // the handler may remove the button
    // Running a copy lets the handler replace or clear onTriggered while it executes.
    auto handler = onTriggered;
    handler();
    return true;
}

void Button::handleTouch(TouchEvent& e) {
    if (e.currentTarget() != this) return;
    if (!enabled_) return;
    const Touch* t = e.getTouch(this);
    if (!t) return;
    // Stage-space bounds match the touch's global coordinates.
    const Rect b = getBounds(nullptr);
    const bool inside = b.contains(t->globalX, t->globalY);
    switch (t->phase) {
        case TouchPhase::Began:
            pressed_ = true;
            if (down_) image_->setTexture(down_);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (pressed_ && down_) image_->setTexture(inside ? down_ : up_);
            break;
        case TouchPhase::Ended:
            if (!pressed_) break;
            pressed_ = false;
            image_->setTexture(up_);
            if (inside) trigger();
            break;
    }
}

}  // namespace platform
