#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <cmath>

#include "platform/debug_log.h"
#include "platform/headless/script.h"
#include "platform/keyboard.h"

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#define MORVATH_X11_WINDOWS 1
#endif

namespace platform::sdl {

SdlHost::SdlHost(double w, double h) : Host(w, h) {}

SdlHost::~SdlHost() {
    if (pads_) {
        pads_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlHost::preferencePath() {
    char* path = SDL_GetPrefPath("morvath", "morvath");
    if (!path) return "";
    std::string out = path;
    SDL_free(path);
    return out;
}

namespace {

bool userChoseVideoDriver() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}

bool invisibleDriver(const char* name) {
    return name && (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0 || SDL_strcmp(name, "evdev") == 0);
}

// The drivers SDL may try, in its order, without the invisible ones; without Wayland too
// when there can be no Wayland session (probing it then only prints a complaint).
std::string visibleDrivers() {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const bool wayland = runtime && *runtime;
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || invisibleDriver(name) || (!wayland && SDL_strcmp(name, "wayland") == 0)) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

}  // namespace

namespace {

// Whether a display shows at least 64 x 64 pixels of the place (a monitor since unplugged,
// or a smaller one, would leave the window out of sight).
bool onSomeDisplay(const WindowPlace& p) {
    const SDL_Rect r{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, shown;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&r, &bounds, &shown) && shown.w >= 64 && shown.h >= 64)
            return true;
    }
    return false;
}

}  // namespace

bool SdlHost::fail(const std::string& why) {
    openError_ = why;
    return false;
}

bool SdlHost::open(const WindowOptions& o) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // pixel art: nearest neighbour
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");    // fingers arrive once, as fingers
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!userChoseVideoDriver()) {
        const std::string drivers = visibleDrivers();
        if (drivers.empty()) return fail("no display: this SDL has no driver for a visible window");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("no display (") + SDL_GetError() + ")");
    if (!userChoseVideoDriver() && invisibleDriver(SDL_GetCurrentVideoDriver())) {
        const std::string name = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no display (only SDL's invisible " + name + " driver would start)");
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool placed = o.place && onSomeDisplay(*o.place);
    const int x = placed ? o.place->x : int(SDL_WINDOWPOS_CENTERED), y = placed ? o.place->y : int(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(o.title.c_str(), x, y, placed ? o.place->width : o.width,
                               placed ? o.place->height : o.height, flags);
    if (!window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    rememberWindowed();
    if (o.fullscreen) toggleFullscreen();  // as F11 does, from the window it leaves for
    if (!o.softwareOnly) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_ && !o.softwareOnly) {
        DebugLog::write(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail(std::string("cannot draw in the window (") + SDL_GetError() + ")");
    draw_ = std::make_unique<SdlRenderer>(renderer_);
    // Controllers are welcome but not needed: without the subsystem the game plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        pads_ = std::make_unique<ControllerInput>();
        pads_->openAll();
    } else {
        DebugLog::write(std::string("No game controllers (") + SDL_GetError() + ")");
    }
    return true;
}

Point SdlHost::mouseToStage(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return {x * stage().stageWidth / std::max(1, w), y * stage().stageHeight / std::max(1, h)};
}

int SdlHost::freeTouchId() const {
    for (int id = 0;; ++id) {
        bool used = id == 0 && mouseDown_;
        for (const auto& [f, t] : fingers_) used = used || t == id;
        if (!used) return id;
    }
}

void SdlHost::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusGained(); break;
        case SDL_WINDOWEVENT_MOVED:
            rememberWindowed();
            if (fullscreen()) matchRealToIntended();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            rememberWindowed();
            if (fullscreen()) matchRealToIntended();  // the full screen stays full
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            // While rendering is stopped no frame will come to cover what the window shows
            // (perhaps another program's leftovers): the last picture is put back at once.
            if (rendering()) {
                invalidate();
            } else if (draw_) {
                present();
            }
            break;
        default: break;
    }
}

namespace {

// The code of a key press, or 0 for a key the game has no use for. Keys that type a
// character report it as typed; '<' and '>' come from their own key on layouts that have
// one, or from Shift with the comma and period keys.
uint32_t keyCodeOf(const SDL_Keysym& k) {
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    // The keypad's digits by their place, whether Num Lock makes them digits or arrows.
    if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_9)
        return keys::kp(static_cast<uint32_t>(k.scancode - SDL_SCANCODE_KP_1) + 1);
    switch (k.sym) {
        case SDLK_ESCAPE: return keys::escape;
        case SDLK_AC_BACK: return keys::back;
        case SDLK_MENU:
        case SDLK_APPLICATION: return keys::menu;
        case SDLK_AC_SEARCH: return keys::search;
        case SDLK_UP: return keys::up;
        case SDLK_DOWN: return keys::down;
        case SDLK_LEFT: return keys::left;
        case SDLK_RIGHT: return keys::right;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return keys::enter;
        case SDLK_F11: return keys::f11;
        case SDLK_SPACE: return keys::space;
        case SDLK_PERIOD: return shift ? keys::greater : keys::period;
        case SDLK_COMMA: return shift ? keys::less : keys::comma;
        case SDLK_LESS: return shift ? keys::greater : keys::less;
        case SDLK_GREATER: return keys::greater;
        default: break;
    }
    if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_9) return keys::kp(static_cast<uint32_t>(k.sym - SDLK_KP_1) + 1);
    if (shift || (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return 0;  // not a plain letter or digit
    if ((k.sym >= SDLK_a && k.sym <= SDLK_z) || (k.sym >= SDLK_0 && k.sym <= SDLK_9)) return static_cast<uint32_t>(k.sym);
    return 0;
}

}  // namespace

// One press is one key: a held key does not repeat, as a finger held on the screen does
// not tap again.
void SdlHost::handleKey(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    const uint32_t code = keyCodeOf(k.keysym);
    if (code == 0) return;
    flushTouches();  // what the fingers did before the key reaches the game first
    // The host's own actions: leaving for back (the game normally prevents it), and
    // switching between the window and the full screen for F11.
    if (!keyDown(code)) return;
    if (code == keys::back) quit();
    if (code == keys::f11) toggleFullscreen();
}

// A controller's press, as the key it stands for; none of them is the host's own.
void SdlHost::pressKey(uint32_t code) {
    flushTouches();
    keyDown(code);
}

bool SdlHost::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlHost::toggleFullscreen() {
    if (!window_) return;
    const bool full = fullscreen();
    if (!full) rememberWindowed();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {  // back to the place and size before the full screen
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    matchRealToIntended();
    invalidate();
}

void SdlHost::rememberWindowed() {
    if (!window_ || fullscreen()) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

#ifdef MORVATH_X11_WINDOWS
namespace {

bool x11Window(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

WindowPlace SdlHost::realPlace() const {
    SDL_SysWMinfo info;
    if (!x11Window(window_, info)) {
        WindowPlace p;
        if (window_) SDL_GetWindowPosition(window_, &p.x, &p.y), SDL_GetWindowSize(window_, &p.width, &p.height);
        return p;
    }
    XWindowAttributes a;
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a);
    Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(info.info.x11.display, info.info.x11.window, a.root, 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

// SDL takes a change to the full screen as done when it asks the window manager for it;
// without a window manager nobody carries it out, and the picture would be drawn at the
// screen's size into the old window. Here the window is moved and sized as SDL believes
// it is, so that drawing, touches and the stage agree with what is on the screen.
void SdlHost::matchRealToIntended() {
    SDL_SysWMinfo info;
    if (!x11Window(window_, info)) return;
    XSync(info.info.x11.display, False);
    WindowPlace want = windowed_;
    if (fullscreen()) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
        want = {bounds.x, bounds.y, bounds.w, bounds.h};
    }
    const WindowPlace real = realPlace();
    if (real == want) return;
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, want.x, want.y, unsigned(want.width), unsigned(want.height));
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XSync(info.info.x11.display, False);
}
#else
WindowPlace SdlHost::realPlace() const {
    WindowPlace p;
    if (window_) SDL_GetWindowPosition(window_, &p.x, &p.y), SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

void SdlHost::matchRealToIntended() {}
#endif

void SdlHost::handleFinger(const SDL_TouchFingerEvent& f) {
    const Point at{f.x * stage().stageWidth, f.y * stage().stageHeight};
    auto it = fingers_.find(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
        const int id = freeTouchId();
        fingers_[f.fingerId] = id;
        queueTouch(id, TouchPhase::Began, at);
    } else if (it != fingers_.end()) {
        const int id = it->second;
        if (f.type == SDL_FINGERUP) fingers_.erase(it);
        queueTouch(id, f.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, at);
    }
}

void SdlHost::flushTouches() {
    if (pending_.empty()) return;
    // Many motion reports of one finger in a frame: only the last position counts.
    std::vector<Stage::TouchChange> merged;
    for (const auto& c : pending_) {
        auto last = std::find_if(merged.rbegin(), merged.rend(), [&](const Stage::TouchChange& m) { return m.id == c.id; });
        if (c.phase == TouchPhase::Moved && last != merged.rend() && last->phase == TouchPhase::Moved) {
            *last = c;
        } else {
            merged.push_back(c);
        }
    }
    pending_.clear();
    touches(merged);
}

void SdlHost::handleWheel(const SDL_MouseWheelEvent& w) {
    if (!(SDL_GetModState() & KMOD_CTRL) || w.y == 0 || mouseDown_ || !fingers_.empty()) return;
    flushTouches();
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    const Point c = mouseToStage(mx, my);
    // One notch spreads (or closes) two fingers by a tenth, as a small pinch would.
    const double from = 100, to = w.y > 0 ? 110 : 90;
    pinchGesture(*this, c.x, c.y, from, to, 4, nullptr);
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit(); break;
        case SDL_WINDOWEVENT: handleWindow(e.window); break;
        case SDL_APP_WILLENTERBACKGROUND: focusLost(); break;
        case SDL_APP_DIDENTERFOREGROUND: focusGained(); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:  // the textures come back from the bitmaps
            if (draw_) draw_->forgetTextures();
            invalidate();
            break;
        case SDL_KEYDOWN: handleKey(e.key); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            queueTouch(0, TouchPhase::Began, mouseToStage(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            queueTouch(0, TouchPhase::Moved, mouseToStage(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            queueTouch(0, TouchPhase::Ended, mouseToStage(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: handleWheel(e.wheel); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            if (pads_)
                for (uint32_t code : pads_->handle(e)) pressKey(code);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(e.tfinger); break;
        default: break;
    }
}

void SdlHost::present() {
    draw_->draw(frame(), stage().stageWidth, stage().stageHeight, stage().color);
    SDL_RenderPresent(renderer_);
    ++presents_;
}

void SdlHost::processEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    flushTouches();
}

bool SdlHost::runFrame() {
    flushTouches();
    if (!step()) return false;
    present();
    return true;
}

namespace {

class SdlClock : public FrameClock {
public:
    double now() override { return static_cast<double>(SDL_GetPerformanceCounter()) / ticks_per_second_; }
    // In whole milliseconds rounded up: a wait rounded down would wake just early and spin
    // through the rest.
    bool waitEvent(SDL_Event& event, double seconds) override {
        return SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000))) != 0;
    }

private:
    double ticks_per_second_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

}  // namespace

void SdlHost::setClock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }

void SdlHost::run() {
    if (!clock_) clock_ = std::make_unique<SdlClock>();
    auto now = [this] { return clock_->now(); };
    double next = now();
    while (!quitRequested()) {
        next = std::min(next, now() + 1.0 / frameRate());  // a faster rate (focus back) counts at once
        const double left = next - now();
        if (left > 0) {
            // Sleep until the frame is due or an event comes.
            ++waits_;
            SDL_Event e;
            if (clock_->waitEvent(e, left)) {
                handle(e);
                processEvents();
            }
            continue;
        }
        processEvents();  // also when frames are late, input is never left waiting
        runFrame();
        next += 1.0 / frameRate();
        if (now() - next > 0.25) next = now();  // after a stall, do not race to catch up
    }
}

}  // namespace platform::sdl
