#include "ui/key_focus_frame.h"

#include <algorithm>

#include "Game.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "ui/key_focus.h"

namespace key_focus::frame {

namespace {

constexpr double margin = 3;  // the corners stand this far outside the target

struct FrameState {
    std::shared_ptr<platform::Sprite> sprite;
    Follow follow;
    bool ignoring = false;
};

FrameState& state() {
    static FrameState s;
    return s;
}

std::shared_ptr<platform::Sprite> makeSprite() {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = "key_focus";
    sprite->touchable = false;
    for (int corner = 0; corner < 4; ++corner) {
        auto piece = std::make_shared<platform::Image>(Game::assets.getTexture("focus_corner"));
        piece->scaleX = corner % 2 ? -1 : 1;  // the picture is the top left corner
        piece->scaleY = corner / 2 ? -1 : 1;
        sprite->addChild(piece);
    }
    return sprite;
}

void place(platform::Sprite& sprite, const platform::Rect& r) {
    for (size_t corner = 0; corner < 4; ++corner) {
        platform::DisplayObject& piece = *sprite.childAt(corner);
        piece.x = corner % 2 ? r.right() + margin : r.x - margin;
        piece.y = corner / 2 ? r.bottom() + margin : r.y - margin;
    }
}

// What the target shows as pictures: its caption boxes may reach far past them (an
// offer's name is laid out in a box wider than its icon), and the frame stands around what
// the eye takes for the button.
void unionOfPictures(const platform::DisplayObject& o, platform::Rect& r, bool& any) {
    if (!o.visible) return;
    if (dynamic_cast<const platform::Image*>(&o)) {
        const platform::Rect b = o.getBounds(nullptr);
        if (b.width > 0 && b.height > 0) {
            if (!any) {
                r = b;
            } else {
                const double right = std::max(r.right(), b.right()), bottom = std::max(r.bottom(), b.bottom());
                r.x = std::min(r.x, b.x);
                r.y = std::min(r.y, b.y);
                r.width = right - r.x;
                r.height = bottom - r.y;
            }
            any = true;
        }
    }
    for (const auto& c : o.children()) unionOfPictures(*c, r, any);
}

platform::Rect framedRect(const platform::DisplayObject& target) {
    platform::Rect r;
    bool any = false;
    unionOfPictures(target, r, any);
    return any ? r : target.getBounds(nullptr);
}

void follow() {
    FrameState& s = state();
    platform::DisplayObject* target = s.follow ? s.follow() : nullptr;
    if (!target || !s.sprite) {
        hide();
        return;
    }
    place(*s.sprite, framedRect(*target));
    if (platform::DisplayObject* parent = s.sprite->parent()) {
        if (parent->getChildIndex(s.sprite.get()) + 1 != static_cast<int>(parent->numChildren())) s.sprite->bringToFront();
    }
}

// A finger or the mouse takes over from the keys.
void hookTouches(platform::Stage& stage) {
    if (stage.onTouch) return;
    stage.onTouch = [](platform::TouchEvent&) {
        if (!state().ignoring) key_focus::reset();  // hides the frame too
    };
}

}  // namespace

void show(platform::Stage& stage, Follow f) {
    FrameState& s = state();
    if (!s.sprite) s.sprite = makeSprite();
    s.follow = std::move(f);
    if (s.sprite->stage() != &stage) stage.addChild(s.sprite);
    s.sprite->onEnterFrame = [] { follow(); };
    hookTouches(stage);
    follow();
}

void hide() {
    FrameState& s = state();
    s.follow = nullptr;
    if (!s.sprite) return;
    s.sprite->onEnterFrame = nullptr;
    s.sprite->removeFromParent();
    s.sprite.reset();  // made again from the pictures loaded then
}

bool shown() {
    const FrameState& s = state();
    return s.sprite && s.sprite->isOnStage();
}

void ignoreTouches(bool on) { state().ignoring = on; }

}  // namespace key_focus::frame
