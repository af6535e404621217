#pragma once
// A keyboard focus over whatever a finger could tap on the screen on top. The targets are
// found in the display tree, not listed by the screens: every object that answers taps
// (a button, an item cell, a level-up offer, ...) and is the one a tap at its place would
// reach, so nothing under a modal screen's backdrop can take the focus. Arrow keys move the
// focus to the nearest target that way, Enter presses it with a tap at its place, the very
// touches a finger sends, and Escape presses the top screen's own close button.
//
// The focus is drawn as a frame of corner pieces only after a key moved or pressed it, and
// only where the program offers it (the desktop does, the phone's page does not); a touch
// hides it again.
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {
class Stage;
}

namespace key_focus {

// Whether arrow keys move a visible focus; off until the program turns it on.
void setOffered(bool on);
bool offered();

// What a tap could reach on the stage now, in reading order: rows from the top, each
// from the left.
std::vector<platform::DisplayObject*> targets(platform::Stage& stage);

// The focused target; the first of targets() when none was chosen on this screen or the
// chosen one can no longer be tapped. nullptr when nothing can be tapped.
platform::DisplayObject* focused(platform::Stage& stage);

// Moves the focus to the nearest target in the direction (dx, dy), each -1, 0 or 1.
// False when the screen has nothing to focus (the focus stays where it is at an edge).
bool move(platform::Stage& stage, int dx, int dy);

// Taps the focused target as a finger would. False when there is nothing to press.
bool press(platform::Stage& stage);

// Taps the top screen's close button: a target named "close" or one marked below. False
// when the screen has none.
bool pressClose(platform::Stage& stage);

// Marks an object whose tap closes its screen (a back button, a backdrop that closes).
void markClose(const std::shared_ptr<platform::DisplayObject>& closer);

// Whether the frame is shown now (after a key, until a touch).
bool frameShown();

// Forgets the focus and hides the frame (a touch came, or the program starts again).
void reset();

}  // namespace key_focus
