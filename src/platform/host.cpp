#include "platform/host.h"

#include "platform/sound.h"

namespace platform {
namespace {
Host* g_current = nullptr;
}

Host::Host(double w, double h) : stage_(std::make_shared<Stage>(w, h)) { g_current = this; }

Host::~Host() {
    if (g_current == this) g_current = nullptr;
}

Host* Host::current() { return g_current; }

void quitApplication() {
    if (Host* h = Host::current()) h->quit();
}

void Host::focusLost() {
    if (!focused_) return;
    focused_ = false;
    if (onFocusLost) onFocusLost();
}

void Host::focusGained() {
    if (focused_) return;
    focused_ = true;
    forceDraw_ = true;
    if (onFocusGained) onFocusGained();
}

bool Host::keyDown(uint32_t keyCode) {
    KeyEvent e;
    e.keyCode = keyCode;
    if (onKeyDown) onKeyDown(e);
    return !e.defaultPrevented;
}

bool Host::step() {
    stage_->advanceFrame(1.0 / focusedFps);
    soundDevice().pump();
    if (!rendering_) return false;
    stage_->render(scratch_);
    if (!forceDraw_ && scratch_ == frame_) return false;
    forceDraw_ = false;
    std::swap(frame_, scratch_);
    ++drawn_;
    return true;
}

}  // namespace platform
