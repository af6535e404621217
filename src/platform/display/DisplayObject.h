#pragma once
// The display tree. Children are owned by their parent through shared pointers; the
// parent pointer is raw. Dispatch of frames and touches works on snapshots, so an
// object may remove itself (or others) from inside its own handler and lives on until
// that handler returns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/TouchEvent.h"

namespace platform {

struct DrawList;
class Stage;
class DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Placement in the parent: parent = (x, y) + scale * (local - pivot).
    double x = 0, y = 0;
    double pivotX = 0, pivotY = 0;
    double scaleX = 1, scaleY = 1;  // negative mirrors
    double alpha = 1;
    bool visible = true;
    bool touchable = true;  // false takes the object and its children out of hit testing
    std::string name;

    // Called once per frame while the object is on the stage.
    std::function<void()> onEnterFrame;
    // Called when a touch event reaches this object (as target or while bubbling).
    std::function<void(TouchEvent&)> onTouch;

    // --- children ---
    DisplayObject* parent() const { return parent_; }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    size_t numChildren() const { return children_.size(); }
    DisplayObjectPtr childAt(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Adds on top (re-parenting if needed); returns the child for chaining.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, size_t index);
    void removeChild(DisplayObject* child);
    void removeChildren();
    void removeFromParent();
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, size_t index);
    void bringToFront();  // to the top of its parent
    // The first child with this name, searching this object's children only.
    DisplayObjectPtr getChildByName(const std::string& childName) const;
    bool contains(const DisplayObject* descendant) const;  // itself or any descendant

    template <typename T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    // --- stage ---
    Stage* stage() const;
    bool isOnStage() const { return stage() != nullptr; }
    DisplayObject* root();

    // --- geometry ---
    Transform localTransform() const;
    Transform globalTransform() const;  // local to stage
    Point localToGlobal(Point p) const { return globalTransform().apply(p); }
    Point globalToLocal(Point p) const { return globalTransform().invert(p); }
    // Bounds in the space of `space` (nullptr: the stage).
    Rect getBounds(const DisplayObject* space = nullptr) const;
    double width() const { return getBounds(parent_).width; }
    double height() const { return getBounds(parent_).height; }
    // Scales so that the size in the parent becomes w (or h); keeps the sign of the scale.
    void setWidth(double w);
    void setHeight(double h);

    // The topmost visible, touchable object under a point in local coordinates.
    virtual DisplayObject* hitTest(Point local);

    // --- rendering ---
    // Appends what this object draws (not its children) to the list.
    virtual void appendDrawItems(DrawList& list, const Transform& toStage, double alpha) const;
    // Bounds of this object's own content in local space (not its children); empty for containers.
    virtual Rect ownBounds() const { return {}; }
    virtual bool hasOwnContent() const { return false; }
    // The opacity the renderer uses for this object (a disabled button is dimmed).
    virtual double drawAlpha() const { return alpha; }
    // Animation time for objects that animate themselves (movie clips); called once
    // per frame, before the frame handlers, while on the stage.
    virtual void advanceTime(double) {}

    // Dispatches a touch event here and up through the ancestors.
    void dispatchTouch(TouchEvent& event);

protected:
    // Depth first, in child order, every object on the stage; used by Stage.
    void collectSubtree(std::vector<DisplayObjectPtr>& out);
    friend class Stage;

private:
    DisplayObject* parent_ = nullptr;
    std::vector<DisplayObjectPtr> children_;
    void detach(DisplayObject* child);
};

// The plain container.
class Sprite : public DisplayObject {};

}  // namespace platform
