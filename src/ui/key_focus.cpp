#include "ui/key_focus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "ui/ScreenStack.h"
#include "ui/key_focus_frame.h"

namespace key_focus {

namespace {

bool offered_ = false;

struct State {
    std::weak_ptr<platform::DisplayObject> focused;
    const void* screen = nullptr;  // the top screen the focus was chosen on
    std::vector<std::weak_ptr<platform::DisplayObject>> closers;
};

State& state() {
    static State s;
    return s;
}

const void* topOwner() {
    const auto entries = ScreenStack::topFirst();
    return entries.empty() ? nullptr : entries.front().owner;
}

// Backdrops and the map take taps over most of the stage: they are no button to focus.
bool smallEnough(const platform::Rect& r, const platform::Stage& stage) {
    return r.width > 0 && r.height > 0 && r.width * r.height < 0.4 * stage.stageWidth * stage.stageHeight;
}

// The object that hears a tap at p first: the nearest holder of a touch handler above
// what the tap hits (the stage's own handler does not count).
const platform::DisplayObject* tapReceiver(platform::Stage& stage, platform::Point p) {
    for (const platform::DisplayObject* o = stage.hitTest(p); o && o != &stage; o = o->parent())
        if (o->onTouch) return o;
    return nullptr;
}

// Where a tap reaches `o`: its middle, or else a point just inside a corner (a backdrop
// whose middle a panel covers). nullopt when a tap cannot reach it.
std::optional<platform::Point> tapPoint(platform::Stage& stage, const platform::DisplayObject& o) {
    // Only the part on the stage can be tapped (a backdrop may reach past its edges).
    const platform::Rect b = o.getBounds(nullptr);
    const double left = std::max(0.0, b.x), top = std::max(0.0, b.y);
    const platform::Rect r{left, top, std::min(stage.stageWidth, b.right()) - left, std::min(stage.stageHeight, b.bottom()) - top};
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    const double ix = std::min(3.0, r.width / 2), iy = std::min(3.0, r.height / 2);
    const platform::Point points[] = {
        {r.x + r.width / 2, r.y + r.height / 2}, {r.x + ix, r.y + iy},       {r.right() - ix, r.y + iy},
        {r.x + ix, r.bottom() - iy},             {r.right() - ix, r.bottom() - iy},
    };
    for (const platform::Point& p : points)
        if (tapReceiver(stage, p) == &o) return p;
    return std::nullopt;
}

bool answersTaps(const platform::DisplayObject& o) {
    if (!o.onTouch) return false;
    const auto* button = dynamic_cast<const platform::Button*>(&o);
    return !button || button->enabled();
}

void collect(platform::Stage& stage, platform::DisplayObject& o, std::vector<platform::DisplayObject*>& out) {
    if (!o.visible || !o.touchable) return;
    if (&o != &stage && answersTaps(o) && smallEnough(o.getBounds(nullptr), stage)) {
        const platform::Rect r = o.getBounds(nullptr);
        if (tapReceiver(stage, {r.x + r.width / 2, r.y + r.height / 2}) == &o) out.push_back(&o);
    }
    for (const auto& c : o.children()) collect(stage, *c, out);
}

bool stillFocusable(platform::Stage& stage, const platform::DisplayObject& o) {
    if (o.stage() != &stage || !answersTaps(o)) return false;
    const platform::Rect r = o.getBounds(nullptr);
    return smallEnough(r, stage) && tapReceiver(stage, {r.x + r.width / 2, r.y + r.height / 2}) == &o;
}

platform::Point middle(const platform::DisplayObject& o) {
    const platform::Rect r = o.getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The target whose bounds hold `p`, if any.
platform::DisplayObject* targetAt(platform::Stage& stage, platform::Point p) {
    for (platform::DisplayObject* o : targets(stage))
        if (o->getBounds(nullptr).contains(p.x, p.y)) return o;
    return nullptr;
}

// The nearest target that way from `from`: distance along the way, with sideways distance
// counted twice, so that the next one in a row or column wins over a nearer one aside.
platform::DisplayObject* nearestToward(const std::vector<platform::DisplayObject*>& all,
                                       const platform::DisplayObject& from, int dx, int dy) {
    const platform::Point a = middle(from);
    const double len = std::hypot(dx, dy);
    platform::DisplayObject* best = nullptr;
    double bestScore = 0;
    for (platform::DisplayObject* o : all) {
        if (o == &from) continue;
        const platform::Point b = middle(*o);
        const double vx = b.x - a.x, vy = b.y - a.y;
        const double along = (vx * dx + vy * dy) / len;
        if (along <= 0.5) continue;
        const double aside = std::abs(vx * dy - vy * dx) / len;
        const double score = along + 2 * aside;
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    return best;
}

// What the frame stands around: the focus, except over the map, where the keys walk.
platform::DisplayObject* framed(platform::Stage& stage) {
    const std::string top = ScreenStack::topName();
    if (top.empty() || top == "Game") return nullptr;
    return focused(stage);
}

void showFrame(platform::Stage& stage) {
    if (offered_) frame::show(stage, [&stage] { return framed(stage); });
}

void tapAt(platform::Stage& stage, platform::Point p) {
    // A touch id no finger holds now, from the top of the range down.
    int id = 15;
    const auto active = stage.activeTouches();
    while (id > 0 && std::any_of(active.begin(), active.end(), [id](const platform::Touch& t) { return t.id == id; })) --id;
    frame::ignoreTouches(true);
    stage.touches({{id, platform::TouchPhase::Began, p.x, p.y}});
    stage.touches({{id, platform::TouchPhase::Ended, p.x, p.y}});
    frame::ignoreTouches(false);
}

}  // namespace

void setOffered(bool on) {
    offered_ = on;
    if (!on) frame::hide();
}

bool offered() { return offered_; }

std::vector<platform::DisplayObject*> targets(platform::Stage& stage) {
    std::vector<platform::DisplayObject*> out;
    collect(stage, stage, out);
    // Reading order: rows from the top (middles within a band of 16 units share a row),
    // each from the left; a dialog's first button and an item's action come first.
    auto key = [](const platform::DisplayObject* o) {
        const platform::Point m = middle(*o);
        return std::make_pair(std::floor(m.y / 16), m.x);
    };
    std::stable_sort(out.begin(), out.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    return out;
}

platform::DisplayObject* focused(platform::Stage& stage) {
    State& s = state();
    const void* screen = topOwner();
    std::shared_ptr<platform::DisplayObject> kept = s.focused.lock();
    if (kept && s.screen == screen && stillFocusable(stage, *kept)) return kept.get();
    s.screen = screen;
    const auto all = targets(stage);
    s.focused = all.empty() ? std::weak_ptr<platform::DisplayObject>() : all.front()->weak_from_this();
    return all.empty() ? nullptr : all.front();
}

bool move(platform::Stage& stage, int dx, int dy) {
    platform::DisplayObject* from = focused(stage);
    if (!from || (dx == 0 && dy == 0)) return false;
    // The first key only shows where the focus is.
    if (frame::shown()) {
        if (platform::DisplayObject* to = nearestToward(targets(stage), *from, dx, dy)) {
            state().focused = to->weak_from_this();
            from = to;
        }
    }
    showFrame(stage);
    return true;
}

bool press(platform::Stage& stage) {
    platform::DisplayObject* target = focused(stage);
    if (!target) return false;
    const std::optional<platform::Point> at = tapPoint(stage, *target);
    if (!at) return false;
    auto keep = target->shared_from_this();
    const void* screen = topOwner();
    const platform::Point place = middle(*target);
    tapAt(stage, *at);
    // A button that its tap replaced by a new one at the same place (a toggle) hands the
    // focus on to the new one; otherwise the frame goes on to whatever is focused after the
    // tap (the same button, or the first of a screen the tap opened).
    if (topOwner() == screen && !stillFocusable(stage, *keep))
        if (platform::DisplayObject* successor = targetAt(stage, place)) state().focused = successor->weak_from_this();
    showFrame(stage);
    return true;
}

void markClose(const std::shared_ptr<platform::DisplayObject>& closer) {
    auto& list = state().closers;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
    list.push_back(closer);
}

bool pressClose(platform::Stage& stage) {
    // The topmost closer a tap can reach: the tree is searched top first.
    std::vector<platform::DisplayObject*> closers;
    for (const auto& w : state().closers)
        if (auto c = w.lock(); c && c->stage() == &stage) closers.push_back(c.get());
    std::function<platform::DisplayObject*(platform::DisplayObject&)> search = [&](platform::DisplayObject& o) -> platform::DisplayObject* {
        if (!o.visible || !o.touchable) return nullptr;
        for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
            if (platform::DisplayObject* found = search(**it)) return found;
        const bool closer = o.name == "close" || std::find(closers.begin(), closers.end(), &o) != closers.end();
        return closer && answersTaps(o) && tapPoint(stage, o) ? &o : nullptr;
    };
    platform::DisplayObject* closer = search(stage);
    if (!closer) return false;
    auto keep = closer->shared_from_this();
    tapAt(stage, *tapPoint(stage, *closer));
    if (frame::shown()) showFrame(stage);
    return true;
}

bool frameShown() { return frame::shown(); }

void reset() {
    state().focused.reset();
    state().screen = nullptr;
    frame::hide();
}

}  // namespace key_focus
