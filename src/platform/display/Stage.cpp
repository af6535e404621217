#include "platform/display/Stage.h"

#include <algorithm>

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

void Stage::touch(int id, TouchPhase phase, double px, double py) { touches({{id, phase, px, py}}); }

bool Stage::applyChange(const TouchChange& c) {
    auto it = touches_.find(c.id);
    if (c.phase == TouchPhase::Began) {
        DisplayObject* target = hitTest({c.x, c.y});
        touches_[c.id] = Touch{c.id, TouchPhase::Began, c.x, c.y, c.x, c.y, nullptr};
        targets_[c.id] = target->shared_from_this();
        return true;
    }
    if (it == touches_.end()) return false;  // moved or ended without a start
    Touch& t = it->second;
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = c.x;
    t.globalY = c.y;
    t.phase = c.phase;
    return true;
}

void Stage::touches(const std::vector<TouchChange>& changes) {
    // A touch changed twice in one batch is sent in two: every event shows one phase of it.
    for (size_t i = 0; i < changes.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (changes[j].id != changes[i].id) continue;
            touches(std::vector<TouchChange>(changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(i)));
            touches(std::vector<TouchChange>(changes.begin() + static_cast<std::ptrdiff_t>(i), changes.end()));
            return;
        }
    }
    std::vector<int> changed;
    for (const TouchChange& c : changes) {
        if (applyChange(c)) changed.push_back(c.id);
    }
    if (changed.empty()) return;
    std::vector<Touch> all;
    for (auto& [tid, t] : touches_) {
        Touch copy = t;
        if (std::find(changed.begin(), changed.end(), tid) == changed.end()) copy.phase = TouchPhase::Stationary;
        copy.target = targets_[tid].lock();  // null when its object is gone
        all.push_back(copy);
    }
    // Each target hears the event once, in the order its touches changed.
    std::vector<DisplayObjectPtr> receivers;
    for (int id : changed) {
        DisplayObjectPtr target = targets_[id].lock();
        if (target && std::find(receivers.begin(), receivers.end(), target) == receivers.end())
            receivers.push_back(target);
        if (touches_[id].phase == TouchPhase::Ended) {
            touches_.erase(id);
            targets_.erase(id);
        }
    }
    // A handler may take a later receiver off the stage (a button that closes its panel,
    // with another finger lifted over the panel's next button): what is no longer shown
    // hears nothing of this event.
    std::vector<bool> shown;
    for (auto& target : receivers) shown.push_back(target->stage() == this);
    for (size_t i = 0; i < receivers.size(); ++i) {
        if (shown[i] && receivers[i]->stage() != this) continue;
        TouchEvent event(all);
        receivers[i]->dispatchTouch(event);
    }
}

std::vector<Touch> Stage::activeTouches() const {
    std::vector<Touch> out;
    for (const auto& [id, t] : touches_) {
        out.push_back(t);
        if (auto it = targets_.find(id); it != targets_.end()) out.back().target = it->second.lock();
    }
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
    o.appendDrawItems(out, toStage, a);
    for (const auto& c : o.children()) renderTree(*c, toStage, a, out);
}
}  // namespace

void Stage::render(DrawList& out) const {
    out.clear();
    for (const auto& c : children()) renderTree(*c, localTransform(), 1.0, out);
}

}  // namespace platform
