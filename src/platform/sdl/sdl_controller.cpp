/*
 * Turns SDL controller events into key codes, at most one per event. handle() finds the pad by its
 * joystick instance id. Plain buttons go through a table, while the d-pad and the left stick are
 * both reduced to a (dx, dy) step that directionKey() turns into an arrow or keypad key. Each pad
 * remembers its last stick direction and whether its trigger is down, so a stream of axis reports
 * gives one key per change.
 */
#include "platform/sdl/sdl_controller.h"

#include <cmath>

#include "platform/keyboard.h"

namespace platform::sdl {

namespace {

// The controller's buttons beside the keys they stand for; the d-pad is read apart, for
// its diagonals.
const struct {
    SDL_GameControllerButton button;
    uint32_t key;
} kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, keys::space},       {SDL_CONTROLLER_BUTTON_B, keys::escape},
    {SDL_CONTROLLER_BUTTON_X, 'i'},               {SDL_CONTROLLER_BUTTON_Y, 'm'},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, '1'},    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, '2'},
    {SDL_CONTROLLER_BUTTON_START, 'p'},           {SDL_CONTROLLER_BUTTON_BACK, 'c'},
};

constexpr uint32_t trigger_key = '3';
constexpr int stick_dead_zone = 16000;  // of 32767: half way out
constexpr int stick_release = 8000;     // back this near the middle before the next step
// The gap keeps a trembling trigger from pressing twice: 16500, 15500, 16500 gives one key, since
// 15500 is not below 8000.
constexpr int trigger_press = 16000, trigger_release = 8000;

bool isDpad(uint8_t b) {
    return b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
           b == SDL_CONTROLLER_BUTTON_DPAD_LEFT || b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

}  // namespace

std::optional<uint32_t> controllerButtonKey(SDL_GameControllerButton button) {
    for (const auto& b : kButtons)
        if (b.button == button) return b.key;
    return std::nullopt;
}

uint32_t directionKey(int dx, int dy) {
    // (0, 0) would come out as down, so callers rule it out first.
    if (dx == 0) return dy < 0 ? keys::up : keys::down;
    if (dy == 0) return dx < 0 ? keys::left : keys::right;
    // The diagonals as the numeric keypad lays them out.
    return dy < 0 ? keys::kp(dx < 0 ? 7 : 9) : keys::kp(dx < 0 ? 1 : 3);
}

void stickDirection(int x, int y, int& dx, int& dy) {
    dx = dy = 0;
    // The length counts, not each axis: (12000, 12000) is about 16970 out and passes.
    if (std::hypot(double(x), double(y)) < stick_dead_zone) return;
    // Eight slices of 45 degrees, the first centred on "right".
    const double angle = std::atan2(-double(y), double(x));  // up is positive here
    // lround gives -4 to 4, and the mask folds the negatives round: straight down is -2, which
    // becomes 6, or (0, 1) in the tables. Both -4 and 4 end as 4, left.
    const int slice = int(std::lround(angle / (M_PI / 4))) & 7;
    static const int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    dx = kDx[slice];
    dy = kDy[slice];
}

// Must run while SDL's controller subsystem is still up; SdlHost resets its pads before quitting
// it.
ControllerInput::~ControllerInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void ControllerInput::openAll() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

void ControllerInput::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // openAll() and an added event can report the same pad. Opening it again would call for a
    // second close, but the map holds one entry per id.
    if (id < 0 || pads_.count(id)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_[id].controller = c;
}

std::vector<uint32_t> ControllerInput::handle(const SDL_Event& e) {
    switch (e.type) {
        // Here `which` is a device index; in the other events it is an instance id, the key of
        // pads_.
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return {};
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second.controller);
                pads_.erase(it);
            }
            return {};
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            auto it = pads_.find(e.cbutton.which);
            if (it == pads_.end()) return {};
            if (auto key = button(it->second, e.cbutton)) return {*key};
            return {};
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return {};
            if (auto key = axis(it->second, e.caxis)) return {*key};
            return {};
        }
        default: return {};
    }
}

std::optional<uint32_t> ControllerInput::button(Pad& pad, const SDL_ControllerButtonEvent& b) {
    if (!isDpad(b.button)) return controllerButtonKey(SDL_GameControllerButton(b.button));
    // A d-pad button with a crossing one held is the diagonal between them.
    auto held = [&](SDL_GameControllerButton x) { return x == b.button || SDL_GameControllerGetButton(pad.controller, x); };
    auto axisOf = [&](SDL_GameControllerButton minus, SDL_GameControllerButton plus) {
        const bool m = held(minus), p = held(plus);
        return m == p ? 0 : (m ? -1 : 1);
    };
    // Right pressed while up is held gives (1, -1), keypad 9.
    int dx = axisOf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    int dy = axisOf(SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    if (dx == 0 && dy == 0) {  // both of a pair held: the one pressed now counts
        dx = b.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? -1 : b.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? 1 : 0;
        dy = b.button == SDL_CONTROLLER_BUTTON_DPAD_UP ? -1 : b.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? 1 : 0;
    }
    return directionKey(dx, dy);
}

// The left stick steps once each time it leans into a new direction; the right trigger
// is a button pressed past half way.
std::optional<uint32_t> ControllerInput::axis(Pad& pad, const SDL_ControllerAxisEvent& a) {
    if (a.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        if (!pad.triggerHeld && a.value >= trigger_press) {
            pad.triggerHeld = true;
            return trigger_key;
        }
        if (a.value < trigger_release) pad.triggerHeld = false;
        return std::nullopt;
    }
    if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    // An event carries one axis, but the direction needs both, so both are read afresh.
    const int x = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
    if (std::hypot(double(x), double(y)) < stick_release) {
        pad.stickDx = pad.stickDy = 0;
        return std::nullopt;
    }
    int dx = 0, dy = 0;
    stickDirection(x, y, dx, dy);
    // Between the two thresholds the direction is (0, 0) and the stored one stays. Right at 20000,
    // back to 12000 and out again is one step; going back to 5000 first makes it two.
    if ((dx == 0 && dy == 0) || (dx == pad.stickDx && dy == pad.stickDy)) return std::nullopt;
    pad.stickDx = dx;
    pad.stickDy = dy;
    return directionKey(dx, dy);
}

}  // namespace platform::sdl
