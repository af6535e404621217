#pragma once
// Keyboard play on the desktop: one table turns a key into the tap, button or skill it
// stands for, and the key then goes down the very path a finger's tap takes (the level's
// tap rules, a button's or an icon's handler). So a key can do only what a finger can:
// the map's keys act only while the game itself is on top, and a screen's keys only
// while that screen is.
//
//   arrows, keypad 1-9, h j k l y u b n   tap the neighbouring cell that way (step, attack,
//                                         open); keypad 5, '.' and space tap the hero (wait)
//   '>' and '<'                           tap the stairs down or up next to the hero (in the
//                                         village, '>' the church door)
//   i, m, c                               the inventory, minimap and stats icons; again, or
//                                         their own screen's close
//   1, 2, 3                               the skill bar's buttons
//   g and ','                             the first item beside the hero, as its preview
//                                         at the right edge would pick it up
//   p                                     the status bar's menu icon: the pause dialog
// On every other screen (menus, dialogs, the bag, shops, level-up) the keys work the
// screen's keyboard focus (ui/key_focus.h):
//   arrows, keypad 2 4 6 8 (and 7 9 1 3)  move the focus
//   Enter, space                          press the focused button (the first by default)
//   Escape                                the screen's own close button; where it has
//                                         none, the back key
#include <cstdint>
#include <optional>
#include <string>

namespace keyboard_play {

struct Binding {
    enum class Kind { Cell, StairsDown, StairsUp, Inventory, Minimap, Stats, Skill, Pickup, Pause, Press, WaitOrPress, Close } kind;
    int32_t dx = 0, dy = 0;  // Cell: the neighbour's offset from the hero (0, 0 is the hero)
    bool movesFocus = false; // Cell: also moves the focus on the other screens
    uint32_t index = 0;      // Skill: the bar button
};

// What a key stands for, or nullopt for a key that is no part of play.
std::optional<Binding> bindingOf(uint32_t keyCode);

// Does what the key stands for, when the screen it belongs to is on top. True when the key
// reached something; false when it means nothing there (nothing happens then).
bool press(uint32_t keyCode);

}  // namespace keyboard_play
