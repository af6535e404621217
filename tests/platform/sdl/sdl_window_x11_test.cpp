// The desktop window on a real X server without a window manager (Debian's Xvfb, started
// by the test): the full screen really fills the screen, touches follow the window's real
// size, and the window opens where it was left. Also the small file that keeps its place.
#ifdef MORVATH_HAVE_SDL
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/debug_log.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/window_place.h"
#include "platform/test_folder.h"

using platform::sdl::SdlHost;
using platform::sdl::WindowPlace;

namespace {

// Starts a private X server for the suite, points SDL at it through environment variables and
// compares what the host reports of its window with known rectangles. A window test fills
// WindowOptions, calls open, which retries and then lets events settle, and reads the real place,
// the windowed place or the renderer's output size. Clicks go through SDL's event queue and come
// back through the stage's touch callback. SetUp has to run before open, as SDL takes its driver
// and display from the environment. The last two tests need no display and check the parsing,
// writing and reading of a kept place.
constexpr int screen_w = 1024, screen_h = 640;

// An X server of its own for the test; the display is the one Xvfb reports free.
class Xvfb {
public:
    // Every way of failing here leaves display_ empty, which SetUp reads as "no server"; nothing
    // is thrown.
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // The pipe's write end stays open across the exec, so its number can be handed over as
            // text. The screen argument becomes "1024x640x24".
            const std::string fd = std::to_string(fds[1]), size = std::to_string(screen_w) + "x" + std::to_string(screen_h) + "x24";
            freopen("/dev/null", "w", stderr);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // Reached when execl fails. _exit skips the exit handlers and stream buffers copied
            // from the test process, and the closing pipe ends the parent's read.
            _exit(127);
        }
        // The parent has to give up its own write end, or read would never report end of file
        // after a server that died, and the constructor would hang.
        close(fds[1]);
        // Xvfb writes the number and its newline apart, and dies if the pipe is closed in
        // between: read up to the newline.
        std::string number;
        // Keeps the last byte read, so the code after the loop can tell a finished number from one
        // cut short.
        char c = 0;
        while (number.size() < 16) {
            const ssize_t n = read(fds[0], &c, 1);
            // An interrupted read is no end of the data, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        // Without the newline the number may be incomplete. "1" and a newline give ":1"; "1"
        // followed by end of file leaves c at '1' and the display empty.
        if (c == '\n' && !number.empty()) display_.append(":").append(number);
    }
    ~Xvfb() {
        // Without a child pid_ is -1, and kill with -1 would signal every process this user may
        // signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waiting reaps the child, so no zombie stays behind and the server is gone when the
        // destructor returns.
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class X11Window : public ::testing::Test {
protected:
    // Shared by the tests of the suite, while host is made anew for each window.
    static inline std::unique_ptr<Xvfb> server;
    std::unique_ptr<SdlHost> host;

    static void SetUpTestSuite() { server = std::make_unique<Xvfb>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        if (server->display().empty()) {
            // On CI a missing server is a failure, so these tests cannot drop out unnoticed;
            // elsewhere they are skipped.
            if (std::getenv("CI")) FAIL() << "no Xvfb (scripts/install-deps installs it)";
            GTEST_SKIP() << "no Xvfb";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", server->display().c_str(), 1);
    }
    void TearDown() override {
        // The window closes while its server still runs. After a skipped SetUp host is null and
        // the reset does nothing.
        host.reset();
        // Later tests in the same process then get no real window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void open(platform::sdl::WindowOptions o) {
        o.softwareOnly = true;
        platform::DebugLogCapture quiet;
        // A server that has only just started may still turn the first connection away.
        bool opened = false;
        // Up to 20 tries with 100 ms after each failed one, so a server that never answers costs
        // about two seconds of waiting. Each try begins with a new host, not with one whose open
        // has failed.
        for (int attempt = 0; attempt < 20 && !opened; ++attempt) {
            host = std::make_unique<SdlHost>(648, 408);
            opened = host->open(o);
            if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(opened) << host->openError();
        settle();
    }
    // Lets the server's answers (mapping, configure events) reach SDL.
    void settle() {
        // Ten rounds of 20 ms, because the answers arrive asynchronously and one pass over the
        // queue could come too early.
        for (int i = 0; i < 10; ++i) {
            host->processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Returns the touch in stage coordinates for a click in window coordinates, or {-1, -1} if no
    // touch reached the stage.
    platform::Point mouseAt(int x, int y) {
        platform::Point at{-1, -1};
        host->stage().onTouch = [&](platform::TouchEvent& e) { at = {e.touches()[0].globalX, e.touches()[0].globalY}; };
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&e);
        // SDL_PushEvent copies the event, so the same one can be changed and pushed again with its
        // position kept.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        host->processEvents();
        // The callback holds a reference to the local variable at and must not outlive this call.
        host->stage().onTouch = nullptr;
        return at;
    }
    // Fills in the size of the drawing area alone; x and y keep their defaults, so callers compare
    // width and height.
    WindowPlace drawn() {
        WindowPlace p;
        SDL_GetRendererOutputSize(host->renderer(), &p.width, &p.height);
        return p;
    }
};

}  // namespace

TEST_F(X11Window, FullScreenFillsTheScreenAndComesBack) {
    platform::sdl::WindowOptions o;
    o.width = 648;
    o.height = 408;
    o.place = WindowPlace{40, 30, 648, 408};
    open(o);
    // No window manager moves or frames the window, so the place must match exactly. The rest of
    // the test builds on it, hence ASSERT.
    ASSERT_EQ(host->realPlace(), (WindowPlace{40, 30, 648, 408}));
    host->toggleFullscreen();
    settle();
    EXPECT_TRUE(host->fullscreen());
    EXPECT_EQ(host->realPlace(), (WindowPlace{0, 0, screen_w, screen_h})) << "the window really covers the screen";
    EXPECT_EQ(drawn().width, screen_w);
    EXPECT_EQ(drawn().height, screen_h);
    // A click in the bottom right corner of the screen is the stage's bottom right.
    const platform::Point corner = mouseAt(screen_w - 1, screen_h - 1);
    // The axes scale separately, as 1024x640 and 648x408 differ in shape. Here x is 648 * 1023 /
    // 1024, about 647.37, and below y is 408 * 639 / 640 = 407.3625.
    EXPECT_NEAR(corner.x, 648 * (screen_w - 1.0) / screen_w, 1e-6);
    EXPECT_NEAR(corner.y, 408 * (screen_h - 1.0) / screen_h, 1e-6);
    EXPECT_EQ(host->windowedPlace(), (WindowPlace{40, 30, 648, 408})) << "the full screen is not the window's place";

    host->toggleFullscreen();
    settle();
    EXPECT_FALSE(host->fullscreen());
    EXPECT_EQ(host->realPlace(), (WindowPlace{40, 30, 648, 408}));
    EXPECT_EQ(drawn().width, 648);
    // At the original size one window pixel is one stage unit, so the click comes back unchanged.
    // A scale left over from the full screen would show here.
    const platform::Point middle = mouseAt(324, 204);
    EXPECT_NEAR(middle.x, 324, 1e-6);
    EXPECT_NEAR(middle.y, 204, 1e-6);
}

TEST_F(X11Window, StartedInTheFullScreenItLeavesItForTheGivenSize) {
    platform::sdl::WindowOptions o;
    o.width = 800;
    o.height = 500;
    o.fullscreen = true;
    open(o);
    EXPECT_EQ(host->realPlace(), (WindowPlace{0, 0, screen_w, screen_h}));
    host->toggleFullscreen();
    settle();
    // The options gave no place, so the size is checked and the position is left open.
    EXPECT_EQ(host->realPlace().width, 800);
    EXPECT_EQ(host->realPlace().height, 500);
}

// A kept place opens the window there; one that no display shows any more is left for
// the centre at the given size.
TEST_F(X11Window, TheWindowOpensWhereItWasUnlessNoDisplayShowsIt) {
    // At (960, 576) a corner of 64 by 64 pixels is still on the screen and the place is kept. At x
    // = 1014 a strip 10 pixels wide is left, which is too little. The centred window then stands
    // at ((1024 - 648) / 2, (640 - 408) / 2) = (188, 116), and the kept size is dropped too.
    const struct {
        WindowPlace kept;
        WindowPlace opened;
    } cases[] = {
        {{100, 80, 700, 450}, {100, 80, 700, 450}},
        {{screen_w - 64, screen_h - 64, 300, 200}, {screen_w - 64, screen_h - 64, 300, 200}},
        {{screen_w - 10, 50, 300, 200}, {(screen_w - 648) / 2, (screen_h - 408) / 2, 648, 408}},
        {{-5000, 50, 300, 200}, {(screen_w - 648) / 2, (screen_h - 408) / 2, 648, 408}},
    };
    for (const auto& c : cases) {
        platform::sdl::WindowOptions o;
        o.width = 648;
        o.height = 408;
        o.place = c.kept;
        open(o);
        EXPECT_EQ(host->realPlace(), c.opened) << c.kept.x << "," << c.kept.y;
        EXPECT_EQ(host->windowedPlace(), c.opened);
        // Closes this window before the next host is built; open would otherwise construct the new
        // one while the old one still lives.
        host.reset();
    }
}

TEST(WindowPlaceFile, ReadsOnlyFourNumbersWithinBounds) {
    // The rows sit on both sides of the limits: 160 passes as a width and 159 fails, 100 passes as
    // a height and 99 fails, 16384 is the largest width and 65536 the largest x. A final newline
    // is accepted, a fifth number or a fraction is not, and a number too long for an integer is
    // refused.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"10 20 800 500\n", true},     {"-30 -40 160 100", true},    {"65536 -65536 16384 16384", true},
        {"10 20 159 500", false},      {"10 20 800 99", false},      {"10 20 16385 500", false},
        {"65537 0 800 500", false},    {"10 20 800", false},         {"10 20 800 500 7", false},
        {"10 20 800.5 500", false},    {"", false},                  {"a b c d", false},
        {"99999999999999999999 0 800 500", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::sdl::parseWindowPlace(c.text).has_value(), c.ok) << c.text;
    EXPECT_EQ(platform::sdl::parseWindowPlace("-30 -40 160 100"), (WindowPlace{-30, -40, 160, 100}));
}

TEST(WindowPlaceFile, WritesAndReadsBackInTheSettingsFolder) {
    testing_support::TempFolder dir;
    EXPECT_FALSE(platform::sdl::readWindowPlace(dir.str()));
    ASSERT_TRUE(platform::sdl::writeWindowPlace(dir.str(), {12, 34, 900, 600}));
    EXPECT_EQ(platform::sdl::readWindowPlace(dir.str()), (WindowPlace{12, 34, 900, 600}));
    // The second place has fewer digits than the first, so remains of the old content would spoil
    // the reading.
    ASSERT_TRUE(platform::sdl::writeWindowPlace(dir.str(), {1, 2, 300, 200}));
    EXPECT_EQ(platform::sdl::readWindowPlace(dir.str()), (WindowPlace{1, 2, 300, 200}));
    { std::ofstream(dir / platform::sdl::windowPlaceFile) << "garbage"; }
    EXPECT_FALSE(platform::sdl::readWindowPlace(dir.str()));
    // A missing folder makes the write report failure; it is not created on the way.
    EXPECT_FALSE(platform::sdl::writeWindowPlace((dir / "missing").string(), {1, 2, 300, 200}));
}
#endif
