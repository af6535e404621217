#pragma once
// The root of the display tree. The host feeds it frames and touches; it runs the
// per-frame handlers, advances the animations and routes touches to their targets.
#include <map>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DrawList.h"

namespace platform {

class Stage : public DisplayObject {
public:
    Stage(double width, double height) : stageWidth(width), stageHeight(height) {}
    double stageWidth, stageHeight;
    uint32_t color = 0x000000;  // background

    // One tick of the frame clock: dt seconds of animation time.
    void advanceFrame(double dt);
    uint64_t frameCount() const { return frames_; }

    // A touch at stage coordinates. Began hit-tests for the target; later phases of the
    // same id go to the same target.
    void touch(int id, TouchPhase phase, double x, double y);
    // Several touches that changed together (one frame of a multi-touch screen): one
    // event, in which every changed touch has its phase and the others are stationary,
    // reaches each target once.
    struct TouchChange {
        int id;
        TouchPhase phase;
        double x, y;
    };
    void touches(const std::vector<TouchChange>& changes);
    std::vector<Touch> activeTouches() const;

    DisplayObject* hitTest(Point local) override;
    // Everything visible, back to front.
    void render(DrawList& out) const;

private:
    bool applyChange(const TouchChange& c);
    uint64_t frames_ = 0;
    std::map<int, Touch> touches_;
    std::map<int, std::weak_ptr<DisplayObject>> targets_;
};

}  // namespace platform
