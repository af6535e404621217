/*
 * Swaps the title screens for the saved game, or returns with them untouched when there is no root
 * or the save cannot be continued.
 */
#include "app/game/continue_game.h"

#include <iostream>
#include <vector>

#include "Game.h"
#include "objects/effects/SparksSystem.h"
#include "platform/debug_log.h"
#include "system/save_game.h"
#include "ui/menu/game_continue.h"

void continueFromCommandLine() {
    Game* root = Game::current();
    if (!root) {
        platform::DebugLog::write("--continue: there is no game root to start on");
        return;
    }
    if (const auto why = save_game::whyNotContinue()) {
        std::cerr << "morvath: --continue: " << *why << "; starting at the language screen\n";
        return;
    }
    // The title screens leave; the backdrop stays for the main menu that follows the game.
    const std::vector<platform::DisplayObjectPtr> shown = root->children();
    // Walks the copy, because removeFromParent changes the root's own child list during the loop.
    for (const auto& child : shown) {
        if (child != SparksSystem::getInstancePtr()) child->removeFromParent();
    }
    game_continue::continueGame(*root);
}
