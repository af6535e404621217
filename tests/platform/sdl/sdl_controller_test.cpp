// Game controllers: the table of buttons and directions, and a controller plugged into a
// running host (SDL's virtual joystick) whose presses arrive as the keys they stand for.
#ifdef MORVATH_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/debug_log.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_controller.h"
#include "platform/sdl/sdl_host.h"

using namespace platform;
using platform::sdl::SdlHost;

// The button table is checked on its own, with no host and no device. A button without a key gives
// an empty optional rather than some code 0, and the three nullopt rows hold that down. The
// d-pad's buttons are not in these rows: what they press depends on which are held together.
TEST(ControllerTable, EveryButtonStandsForItsKey) {
    const struct {
        SDL_GameControllerButton button;
        std::optional<uint32_t> key;
    } rows[] = {
        {SDL_CONTROLLER_BUTTON_A, keys::space},       {SDL_CONTROLLER_BUTTON_B, keys::escape},
        {SDL_CONTROLLER_BUTTON_X, uint32_t{'i'}},     {SDL_CONTROLLER_BUTTON_Y, uint32_t{'m'}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, uint32_t{'1'}}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, uint32_t{'2'}},
        {SDL_CONTROLLER_BUTTON_START, uint32_t{'p'}}, {SDL_CONTROLLER_BUTTON_BACK, uint32_t{'c'}},
        {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},  {SDL_CONTROLLER_BUTTON_LEFTSTICK, std::nullopt},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(sdl::controllerButtonKey(r.button), r.key) << SDL_GameControllerGetStringForButton(r.button);
}

TEST(ControllerTable, EightDirectionsAreTheArrowsAndTheKeypadsDiagonals) {
    // dy grows downwards, as on the screen, so -1 is up: (-1, -1) is up and left, the 7 in the
    // keypad's top left corner.
    const struct {
        int dx, dy;
        uint32_t key;
    } rows[] = {{0, -1, keys::up},      {0, 1, keys::down},     {-1, 0, keys::left},    {1, 0, keys::right},
                {-1, -1, keys::kp(7)},  {1, -1, keys::kp(9)},   {-1, 1, keys::kp(1)},   {1, 1, keys::kp(3)}};
    for (const auto& r : rows) EXPECT_EQ(sdl::directionKey(r.dx, r.dy), r.key) << r.dx << "," << r.dy;
}

// The stick's slant in eight slices of 45 degrees around the eight directions, and its dead
// zone of half way out.
TEST(ControllerTable, TheStickPointsInEightDirectionsPastItsDeadZone) {
    // The slices meet half way between two directions, at 22.5, 67.5 and 337.5 degrees, so the
    // rows take the whole degree on either side: 22 is still right, 23 already up and right.
    const struct {
        double degrees;  // counter-clockwise from right, up positive
        int dx, dy;
    } rows[] = {{0, 1, 0},     {22, 1, 0},    {23, 1, -1},   {45, 1, -1},  {67, 1, -1},  {68, 0, -1},
                {90, 0, -1},   {135, -1, -1}, {180, -1, 0},  {225, -1, 1}, {270, 0, 1},  {315, 1, 1},
                {338, 1, 0},   {337, 1, 1}};
    for (const auto& r : rows) {
        const double a = r.degrees * M_PI / 180;
        // 9 is no direction, so a call that left dx or dy unwritten fails the comparison.
        int dx = 9, dy = 9;
        // The sine is negated because the stick's y axis is positive downwards while the angles
        // count up as positive. At 23 degrees the stick stands at (27615, -11722), which must give
        // (1, -1).
        sdl::stickDirection(int(std::lround(30000 * std::cos(a))), int(std::lround(-30000 * std::sin(a))), dx, dy);
        EXPECT_EQ(dx, r.dx) << r.degrees;
        EXPECT_EQ(dy, r.dy) << r.degrees;
    }
    int dx = 9, dy = 9;
    sdl::stickDirection(16000, 0, dx, dy);
    EXPECT_EQ(dx, 1) << "at the edge of the dead zone";
    // dx still holds 1 from the call before, so the 0 must be written by this call and not just
    // left over.
    sdl::stickDirection(15999, 0, dx, dy);
    EXPECT_EQ(dx, 0) << "inside the dead zone";
    EXPECT_EQ(dy, 0);
}

namespace {

class VirtualController : public ::testing::Test {
protected:
    std::unique_ptr<SdlHost> host;
    std::vector<uint32_t> codes;
    // SDL's device index, or -1 while nothing is attached; TearDown detaches only from 0 up.
    int device = -1;
    // The test's own handle, through which it sets the virtual buttons and axes; it is closed here
    // and not by the host.
    SDL_Joystick* stick = nullptr;

    void SetUp() override {
        // Has to be set before open(), because SDL chooses its video driver as video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus, and SDL keeps a controller's
        // input from a program in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        host = std::make_unique<SdlHost>(648, 408);
        sdl::WindowOptions o;
        o.softwareOnly = true;
        DebugLogCapture quiet;
        if (!host->open(o)) GTEST_SKIP() << "no SDL video: " << quiet.text();
        host->onKeyDown = [this](KeyEvent& k) { codes.push_back(k.keyCode); };
    }
    // Runs after a skipped SetUp or a failed plugIn too, hence the checks on stick and device. The
    // hint belongs to the whole process, so it is cleared for the tests that follow.
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        host.reset();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    }
    void plugIn() {
        // With one axis and one button for each of the controller's, the SDL_CONTROLLER_ numbers
        // can be used directly as the joystick's. There are 0 hats, so the d-pad can only arrive
        // as buttons.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        ASSERT_TRUE(stick) << SDL_GetError();
        // The host learns of the new device from SDL's queue, so this has to run before the first
        // press.
        host->processEvents();
    }
    std::vector<uint32_t> button(SDL_GameControllerButton b, bool down) {
        // Clearing first makes the result the keys of this one change; keys from earlier calls
        // would otherwise be counted again.
        codes.clear();
        SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
        host->processEvents();
        return codes;
    }
    std::vector<uint32_t> tap(SDL_GameControllerButton b) {
        // Copied before the release, since the second button() call clears codes.
        std::vector<uint32_t> out = button(b, true);
        button(b, false);
        return out;
    }
    std::vector<uint32_t> axis(SDL_GameControllerAxis a, int value) {
        codes.clear();
        SDL_JoystickSetVirtualAxis(stick, a, Sint16(value));
        host->processEvents();
        return codes;
    }
    using Keys = std::vector<uint32_t>;
};

}  // namespace

TEST_F(VirtualController, APluggedInControllerPressesTheKeysOfItsButtons) {
    EXPECT_EQ(host->controllers(), 0u);
    plugIn();
    ASSERT_EQ(host->controllers(), 1u) << "taken up as it is plugged in";
    const struct {
        SDL_GameControllerButton button;
        uint32_t key;
    } presses[] = {{SDL_CONTROLLER_BUTTON_A, ' '},  {SDL_CONTROLLER_BUTTON_B, keys::escape}, {SDL_CONTROLLER_BUTTON_X, 'i'},
                   {SDL_CONTROLLER_BUTTON_Y, 'm'},  {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, '1'},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, '2'}, {SDL_CONTROLLER_BUTTON_START, 'p'},
                   {SDL_CONTROLLER_BUTTON_BACK, 'c'}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::left}};
    for (const auto& p : presses) {
        EXPECT_EQ(button(p.button, true), Keys{p.key}) << SDL_GameControllerGetStringForButton(p.button);
        EXPECT_EQ(button(p.button, false), Keys{}) << "a release presses nothing";
    }
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_GUIDE), Keys{});
    // Device and stick are reset here so that TearDown does not detach or close them a second
    // time. The host hears of the removal in the processEvents() below.
    SDL_JoystickDetachVirtual(device);
    device = -1;
    SDL_JoystickClose(stick);
    stick = nullptr;
    host->processEvents();
    EXPECT_EQ(host->controllers(), 0u) << "let go as it is unplugged";
}

// Two d-pad buttons held together are the diagonal between them; the stick steps once
// each time it leans into a new direction, and again only after coming back to the middle.
TEST_F(VirtualController, TheDpadAndTheStickStepInEightDirections) {
    plugIn();
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_UP, true), Keys{keys::up});
    // Up is still held, so adding right makes (1, -1), the keypad's 9. The list holds just that
    // one code: neither up nor right comes along with it.
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), Keys{keys::kp(9)});
    // Both are let go before the next pair, or down would be combined with what is still held. The
    // keys these calls return are ignored.
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), Keys{keys::down});
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), Keys{keys::kp(1)});
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);

    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), Keys{keys::right});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Keys{}) << "held that way: no repeat";
    // x is still 30000, so the stick now stands at (30000, 30000), down and right: the keypad's 3.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), Keys{keys::kp(3)});
    // Only y is left, so the direction turns from the diagonal to down. A change of direction
    // steps at once, without a visit to the middle.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), Keys{keys::down});
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 32767), Keys{keys::down}) << "after the middle the same way steps again";
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -10000), Keys{}) << "inside the dead zone";

    // A virtual trigger's axis runs from -32768 (let go) to 32767 (pressed all the way).
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    // -8000 is 24768 steps above the resting end of 65535, about 38 percent of the way.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -8000), Keys{}) << "not yet half way";
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Keys{'3'});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000), Keys{}) << "held: no repeat";
    // Letting go arms the trigger again; without it the next full press would count as still held.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Keys{'3'}) << "pressed again after letting go";
}
#endif
