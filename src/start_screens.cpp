#include "start_screens.h"

#include "Game.h"

// The menu backdrop and the language screen come with the title screens; until they
// are built, the root shows the plain night scene.
void showStartScreens(Game& root) {
    auto night = std::make_shared<platform::Image>(Game::assets.hasTexture("nightbg")
                                                       ? Game::assets.getTexture("nightbg")
                                                       : nullptr);
    night->name = "nightbg";
    night->touchable = false;
    root.addChild(night);
}
