#pragma once
// Runs the SDL host in a browser page. The browser owns the loop: it calls back once a
// display frame (or, while the page is hidden, on a timer at the host's slow rate), and
// each call handles the input that came in and steps the frame clock when a frame is due.
//
// What the browser adds on top of SDL's own Emscripten support:
// - the page being hidden, or the phone held upright (the page then covers the game with
//   a hint to turn it), is the application losing its focus: nothing is drawn, the frame
//   clock slows and the music stops; a blur of the browser window is not (the player
//   still sees the game);
// - a finger also makes the browser (and SDL) send mouse events; those are dropped, so a
//   tap counts once;
// - the browser's back gesture is the back key, and the page stays where it is.
#include <SDL.h>

#include <cstdint>

namespace platform::sdl {
class SdlHost;
}

namespace platform::web {

struct WebCounters {
    uint64_t steps = 0;         // frame clock ticks since the start
    uint64_t presses = 0;       // fingers put down and mouse buttons pressed, as the game got them
    uint64_t mouseDropped = 0;  // mouse events that stood for a finger
    uint64_t backs = 0;         // back gestures of the browser
};

class WebRunner {
public:
    explicit WebRunner(sdl::SdlHost& host);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Hands the loop to the browser and returns.
    void start();
    // The browser's back gesture: the back key, never leaving the page.
    void back();
    // The phone turned upright (true) or back on its side.
    void upright(bool upright);
    const WebCounters& counters() const { return counters_; }
    // One call of the browser's loop.
    void tickFromBrowser();

    // Whether a mouse event arriving at `nowMs` stands for a finger: SDL marks its own
    // copies, and the browser's copies follow a finger by up to a second.
    static bool mouseFromFinger(const SDL_Event& e, double nowMs, double lastFingerMs, bool fingerDown);

private:
    sdl::SdlHost& host_;
    WebCounters counters_;
    double next_ = 0;          // when the next frame is due, in seconds
    double loopRate_ = 0;      // the rate the browser's loop was set to (0: display frames)
    double lastFingerMs_ = -1e9;
    int fingersDown_ = 0;
    bool hidden_ = false, upright_ = false;

    static int filter(void* self, SDL_Event* e);
    bool keep(SDL_Event& e);
    void matchLoopToFrameRate();
    // Sets one of the two reasons the game is out of sight; the focus follows both.
    void setCovered(bool& which, bool covered);
    void stop();
};

}  // namespace platform::web
