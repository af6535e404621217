#include "platform/web/web_runner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/host.h"
#include "platform/sdl/sdl_host.h"

namespace platform::web {

namespace {

// Keeps one entry of our own on top of the page's history: the back gesture then lands on
// it (a popstate) instead of leaving, and the entry is put back for the next one.
EM_JS(void, morvath_listen_back, (), {
    history.pushState({ morvath: true }, "");
    window.addEventListener("popstate", function() {
        history.pushState({ morvath: true }, "");
        Module._morvath_back();
    });
});

EM_JS(void, morvath_show_ended, (), {
    Module.morvathEnded = true;
    const note = document.getElementById("ended");
    if (note) note.style.display = "flex";
});

// Calls Module._morvath_upright whenever the phone is turned; returns whether it is upright now.
EM_JS(int, morvath_watch_upright, (), {
    const upright = window.matchMedia("(orientation: portrait)");
    upright.addEventListener("change", function(e) { Module._morvath_upright(e.matches ? 1 : 0); });
    return upright.matches ? 1 : 0;
});

void loopCallback(void* self) { static_cast<WebRunner*>(self)->tickFromBrowser(); }

}  // namespace

WebRunner::WebRunner(sdl::SdlHost& host) : host_(host) {}

WebRunner::~WebRunner() { SDL_SetEventFilter(nullptr, nullptr); }

bool WebRunner::mouseFromFinger(const SDL_Event& e, double nowMs, double lastFingerMs, bool fingerDown) {
    Uint32 which = 0;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: which = e.button.which; break;
        case SDL_MOUSEMOTION: which = e.motion.which; break;
        case SDL_MOUSEWHEEL: which = e.wheel.which; break;
        default: return false;
    }
    return which == SDL_TOUCH_MOUSEID || fingerDown || nowMs - lastFingerMs < 1000;
}

int WebRunner::filter(void* self, SDL_Event* e) { return static_cast<WebRunner*>(self)->keep(*e) ? 1 : 0; }

bool WebRunner::keep(SDL_Event& e) {
    const double now = emscripten_get_now();
    switch (e.type) {
        case SDL_FINGERDOWN:
            ++fingersDown_;
            ++counters_.presses;
            lastFingerMs_ = now;
            return true;
        case SDL_FINGERUP:
            fingersDown_ = std::max(0, fingersDown_ - 1);
            lastFingerMs_ = now;
            return true;
        case SDL_FINGERMOTION: lastFingerMs_ = now; return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: return false;
                case SDL_WINDOWEVENT_HIDDEN: setCovered(hidden_, true); return false;
                case SDL_WINDOWEVENT_SHOWN: setCovered(hidden_, false); return false;
                default: return true;
            }
        default: break;
    }
    if (mouseFromFinger(e, now, lastFingerMs_, fingersDown_ > 0)) {
        ++counters_.mouseDropped;
        return false;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) ++counters_.presses;
    return true;
}

void WebRunner::setCovered(bool& which, bool covered) {
    const bool before = hidden_ || upright_;
    which = covered;
    const bool now = hidden_ || upright_;
    if (now == before) return;
    if (now) {
        host_.focusLost();
    } else {
        host_.focusGained();
        host_.invalidate();
    }
    matchLoopToFrameRate();
}

void WebRunner::upright(bool upright) { setCovered(upright_, upright); }

void WebRunner::start() {
    SDL_SetEventFilter(&WebRunner::filter, this);
    morvath_listen_back();
    if (morvath_watch_upright()) upright(true);
    next_ = emscripten_get_now() / 1000;
    emscripten_set_main_loop_arg(loopCallback, this, 0, 0);
    loopRate_ = 0;
    matchLoopToFrameRate();
}

void WebRunner::back() {
    ++counters_.backs;
    host_.keyDown(keys::back);  // whatever the game says, the page is not left
}

void WebRunner::matchLoopToFrameRate() {
    // While focused the browser's display frames drive the loop (they stop when the page is
    // hidden); the slow rate of a hidden page needs a timer instead.
    const double want = host_.frameRate() >= Host::focusedFps ? 0 : host_.frameRate();
    if (want == loopRate_) return;
    loopRate_ = want;
    if (want == 0) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(1000 / want));
    }
}

void WebRunner::tickFromBrowser() {
    host_.processEvents();
    const double now = emscripten_get_now() / 1000;
    if (now + 0.002 >= next_) {  // a display frame may come a hair early
        host_.runFrame();
        ++counters_.steps;
        next_ += 1.0 / host_.frameRate();
        if (now - next_ > 0.25) next_ = now;  // after a stall, do not race to catch up
    }
    if (host_.quitRequested()) {
        stop();
        return;
    }
    matchLoopToFrameRate();
}

void WebRunner::stop() {
    emscripten_cancel_main_loop();
    morvath_show_ended();
}

}  // namespace platform::web
