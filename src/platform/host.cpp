/*
 * Passes input from the back end to the listeners and the stage, and runs the frame clock. An
 * input reaches onInput before the game's own handler, so a recorder logs it ahead of anything the
 * game does in response. step() advances the stage, then compares a fresh draw list with the last
 * one to tell whether the screen changed.
 */
#include "platform/host.h"

#include "platform/sound.h"

namespace platform {
namespace {
Host* g_current = nullptr;
}

Host::Host(double w, double h) : stage_(std::make_shared<Stage>(w, h)) { g_current = this; }

Host::~Host() {
    // A host created later may have taken over the pointer, and its registration must survive this
    // one's end.
    if (g_current == this) g_current = nullptr;
}

Host* Host::current() { return g_current; }

void quitApplication() {
    if (Host* h = Host::current()) h->quit();
}

void Host::focusLost() {
    if (!focused_) return;
    focused_ = false;
    if (onInput) onInput({HostInput::Kind::Focus, {}, 0, false});
    if (onFocusLost) onFocusLost();
}

void Host::focusGained() {
    if (focused_) return;
    focused_ = true;
    forceDraw_ = true;
    if (onInput) onInput({HostInput::Kind::Focus, {}, 0, true});
    if (onFocusGained) onFocusGained();
}

bool Host::keyDown(uint32_t keyCode) {
    if (onInput) onInput({HostInput::Kind::Key, {}, keyCode, false});
    KeyEvent e;
    e.keyCode = keyCode;
    if (onKeyDown) onKeyDown(e);
    return !e.defaultPrevented;
}

void Host::touches(const std::vector<Stage::TouchChange>& changes) {
    if (changes.empty()) return;
    if (onInput) onInput({HostInput::Kind::Touches, changes, 0, false});
    stage_->touches(changes);
}

bool Host::step() {
    ++steps_;
    stage_->advanceFrame(1.0 / focusedFps);
    soundDevice().pump();
    // A redraw forced while rendering is off stays pending, because forceDraw_ is cleared only
    // further down.
    if (!rendering_) return false;
    stage_->render(scratch_);
    if (!forceDraw_ && scratch_ == frame_) return false;
    forceDraw_ = false;
    std::swap(frame_, scratch_);
    ++drawn_;
    return true;
}

}  // namespace platform
