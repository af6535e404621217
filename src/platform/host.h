#pragma once
// The application host: owns the stage, runs the frame clock, reports focus and
// hardware keys, and quits. The SDL window and the headless runner are hosts.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"

namespace platform {

// Hardware key codes as the host reports them.
namespace keys {
constexpr uint32_t back = 16777238;
constexpr uint32_t menu = 16777234;
constexpr uint32_t search = 16777247;
}  // namespace keys

struct KeyEvent {
    uint32_t keyCode = 0;
    bool defaultPrevented = false;  // the host skips its own action (leaving, for back)
    bool stopped = false;           // no later listener sees the event
    void preventDefault() { defaultPrevented = true; }
    void stopImmediatePropagation() { stopped = true; }
};

// One input the host passed on to the game, as a session recorder sees it.
struct HostInput {
    enum class Kind { Touches, Key, Focus } kind = Kind::Touches;
    std::vector<Stage::TouchChange> touches;  // changed together, in one event
    uint32_t keyCode = 0;
    bool gained = false;  // focus
};

class Host {
public:
    static constexpr double focusedFps = 32;
    static constexpr double unfocusedFps = 2;

    Host(double stageWidth, double stageHeight);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Stage& stage() { return *stage_; }
    const Stage& stage() const { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    double frameRate() const { return fps_; }
    void setFrameRate(double fps) { fps_ = fps > 0 ? fps : focusedFps; }
    bool rendering() const { return rendering_; }
    void setRendering(bool on) { rendering_ = on; }
    bool focused() const { return focused_; }
    bool quitRequested() const { return quit_; }
    void quit() { quit_ = true; }

    // Listeners, set by the application.
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    std::function<void(KeyEvent&)> onKeyDown;

    // Every input below, before the game sees it (a session recorder listens here).
    std::function<void(const HostInput&)> onInput;

    // Input from the back end (or a script).
    void focusLost();
    void focusGained();
    // Returns true when the host should go on with its default action for the key.
    bool keyDown(uint32_t keyCode);
    // Touches that changed together (see Stage::touches).
    void touches(const std::vector<Stage::TouchChange>& changes);
    void touch(int id, TouchPhase phase, double x, double y) { touches({{id, phase, x, y}}); }

    // One tick of the frame clock: frame handlers, animations (1/32 s of time, so that
    // every animation counts frames), finished sounds. Returns whether what is on
    // screen differs from the last frame drawn.
    bool step();
    // Makes the next step() report a change (a resized window, a lost device).
    void invalidate() { forceDraw_ = true; }
    // The frame as drawn last (after step()).
    const DrawList& frame() const { return frame_; }
    uint64_t framesDrawn() const { return drawn_; }
    // Frames run so far (every step(), drawn or not).
    uint64_t steps() const { return steps_; }

    // The running host, for quitting from the game; nullptr when none.
    static Host* current();

private:
    std::shared_ptr<Stage> stage_;
    double fps_ = focusedFps;
    bool rendering_ = true;
    bool focused_ = true;
    bool quit_ = false;
    DrawList frame_, scratch_;
    uint64_t drawn_ = 0;
    uint64_t steps_ = 0;
    bool forceDraw_ = true;
};

// Asks the running host to quit (the main menu's exit); nothing without a host.
void quitApplication();

}  // namespace platform
