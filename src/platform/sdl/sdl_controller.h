#pragma once
// Game controllers through SDL's GameController: each press is turned into the keyboard
// key it stands for and goes down the keyboard's path (the recorder writes it as that
// key), so a controller can do exactly what the keys do:
//   d-pad, left stick     step or move the focus, in eight directions (a diagonal from two
//                         d-pad buttons held together or from the stick's slant)
//   A                     space: the focused button on a screen, the hero's wait on the map
//   B                     Escape: the screen's close
//   X, Y                  i and m: the inventory and the minimap
//   left and right shoulders, right trigger   1, 2 and 3: the skill bar
//   Start, Back           p and c: the pause dialog and the character sheet
// Controllers plugged in while the game runs are taken up, unplugged ones let go.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace platform::sdl {

// The key a controller button stands for, or nullopt.
std::optional<uint32_t> controllerButtonKey(SDL_GameControllerButton button);
// The key of a step in a direction, dx and dy each -1, 0 or 1 (not both 0).
uint32_t directionKey(int dx, int dy);
// The direction a stick at (x, y) (SDL's -32768..32767) points to, in eight, or (0, 0) inside
// the dead zone. Up is negative y.
void stickDirection(int x, int y, int& dx, int& dy);

class ControllerInput {
public:
    ControllerInput() = default;
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // Opens the controllers present now (more come as events).
    void openAll();
    // The keys an SDL event stands for (none for most events).
    std::vector<uint32_t> handle(const SDL_Event& e);
    size_t opened() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stickDx = 0, stickDy = 0;
        bool triggerHeld = false;
    };
    std::map<SDL_JoystickID, Pad> pads_;
    void open(int deviceIndex);
    std::optional<uint32_t> button(Pad& pad, const SDL_ControllerButtonEvent& b);
    std::optional<uint32_t> axis(Pad& pad, const SDL_ControllerAxisEvent& a);
};

}  // namespace platform::sdl
