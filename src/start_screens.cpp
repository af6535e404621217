#include "start_screens.h"

#include <memory>

#include "Game.h"
#include "objects/effects/SparksSystem.h"
#include "ui/menu/SetLang.h"

// The menu backdrop, then the language choice above it.
void showStartScreens(Game& root) {
    SparksSystem::getInstance().init();
    root.addChild(SparksSystem::getInstancePtr());
    root.addChild(std::make_shared<SetLang>());
}
