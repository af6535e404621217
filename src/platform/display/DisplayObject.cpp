/*
 * Keeps the display tree consistent and answers questions of position, size and touch about it.
 * Each link has two sides, an owning entry in the parent's child list and a raw pointer back up,
 * and the methods that add or remove children update both. Child order is drawing order, so hit
 * testing runs through it backwards. Geometry is built from per-object transforms combined on the
 * way up to the root, and touch events bubble along the same parent pointers.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <limits>

#include "platform/debug_log.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObject::~DisplayObject() {
    // Children that are also held elsewhere outlive this object, and their raw parent pointers
    // would dangle if not cleared.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObject::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), children_.size());
}

DisplayObjectPtr DisplayObject::addChildAt(DisplayObjectPtr child, size_t index) {
    if (!child || child.get() == this) return child;
    if (child->contains(this)) {  // the tree would become a loop that owns itself
        DebugLog::write("addChildAt: '" + child->name + "' cannot become a child of its own descendant '" + name + "'");
        return child;
    }
    // A child that is already here is only reordered, so it never appears twice in the list.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    // The old parent must let go first, or two parents would list the same child; the child
    // parameter keeps it alive in between.
    if (child->parent_) child->parent_->detach(child.get());
    index = std::min(index, children_.size());
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    return child;
}

void DisplayObject::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const DisplayObjectPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Keep the child alive until this call is over: it may be removing itself.
    DisplayObjectPtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
}

void DisplayObject::removeChild(DisplayObject* child) {
    if (child && child->parent_ == this) detach(child);
}

void DisplayObject::removeChildren() {
    // The local list holds the children until their parent pointers are cleared; those with no
    // other owner are destroyed when it goes out of scope.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->detach(this);
}

int DisplayObject::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObject::setChildIndex(DisplayObject* child, size_t index) {
    const int old = getChildIndex(child);
    if (old < 0) return;
    // The list may hold the last reference, so this copy keeps the child alive between erase and
    // insert.
    DisplayObjectPtr keep = children_[static_cast<size_t>(old)];
    children_.erase(children_.begin() + old);
    // The index counts positions after the removal: moving A in A, B, C to index 2 leaves B, C and
    // then gives B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
}

void DisplayObject::bringToFront() {
    // The size is one past the last position once this object is taken out, and setChildIndex
    // clamps it to the end.
    if (parent_) parent_->setChildIndex(this, parent_->children_.size());
}

DisplayObjectPtr DisplayObject::getChildByName(const std::string& childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

bool DisplayObject::contains(const DisplayObject* descendant) const {
    // Climbs from the descendant through its parents, so the cost depends on depth and not on the
    // size of the subtree; a null descendant gives false.
    for (const DisplayObject* o = descendant; o; o = o->parent_) {
        if (o == this) return true;
    }
    return false;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The cast gives null when the topmost object is not a Stage, which is how isOnStage
    // recognises a detached tree.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

Transform DisplayObject::localTransform() const {
    // The pivot is folded into the offset: with x 100, scaleX 2 and pivotX 10 the offset is 80,
    // and local 10 lands on 80 + 20 = 100.
    return {scaleX, scaleY, x - scaleX * pivotX, y - scaleY * pivotY};
}

Transform DisplayObject::globalTransform() const {
    Transform t = localTransform();
    // Goes from the nearest ancestor outwards, so each parent's transform is applied after those
    // below it.
    for (const DisplayObject* p = parent_; p; p = p->parent_) t = p->localTransform().after(t);
    return t;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    // Accumulate in this object's local space, then map into the target space.
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    bool any = false;
    auto grow = [&](const Rect& r) {
        any = true;
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.right());
        y1 = std::max(y1, r.bottom());
    };
    if (hasOwnContent()) grow(ownBounds());
    for (const auto& c : children_) {
        // A childless object without content would add a zero-size rectangle at its position and
        // stretch the bounds.
        if (!c->hasOwnContent() && c->children_.empty()) continue;
        grow(c->localTransform().apply(c->getBounds(c.get())));
    }
    Rect local = any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{0, 0, 0, 0};
    if (space == this) return local;
    const Transform toStage = globalTransform();
    const Transform fromStage = space ? space->globalTransform() : Transform{};
    const Rect global = toStage.apply(local);
    // Boxes pass through the root's space to reach the target. A mirrored target swaps the
    // corners, hence the minimum and absolute difference below.
    const Point a = fromStage.invert({global.x, global.y});
    const Point b = fromStage.invert({global.right(), global.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void DisplayObject::setWidth(double w) {
    const double current = width();
    // Multiplying by a ratio keeps the sign: width 50 at scaleX -1 set to 100 gives -2. A zero
    // width has no ratio and leaves the scale alone, so after setWidth(0) later calls change
    // nothing.
    if (current > 0) scaleX *= w / current;
}

void DisplayObject::setHeight(double h) {
    const double current = height();
    if (current > 0) scaleY *= h / current;
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible || !touchable) return nullptr;
    // Later children are drawn over earlier ones, so the search starts at the end. Children are
    // tried even when the point lies outside this object's own bounds.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject* c = it->get();
        if (DisplayObject* hit = c->hitTest(c->localTransform().invert(local))) return hit;
    }
    if (hasOwnContent() && ownBounds().contains(local.x, local.y)) return this;
    return nullptr;
}

void DisplayObject::appendDrawItems(DrawList&, const Transform&, double) const {}

void DisplayObject::dispatchTouch(TouchEvent& event) {
    // Bubble over a snapshot of the ancestor chain: handlers may re-parent or remove.
    std::vector<DisplayObjectPtr> chain;
    // shared_from_this requires every object in the chain, the root included, to be owned by a
    // shared pointer.
    for (DisplayObject* o = this; o; o = o->parent_) chain.push_back(o->shared_from_this());
    for (auto& o : chain) {
        if (!o->onTouch) continue;
        event.setCurrentTarget(o.get());
        auto handler = o->onTouch;  // the handler may replace itself
        handler(event);
        if (event.stopped()) break;
    }
}

void DisplayObject::collectSubtree(std::vector<DisplayObjectPtr>& out) {
    for (auto& c : children_) {
        // An object comes before its own descendants, and the shared pointers keep the collected
        // objects alive if the tree changes later.
        out.push_back(c);
        c->collectSubtree(out);
    }
}

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* over) const {
    std::vector<Touch> out;
    for (const auto& t : touches_) {
        // A touch whose target is gone has a null target, which contains rejects; a null filter
        // object matches no touch.
        if (over && over->contains(t.target.get())) out.push_back(t);
    }
    return out;
}

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* over, TouchPhase phase) const {
    std::vector<Touch> out;
    for (const auto& t : getTouches(over)) {
        if (t.phase == phase) out.push_back(t);
    }
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* over) const {
    for (const auto& t : touches_) {
        // The result points into touches_, so it must not be used after that list is gone.
        if (over && over->contains(t.target.get())) return &t;
    }
    return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject* over, TouchPhase phase) const {
    for (const auto& t : touches_) {
        if (over && over->contains(t.target.get()) && t.phase == phase) return &t;
    }
    return nullptr;
}

}  // namespace platform
