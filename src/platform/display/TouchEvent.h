#pragma once
#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    // The object hit when the touch began. An event's touches hold their targets, so a
    // handler that removes one leaves it alive for the later receivers of the same event;
    // null once the object is gone (the stage itself keeps targets only weakly).
    std::shared_ptr<DisplayObject> target;
};

// One dispatch of touch input: every current touch, with the one that changed.
// The event bubbles from the target to the stage unless a handler stops it.
class TouchEvent {
public:
    explicit TouchEvent(std::vector<Touch> touches) : touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The touches over `over` (its target is `over` or inside it), optionally of one phase.
    std::vector<Touch> getTouches(const DisplayObject* over) const;
    std::vector<Touch> getTouches(const DisplayObject* over, TouchPhase phase) const;
    // The first such touch, or nullptr.
    const Touch* getTouch(const DisplayObject* over) const;
    const Touch* getTouch(const DisplayObject* over, TouchPhase phase) const;

    DisplayObject* currentTarget() const { return current_; }
    void stopPropagation() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    void setCurrentTarget(DisplayObject* o) { current_ = o; }

private:
    std::vector<Touch> touches_;
    DisplayObject* current_ = nullptr;
    bool stopped_ = false;
};

}  // namespace platform
