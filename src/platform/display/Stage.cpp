#include "platform/display/Stage.h"

namespace platform {

void Stage::advanceFrame(double dt) {
    ++frames_;
    std::vector<DisplayObjectPtr> objects;
    collectSubtree(objects);
    for (auto& o : objects) {
        if (o->isOnStage()) o->advanceTime(dt);
    }
    for (auto& o : objects) {
        if (!o->onEnterFrame || !o->isOnStage()) continue;
        auto handler = o->onEnterFrame;  // may replace or clear itself
        handler();
    }
    if (onEnterFrame) {
        auto handler = onEnterFrame;
        handler();
    }
}

void Stage::touch(int id, TouchPhase phase, double px, double py) {
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        DisplayObject* target = hitTest({px, py});
        Touch t{id, TouchPhase::Began, px, py, px, py, target};
        touches_[id] = t;
        targets_[id] = target->shared_from_this();
    } else {
        if (it == touches_.end()) return;  // moved or ended without a start
        Touch& t = it->second;
        t.previousGlobalX = t.globalX;
        t.previousGlobalY = t.globalY;
        t.globalX = px;
        t.globalY = py;
        t.phase = phase;
    }
    std::vector<Touch> all;
    for (auto& [tid, t] : touches_) {
        Touch copy = t;
        if (tid != id && copy.phase != TouchPhase::Ended) copy.phase = TouchPhase::Stationary;
        if (targets_[tid].expired()) copy.target = nullptr;  // its object is gone: never point at it
        all.push_back(copy);
    }
    DisplayObjectPtr target = targets_[id].lock();
    if (phase == TouchPhase::Ended) {
        touches_.erase(id);
        targets_.erase(id);
    }
    if (!target) return;
    TouchEvent event(std::move(all));
    target->dispatchTouch(event);
}

std::vector<Touch> Stage::activeTouches() const {
    std::vector<Touch> out;
    for (const auto& [id, t] : touches_) out.push_back(t);
    return out;
}

DisplayObject* Stage::hitTest(Point local) {
    DisplayObject* hit = DisplayObject::hitTest(local);
    return hit ? hit : this;
}

namespace {
void renderTree(const DisplayObject& o, const Transform& parentToStage, double parentAlpha,
                DrawList& out) {
    const double a = parentAlpha * o.drawAlpha();
    if (!o.visible || a <= 0) return;
    const Transform toStage = parentToStage.after(o.localTransform());
    o.draw(out, toStage, a);
    for (const auto& c : o.children()) renderTree(*c, toStage, a, out);
}
}  // namespace

void Stage::render(DrawList& out) const {
    out.clear();
    for (const auto& c : children()) renderTree(*c, localTransform(), 1.0, out);
}

}  // namespace platform
