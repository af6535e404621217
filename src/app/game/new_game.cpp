#include "app/game/new_game.h"

#include <string>
#include <vector>

#include "Game.h"
#include "objects/creatures/Player.h"
#include "objects/effects/SparksSystem.h"
#include "platform/debug_log.h"
#include "system/save_game.h"
#include "ui/menu/game_assembly.h"

// The hero creation screen's Play, from the command line: the title screens on the root
// leave (the backdrop stays, for the main menu that follows the game), and the game is
// assembled exactly as Play assembles it.
void startNewGameFromCommandLine(uint32_t cls, uint32_t difficulty) {
    Game* root = Game::current();
    if (!root) {
        platform::DebugLog::write("--new-game: there is no game root to start on");
        return;
    }
    if (cls > Player::class_cleric || difficulty > 1) {
        platform::DebugLog::write("--new-game: class " + std::to_string(cls) + " or difficulty " +
                                  std::to_string(difficulty) + " is out of range; starting a Cleric on hard");
        cls = Player::class_cleric;
        difficulty = 1;
    }
    const std::vector<platform::DisplayObjectPtr> shown = root->children();
    for (const auto& child : shown) {
        if (child != SparksSystem::getInstancePtr()) child->removeFromParent();
    }
    game_assembly::newGame(*root, cls, difficulty);
    save_game::setCanLoad(false);
}
