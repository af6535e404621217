#pragma once
// The desktop (and phone) host on SDL2: a window whose renderer draws the stage
// stretched over it at device resolution, the frame clock (32 frames per second
// focused, 2 unfocused), mouse and finger input as touches, Ctrl+wheel as the
// two-finger zoom, the Android back key as the back key (Escape is a key of its own),
// game controllers as the keys their buttons stand for (platform/sdl/sdl_controller.h), the desktop keys of
// platform/keyboard.h (F11 also switches the full screen on and off), focus events,
// and closing the window as quitting.
#include <SDL.h>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/sdl_controller.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/window_place.h"

namespace platform::sdl {

struct WindowOptions {
    int width = 1296, height = 816;
    bool fullscreen = false;
    bool softwareOnly = false;  // skip the hardware renderer
    std::string title = "Morvath";
    // Where the window stood last time: used instead of the size above while any display
    // still shows a good part of it.
    std::optional<WindowPlace> place;
};

// The frame loop's time: seconds on a steady clock, and a sleep of up to `seconds` that an
// event ends early (true, with the event). The window's own clock is SDL's; a test gives
// one whose time it moves itself.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0;
    virtual bool waitEvent(SDL_Event& event, double seconds) = 0;
};

class SdlHost : public Host {
public:
    SdlHost(double stageWidth, double stageHeight);
    ~SdlHost() override;

    // Opens the window; false when there is no display, with the reason in openError().
    // Unless the user chose a video driver (SDL_VIDEODRIVER), SDL's invisible ones
    // (offscreen, dummy) do not count as a display.
    bool open(const WindowOptions& options);
    const std::string& openError() const { return openError_; }
    // Runs until the game quits or the window is closed.
    void run();
    // The clock run() keeps the frames by (SDL's unless a test gives another).
    void setClock(std::unique_ptr<FrameClock> clock);
    // The parts of run(), for tests: handles every queued event (the touches of the
    // batch go to the stage together), and runs one frame, drawing it if it changed.
    void processEvents();
    bool runFrame();
    SDL_Window* window() const { return window_; }
    // Between the window and the full screen (what F11 does): the desktop's own full
    // screen, borderless at the display's size.
    void toggleFullscreen();
    bool fullscreen() const;
    // The window's place and size out of the full screen, as the last move or resize left
    // them (what the next run opens at).
    WindowPlace windowedPlace() const { return windowed_; }
    // The size the window really has on the screen (the X server's word under X11, where
    // without a window manager nobody carries out a change to the full screen), in pixels.
    WindowPlace realPlace() const;
    SDL_Renderer* renderer() const { return renderer_; }
    // The game controllers taken up so far (for tests).
    size_t controllers() const { return pads_ ? pads_->opened() : 0; }
    // Pictures put in the window, and the times run() went to sleep (for tests).
    uint64_t presents() const { return presents_; }
    uint64_t waits() const { return waits_; }
    // The user's data folder (SDL's preference path), or "" when there is none.
    static std::string preferencePath();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger → touch id
    bool mouseDown_ = false;
    bool fail(const std::string& why);
    std::vector<Stage::TouchChange> pending_;  // touches of this frame, sent together
    std::string openError_;
    uint64_t presents_ = 0, waits_ = 0;
    std::unique_ptr<FrameClock> clock_;
    WindowPlace windowed_;
    std::unique_ptr<ControllerInput> pads_;
    void pressKey(uint32_t code);
    void rememberWindowed();
    void matchRealToIntended();

    void queueTouch(int id, TouchPhase phase, Point at) { pending_.push_back({id, phase, at.x, at.y}); }
    void flushTouches();

    void handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& w);
    void handleKey(const SDL_KeyboardEvent& k);
    void handleFinger(const SDL_TouchFingerEvent& f);
    void handleWheel(const SDL_MouseWheelEvent& w);
    Point mouseToStage(int x, int y) const;
    int freeTouchId() const;
    void present();
};

}  // namespace platform::sdl
