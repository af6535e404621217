#pragma once
// The root of the game's display: owns the asset store that every screen reads.
#include "platform/display/AssetStore.h"

class Game {
public:
    // Pictures and atlases by name, loaded at start-up; tests and tools may fill it by hand.
    static platform::AssetStore assets;
};
