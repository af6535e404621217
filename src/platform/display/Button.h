#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace platform {

// A picture that swaps to its pressed look while held and is triggered when a touch
// that began on it ends inside it. A disabled button ignores touches and is drawn dimmed.
class Button : public DisplayObject {
public:
    Button(TexturePtr upState, std::string labelText = "", TexturePtr downState = nullptr);

    std::function<void()> onTriggered;
    // What a tap that ends on the button runs, for a key that stands for the button:
    // nothing while disabled. True when the button was triggered.
    bool trigger();

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    double alphaWhenDisabled = 0.5;

    const std::string& label() const { return label_->text; }
    void setLabel(const std::string& s) { label_->text = s; }
    TextField& labelField() { return *label_; }
    void setUpState(TexturePtr t);
    void setDownState(TexturePtr t) { down_ = std::move(t); }
    bool isPressed() const { return pressed_; }

    void appendDrawItems(DrawList& list, const Transform& toStage, double alpha) const override;
    Rect ownBounds() const override;
    bool hasOwnContent() const override { return true; }
    double drawAlpha() const override { return enabled_ ? alpha : alpha * alphaWhenDisabled; }

private:
    TexturePtr up_, down_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<TextField> label_;
    bool enabled_ = true;
    bool pressed_ = false;
    void handleTouch(TouchEvent& e);
};

}  // namespace platform
