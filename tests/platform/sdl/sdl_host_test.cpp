// The SDL back end on SDL's dummy video driver: input turned into touches and keys, and
// the window's picture against the software renderer's.
#ifdef MORVATH_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <utility>

#include "platform/debug_log.h"
#include "platform/display/Image.h"
#include "platform/headless/script.h"
#include "platform/headless/script_recorder.h"
#include "platform/keyboard.h"
#include "platform/test_folder.h"
#include "platform/display/TextField.h"
#include "platform/sdl/sdl_host.h"
#include "platform/software_renderer.h"
#include "platform/text/fonts.h"

using namespace platform;
using platform::sdl::SdlHost;

namespace {

// Opens a host on a window twice the size of its stage and feeds it by hand: the helpers put
// events into SDL's queue, and nothing reaches the host's handlers until a test calls
// processEvents(). Touches are written down as text in seen, keys are gathered by the tests that
// need them, and windowPicture() reads back what the renderer holds.
class SdlWindow : public ::testing::Test {
protected:
    std::unique_ptr<SdlHost> host;
    // One entry for each onTouch call, so its size also tells how many touch events were sent.
    // Each touch in an entry ends with a space, which the expected strings have to include.
    std::vector<std::string> seen;
    int keys = 0;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        host = std::make_unique<SdlHost>(648, 408);
        sdl::WindowOptions o;
        // Twice the stage's 648 by 408, so a window position is halved on its way to the stage:
        // (200, 100) becomes (100, 50).
        o.width = 1296;
        o.height = 816;
        o.softwareOnly = true;
        DebugLogCapture quiet;
        if (!host->open(o)) GTEST_SKIP() << "no SDL video: " << quiet.text();
        host->stage().onTouch = [this](TouchEvent& e) {
            std::string line;
            for (const Touch& t : e.touches()) {
                // Indexed by the phase's number, so the names have to stand in the order of the
                // enum's values.
                static const char* phases[] = {"began", "moved", "stationary", "ended"};
                line += std::to_string(t.id) + ":" + phases[static_cast<int>(t.phase)] + "@" +
                        std::to_string(static_cast<int>(t.globalX)) + "," + std::to_string(static_cast<int>(t.globalY)) + " ";
            }
            seen.push_back(line);
        };
    }
    // SDL_PushEvent copies the event into the queue, so a caller may change its own and push it
    // again.
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events are different members of SDL_Event's union, so the position has
        // to go into the one that fits the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        }
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    Bitmap windowPicture() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(host->renderer(), &w, &h);
        Bitmap window(w, h);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // method that returns one. ABGR8888 lies in memory as red, green, blue, alpha on a
        // little-endian machine, four bytes a pixel, hence the w * 4 bytes a row.
        EXPECT_EQ(SDL_RenderReadPixels(host->renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, window.pixels.data(), w * 4), 0)
            << SDL_GetError();
        return window;
    }
    // The share of pixels whose colours differ by at most 8 in every channel.
    static double likeness(const Bitmap& a, const Bitmap& b) {
        // Pictures of different sizes count as wholly unlike, which also keeps the loop inside
        // both pixel arrays.
        if (a.width != b.width || a.height != b.height) return 0;
        size_t close = 0, total = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
        for (size_t i = 0; i < total; ++i) {
            bool same = true;
            // Channels 0 to 2 are the colours; the fourth, alpha, is left out.
            for (int c = 0; c < 3; ++c) same = same && std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]) <= 8;
            close += same;
        }
        return static_cast<double>(close) / static_cast<double>(total);
    }
    // The scancode stays 0, so these keys have to be recognised by their symbol alone. The keypad
    // cases that need a scancode build their own event.
    void key(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        push(e);
    }
};

}  // namespace

TEST_F(SdlWindow, MouseIsTouchZeroInStageUnits) {
    mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    mouse(SDL_MOUSEMOTION, 210, 110);
    mouse(SDL_MOUSEMOTION, 300, 200);  // two moves in one frame: the last one counts
    mouse(SDL_MOUSEBUTTONUP, 300, 200);
    host->processEvents();
    // Three touch events from four SDL events: the move to (210, 110) would read 105,55 and must
    // not appear, while the press and the release are never merged with the move between them.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:began@100,50 ", "0:moved@150,100 ", "0:ended@150,100 "}));
}

TEST_F(SdlWindow, FingersBecomeTouchesThatMoveTogether) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    // Fingers come as fractions of the window: 0.25 of 648 is 162 and 0.5 of 408 is 204. SDL's ids
    // 77 and 99 become 0 and 1 in the order the fingers went down.
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 99, 0.75f, 0.5f);
    host->processEvents();
    finger(SDL_FINGERMOTION, 77, 0.2f, 0.5f);
    finger(SDL_FINGERMOTION, 99, 0.8f, 0.5f);
    host->processEvents();
    // Two calls of processEvents() give two touch events, each with both fingers, so a pinch is
    // seen as one movement and not as one finger after the other.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "0:began@162,204 1:began@486,204 ");
    // 0.2 of 648 is 129.6 and 0.8 is 518.4; seen holds them cut to whole numbers.
    EXPECT_EQ(seen[1], "0:moved@129,204 1:moved@518,204 ");
}

TEST_F(SdlWindow, CtrlWheelIsATwoFingerPinchAroundTheMouse) {
    // A wheel event carries no modifiers, so Ctrl is set in SDL's keyboard state and stays set
    // until processEvents() has handled the wheel.
    SDL_SetModState(KMOD_LCTRL);
    SDL_WarpMouseInWindow(host->window(), 648, 408);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    push(e);
    host->processEvents();
    SDL_SetModState(KMOD_NONE);
    // At least a beginning, a move and an end; how many moves the pinch is made of is left open.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().substr(0, 8), "0:began@");
    EXPECT_NE(seen[1].find("0:moved"), std::string::npos);
    EXPECT_NE(seen[1].find("1:moved"), std::string::npos);
    EXPECT_NE(seen.back().find("1:ended"), std::string::npos);
    // Both made-up fingers have to be lifted, or they would stay down in the stage and mix with
    // the next real touch.
    EXPECT_TRUE(host->stage().activeTouches().empty());
    e.wheel.y = 1;
    seen.clear();
    push(e);  // without Ctrl the wheel does nothing
    host->processEvents();
    EXPECT_TRUE(seen.empty());
}

TEST_F(SdlWindow, BackKeyQuitsOnlyWhenNotPrevented) {
    std::vector<uint32_t> codes;
    host->onKeyDown = [&](KeyEvent& k) {
        codes.push_back(k.keyCode);
        // Only the back key is prevented, so the host is still free to act on the other three.
        if (k.keyCode == keys::back) k.preventDefault();
    };
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    key(SDLK_MENU);
    key(SDLK_AC_SEARCH);
    key(SDLK_F1);  // no use in the game
    host->processEvents();
    EXPECT_EQ(codes, (std::vector<uint32_t>{keys::escape, keys::back, keys::menu, keys::search}));
    EXPECT_FALSE(host->quitRequested());
    // With no handler nothing can prevent a key, so what follows is the host's own behaviour:
    // Escape leaves quitRequested() false, the back key sets it.
    host->onKeyDown = nullptr;
    key(SDLK_ESCAPE);  // Escape is the game's to read: never the host's leaving
    host->processEvents();
    EXPECT_FALSE(host->quitRequested());
    key(SDLK_AC_BACK);
    host->processEvents();
    EXPECT_TRUE(host->quitRequested());
}

TEST_F(SdlWindow, DesktopKeysArriveAsTheGameCodes) {
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        uint32_t code;  // 0: nothing reaches the game
    } cases[] = {
        {SDLK_UP, KMOD_NONE, keys::up},         {SDLK_DOWN, KMOD_NONE, keys::down},
        {SDLK_LEFT, KMOD_NONE, keys::left},     {SDLK_RIGHT, KMOD_NONE, keys::right},
        {SDLK_KP_1, KMOD_NONE, keys::kp(1)},    {SDLK_KP_5, KMOD_NUM, keys::kp(5)},
        {SDLK_KP_9, KMOD_NUM, keys::kp(9)},     {SDLK_h, KMOD_NONE, 'h'},
        {SDLK_n, KMOD_NONE, 'n'},               {SDLK_1, KMOD_NONE, '1'},
        {SDLK_3, KMOD_NONE, '3'},               {SDLK_SPACE, KMOD_NONE, ' '},
        {SDLK_PERIOD, KMOD_NONE, '.'},          {SDLK_PERIOD, KMOD_LSHIFT, '>'},
        {SDLK_COMMA, KMOD_RSHIFT, '<'},         {SDLK_COMMA, KMOD_NONE, ','},
        {SDLK_LESS, KMOD_NONE, '<'},            {SDLK_LESS, KMOD_SHIFT, '>'},
        {SDLK_RETURN, KMOD_NONE, keys::enter},  {SDLK_KP_ENTER, KMOD_NONE, keys::enter},
        {SDLK_h, KMOD_LSHIFT, 0},               {SDLK_c, KMOD_LCTRL, 0},
        {SDLK_1, KMOD_LALT, 0},                 {SDLK_F1, KMOD_NONE, 0},
        {SDLK_ESCAPE, KMOD_NONE, keys::escape},
    };
    std::vector<uint32_t> codes;
    host->onKeyDown = [&](KeyEvent& k) { codes.push_back(k.keyCode); };
    for (const auto& c : cases) {
        codes.clear();
        // One key for each processEvents(), so that a wrong code is reported with the key and
        // modifier that made it.
        key(c.sym, c.mod);
        host->processEvents();
        if (c.code == 0) {
            EXPECT_TRUE(codes.empty()) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        } else {
            EXPECT_EQ(codes, std::vector<uint32_t>{c.code}) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        }
    }
    // Without Num Lock the keypad types arrows and Home, End, ...: still the keypad's keys.
    const struct {
        SDL_Scancode place;
        SDL_Keycode sym;
        uint32_t code;
    } keypad[] = {{SDL_SCANCODE_KP_7, SDLK_HOME, keys::kp(7)}, {SDL_SCANCODE_KP_8, SDLK_UP, keys::kp(8)},
                  {SDL_SCANCODE_KP_3, SDLK_PAGEDOWN, keys::kp(3)}, {SDL_SCANCODE_KP_5, SDLK_CLEAR, keys::kp(5)}};
    for (const auto& k : keypad) {
        codes.clear();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // The scancode names the place on the keyboard and the symbol what it types now. SDLK_UP
        // alone is the up arrow, but from the place of the keypad's 8 it has to be kp(8).
        e.key.keysym.scancode = k.place;
        e.key.keysym.sym = k.sym;
        push(e);
        host->processEvents();
        EXPECT_EQ(codes, std::vector<uint32_t>{k.code}) << SDL_GetScancodeName(k.place);
    }
    codes.clear();
    key(SDLK_UP, KMOD_NONE, 1);  // a held key does not repeat
    host->processEvents();
    EXPECT_TRUE(codes.empty());
}

TEST_F(SdlWindow, F11SwitchesTheFullScreenUnlessTheGameTakesIt) {
    // SDL's desktop full screen mode contains the SDL_WINDOW_FULLSCREEN bit as well, so this test
    // of the bit is true for both kinds.
    auto full = [&] { return (SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN) != 0; };
    const bool before = full();
    key(SDLK_F11);
    host->processEvents();
    EXPECT_NE(full(), before);
    key(SDLK_F11);
    host->processEvents();
    EXPECT_EQ(full(), before);
    // The game takes F11 by preventing its default, and the window then has to stay as it was.
    host->onKeyDown = [](KeyEvent& k) { k.preventDefault(); };
    key(SDLK_F11);
    host->processEvents();
    EXPECT_EQ(full(), before);
}

TEST_F(SdlWindow, ClosingTheWindowQuitsAndFocusIsReported) {
    int lost = 0, gained = 0;
    host->onFocusLost = [&] { ++lost; };
    host->onFocusGained = [&] { ++gained; };
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    host->processEvents();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(gained, 1);
    // Cleared before it is used again, so that no window event data is left in the quit event.
    e = SDL_Event{};
    e.type = SDL_QUIT;
    push(e);
    host->processEvents();
    EXPECT_TRUE(host->quitRequested());
}

TEST_F(SdlWindow, WindowShowsWhatTheSoftwareRendererShows) {
    // 4 by 4 pixels drawn at a scale of 100 by 60 cover 400 by 240 stage units, so the way a
    // renderer blends between pixels fills much of the picture and a difference there would show.
    Bitmap b(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = b.at(x, y);
            p[0] = static_cast<uint8_t>(x * 60), p[1] = static_cast<uint8_t>(y * 60), p[2] = 200, p[3] = 255;
        }
    auto img = std::make_shared<Image>(Texture::fromBitmap(std::move(b), "grad"));
    img->scaleX = 100;
    img->scaleY = 60;
    img->x = 20;
    host->stage().addChild(img);
    auto mirrored = std::make_shared<Image>(img->texture());
    // A negative scale draws to the left of x: 4 pixels of 30 units reach from 600 back to 480,
    // still on the stage. Half transparent and tinted, the image tests mirroring, blending and
    // colour together.
    mirrored->scaleX = -30;
    mirrored->scaleY = 30;
    mirrored->x = 600;
    mirrored->y = 250;
    mirrored->alpha = 0.5;
    mirrored->color = 0xFF8040;
    host->stage().addChild(mirrored);
    // The label asks for a font that does not exist, so its text is drawn with this fallback in
    // both renderers.
    Fonts::instance().setFallback("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto label = std::make_shared<TextField>(648, 100, "Both renderers agree", "No Such Font", 24, 0xFFFF00);
    label->y = 300;
    host->stage().addChild(label);
    ASSERT_TRUE(host->runFrame());

    const Bitmap window = windowPicture();
    // The software renderer draws the same stage at the window's pixel size. At 1296 by 816 the
    // limit leaves room for about 2100 differing pixels, such as those on the edges of letters.
    EXPECT_GT(likeness(window, SoftwareRenderer::render(host->stage(), window.width, window.height)), 0.998);
}

// Uncovered or resized while rendering is stopped, the window gets its last picture back
// at once, and still no new frame is rendered.
TEST_F(SdlWindow, UncoveredWhileUnfocusedShowsTheLastPictureAgain) {
    Bitmap b(2, 2);
    for (auto& v : b.pixels) v = 200;
    auto img = std::make_shared<Image>(Texture::fromBitmap(std::move(b), "square"));
    img->scaleX = img->scaleY = 100;
    host->stage().addChild(img);
    ASSERT_TRUE(host->runFrame());
    const Bitmap last = windowPicture();
    host->focusLost();
    host->setRendering(false);  // as the game does when the focus goes
    // Drawn anew, the square of 400 by 400 window pixels would move from 0 to 600 and change about
    // 30 percent of the picture, far more than the 0.999 below lets through.
    img->x = 300;               // a change that must not be shown while rendering is stopped
    EXPECT_FALSE(host->runFrame());
    // Two counters tell the cases apart: showing the old picture again raises presents() but not
    // framesDrawn().
    const uint64_t drawn = host->framesDrawn(), presented = host->presents();
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        // The red is put there before each event, so the picture can match only if that event
        // brought it back.
        SDL_SetRenderDrawColor(host->renderer(), 255, 0, 0, 255);  // what another program left there
        SDL_RenderClear(host->renderer());
        windowEvent(what);
        host->processEvents();
        EXPECT_GT(likeness(windowPicture(), last), 0.999) << int(what);
    }
    EXPECT_EQ(host->presents(), presented + 2);
    EXPECT_EQ(host->framesDrawn(), drawn) << "nothing new is rendered";
    host->focusGained();
    host->setRendering(true);
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    host->processEvents();
    EXPECT_EQ(host->presents(), presented + 2) << "while rendering, the next frame repaints";
    EXPECT_TRUE(host->runFrame());
}

// A clock that moves only when the loop sleeps, by the whole milliseconds SDL's clock would
// sleep; an event waiting in SDL's queue ends a sleep at once.
class SteppedClock : public platform::sdl::FrameClock {
public:
    // In seconds. Nothing but waitEvent() and the tests themselves move it, so the results do not
    // depend on how fast the machine is.
    double t = 100;
    std::function<void()> duringNextWait;  // what happens while the loop sleeps, once
    double now() override { return t; }
    bool waitEvent(SDL_Event& event, double seconds) override {
        // An event already queued is returned without moving the clock. True means that event was
        // filled in, false that the sleep ended without one.
        if (SDL_PollEvent(&event)) return true;
        if (duringNextWait) {
            // The callback is taken out before it is called, so it runs once.
            std::exchange(duringNextWait, nullptr)();
            t += 0.001;  // woken a millisecond in
            return false;
        }
        // Rounded up to whole milliseconds: a sleep of 1/32 second, 31.25 ms, moves the clock by
        // 32. This is why the tests allow a frame to be up to 1.5 ms off.
        t += std::ceil(seconds * 1000) / 1000;
        return false;
    }
};

class SdlFrameLoop : public SdlWindow {
protected:
    // Owned by the host once runFrames() has handed it over; this pointer only lets the tests read
    // and move it.
    SteppedClock* clock = nullptr;
    std::vector<double> frameTimes;
    // Runs the loop until `n` frames have run; `each` runs in frame i (from 1).
    void runFrames(int n, const std::function<void(int)>& each = nullptr) {
        auto owned = std::make_unique<SteppedClock>();
        clock = owned.get();
        host->setClock(std::move(owned));
        host->stage().onEnterFrame = [&, n, each] {
            // Noted before `each` runs, so time that `each` adds shows up in the gap to the next
            // frame.
            frameTimes.push_back(clock->t);
            if (each) each(int(frameTimes.size()));
            // run() returns only once the host is told to quit, so the nth frame has to do it.
            if (int(frameTimes.size()) == n) host->quit();
        };
        host->run();
    }
};

TEST_F(SdlFrameLoop, TheFrameLoopSleepsUntilEachFrameIsDue) {
    runFrames(8);
    ASSERT_EQ(frameTimes.size(), 8u);
    for (size_t i = 1; i < frameTimes.size(); ++i)
        EXPECT_NEAR(frameTimes[i] - frameTimes[i - 1], 1.0 / 32, 0.0015) << "frame " << i;
    // One sleep a frame, and now and then a short one after waking a little early; a loop
    // that spun would count thousands.
    EXPECT_LE(host->waits(), 8u * 3) << host->waits();
}

TEST_F(SdlFrameLoop, AFasterFrameRateTakesEffectAtTheNextFrame) {
    host->setFrameRate(2);  // unfocused: after the first frame the next is half a second away
    runFrames(4, [&](int frame) {
        // Set in frame 1, it runs in the sleep after that frame, one millisecond in. The next
        // frame is then due after 1 + 31.25 = 32.25 ms instead of 500.
        if (frame == 1) clock->duringNextWait = [&] { host->setFrameRate(32); };  // the focus is back
    });
    ASSERT_EQ(frameTimes.size(), 4u);
    // The frame after the wake-up comes a 32nd of a second after it, not half a second after
    // the first.
    EXPECT_NEAR(frameTimes[1] - frameTimes[0], 0.001 + 1.0 / 32, 0.0015);
    EXPECT_NEAR(frameTimes[3] - frameTimes[0], 0.001 + 3.0 / 32, 0.003);
}

TEST_F(SdlFrameLoop, AfterAStallTheLoopDoesNotRaceToCatchUp) {
    runFrames(6, [&](int frame) {
        // At 32 frames a second, two seconds are 64 frames missed. The check starts at the gap
        // between the third and fourth frames, past the stall, and each gap has to be a whole
        // frame again.
        if (frame == 2) clock->t += 2;  // a frame that took two seconds
    });
    ASSERT_EQ(frameTimes.size(), 6u);
    for (size_t i = 3; i < frameTimes.size(); ++i)
        EXPECT_NEAR(frameTimes[i] - frameTimes[i - 1], 1.0 / 32, 0.0015) << "frame " << i;
}

// A window session recorded with the recorder plays back on the headless host as the
// same events in the same frames: mouse, a wheel pinch, keys and focus.
TEST_F(SdlWindow, ARecordedWindowSessionReplaysHeadlessAsTheSameEvents) {
    // Both hosts get the same handlers, and each line starts with the host's step count, so equal
    // lists mean the same events in the same frames. Seventeen digits are enough to write a double
    // without loss, so even the smallest difference in a position is seen.
    auto listen = [](Host& h, std::vector<std::string>& heard) {
        h.stage().onTouch = [&h, &heard](TouchEvent& e) {
            std::ostringstream line;
            line.precision(17);
            line << h.steps() << ":";
            for (const Touch& t : e.touches()) line << ' ' << t.id << '/' << static_cast<int>(t.phase) << '@' << t.globalX << ',' << t.globalY;
            heard.push_back(line.str());
        };
        h.onKeyDown = [&h, &heard](KeyEvent& k) {
            // Keeps the host from acting on a key itself, so the session goes on whatever is
            // pressed.
            k.preventDefault();
            heard.push_back(std::to_string(h.steps()) + ": key " + std::to_string(k.keyCode));
        };
        h.onFocusLost = [&h, &heard] { heard.push_back(std::to_string(h.steps()) + ": lost"); };
        h.onFocusGained = [&h, &heard] { heard.push_back(std::to_string(h.steps()) + ": gained"); };
    };
    std::vector<std::string> live, replayed;
    listen(*host, live);
    testing_support::TempFolder dir;
    const std::string path = (dir / "window.txt").string();
    {
        // The recorder lives only in this block and is destroyed at its end, before the script is
        // read back.
        auto recorder = ScriptRecorder::open(*host, path, {"seed 1"});
        ASSERT_TRUE(recorder);
        host->runFrame();
        // Odd numbers on purpose: 333 in the window is 166.5 on the stage, so the script has to
        // keep fractions.
        mouse(SDL_MOUSEBUTTONDOWN, 333, 111);
        host->processEvents();
        host->runFrame();
        mouse(SDL_MOUSEMOTION, 345, 117);
        mouse(SDL_MOUSEBUTTONUP, 345, 117);
        host->processEvents();
        // Frames without input have to be recorded as well, or all that follows would replay too
        // early.
        for (int i = 0; i < 3; ++i) host->runFrame();
        SDL_SetModState(KMOD_LCTRL);
        SDL_WarpMouseInWindow(host->window(), 500, 300);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = -1;
        push(wheel);
        host->processEvents();
        SDL_SetModState(KMOD_NONE);
        host->runFrame();
        key(SDLK_ESCAPE);
        key(SDLK_h);
        key(SDLK_PERIOD, KMOD_LSHIFT);
        key(SDLK_KP_8);
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        host->processEvents();
        host->runFrame();
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        host->processEvents();
        host->runFrame();
    }
    // Two empty lists would also be equal, so the live session must first be shown to have been
    // heard.
    ASSERT_GE(live.size(), 13u);
    const ParsedScript script = parseScript(testing_support::readFile(path));
    ASSERT_FALSE(script.error) << script.error->reason;
    // The same stage size as the window's host, as the script is compared in stage units.
    Host headless(648, 408);
    listen(headless, replayed);
    EXPECT_EQ(runScript(headless, script.commands, {}, "window.txt"), 0);
    EXPECT_EQ(replayed, live) << testing_support::readFile(path);
    // The last frame comes after the last event, so only this count shows that it was replayed
    // too.
    EXPECT_EQ(headless.steps(), host->steps());
}
#endif
