#pragma once
// The minimap layer: the level's name in the top left corner, a map icon in the bottom
// left corner and, on a tap on the icon, an overview of the explored part of the level.
//
// Not drawn yet: the layer keeps its single instance and the calls the level controller
// makes on every step and level change, so that the callers are wired already.
#include <memory>

#include "platform/display/DisplayObject.h"

class Minimap : public platform::Sprite {
public:
    // The single layer, created at the first call (which runs init).
    static Minimap& getInstance();

    // Reads the current tile grid, places the map icon and writes the level caption.
    void init();
    void reInit() { init(); }
    void DrawLVLLabel();
    // Opens the overview if it is closed, closes it if it is open.
    void DrawMap();
    // Called after each step and level change; does nothing.
    void Update() {}
    // Closes the overview and removes the icon (when the game is left).
    void clear();

    bool opened = false;

private:
    static std::shared_ptr<Minimap> instance_;
};
