#include "start_screens.h"

#include "Game.h"
#include "objects/effects/SparksSystem.h"

// The menu backdrop, then the language choice above it. The language screen (SetLang)
// comes with the title screens; until it is built the backdrop stands alone.
void showStartScreens(Game& root) {
    SparksSystem::getInstance().init();
    root.addChild(SparksSystem::getInstancePtr());
}
