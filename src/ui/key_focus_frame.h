#pragma once
// The picture of the keyboard focus: four corner pieces around the focused target, on
// top of everything on the stage, never in the way of a tap.
#include <functional>

#include "platform/display/DisplayObject.h"

namespace platform {
class Stage;
}

namespace key_focus::frame {

// What the frame is around, asked once a frame; nullptr hides it.
using Follow = std::function<platform::DisplayObject*()>;

// Shows the frame around what `follow` names, following it as it moves or changes, until
// hide(), a touch, or `follow` names nothing.
void show(platform::Stage& stage, Follow follow);
void hide();
bool shown();
// While on, touches on the stage do not hide the frame (the taps a key sends).
void ignoreTouches(bool on);

}  // namespace key_focus::frame
